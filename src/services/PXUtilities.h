#pragma once
// The services object: the one PXUtilities, kept alive across scene reloads and reached through
// Instance. It owns the consent gate (the pop-up on the very first run, game time standing
// still until the answer), analytics (forwarded only once the player has consented), the ad
// mediation over the adapters on its own object, the rating prompt, the store and
// privacy-policy links and the services' message box.
//
// Ad mediation: per kind of ad a priority list of adapters (unset until the networks start,
// when the default IronSource, engine ads, Vungle applies; a list fetched empty stays empty)
// and a queue of adapters holding a loaded ad. Loads go to the first adapter of a list; a
// failure asks the next idle adapter after the failed one, without wrapping around. The
// first-priority adapter's ad goes to the front of the queue, every other one to the back.
// Rate-controlled interstitials keep INTERSTITIALRATE x 10 seconds of game time apart (at most
// the largest 32-bit number of seconds). A network holds at most one place in a queue.
//
// For the game: ShowVideoAd (its completion runs at most once, when a video was watched to
// the end; its not-available action runs before ShowVideoAd returns when no video is queued),
// ShowInterstitialAd, LogEvent, LogScreen. Adapters report through the *Load*/*Completed
// operations, passing themselves. Main thread only; nothing here blocks.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/SharedInstance.h"

namespace landmark {

class BasicAdNetwork;

class PXUtilities : public lm::SharedInstance<PXUtilities> {
  public:
    enum class AppOrientation { portrait = 0, landscape = 1 };
    enum class AndroidTarget { GooglePlay = 0, Amazon = 1 };
    using InterstitialAdAction = std::function<void()>;
    using RewardedVideoAction = std::function<void()>;
    using AdapterList = std::vector<BasicAdNetwork*>;

    static constexpr lm::Shared<PXUtilities> Instance{"PXUtilities"};

    // --- configured on the scene object --------------------------------------------------------
    AndroidTarget androidTarget = AndroidTarget::GooglePlay;
    std::string gameBundle;  // empty: the ad networks never start
    std::string domain;      // publisher key: the privacy-policy address
    AppOrientation orientation = AppOrientation::portrait;
    std::string flurryAndroidID;  // the analytics logger's application key (never logged)
    std::string gameIOSID, flurryIOSID;
    bool ENABLE_EDITOR_TESTING = false;  // only inside a development editor, which we have not
    lm::WeakRef<lm::GameObject> consentPopUpPortrait, consentPopUpLandscape;
    lm::WeakRef<lm::GameObject> pxMessagePanel;
    std::vector<lm::WeakRef<lm::Button>> interstitialAdButtons;
    lm::WeakRef<lm::GameObject> facebookConnectCanvas;
    std::string baseUrl;  // the remote-control service
    std::string platform = "Android";

    // --- signals for the scene -------------------------------------------------------------------
    // The message box's texts (title, message): the scene connects the box's PXMessagePanel.
    lm::Event<const std::string&, const std::string&> messagePopUpShown;

    // --- for the game ------------------------------------------------------------------------
    void ShowInterstitialAd(bool p_rateContolled,
                            InterstitialAdAction p_interstitialAdCompleteAction);
    void ShowVideoAd(RewardedVideoAction p_rewardedVideoCompleteAction,
                     RewardedVideoAction p_rewardedVideoNotAvailableAction);
    // An interstitial is loaded: a feature that pays for one can say "not available" before
    // asking (ShowInterstitialAd itself stays silent on an empty queue).
    bool InterstitialAvailable() const { return !interstitialQueue_.empty(); }
    void LogEvent(const std::string& p_name);
    void LogEvent(const std::string& p_name, const std::string& p_parameterName,
                  const std::string& p_value);
    void LogScreen(const std::string& p_screenName);
    void DestroyBannerAd();
    void ShowMessagePopUp(const std::string& p_title, const std::string& p_message);
    void HideMessagePopUp();
    void ShowPreLoader();
    void HidePreLoader();
    void SetSoundOn();
    void SetSoundOff();

