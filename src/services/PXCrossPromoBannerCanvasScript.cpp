#include "services/PXCrossPromoBannerCanvasScript.h"

#include "platform/Engine.h"
#include "services/PXUtilities.h"

namespace landmark {

void PXCrossPromoBannerCanvasScript::Awake() {
    lm::Scene& scene = lm::Engine::Get().scene();
    if (count_ > 0) {
        scene.Destroy(gameObject());
        return;
    }
    ++count_;
    counted_ = true;
    // Under the services object it is kept with it; a canvas of its own is kept by itself.
    if (gameObject()->parent() == scene.root()) scene.DontDestroyOnLoad(gameObject());
}

void PXCrossPromoBannerCanvasScript::OnDestroy() {
    if (counted_) --count_;
}

void PXCrossPromoBannerCanvasScript::BannerClicked() {
    if (PXUtilities::Instance) PXUtilities::Instance->ItemClicked();
}

}  // namespace landmark
