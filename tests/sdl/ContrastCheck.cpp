/*
 * Renders the scene with and without its texts and turns the pixels that change into one contrast
 * reading per text. Measure picks the texts to judge in a first walk of the canvas, hides every
 * text by its alpha for the second frame, then puts the alphas back before it computes anything.
 * The two frames are compared pixel by pixel, so the scene must not move or change between them.
 */
#include "ContrastCheck.h"

#include <algorithm>
#include <cstdint>

#include "platform/CanvasWalker.h"
#include "platform/ContrastRatio.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "reskin/QorDefaultText.h"
#include "screens/TouchTargets.h"

namespace landmark::testing {
namespace {

struct Drawn {
    lm::Text* text;
    float alpha;      // with its groups' alpha
    float sizeScale;  // world units per local unit
    lm::Rect world;
};

// Layout runs first so that the frame shows the current rectangles. Pixels are stored row by row,
// at y * width + x, the index Measure uses again.
std::vector<uint32_t> Frame(lm::Engine& engine, lm::OffscreenRenderer& renderer) {
    engine.RunLayout();
    renderer.Render(engine);
    std::vector<uint32_t> pixels(static_cast<size_t>(renderer.width() * renderer.height()));
    for (int y = 0; y < renderer.height(); ++y)
        for (int x = 0; x < renderer.width(); ++x)
            pixels[static_cast<size_t>(y * renderer.width() + x)] = renderer.Pixel(x, y);
    return pixels;
}

lm::Color ColourOf(uint32_t p) {
    return lm::Color::Hex(p);
}

// The largest difference in one of the three low bytes; the top byte is ignored. 0x102030 against
// 0x104028 differs by 0, 32 and 8, which gives 32. The bytes become int before the subtraction, as
// unsigned values would wrap below zero.
int Distance(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return most;
}

// An object counts as under itself, so a root that carries a text is measured too.
bool Under(const lm::GameObject& o, const std::vector<const lm::GameObject*>& roots) {
    if (roots.empty()) return true;
    for (const lm::GameObject* p = &o; p; p = p->parent())
        if (std::find(roots.begin(), roots.end(), p) != roots.end()) return true;
    return false;
}

std::string PathBelowRoot(const lm::GameObject& o) {
    std::string path = o.name;
    for (const lm::GameObject* p = o.parent(); p && !p->isSceneRoot(); p = p->parent())
        path = p->name + "/" + path;
    return path;
}

}  // namespace

std::vector<ContrastReading> ContrastCheck::Measure(
    lm::Engine& engine, lm::OffscreenRenderer& renderer,
    const std::vector<const lm::GameObject*>& roots) {
    const std::vector<uint32_t> with = Frame(engine, renderer);
    std::vector<Drawn> drawn;
    lm::CanvasWalker walker;
    walker.Walk(engine.scene(), [&](lm::GameObject& o, const lm::CanvasVisit& v) {
        auto* t = o.GetComponent<lm::Text>();
        if (!t || !t->isActiveAndEnabled() || t->text.empty() || !Under(o, roots)) return;
        const float alpha = t->color.a * v.alpha;
        if (alpha <= 0.05f) return;
        // A text mostly scrolled out of its list's view is not read there.
        const lm::Rect shown = v.clipped ? lm::Rect::Intersect(v.worldRect, v.clip) : v.worldRect;
        if (shown.width <= 0 || shown.height <= 0 ||
            shown.width * shown.height < 0.6f * v.worldRect.width * v.worldRect.height)
            return;
        drawn.push_back({t, alpha, v.world.AxisScale().y, shown});
    });
    // Every text left out, its colour kept to put back.
    std::vector<float> alphas;
    // Alphas are kept by position, not by object, so the walk that restores them must meet the
    // same texts in the same order. Nothing may add, remove or reorder objects in between.
    walker.Walk(engine.scene(), [&](lm::GameObject& o, const lm::CanvasVisit&) {
        if (auto* t = o.GetComponent<lm::Text>()) {
            alphas.push_back(t->color.a);
            t->color.a = 0;
        }
    });
    const std::vector<uint32_t> without = Frame(engine, renderer);
    size_t next = 0;
    walker.Walk(engine.scene(), [&](lm::GameObject& o, const lm::CanvasVisit&) {
        if (auto* t = o.GetComponent<lm::Text>()) t->color.a = alphas[next++];
    });

    std::vector<ContrastReading> readings;
    const lm::Viewport& view = engine.viewport();
    const int w = renderer.width(), h = renderer.height();
    for (const Drawn& d : drawn) {
        // The conversion may turn an axis round, hence the min and max of both corners. Clamping
        // keeps the indices inside the frame, and a text wholly outside gets an empty range.
        const lm::Vec2 a = view.WorldToScreen(d.world.min()), b = view.WorldToScreen(d.world.max());
        const int x0 = std::max(0, int(std::min(a.x, b.x))),
                  x1 = std::min(w - 1, int(std::max(a.x, b.x)));
        const int y0 = std::max(0, int(std::min(a.y, b.y))),
                  y1 = std::min(h - 1, int(std::max(a.y, b.y)));
        std::vector<double> ratios;
        lm::Color fill = d.text->color;
        fill.a = d.alpha;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const size_t i = static_cast<size_t>(y * w + x);
                if (Distance(with[i], without[i]) < 24) continue;  // not the text's
                const lm::Color behind = ColourOf(without[i]);
                // The fill is blended over the background by calculation instead of read from the
                // frame, where outline and smoothed glyph edges would mix in.
                ratios.push_back(
                    lm::ContrastRatio::Between(lm::ContrastRatio::Over(fill, behind), behind));
            }
        // This also keeps the percentile below from reading an empty list.
        if (ratios.size() < 8) continue;  // covered, or too small to read at all
        std::sort(ratios.begin(), ratios.end());
        ContrastReading r;
        r.path = PathBelowRoot(*d.text->gameObject());
        r.shown = d.text->text;
        const auto* tag = d.text->gameObject()->GetComponent<QorDefaultText>();
        r.key = tag && !tag->text.empty() ? tag->text : r.shown;
        // Of 200 sorted ratios this takes index 20, so 20 pixels may be lower; with fewer than ten
        // it is the lowest.
        r.ratio = ratios[ratios.size() / 10];
        r.sizeDp =
            renderer.FontSizeOf(*d.text) * d.sizeScale * Pexlund::UI::TouchTargets::kDpPerWorldUnit;
        r.required = lm::ContrastRatio::Required(r.sizeDp, d.text->font == "bold");
        readings.push_back(std::move(r));
    }
    return readings;
}

}  // namespace landmark::testing
