#include "services/PXCrossPromoBannerCanvasScript.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/World.h"
#include "services/PXUtilities.h"

namespace landmark {

void PXCrossPromoBannerCanvasScript::Awake() {
    lm::Scene& scene = *gameObject()->scene();
    int& count = lm::WorldOf(*this)->Local<Banners>().count;
    if (count > 0) {
        scene.Destroy(gameObject());
        return;
    }
    ++count;
    counted_ = true;
    // Under the services object it is kept with it; a canvas of its own is kept by itself.
    if (gameObject()->parent() == scene.root()) scene.DontDestroyOnLoad(gameObject());
}

void PXCrossPromoBannerCanvasScript::OnDestroy() {
    if (counted_) --lm::WorldOf(*this)->Local<Banners>().count;
}

void PXCrossPromoBannerCanvasScript::BannerClicked() {
    if (PXUtilities::Instance) PXUtilities::Instance->ItemClicked();
}

}  // namespace landmark
