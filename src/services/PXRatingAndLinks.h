#pragma once
// The rating prompt, the store and privacy-policy links and the connect screen. A
// rate-controlled prompt opens the store page on every RATERATE-th call only, and not once the
// player has rated (PXGame's rateClicked); an uncontrolled one opens it at once.
#include "platform/Routine.h"

namespace landmark {

struct PXUtilitiesSettings;

class PXRatingAndLinks {
  public:
    static constexpr int RATERATE = 10;

    // `host` runs the routines; `settings` names the store, the bundle and the publisher.
    PXRatingAndLinks(lm::Component& host, const PXUtilitiesSettings& settings)
        : host_(host), settings_(settings) {}
    PXRatingAndLinks(const PXRatingAndLinks&) = delete;
    PXRatingAndLinks& operator=(const PXRatingAndLinks&) = delete;

    void RateGame(bool rateControlled);
    // The game's page in the configured store.
    void ShowRateGameDialogue() const;
    // The publisher's privacy policy, when the publisher key names one.
    void OpenPrivacyPolicy() const;
    void ShowFacebookConnectScreen();
    // Hidden two seconds later.
    void HideFacebookConnectScreen();

    int rateCounter() const { return rateCounter_; }
    bool showingFacebookConnect() const { return showingFacebookConnect_; }

  private:
    lm::Routine HideFacebookConnectAfterDelay();

    lm::Component& host_;
    const PXUtilitiesSettings& settings_;
    int rateCounter_ = 0;
    bool showingFacebookConnect_ = false;
};

}  // namespace landmark
