#pragma once
// The services object's front for the game: analytics events, screen views, rewarded videos,
// interstitials and the services' message box. One instance, on the scene's services object.
//
// Until ad networks are started there is never a video or an interstitial queued: a rewarded
// video request calls its not-available action at once, an interstitial request only keeps its
// callback. Events go to the platform's analytics logger.
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"

namespace landmark {

class PXUtilities : public lm::SharedInstance<PXUtilities> {
  public:
    using RewardedVideoAction = std::function<void()>;
    using InterstitialAdAction = std::function<void()>;

    static inline PXUtilities*& Instance = shared_;

    void LogEvent(const std::string& p_name);
    void LogEvent(const std::string& p_name, const std::string& p_parameterName,
                  const std::string& p_value);
    void LogScreen(const std::string& p_screenName);

    void ShowVideoAd(RewardedVideoAction p_rewardedVideoCompleteAction,
                     RewardedVideoAction p_rewardedVideoNotAvailableAction);
    void ShowInterstitialAd(bool p_rateContolled,
                            InterstitialAdAction p_interstitialAdCompleteAction);

    // The services' plain message box: shown and hidden here; the scene connects the box's
    // texts to messagePopUpShown (title, message).
    lm::WeakRef<lm::GameObject> pxMessagePanel;
    lm::Event<const std::string&, const std::string&> messagePopUpShown;
    void ShowMessagePopUp(const std::string& p_title, const std::string& p_message);
    void HideMessagePopUp();

    void SetSoundOn();
    void SetSoundOff();

  private:
    RewardedVideoAction videoComplete_;
    RewardedVideoAction videoNotAvailable_;
    InterstitialAdAction interstitialComplete_;
};

}  // namespace landmark
