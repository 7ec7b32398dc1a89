/*
 * Mirrors the ad the SDKs report as showing onto a panel with a countdown. Sync compares that
 * report with shown_ and opens, refreshes or hides the panel; Show fixes the kind and start time
 * from which remaining() counts. Button_CloseAd goes the other way, reporting an outcome to the
 * SDKs before hiding.
 */
#include "services/PXAdCanvas.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/AdNetworks.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "reskin/QorStrings.h"
#include "services/PXUtilities.h"

namespace landmark {
namespace {

lm::AdNetworks* Ads() {
    lm::Engine* engine = lm::Engine::TryGet();
    return engine ? engine->services().ads.get() : nullptr;
}

const char* DisplayName(const char* network) {
    if (!std::strcmp(network, "ironsource")) return "IronSource";
    if (!std::strcmp(network, "engineads")) return "Engine Ads";
    if (!std::strcmp(network, "vungle")) return "Vungle";
    return network;
}

void SetText(lm::WeakRef<lm::Text>& ref, const std::string& text) {
    if (lm::Text* t = ref.get(); t && t->text != text) t->text = text;
}

}  // namespace

void PXAdCanvas::Awake() {
    if (lm::GameObject* panel = adPanel.get()) panel->SetActive(false);
}

float PXAdCanvas::remaining() const {
    if (!shown_) return 0;
    // An interstitial 1.2 s after its start has 3 - 1.2 = 1.8 s left.
    const float length = video_ ? kVideoSeconds : kInterstitialLockSeconds;
    const float elapsed = static_cast<float>(lm::Time::unscaledTime() - startedAt_);
    return elapsed >= length ? 0 : length - elapsed;
}

void PXAdCanvas::Sync() {
    lm::AdNetworks* ads = Ads();
    const lm::AdNetworks::ShownAd* ad = ads ? ads->Showing() : nullptr;
    if (!ad) {
        if (shown_) Hide();
        return;
    }
    if (!shown_) Show(ad->network.c_str(), ad->kind == lm::AdNetworks::Kind::Video);
    Refresh();
}

void PXAdCanvas::Show(const char* network, bool video) {
    shown_ = true;
    video_ = video;
    startedAt_ = lm::Time::unscaledTime();
    // No countdown second equals -1, so the Refresh below writes the texts even if the previous ad
    // stopped on the same number.
    shownSecond_ = -1;
    SetText(text_network, DisplayName(network));
    SetText(text_kind, QorStrings::GetText(video ? "REWARDED VIDEO" : "ADVERTISEMENT"));
    if (lm::GameObject* panel = adPanel.get()) {
        panel->SetActive(true);
    }
    Refresh();
}

void PXAdCanvas::Hide() {
    // Cleared so that the next Sync, finding no ad, does not hide the panel and resume the sound
    // again.
    shown_ = false;
    if (lm::GameObject* panel = adPanel.get()) panel->SetActive(false);
    if (PXUtilities* services = PXUtilities::Instance) services->SetSoundOn();
}

void PXAdCanvas::Refresh() {
    const float left = remaining();
    // Rounding up shows 1.8 s as 2 and gives 0 only when nothing is left, so the label never
    // promises a reward that closing would still skip.
    const int second = static_cast<int>(std::ceil(left));
    if (second == shownSecond_) return;
    shownSecond_ = second;
    if (video_) {
        SetText(text_countdown,
                second > 0 ? QorStrings::GetText("REWARD IN") + " " + std::to_string(second) + " s"
                           : QorStrings::GetText("REWARD EARNED!"));
        SetText(text_close, QorStrings::GetText(second > 0 ? "SKIP" : "CLOSE"));
        if (lm::GameObject* close = closeButton.get()) close->SetActive(true);
    } else {
        SetText(text_countdown,
                second > 0 ? QorStrings::GetText("CLOSE IN") + " " + std::to_string(second) + " s"
                           : std::string());
        SetText(text_close, QorStrings::GetText("CLOSE"));
        // Unlike a video's, this control stays hidden until the lock has run out.
        if (lm::GameObject* close = closeButton.get()) close->SetActive(second == 0);
    }
}

void PXAdCanvas::Button_CloseAd() {
    lm::AdNetworks* ads = Ads();
    if (!shown_ || !ads || !ads->Showing()) return;
    // Must be read before Hide: remaining() returns 0 once shown_ is false, which would turn a
    // skip into a completion.
    const bool finished = remaining() <= 0;
    if (!video_ && !finished) return;  // an interstitial cannot be closed in its first seconds
    const lm::AdNetworks::Outcome outcome =
        finished ? lm::AdNetworks::Outcome::Completed : lm::AdNetworks::Outcome::Skipped;
    ads->EndShownAd(outcome);
    Hide();
}

}  // namespace landmark
