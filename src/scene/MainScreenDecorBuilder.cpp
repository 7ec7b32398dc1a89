#include "scene/MainScreenDecorBuilder.h"

#include "game/board/Rotate.h"
#include "platform/Image.h"
#include "platform/Scene.h"

namespace landmark {
namespace {

// Decor goes in as the first children of the main screen's regions, so that everything the
// other builders put there later draws above it. None of it takes pointer hits.
lm::Image* AddDecor(SceneContext& ctx, lm::GameObject* region, const char* name, const char* sprite,
                    float left, float bottom, float right, float top) {
    lm::GameObject* o = ctx.scene.CreateObject(name, region);
    o->rect().Stretch(left, bottom, right, top);
    auto* image = o->AddComponent<lm::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return image;
}

}  // namespace

void MainScreenDecorBuilder::Build(SceneContext& ctx) {
    // The blue HUD bands: the top one reaches past the canvas edge so only its rounded bottom
    // shows; the bottom one rises from the canvas edge.
    if (ctx.topBar) AddDecor(ctx, ctx.topBar, "Decor_TopBar", "topbar", 0, 0, 0, -20);
    if (ctx.bottomBar) AddDecor(ctx, ctx.bottomBar, "Decor_BottomBar", "bottombar", 0, 0, 0, 0);

    // The board's plot: a pale, raised rounded field behind the slots.
    if (ctx.boardArea) {
        lm::Image* frame =
            AddDecor(ctx, ctx.boardArea, "Decor_BoardFrame", "slot_tile", -12, -14, -12, -12);
        frame->type = lm::Image::Type::Sliced;
        frame->sliceBorder = 64;
        frame->color = lm::Color(1, 1, 1, 0.42f);
    }

    // A slow sunburst behind the crate button draws the eye to where crates come from.
    if (ctx.crateArea) {
        lm::GameObject* rays = ctx.scene.CreateObject("Decor_CrateRays", ctx.crateArea);
        rays->rect().SetAnchor({0.5f, 0.5f});
        rays->rect().sizeDelta = {520, 520};
        auto* image = rays->AddComponent<lm::Image>();
        image->sprite = "light_rays";
        image->raycastTarget = false;
        image->color = lm::Color(1, 1, 0.85f, 0.45f);
        rays->AddComponent<Rotate>()->speed = -12;
    }
}

}  // namespace landmark
