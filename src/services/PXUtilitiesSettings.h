#pragma once
// What the scene configures on the services object: the store and build it targets, the
// analytics key, the remote-control address, and the scene objects the services show. The
// services object and each of its services read these; a copy of the object keeps them.
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace landmark {

struct PXUtilitiesSettings {
    enum class AppOrientation { portrait = 0, landscape = 1 };
    enum class AndroidTarget { GooglePlay = 0, Amazon = 1 };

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
    // Further places that show the promotion video (hidden at creation).
    std::vector<lm::WeakRef<lm::GameObject>> customVideoCrossPromoObjects;
};

}  // namespace landmark
