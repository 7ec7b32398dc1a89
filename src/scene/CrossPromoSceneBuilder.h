#pragma once
// The cross promotion's scene objects under "PXServices": the banner canvas
// "PXCrossPromoBannerCanvas" with one picture child per banner placement (named after the
// placement: "BannerTopLeft" ... "BannerBottomRight", each a raw image with its tap area
// "Button_CrossPromo"), and the video canvas "PXCrossPromoVideoCanvas" with the holder
// "CrossPromoVideoHolder" (the video's picture, the game's name in "Text_Label_Name", the tap
// area "Button_CrossPromoVideo") and the player's object "CrossPromoVideoPlayer". Both start
// hidden. PlaceOnScreens puts the promotion's placement marker on the screens that show it
// (achievements, level-up). The service address comes from
// the scene context.
#include "scene/SceneContext.h"

namespace landmark {

class PXUtilities;

class CrossPromoSceneBuilder {
  public:
    static constexpr int kSortOrder = 45;  // above the screens, below the consent and the ads

    static void Build(SceneContext& ctx, lm::GameObject* services, PXUtilities* px);
    static void PlaceOnScreens(SceneContext& ctx);
};

}  // namespace landmark
