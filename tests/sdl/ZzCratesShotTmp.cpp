/*
 * Runs a headless game through the crate and gift box screens and writes a picture of each stage
 * to /tmp; it checks no expectations, so the pictures are meant for the eye. One game goes through
 * the whole sequence, and each step builds on the board the earlier ones left, so moving a step
 * changes the pictures after it. Layout runs before each rendering, so that a picture shows the
 * positions of that moment.
 */
#include <gtest/gtest.h>
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/progression/BoxManager.h"
#include "game/progression/Box.h"
#include "game/progression/GiftboxPanel.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "support/GameHarness.h"
#include "support/TempDirectory.h"
#include "ui/TutorialManager.h"
#include "ui/screens/GUIManager.h"
namespace landmark {
TEST(ZzCratesShot, Shots) {
    lm::test::TempDirectory dir;
    lm::HeadlessOptions o; o.storePath = dir.File("p.sqlite");
    testing::GameHarness game(o);
    TutorialManager::SetTUT_1_COMPLETE(true); TutorialManager::SetTUT_2_COMPLETE(true);
    DataProvider::instance->gameData->SetHighestUnitUnlocked(20);
    // The tutorial flags are committed before the restart, so that the new start finds them in the
    // store file.
    game.engine().prefs().Commit(); game.Restart(); game.Seconds(1.0);
    lm::OffscreenRenderer r(540, 960);
    BoxManager* bm = BoxManager::instance;
    for (int i = 0; i < 4; ++i) bm->CreateBox();
    bm->CreateGiftBox();
    // Short, to catch the crates while they drop; the board picture follows 3 s later.
    game.Seconds(0.3);
    game.engine().RunLayout(); r.Render(game.engine()); r.SavePng("/tmp/crates_drop.png");
    game.Seconds(3);
    game.engine().RunLayout(); r.Render(game.engine()); r.SavePng("/tmp/crates_board.png");
    bm->FillLand(3);
    game.Seconds(2);
    game.engine().RunLayout(); r.Render(game.engine()); r.SavePng("/tmp/crates_full.png");
    // tap the gift crate
    for (auto& s : GridManager::instance->slots) { auto* it = s->item(); if (it && it->GetComponent<Box>()->boxType == BoxType::Gift) { game.Tap(*it); break; } }
    game.Seconds(0.5);
    game.engine().RunLayout(); r.Render(game.engine()); r.SavePng("/tmp/crates_dialog_anim.png");
    game.Seconds(1.0);
    game.engine().RunLayout(); r.Render(game.engine()); r.SavePng("/tmp/crates_dialog_offer.png");
    auto* panel = game.scene().FindObjectOfType<GiftboxPanel>(true);
    panel->ShowGift("MYSTERY BOX", 16, "", nullptr, nullptr);
    game.Seconds(1.5);
    game.engine().RunLayout(); r.Render(game.engine()); r.SavePng("/tmp/crates_dialog_plain.png");
}
}
