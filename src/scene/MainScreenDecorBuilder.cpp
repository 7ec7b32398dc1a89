#include "scene/MainScreenDecorBuilder.h"

#include "game/board/Rotate.h"
#include "platform/FitToChildren.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/WindowBleed.h"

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

// A thin flat strip along the region's top (or bottom) edge that the renderer stretches into the
// letterbox area beyond the canvas.
void AddBleed(SceneContext& ctx, lm::GameObject* region, const char* name, lm::Color color,
              bool atBottom) {
    lm::GameObject* o = ctx.scene.CreateObject(name, region);
    o->rect().SetAnchors({0, atBottom ? 0.0f : 1.0f}, {1, atBottom ? 0.0f : 1.0f});
    o->rect().pivot = {0.5f, atBottom ? 0.0f : 1.0f};
    o->rect().anchoredPosition = {0, 0};
    o->rect().sizeDelta = {0, 4};
    auto* image = o->AddComponent<lm::Image>();
    image->color = color;
    image->raycastTarget = false;
    o->AddComponent<lm::WindowBleed>();
}

}  // namespace

void MainScreenDecorBuilder::Build(SceneContext& ctx) {
    // The blue HUD bands: the top one reaches past the canvas edge so only its rounded bottom
    // shows; the bottom one rises from the canvas edge.
    // On a window taller than the canvas, a strip of each band's outer colour carries it on to
    // the window's edge (the bands' own art keeps its shape).
    // Both bands span the screen's width (their art stretched); on a screen with a notch or a
    // gesture bar the outer strip carries them on to the screen's edge.
    // Behind the bar's content, which the band already holds.
    if (lm::GameObject* band = ctx.topBand ? ctx.topBand : ctx.topBar) {
        AddBleed(ctx, band, "Decor_TopBarBleed", lm::Color::Hex(0x67bdf5), false);
        AddDecor(ctx, band, "Decor_TopBar", "topbar", 0, 0, 0, -20)
            ->gameObject()
            ->SetSiblingIndex(0);
        band->FindChild("Decor_TopBarBleed")->SetSiblingIndex(0);
    }
    if (ctx.bottomBar) {
        AddBleed(ctx, ctx.bottomBar, "Decor_BottomBarBleed", lm::Color::Hex(0x3e96e6), true);
        AddDecor(ctx, ctx.bottomBar, "Decor_BottomBar", "bottombar", 0, 0, 0, 0);
    }

    // The board's plot: a pale, raised rounded field behind the slots.
    if (ctx.boardArea) {
        lm::Image* frame =
            AddDecor(ctx, ctx.boardArea, "Decor_BoardFrame", "slot_tile", -12, -14, -12, -12);
        frame->type = lm::Image::Type::Sliced;
        frame->sliceBorder = 64;
        frame->color = lm::Color(1, 1, 1, 0.42f);
        // Fitted to the open rows once the board's grid exists (the board sets the target).
        auto* fit = frame->gameObject()->AddComponent<lm::FitToChildren>();
        fit->marginLeft = fit->marginRight = 16;
        fit->marginBottom = fit->marginTop = 24;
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
