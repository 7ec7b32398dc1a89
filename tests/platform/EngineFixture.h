#pragma once
// A headless engine for engine-level tests: an empty scene with one canvas, frames of 1/60 s.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "sim/HeadlessPlatform.h"

namespace lm::testing {

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = std::make_unique<Engine>(MakeHeadlessServices());
        canvas = scene().CreateObject("Canvas");
        canvas->rect().Stretch();
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override { engine.reset(); }

    Scene& scene() { return engine->scene(); }
    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    // Runs frames until `seconds` of unscaled time have passed.
    void Seconds(double seconds, double dt = 1.0 / 60) {
        int n = static_cast<int>(seconds / dt + 0.5);
        Frames(n, dt);
    }

    std::unique_ptr<Engine> engine;
    GameObject* canvas = nullptr;
};

}  // namespace lm::testing
