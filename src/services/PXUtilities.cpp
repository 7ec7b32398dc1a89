#include "services/PXUtilities.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace landmark {

void PXUtilities::LogEvent(const std::string& p_name) {
    lm::Engine::Get().analytics().LogEvent(p_name, {});
}

void PXUtilities::LogEvent(const std::string& p_name, const std::string& p_parameterName,
                           const std::string& p_value) {
    lm::Engine::Get().analytics().LogEvent(p_name, {{p_parameterName, p_value}});
}

void PXUtilities::LogScreen(const std::string& p_screenName) {
    lm::Engine::Get().analytics().LogEvent(p_screenName, {});
}

void PXUtilities::ShowVideoAd(RewardedVideoAction complete, RewardedVideoAction notAvailable) {
    videoComplete_ = std::move(complete);
    videoNotAvailable_ = std::move(notAvailable);
    // No ad network is running, so no video is ever queued: not available, at once.
    RewardedVideoAction action = videoNotAvailable_;
    if (action) action();
}

void PXUtilities::ShowInterstitialAd(bool, InterstitialAdAction complete) {
    interstitialComplete_ = std::move(complete);
}

void PXUtilities::ShowMessagePopUp(const std::string& p_title, const std::string& p_message) {
    lm::GameObject* panel = pxMessagePanel.get();
    if (!panel) return;
    panel->SetActive(true);
    messagePopUpShown.Invoke(p_title, p_message);
}

void PXUtilities::HideMessagePopUp() {
    if (lm::GameObject* panel = pxMessagePanel.get()) panel->SetActive(false);
}

void PXUtilities::SetSoundOn() {
    Invoke([] { lm::Engine::Get().audio().SetPaused(false); }, 0.01f);
}

void PXUtilities::SetSoundOff() {
    Invoke([] { lm::Engine::Get().audio().SetPaused(true); }, 0.01f);
}

}  // namespace landmark
