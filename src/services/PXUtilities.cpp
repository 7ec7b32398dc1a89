/*
 * Brings the services up once the player's answer is known and keeps a single services object
 * alive. Awake either gives way to an earlier instance, goes on with a stored answer, or shows the
 * pop-up and stops game time until ConsentReceived. Both ways forward end in
 * InitializePXUtilitiesHeavyFunctions, which starts analytics, finds the canvases and then starts
 * the remote exchange and the delayed network start. The message box and pre-loader methods do
 * nothing when their object is missing.
 */
#include "services/PXUtilities.h"

// Start-up behind the consent gate, the answer, the application's pause, and the message box.

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SpriteCatalog.h"
#include "platform/Time.h"
#include "services/PX.h"

namespace landmark {
namespace {

// A game reset that wiped the store gets the running services' answer back at the next read.
void RestoreConsentAfterReset() {
    // Asks the store directly, because ConsentAsked calls this function and would recurse.
    if (PXConsent::StoredAsked()) return;
    if (PXUtilities* px = PXUtilities::Instance) px->consent().RestoreAfterReset();
}

}  // namespace

bool PXUtilities::USERCONSENT() {
    RestoreConsentAfterReset();
    return PXConsent::StoredGiven();
}

void PXUtilities::SetUSERCONSENT(bool value) {
    // Written to the store and also remembered by the running instance, which is what a later
    // restore works from. With no instance, only the store is updated.
    PXConsent::Store(value);
    if (Instance) Instance->consent_.Remember(value);
}

bool PXUtilities::ConsentAsked() {
    RestoreConsentAfterReset();
    return PXConsent::StoredAsked();
}

void PXUtilities::Awake() {
    lm::Scene& scene = lm::Engine::Get().scene();
    if (PXUtilities* kept = Instance.find(); kept && kept != this) {
        // A reloaded scene's services object: the first one stays, and serves the new scene's
        // message box and buttons.
        if (!kept->pxMessagePanel) kept->pxMessagePanel = pxMessagePanel;
        if (kept->interstitialAdButtons.empty())
            kept->interstitialAdButtons = interstitialAdButtons;
        // Returning here keeps the duplicate from claiming Instance, asking for consent or
        // starting the services a second time.
        scene.Destroy(gameObject());
        return;
    }
    if (gameObject()->parent() == scene.root()) scene.DontDestroyOnLoad(gameObject());
    // Set before the gate, because the consent reads below reach the remembered answer through
    // Instance.
    Instance.set(this);
    remoteControl_.HideCustomVideoObjects();

    // The consent gate.
    if (orientation == AppOrientation::portrait && !consentPopUpPortrait) {
        lm::Log::Error("Consent Pop Up Portrait Reference Is Null! PXUtilities Not Initialized!");
        return;
    }
    if (orientation == AppOrientation::landscape && !consentPopUpLandscape) {
        lm::Log::Error("Consent Pop Up Landsacape Reference Is Null! PXUtilities Not Initialized!");
        return;
    }
    if (ConsentAsked()) {
        // Puts the stored answer into consent_, the object analytics_ is built on, before the
        // start-up routine runs.
        consent_.Remember(USERCONSENT());
        StartCoroutine(InitializePXUtilitiesHeavyFunctions(true));
        return;
    }
    lm::GameObject* popUp = orientation == AppOrientation::portrait ? consentPopUpPortrait.get()
                                                                    : consentPopUpLandscape.get();
    popUp->SetActive(true);
    lm::Time::SetTimeScale(0);
}

void PXUtilities::OnDestroy() {
    SharedInstance::OnDestroy();
}

bool PXUtilities::ConsentQuestionPending() const {
    const lm::GameObject* popUp = orientation == AppOrientation::portrait
                                      ? consentPopUpPortrait.get()
                                      : consentPopUpLandscape.get();
    // False without a pop-up for this orientation, even when no answer is stored.
    return popUp && !ConsentAsked();
}

void PXUtilities::ConsentReceived(bool p_consent) {
    if (lm::GameObject* p = consentPopUpPortrait.get()) p->SetActive(false);
    if (lm::GameObject* p = consentPopUpLandscape.get()) p->SetActive(false);
    // The answer is stored before the start-up routine runs, so the services start with it in
    // place. A refusal starts them too; only the stored value differs.
    SetUSERCONSENT(p_consent);
    lm::Time::SetTimeScale(1);
    StartCoroutine(InitializePXUtilitiesHeavyFunctions(false));
}

lm::Routine PXUtilities::InitializePXUtilitiesHeavyFunctions(bool p_wait) {
    // Only the start from a stored answer waits; after the pop-up the work begins without this
    // delay.
    if (p_wait) co_await lm::WaitForSeconds(1);
    analytics_.Start(flurryAndroidID);
    // Has to come before the request, because the promotion's video needs the holder found here.
    FindServiceCanvases();
    if (!gameBundle.empty()) {
        remoteControl_.Request();
        // Set going alongside the request, so the networks do not depend on an answer arriving.
        mediation_.StartAdNetworkLater();
    } else {
        PX::LogError("Game Bundle Not Set");
    }
    mediation_.SetInterstitialButtonsInteractable(false);
}

void PXUtilities::FindServiceCanvases() {
    lm::GameObject* self = gameObject();
    pxBannerAdCanvas = self->FindChild("PXBannerAdCanvas");
    remoteControl_.FindCanvases(self);

    // The sharing panel is prepared with its picture and kept hidden.
    if (lm::GameObject* share = self->FindChild("PXSocialShareCanvas")) {
        socialSharePanel = share;
        lm::GameObject* image = share->FindChild("SocialSharePanel/Image_SocialShareTexture");
        image_socialShareTexture = image ? image->GetComponent<lm::Image>() : nullptr;
        // Without this sprite in the catalog, the image keeps the one it already has.
        if (lm::Image* picture = image_socialShareTexture.get();
            picture && lm::SpriteCatalog::Has("socialShareTexture"))
            picture->sprite = "socialShareTexture";
        share->SetActive(false);
    }
    if (lm::GameObject* preLoader = self->FindChild("PXPreLoaderCanvas")) {
        preLoaderCanvas = preLoader;
        preLoader->SetActive(false);
    }
}

void PXUtilities::OnApplicationPause(bool paused) {
    if (paused)
        SetSoundOff();
    else
        SetSoundOn();
}

void PXUtilities::OnHideEngine(bool isGameShown) {
    lm::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void PXUtilities::SetEditorSettings(AndroidTarget p_target) {
    androidTarget = p_target;
    // Any target other than Google Play turns the adapters off.
    mediation_.SetAdaptersEnabled(p_target == AndroidTarget::GooglePlay);
}

// --- message box, pre-loader -------------------------------------------------------------------

void PXUtilities::ShowMessagePopUp(const std::string& p_title, const std::string& p_message) {
    lm::GameObject* panel = pxMessagePanel.get();
    if (!panel) return;
    // The panel is made active before its texts are sent; without a panel the event is not raised
    // at all.
    panel->SetActive(true);
    messagePopUpShown.Invoke(p_title, p_message);
}

void PXUtilities::HideMessagePopUp() {
    if (lm::GameObject* panel = pxMessagePanel.get()) panel->SetActive(false);
}

void PXUtilities::ShowPreLoader() {
    if (lm::GameObject* canvas = preLoaderCanvas.get()) canvas->SetActive(true);
}

void PXUtilities::HidePreLoader() {
    if (lm::GameObject* canvas = preLoaderCanvas.get()) canvas->SetActive(false);
}

}  // namespace landmark
