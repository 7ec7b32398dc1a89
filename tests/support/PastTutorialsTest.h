#pragma once
// The whole game for a returning player: a store file in a fresh directory with both tutorials
// recorded complete, and the game launched again on it, so nothing of the first run (the reset,
// the tutorial panels, the hint crate) stands in the way (GameHarness::PastTutorials). By
// default 1.5 s have run since that launch; a fixture that times what happens after the start
// sets secondsAfterLaunch in its constructor.
#include <gtest/gtest.h>

#include <memory>

#include "support/GameHarness.h"
#include "support/TempDirectory.h"

namespace landmark::testing {

class PastTutorialsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = GameHarness::PastTutorials(dir.File("prefs.db"), secondsAfterLaunch);
    }
    void TearDown() override { game.reset(); }

    double secondsAfterLaunch = 1.5;
    lm::test::TempDirectory dir;
    std::unique_ptr<GameHarness> game;
};

}  // namespace landmark::testing
