#pragma once
// The Vungle SDK as the game uses it: start, consent status, loading and playing a placement,
// pause and resume. Events are raised on the main thread.
#include <string>
#include <string_view>

#include "platform/Event.h"

namespace lm {

class VungleSdk {
  public:
    enum class Consent { Accepted = 1, Denied = 2 };
    struct AdFinishedEventArgs {
        bool IsCompletedView = false;
        bool WasCallToActionClicked = false;
    };

    virtual ~VungleSdk() = default;

    virtual void init(std::string_view appId) = 0;
    virtual void updateConsentStatus(Consent consent, std::string_view version) = 0;
    virtual void loadAd(std::string_view placementId) = 0;
    virtual void playAd(std::string_view placementId) = 0;
    virtual void onPause() = 0;
    virtual void onResume() = 0;

    Event<const std::string&, bool> adPlayableEvent;  // placement, ready
    Event<const std::string&, const AdFinishedEventArgs&> onAdFinishedEvent;
};

}  // namespace lm
