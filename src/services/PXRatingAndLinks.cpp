/*
 * Opens the privacy policy and the game's store page through the platform's URL opener, doing
 * nothing when there is none, and switches the Facebook connect canvas on and off.
 */
#include "services/PXRatingAndLinks.h"

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/UrlOpener.h"
#include "services/PXGame.h"
#include "services/PXPrivacyPolicies.h"
#include "services/PXUtilitiesSettings.h"

namespace landmark {
namespace {

void OpenAddress(const std::string& address) {
    if (lm::UrlOpener* opener = lm::Engine::Get().services().urlOpener.get())
        opener->OpenUrl(address);
}

}  // namespace

void PXRatingAndLinks::OpenPrivacyPolicy() const {
    if (std::optional<std::string> address = PXPrivacyPolicies::AddressFor(settings_.domain))
        OpenAddress(*address);
}

void PXRatingAndLinks::RateGame(bool rateControlled) {
    if (rateControlled) {
        ++rateCounter_;
        // With RATERATE at 3, two calls return here and the third goes on. The counter restarts
        // before rateClicked is read, so a suppressed prompt also uses up its round.
        if (rateCounter_ != RATERATE) return;
        rateCounter_ = 0;
        if (PXGame::Instance().rateClicked()) return;
    }
    ShowRateGameDialogue();
}

void PXRatingAndLinks::ShowRateGameDialogue() const {
    using Target = PXUtilitiesSettings::AndroidTarget;
    switch (settings_.androidTarget) {
        case Target::GooglePlay:
            OpenAddress("market://details?id=" + settings_.gameBundle);
            return;
        case Target::Amazon:
            OpenAddress("amzn://apps/android?p=" + settings_.gameBundle);
            return;
    }
    OpenAddress("");
}

void PXRatingAndLinks::ShowFacebookConnectScreen() {
    if (lm::GameObject* canvas = settings_.facebookConnectCanvas.get()) canvas->SetActive(true);
    showingFacebookConnect_ = true;
}

void PXRatingAndLinks::HideFacebookConnectScreen() {
    host_.StartCoroutine(HideFacebookConnectAfterDelay());
}

lm::Routine PXRatingAndLinks::HideFacebookConnectAfterDelay() {
    co_await lm::WaitForSeconds(2);
    // The canvas is looked up after the wait, since it may be gone by then.
    // showingFacebookConnect_ stays true until the two seconds are over and is cleared even
    // without a canvas.
    if (lm::GameObject* canvas = settings_.facebookConnectCanvas.get()) canvas->SetActive(false);
    showingFacebookConnect_ = false;
}

}  // namespace landmark