    // --- consent, rating, links ----------------------------------------------------------------
    // 1 stored: consent given; 0: refused; absent: not asked yet (reads false).
    static bool USERCONSENT();
    static void SetUSERCONSENT(bool value);
    static bool ConsentAsked();
    void ConsentReceived(bool p_consent);
    void Button_PrivacyPolicyLinkClicked();
    void RateGame(bool p_rateControlled);
    void ShowRateGameDialogue();
    void ShowFacebookConnectScreen();
    void HideFacebookConnectScreen();
    void OnHideEngine(bool isGameShown);
    void SetEditorSettings(AndroidTarget p_target);
    static constexpr int RATERATE = 10;
    int rateCounter() const { return RATECOUNTER; }
    bool showingFacebookConnect() const { return showingFacebookConnect_; }
    // The answer this run has read or received; nothing before the gate has run.
    const std::optional<bool>& consentAnswer() const { return consentAnswer_; }

    // --- for the adapters ------------------------------------------------------------------------
    void InterstitialLoadSuccess(BasicAdNetwork* p_adNetworkImplement);
    void InterstitialLoadFailed(BasicAdNetwork* p_adNetworkImplement);
    void InterstitialCompleted();
    void VideoAdLoadSuccess(BasicAdNetwork* p_adNetworkImplement);
    void VideoAdLoadFailed(BasicAdNetwork* p_adNetworkImplement);
    void VideoAdCompleted(BasicAdNetwork* p_adNetworkImplement);

    // --- remote control and cross promotion (PXUtilities_RemoteControl.cpp) --------------------
    enum class CrossPromoAdType {
        BannerTopLeft = 0,
        BannerTop = 1,
        BannerTopRight = 2,
        BannerLeft = 3,
        BannerCenter = 4,
        BannerRight = 5,
        BannerBottomLeft = 6,
        BannerBottom = 7,
        BannerBottomRight = 8,
        Video = 9
    };
    static const char* CrossPromoAdTypeName(CrossPromoAdType type);
    struct CrossPromoGame {
        std::string Name;
        std::string Bundle;
        std::string ImageURL;  // the picture's file name on the service
        std::string Image;     // the downloaded picture: its file, drawn by a raw image
        int index = 0;
        std::string appID;
        std::string videoName;  // the video's file name on the service and in the data folder
        std::string videoClip;
    };
    struct Param {
        CrossPromoGame game;
        int index = 0;
        CrossPromoAdType crossPromoAdType = CrossPromoAdType::BannerTopLeft;
        bool isConsistent = false;
    };
    // What the exchange did this run (the simulator's report).
    struct RemoteStatus {
        bool requested = false;           // the request went out
        bool answered = false;            // an answer with a body came back
        bool appliedBeforeStart = false;  // it was read before the networks started
    };

    // Further places that show the promotion video (hidden at creation).
    std::vector<lm::WeakRef<lm::GameObject>> customVideoCrossPromoObjects;
    std::optional<std::vector<CrossPromoGame>> Games;

    void FetchImages(CrossPromoAdType p_cpat, bool p_isCons);
    void SetVideoOnCanvas(const CrossPromoGame& p_game, bool p_isCons);
    void ShowCrossPromo();
    void HideCrossPromo();
    void ItemClicked();

    const RemoteStatus& remoteStatus() const { return remoteStatus_; }
    CrossPromoAdType fetchedGameCrossPromoAdType() const { return fetchedGameCrossPromoAdType_; }
    bool localIsConsistent() const { return local_isConsistent; }
    // The promotion is on screen: the video holder or the banner canvas with a picture up.
    bool crossPromoShown() const;
    const std::string& crossPromoImage() const { return crossPromoImage_; }

    // The fetched patterns (also used by tests): applied only while a kind's list is unset.
    // A fetched pattern of adapter tokens ("PXIronSource", "PXEngineAds", "PXVungle"); nullptr:
    // the answer had none for this kind. Applied only while the kind's list is unset.
    void ApplyInterstitialPattern(const std::vector<std::string>* tokens, std::string_view text);
    void ApplyVideoPattern(const std::vector<std::string>* tokens, std::string_view text);
    void ApplyBannerPattern(const std::vector<std::string>& tokens);
    // A negative rate (no sense as a time) counts as the default.
    void SetInterstitialRate(int rate) {
        INTERSTITIALRATE = rate < 0 ? kDefaultInterstitialRate : rate;
    }
    void StartAdNetwork(const std::string& str);

