#pragma once
// The services object "PXServices" (PXUtilities with its three ad adapters, configured from
// services.json) and what hangs below it and survives scene reloads with it: the consent
// pop-up "PXConsentPopUp", the full-screen ad "PXAdCanvas" and, with the debug setting, the
// on-screen log "PXLogScrollView". WireScreens binds the game's screens to the services once
// every screen exists: the level-up confirm's interstitial and the rating button.
#include "scene/SceneContext.h"

namespace landmark {

class ServicesSceneBuilder {
  public:
    // Canvas sort orders: above every screen (Canvas_Services is 40).
    static constexpr int kConsentSortOrder = 50;
    static constexpr int kAdSortOrder = 60;
    static constexpr int kLogSortOrder = 70;

    static void Build(SceneContext& ctx);
    static void WireScreens(SceneContext& ctx);
};

}  // namespace landmark
