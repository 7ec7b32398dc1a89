#pragma once
// The services object: the one PXUtilities, kept alive across scene reloads and reached through
// Instance. It is the front over the services it owns, each holding its own state:
//   consent()        the player's answer; on the very first run the pop-up asks, and game time
//                    stands still until the answer;
//   analytics()      events, forwarded only once the player has consented;
//   mediation()      the ad mediation over the adapters that register on this object;
//   ratingAndLinks() the rating prompt, the store and privacy-policy links, the connect screen;
//   remoteControl()  the remote-control exchange and the cross promotion.
// The front itself starts them (after consent), pauses the audio with the application and
// shows the services' message box and pre-loader; its operations keep the names the game and
// the adapters call, and forward.
//
// For the game: ShowVideoAd (its completion runs at most once, when a video was watched to
// the end; its not-available action runs before ShowVideoAd returns when no video is queued),
// ShowInterstitialAd, LogEvent, LogScreen. Main thread only; nothing here blocks.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SharedInstance.h"
#include "services/PXAnalytics.h"
#include "services/PXConsent.h"
#include "services/PXMediation.h"
#include "services/PXRatingAndLinks.h"
#include "services/PXRemoteControl.h"
#include "services/PXUtilitiesSettings.h"

namespace landmark {

class BasicAdNetwork;

class PXUtilities : public lm::SharedInstance<PXUtilities>, public PXUtilitiesSettings {
  public:
    using InterstitialAdAction = PXMediation::InterstitialAdAction;
    using RewardedVideoAction = PXMediation::RewardedVideoAction;
    using AdapterList = PXMediation::AdapterList;
    using CrossPromoAdType = PXRemoteControl::CrossPromoAdType;
    using CrossPromoGame = PXRemoteControl::CrossPromoGame;
    using Param = PXRemoteControl::Param;
    using RemoteStatus = PXRemoteControl::RemoteStatus;

    static constexpr lm::Shared<PXUtilities> Instance{"PXUtilities"};

    PXUtilities() = default;
    // A copy keeps the configuration and starts its services afresh.
    PXUtilities(const PXUtilities& other) : SharedInstance(other), PXUtilitiesSettings(other) {}

    // --- the services
    // -----------------------------------------------------------------------------
    PXConsent& consent() { return consent_; }
    const PXAnalytics& analytics() const { return analytics_; }
    PXMediation& mediation() { return mediation_; }
    const PXMediation& mediation() const { return mediation_; }
    PXRatingAndLinks& ratingAndLinks() { return ratingAndLinks_; }
    PXRemoteControl& remoteControl() { return remoteControl_; }
    const PXRemoteControl& remoteControl() const { return remoteControl_; }

    // --- signals for the scene -------------------------------------------------------------------
    // The message box's texts (title, message): the scene connects the box's PXMessagePanel.
    lm::Event<const std::string&, const std::string&> messagePopUpShown;

    // --- for the game ------------------------------------------------------------------------
    void ShowInterstitialAd(bool p_rateContolled,
                            InterstitialAdAction p_interstitialAdCompleteAction) {
        mediation_.ShowInterstitialAd(p_rateContolled, std::move(p_interstitialAdCompleteAction));
    }
    void ShowVideoAd(RewardedVideoAction p_rewardedVideoCompleteAction,
                     RewardedVideoAction p_rewardedVideoNotAvailableAction) {
        mediation_.ShowVideoAd(std::move(p_rewardedVideoCompleteAction),
                               std::move(p_rewardedVideoNotAvailableAction));
    }
    // An interstitial is loaded: a feature that pays for one can say "not available" before
    // asking (ShowInterstitialAd itself stays silent on an empty queue).
    bool InterstitialAvailable() const { return mediation_.InterstitialAvailable(); }
    void LogEvent(const std::string& p_name) { analytics_.LogEvent(p_name); }
    void LogEvent(const std::string& p_name, const std::string& p_parameterName,
                  const std::string& p_value) {
        analytics_.LogEvent(p_name, p_parameterName, p_value);
    }
    void LogScreen(const std::string& p_screenName) { analytics_.LogEvent(p_screenName); }
    void DestroyBannerAd() { mediation_.DestroyBannerAd(); }
    void ShowMessagePopUp(const std::string& p_title, const std::string& p_message);
    void HideMessagePopUp();
    void ShowPreLoader();
    void HidePreLoader();
    void SetSoundOn() { mediation_.SetSoundOn(); }
    void SetSoundOff() { mediation_.SetSoundOff(); }

