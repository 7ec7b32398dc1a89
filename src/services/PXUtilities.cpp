#include "services/PXUtilities.h"

// Start-up, analytics, audio and the message box. Mediation: PXUtilities_Mediation.cpp;
// consent, rating and links: PXUtilities_Consent.cpp.

#include "platform/Analytics.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SpriteCatalog.h"
#include "platform/Time.h"
#include "services/BasicAdNetwork.h"
#include "services/PX.h"

namespace landmark {

void PXUtilities::Awake() {
    lm::Scene& scene = lm::Engine::Get().scene();
    if (PXUtilities* kept = Instance.find(); kept && kept != this) {
        // A reloaded scene's services object: the first one stays, and serves the new scene's
        // message box and buttons.
        if (!kept->pxMessagePanel) kept->pxMessagePanel = pxMessagePanel;
        if (kept->interstitialAdButtons.empty())
            kept->interstitialAdButtons = interstitialAdButtons;
        scene.Destroy(gameObject());
        return;
    }
    if (gameObject()->parent() == scene.root()) scene.DontDestroyOnLoad(gameObject());
    Instance.set(this);
    for (auto& object : customVideoCrossPromoObjects)
        if (lm::GameObject* o = object.get()) o->SetActive(false);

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
        consentAnswer_ = USERCONSENT();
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

lm::Routine PXUtilities::InitializePXUtilitiesHeavyFunctions(bool p_wait) {
    if (p_wait) co_await lm::WaitForSeconds(1);
    if (USERCONSENT()) {
        lm::Engine::Get().analytics().Start(flurryAndroidID);
        LogEvent("TEST_FLURRY_SESSION_START");
    }
    FindServiceCanvases();
    if (!gameBundle.empty()) {
        StartCoroutine(SelectAdNetwork());
        StartCoroutine(StartAdNetworkAfterDelay());
    } else {
        PX::LogError("Game Bundle Not Set");
    }
    SetInterstitialButtonsInteractable(false);
}

void PXUtilities::FindServiceCanvases() {
    lm::GameObject* self = gameObject();
    pxBannerAdCanvas = self->FindChild("PXBannerAdCanvas");
    crossPromoBannerCanvas = self->FindChild("PXCrossPromoBannerCanvas");
    crossPromoVideoHolder = self->FindChild("PXCrossPromoVideoCanvas/CrossPromoVideoHolder");
    crossPromoVideoPlayer = self->FindChild("PXCrossPromoVideoCanvas/CrossPromoVideoPlayer");

    // The sharing panel is prepared with its picture and kept hidden.
    if (lm::GameObject* share = self->FindChild("PXSocialShareCanvas")) {
        socialSharePanel = share;
        lm::GameObject* image = share->FindChild("SocialSharePanel/Image_SocialShareTexture");
        image_socialShareTexture = image ? image->GetComponent<lm::Image>() : nullptr;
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

lm::Routine PXUtilities::StartAdNetworkAfterDelay() {
    co_await lm::WaitForSeconds(6);
    if (!ADNETWORKSTARTED) StartAdNetwork("ADNETWORK INITIALIZED FROM TIME EXPIRATION");
}

// --- analytics ---------------------------------------------------------------------------------

void PXUtilities::LogEvent(const std::string& p_name) {
    if (USERCONSENT()) lm::Engine::Get().analytics().LogEvent(p_name, {});
}

void PXUtilities::LogEvent(const std::string& p_name, const std::string& p_parameterName,
                           const std::string& p_value) {
    if (USERCONSENT()) lm::Engine::Get().analytics().LogEvent(p_name, {{p_parameterName, p_value}});
}

void PXUtilities::LogScreen(const std::string& p_screenName) {
    LogEvent(p_screenName);
}

// --- audio -------------------------------------------------------------------------------------

lm::Routine PXUtilities::SetSoundOffWithDelay() {
    co_await lm::WaitForSecondsRealtime(0.01f);
    lm::Engine::Get().audio().SetPaused(true);
}

lm::Routine PXUtilities::SetSoundOnWithDelay() {
    co_await lm::WaitForSecondsRealtime(0.01f);
    lm::Engine::Get().audio().SetPaused(false);
}

void PXUtilities::SetSoundOn() {
    StartCoroutine(SetSoundOnWithDelay());
}

void PXUtilities::SetSoundOff() {
    StartCoroutine(SetSoundOffWithDelay());
}

void PXUtilities::OnApplicationPause(bool paused) {
    if (paused)
        SetSoundOff();
    else
        SetSoundOn();
}

// --- message box, pre-loader, banner -----------------------------------------------------------

void PXUtilities::ShowMessagePopUp(const std::string& p_title, const std::string& p_message) {
    lm::GameObject* panel = pxMessagePanel.get();
    if (!panel) return;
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

void PXUtilities::DestroyBannerAd() {
    if (BANNERNETWORK) BANNERNETWORK->DestroyBanner();
}

}  // namespace landmark
