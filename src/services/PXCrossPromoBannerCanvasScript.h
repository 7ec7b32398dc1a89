#pragma once
// On the promotion's banner canvas: the canvas outlives scene reloads, only one exists, and a
// tap on the banner opens the promoted game's store page. The count is the engine's (its world).
#include "platform/Component.h"

namespace landmark {

class PXCrossPromoBannerCanvasScript : public lm::Behaviour<PXCrossPromoBannerCanvasScript> {
  public:
    void Awake() override;
    void OnDestroy() override;
    void BannerClicked();

  private:
    struct Banners {
        int count = 0;
    };
    bool counted_ = false;
};

}  // namespace landmark
