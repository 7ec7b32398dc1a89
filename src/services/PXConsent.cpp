/*
 * Keeps the consent answer in the preference store and repairs a wiped key from memory before each
 * instance read.
 */
#include "services/PXConsent.h"

#include "platform/Engine.h"

namespace landmark {
namespace {

constexpr const char* kConsentKey = "USERCONSENT";

}  // namespace

bool PXConsent::StoredGiven() {
    return lm::PlayerPrefs::GetInt(kConsentKey, 0) == 1;
}

bool PXConsent::StoredAsked() {
    return lm::PlayerPrefs::HasKey(kConsentKey);
}

void PXConsent::Store(bool given) {
    lm::PlayerPrefs::SetInt(kConsentKey, given ? 1 : 0);
}

void PXConsent::RestoreAfterReset() const {
    // The key's presence is tested, not its value, so a stored refusal counts as an answer and is
    // left alone.
    if (!StoredAsked() && answer_) Store(*answer_);
}

bool PXConsent::Given() const {
    RestoreAfterReset();
    return StoredGiven();
}

bool PXConsent::Asked() const {
    RestoreAfterReset();
    return StoredAsked();
}

void PXConsent::Record(bool given) {
    Store(given);
    answer_ = given;
}

}  // namespace landmark
