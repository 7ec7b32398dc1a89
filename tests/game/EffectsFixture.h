#pragma once
// A headless engine with the game state's holder and a player record, for the effect, sound and
// level tests: the real records on the in-memory store, no board.
#include <gtest/gtest.h>

#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/headless/AnalyticsRecorder.h"
#include "platform/headless/AudioRecorder.h"
#include "tests/platform/EngineFixture.h"

namespace landmark::testing {

class EffectsTest : public lm::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // One part with the record: the board, screens, sounds and services are not made.
        for (const char* absent :
             {"GridManager", "GUIManager", "PXUtilities", "SFXManager", "ShopManager"})
            engine->world().LeaveOut(absent);
        player.name = "PlayerRecord";
        lm::GameObject* holder = scene().CreateObject("DataProvider");
        provider = holder->AddComponent<DataProvider>();
        provider->gameData = &player;
    }
    lm::AudioRecorder& audio() { return static_cast<lm::AudioRecorder&>(engine->audio()); }
    lm::AnalyticsRecorder& analytics() {
        return static_cast<lm::AnalyticsRecorder&>(engine->analytics());
    }
    // Past the one-second silence at the game's start.
    void PassStartSilence() { Seconds(1.1); }

    GameData player;
    DataProvider* provider = nullptr;
};

}  // namespace landmark::testing