    // --- read-outs (simulator, tests) ------------------------------------------------------------
    bool adNetworkStarted() const { return ADNETWORKSTARTED; }
    int interstitialRate() const { return INTERSTITIALRATE; }
    float timeInterstitialShown() const { return timeInterstitialShown_; }
    const AdapterList& interstitialQueue() const { return interstitialQueue_; }
    const AdapterList& videoAdQueue() const { return videoAdQueue_; }
    const std::optional<AdapterList>& interstitialImplementsPrioritized() const {
        return interstitialImplementsPrioritized_;
    }
    const std::optional<AdapterList>& videoAdImplementsPrioritized() const {
        return videoAdImplementsPrioritized_;
    }
    BasicAdNetwork* bannerNetwork() const { return BANNERNETWORK; }
    const std::optional<std::vector<std::string>>& admobTestIds() const { return ADMOBTESTIDS; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    lm::Routine InitializePXUtilitiesHeavyFunctions(bool p_wait);
    lm::Routine SelectAdNetwork();
    void ApplyRemoteControlResponse(const struct RemoteControlResponse& response);
    lm::Routine FetchSingleImage(Param p);
    lm::Routine SetBannerOnCanvas(CrossPromoGame game, CrossPromoAdType p_cpat, bool p_isCons);
    bool KeepDownload(const std::vector<uint8_t>& body, const std::string& finalName, bool video);
    lm::Routine StartAdNetworkAfterDelay();
    lm::Routine SetSoundOnWithDelay();
    lm::Routine SetSoundOffWithDelay();
    lm::Routine HideFacebookConnectAfterDelay();
    void RequestTopPriorityInterstitial();
    void RequestTopPriorityVideoAd();
    void ShowInterstitialWorker();
    void SetInterstitialButtonsInteractable(bool interactable);
    void FindServiceCanvases();
    AdapterList DefaultPriorityList();
    void ApplyPattern(std::optional<AdapterList>& list, const std::vector<std::string>* tokens,
                      std::string_view text, const char* eventWord, const char* defaultWord,
                      const char* liveLine, const char* defaultLine);
    bool ServicesLive() const { return Instance == this; }

    std::optional<AdapterList> interstitialImplementsPrioritized_;
    std::optional<AdapterList> videoAdImplementsPrioritized_;
    AdapterList interstitialQueue_;
    AdapterList videoAdQueue_;
    BasicAdNetwork* BANNERNETWORK = nullptr;
    bool ADNETWORKSTARTED = false;
    static constexpr int kDefaultInterstitialRate = 5;
    int INTERSTITIALRATE = kDefaultInterstitialRate;
    float timeInterstitialShown_ = 0;
    InterstitialAdAction interstitialAdCompleteAction;
    RewardedVideoAction rewardedVideoCompleteAction;
    RewardedVideoAction rewardedVideoNotAvailableAction;
    std::optional<std::vector<std::string>> ADMOBTESTIDS;

    std::optional<bool> consentAnswer_;  // the stored answer, kept for the run
    int RATECOUNTER = 0;
    bool showingFacebookConnect_ = false;
    lm::WeakRef<lm::GameObject> pxBannerAdCanvas, crossPromoBannerCanvas;
    lm::WeakRef<lm::GameObject> crossPromoVideoHolder, crossPromoVideoPlayer;
    lm::WeakRef<lm::GameObject> socialSharePanel, preLoaderCanvas;
    lm::WeakRef<lm::Image> image_socialShareTexture;

    RemoteStatus remoteStatus_;
    CrossPromoAdType fetchedGameCrossPromoAdType_ = CrossPromoAdType::BannerTopLeft;
    bool local_isConsistent = false;
    std::string crossPromoImage_;
    bool videoPrepared_ = false;
};

}  // namespace landmark
