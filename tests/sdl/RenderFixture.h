#pragma once
// A headless engine with one canvas and an offscreen renderer of a given size, for drawing
// tests: build a few widgets, Draw(), then read pixels back in window coordinates.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "sim/HeadlessPlatform.h"

namespace lm::testing {

struct Rgb {
    int r, g, b;
    static Rgb Of(uint32_t p) {
        return {int((p >> 16) & 0xff), int((p >> 8) & 0xff), int(p & 0xff)};
    }
    // Largest channel difference.
    int DistanceTo(const Rgb& o) const {
        return std::max({std::abs(r - o.r), std::abs(g - o.g), std::abs(b - o.b)});
    }
    bool Near(const Rgb& o, int tolerance = 3) const { return DistanceTo(o) <= tolerance; }
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

class RenderTest : public ::testing::Test {
  protected:
    // The window of these tests shows the 1080 x 1920 canvas at half size.
    static constexpr int kWidth = 540, kHeight = 960;

    void SetUp() override {
        engine = std::make_unique<Engine>(MakeHeadlessServices());
        canvas = scene().CreateObject("Canvas");
        canvas->rect().Stretch();
        canvas->AddComponent<Canvas>();
        renderer = std::make_unique<OffscreenRenderer>(width, height);
        ASSERT_TRUE(renderer->ok()) << renderer->error();
    }
    void TearDown() override {
        renderer.reset();
        engine.reset();
    }
    Scene& scene() { return engine->scene(); }

    // An object placed by its world rect (x, y: bottom left) under parent.
    GameObject* Box(const char* name, Rect world, GameObject* parent = nullptr) {
        GameObject* o = scene().CreateObject(name, parent ? parent : canvas);
        o->rect().SetAnchor({0, 0});
        o->rect().pivot = {0.5f, 0.5f};
        Rect parentRect = (parent ? parent : canvas)->rect().worldRect();
        o->rect().anchoredPosition = {world.x - parentRect.x + world.width / 2,
                                      world.y - parentRect.y + world.height / 2};
        o->rect().sizeDelta = {world.width, world.height};
        return o;
    }
    Image* Fill(const char* name, Rect world, Color c, GameObject* parent = nullptr) {
        Image* i = Box(name, world, parent)->AddComponent<Image>();
        i->color = c;
        return i;
    }
    void Draw() {
        engine->RunLayout();
        renderer->Render(*engine);
    }
    // The colour at a world point.
    Rgb At(Vec2 world) const {
        Vec2 px = engine->viewport().WorldToScreen(world);
        return Rgb::Of(renderer->Pixel(static_cast<int>(px.x), static_cast<int>(px.y)));
    }
    Rgb AtPixel(int x, int y) const { return Rgb::Of(renderer->Pixel(x, y)); }

    int width = kWidth, height = kHeight;
    std::unique_ptr<Engine> engine;
    GameObject* canvas = nullptr;
    std::unique_ptr<OffscreenRenderer> renderer;
};

}  // namespace lm::testing
