#pragma once
// The full-screen ad of the desktop's simulated networks: while the platform's ad SDKs have an
// ad on screen, it covers the game with an animated sponsor card naming the network, a
// countdown and the close control "Button_CloseAd". A rewarded video closed before its
// countdown ends is skipped; once the countdown has run out, closing completes it. An
// interstitial can be closed after kInterstitialLockSeconds. Timing is in real seconds, so the
// ad runs on while game time stands still.
//
// When the ad ends (closed here, or ended by the simulator) the game's audio is resumed, as a
// phone does when the game returns from a full-screen ad.
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace landmark {

class PXAdCanvas : public lm::Behaviour<PXAdCanvas> {
  public:
    static constexpr float kVideoSeconds = 15;
    static constexpr float kInterstitialLockSeconds = 3;

    lm::WeakRef<lm::GameObject> adPanel;  // everything the ad shows; hidden between ads
    lm::WeakRef<lm::Text> text_network;
    lm::WeakRef<lm::Text> text_kind;
    lm::WeakRef<lm::Text> text_countdown;
    lm::WeakRef<lm::GameObject> closeButton;
    lm::WeakRef<lm::Text> text_close;

    void Awake() override;
    void Update() override { Sync(); }
    // Shows, refreshes or hides the canvas after the ad on screen (also between frames, for a
    // driver that ended the ad itself).
    void Sync();
    void Button_CloseAd();

    bool shown() const { return shown_; }
    bool video() const { return video_; }
    // Seconds of the countdown left (0 once it has run out).
    float remaining() const;

  private:
    void Show(const char* network, bool video);
    void Hide();
    void Refresh();

    bool shown_ = false;
    bool video_ = false;
    double startedAt_ = 0;
    int shownSecond_ = -1;  // the countdown's whole second on screen (texts change only then)
};

}  // namespace landmark
