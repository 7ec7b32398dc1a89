// PXUtilities: the consent answer, the privacy-policy link, the rating prompt with the store
// links, and the connect screen.
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/UrlOpener.h"
#include "services/BasicAdNetwork.h"
#include "services/PXGame.h"
#include "services/PXPrivacyPolicies.h"
#include "services/PXUtilities.h"
#include "services/adapters/PXEngineAdsImplementation.h"
#include "services/adapters/PXIronSourceImplementation.h"
#include "services/adapters/PXVungleImplementation.h"

namespace landmark {
namespace {

constexpr const char* kConsentKey = "USERCONSENT";

void OpenAddress(const std::string& address) {
    // Without an opener service the request is dropped silently.
    if (lm::UrlOpener* opener = lm::Engine::Get().services().urlOpener.get())
        opener->OpenUrl(address);
}

// The answer is asked once per installation: a game reset that wipes the store does not
// take it away, the running services object writes it back at the next read.
void RestoreAnswerAfterReset() {
    // A stored answer wins; the one in memory only fills a gap. Before any answer was read or
    // given the key stays absent, so ConsentAsked still returns false.
    if (lm::PlayerPrefs::HasKey(kConsentKey)) return;
    if (PXUtilities* px = PXUtilities::Instance; px && px->consentAnswer())
        lm::PlayerPrefs::SetInt(kConsentKey, *px->consentAnswer() ? 1 : 0);
}

}  // namespace

bool PXUtilities::USERCONSENT() {
    // Restoring comes first, or after a wipe the default 0 would turn a given consent into a
    // refusal.
    RestoreAnswerAfterReset();
    return lm::PlayerPrefs::GetInt(kConsentKey, 0) == 1;
}

void PXUtilities::SetUSERCONSENT(bool value) {
    lm::PlayerPrefs::SetInt(kConsentKey, value ? 1 : 0);
    // The copy in memory must follow the store, otherwise a later wipe would bring back the old
    // answer.
    if (Instance) Instance->consentAnswer_ = value;
}

bool PXUtilities::ConsentAsked() {
    RestoreAnswerAfterReset();
    return lm::PlayerPrefs::HasKey(kConsentKey);
}

void PXUtilities::ConsentReceived(bool p_consent) {
    if (lm::GameObject* p = consentPopUpPortrait.get()) p->SetActive(false);
    if (lm::GameObject* p = consentPopUpLandscape.get()) p->SetActive(false);
    // The answer is stored before the coroutine starts, because the coroutine reads it to decide
    // on analytics.
    SetUSERCONSENT(p_consent);
    lm::Time::SetTimeScale(1);
    StartCoroutine(InitializePXUtilitiesHeavyFunctions(false));
}

void PXUtilities::Button_PrivacyPolicyLinkClicked() {
    // A domain that is not in the table opens nothing.
    if (std::optional<std::string> address = PXPrivacyPolicies::AddressFor(domain))
        OpenAddress(*address);
}

void PXUtilities::RateGame(bool p_rateControlled) {
    if (p_rateControlled) {
        ++RATECOUNTER;
        // With RATERATE at 10, rate-controlled calls 1 to 9 end here and the tenth goes on.
        if (RATECOUNTER != RATERATE) return;
        // Without the reset the counter would pass 10 and never match again. It happens before the
        // rateClicked test, so a suppressed prompt also starts a new round of ten.
        RATECOUNTER = 0;
        if (PXGame::Instance().rateClicked()) return;
    }
    // Calls without rate control come straight here: they neither count nor look at rateClicked.
    ShowRateGameDialogue();
}

void PXUtilities::ShowRateGameDialogue() {
    switch (androidTarget) {
        case AndroidTarget::GooglePlay:
            OpenAddress("market://details?id=" + gameBundle);
            return;
        case AndroidTarget::Amazon:
            OpenAddress("amzn://apps/android?p=" + gameBundle);
            return;
    }
    // Reached only if androidTarget holds a value outside its two enumerators, since both cases
    // return.
    OpenAddress("");
}

void PXUtilities::ShowFacebookConnectScreen() {
    if (lm::GameObject* canvas = facebookConnectCanvas.get()) canvas->SetActive(true);
    // Set even when there is no canvas, so the flag records the request, not what is visible.
    showingFacebookConnect_ = true;
}

void PXUtilities::HideFacebookConnectScreen() {
    StartCoroutine(HideFacebookConnectAfterDelay());
}

lm::Routine PXUtilities::HideFacebookConnectAfterDelay() {
    // The canvas and the flag both change after two seconds of game time, so a stopped clock
    // delays them.
    co_await lm::WaitForSeconds(2);
    if (lm::GameObject* canvas = facebookConnectCanvas.get()) canvas->SetActive(false);
    showingFacebookConnect_ = false;
}

void PXUtilities::OnHideEngine(bool isGameShown) {
    // True means the game is shown, despite the method's name: true runs time at 1, false stops
    // it.
    lm::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void PXUtilities::SetEditorSettings(AndroidTarget p_target) {
    androidTarget = p_target;
    const bool enable = p_target == AndroidTarget::GooglePlay;
    // The casts give three unrelated pointer types a common one for the list. An adapter missing
    // from this object is null and skipped; for Amazon the ones present are disabled.
    for (lm::Component* adapter :
         {static_cast<lm::Component*>(GetComponent<PXIronSourceImplementation>()),
          static_cast<lm::Component*>(GetComponent<PXEngineAdsImplementation>()),
          static_cast<lm::Component*>(GetComponent<PXVungleImplementation>())})
        if (adapter) adapter->SetEnabled(enable);
}

}  // namespace landmark