    // --- consent, rating, links ----------------------------------------------------------------
    // The running services' answer (absent: not asked yet, reads false).
    static bool USERCONSENT();
    static void SetUSERCONSENT(bool value);
    static bool ConsentAsked();
    // The first run's question is (or is about to be) on screen, waiting for its answer: not
    // asked yet, and this scene has the pop-up to ask it with.
    bool ConsentQuestionPending() const;
    void ConsentReceived(bool p_consent);
    void Button_PrivacyPolicyLinkClicked() { ratingAndLinks_.OpenPrivacyPolicy(); }
    void RateGame(bool p_rateControlled) { ratingAndLinks_.RateGame(p_rateControlled); }
    void ShowRateGameDialogue() { ratingAndLinks_.ShowRateGameDialogue(); }
    void ShowFacebookConnectScreen() { ratingAndLinks_.ShowFacebookConnectScreen(); }
    void HideFacebookConnectScreen() { ratingAndLinks_.HideFacebookConnectScreen(); }
    void OnHideEngine(bool isGameShown);
    void SetEditorSettings(AndroidTarget p_target);
    static constexpr int RATERATE = PXRatingAndLinks::RATERATE;
    int rateCounter() const { return ratingAndLinks_.rateCounter(); }
    bool showingFacebookConnect() const { return ratingAndLinks_.showingFacebookConnect(); }
    // The answer this run has read or received; nothing before the gate has run.
    const std::optional<bool>& consentAnswer() const { return consent_.answer(); }

    // --- for the adapters ------------------------------------------------------------------------
    void InterstitialLoadSuccess(BasicAdNetwork* a) { mediation_.InterstitialLoadSuccess(a); }
    void InterstitialLoadFailed(BasicAdNetwork* a) { mediation_.InterstitialLoadFailed(a); }
    void InterstitialCompleted() { mediation_.InterstitialCompleted(); }
    void VideoAdLoadSuccess(BasicAdNetwork* a) { mediation_.VideoAdLoadSuccess(a); }
    void VideoAdLoadFailed(BasicAdNetwork* a) { mediation_.VideoAdLoadFailed(a); }
    void VideoAdCompleted(BasicAdNetwork* a) { mediation_.VideoAdCompleted(a); }

    // --- remote control and cross promotion ------------------------------------------------------
    static const char* CrossPromoAdTypeName(CrossPromoAdType type) {
        return PXRemoteControl::CrossPromoAdTypeName(type);
    }
    void FetchImages(CrossPromoAdType p_cpat, bool p_isCons) {
        remoteControl_.FetchImages(p_cpat, p_isCons);
    }
    void SetVideoOnCanvas(const CrossPromoGame& p_game, bool p_isCons) {
        remoteControl_.SetVideoOnCanvas(p_game, p_isCons);
    }
    void ShowCrossPromo() { remoteControl_.ShowCrossPromo(); }
    void HideCrossPromo() { remoteControl_.HideCrossPromo(); }
    void ItemClicked() { remoteControl_.ItemClicked(); }
    const RemoteStatus& remoteStatus() const { return remoteControl_.remoteStatus(); }
    CrossPromoAdType fetchedGameCrossPromoAdType() const {
        return remoteControl_.fetchedGameCrossPromoAdType();
    }
    bool localIsConsistent() const { return remoteControl_.localIsConsistent(); }
    bool crossPromoShown() const { return remoteControl_.crossPromoShown(); }
    const std::string& crossPromoImage() const { return remoteControl_.crossPromoImage(); }

    void ApplyInterstitialPattern(const std::vector<std::string>* tokens, std::string_view text) {
        mediation_.ApplyInterstitialPattern(tokens, text);
    }
    void ApplyVideoPattern(const std::vector<std::string>* tokens, std::string_view text) {
        mediation_.ApplyVideoPattern(tokens, text);
    }
    void ApplyBannerPattern(const std::vector<std::string>& tokens) {
        mediation_.ApplyBannerPattern(tokens);
    }
    void SetInterstitialRate(int rate) { mediation_.SetInterstitialRate(rate); }
    void StartAdNetwork(const std::string& str) { mediation_.StartAdNetwork(str); }

    // --- read-outs (simulator, tests) ------------------------------------------------------------
    bool adNetworkStarted() const { return mediation_.adNetworkStarted(); }
    int interstitialRate() const { return mediation_.interstitialRate(); }
    float timeInterstitialShown() const { return mediation_.timeInterstitialShown(); }
    const AdapterList& interstitialQueue() const { return mediation_.interstitialQueue(); }
    const AdapterList& videoAdQueue() const { return mediation_.videoAdQueue(); }
    const std::optional<AdapterList>& interstitialImplementsPrioritized() const {
        return mediation_.interstitialImplementsPrioritized();
    }
    const std::optional<AdapterList>& videoAdImplementsPrioritized() const {
        return mediation_.videoAdImplementsPrioritized();
    }
    BasicAdNetwork* bannerNetwork() const { return mediation_.bannerNetwork(); }
    const std::optional<std::vector<std::string>>& admobTestIds() const {
        return mediation_.admobTestIds();
    }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    lm::Routine InitializePXUtilitiesHeavyFunctions(bool p_wait);
    void FindServiceCanvases();

    PXConsent consent_;
    PXAnalytics analytics_{consent_};
    PXMediation mediation_{*this, analytics_, *this};
    PXRatingAndLinks ratingAndLinks_{*this, *this};
    PXRemoteControl remoteControl_{*this, *this, mediation_, analytics_};

  public:
    // The promoted games of the remote control's answer (unset before one was read).
    std::optional<std::vector<CrossPromoGame>>& Games = remoteControl_.Games;

  private:
    lm::WeakRef<lm::GameObject> pxBannerAdCanvas;
    lm::WeakRef<lm::GameObject> socialSharePanel, preLoaderCanvas;
    lm::WeakRef<lm::Image> image_socialShareTexture;
};

}  // namespace landmark
