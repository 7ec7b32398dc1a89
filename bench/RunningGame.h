#pragma once
// A benchmark of the game must measure a running game: a game that waits for an answer (the
// first-run consent question stops game time) or whose board pays nothing costs a fraction of a
// played frame. RunningGame notes the game time and the coins when the timing starts and fails
// the benchmark at its end when either has not moved.
#include <benchmark/benchmark.h>

#include <string>

#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/Engine.h"

namespace landmark::bench {

class RunningGame {
  public:
    explicit RunningGame(const lm::Engine& engine)
        : gameTime_(engine.time().time), coins_(Coins()) {}

    // Passes when game time moved and the coins changed since construction; otherwise marks
    // the benchmark as failed and returns false.
    bool Check(benchmark::State& state, const lm::Engine& engine) const {
        std::string why;
        if (!(engine.time().time > gameTime_))
            why =
                "game time stood still (timeScale " + std::to_string(engine.time().timeScale) + ")";
        else if (Coins() == coins_)
            why = "the coins did not change";
        if (why.empty()) return true;
        state.SkipWithError(("not a running game: " + why).c_str());
        return false;
    }

  private:
    static double Coins() {
        const DataProvider* data = DataProvider::instance;
        return data && data->gameData ? data->gameData->playerCoins() : -1;
    }

    double gameTime_;
    double coins_;
};

}  // namespace landmark::bench
