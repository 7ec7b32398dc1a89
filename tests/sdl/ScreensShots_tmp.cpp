/*
 * Walks a game through its tutorial, a drag of one unit onto another, the store and a series of
 * panels, and saves a PNG under /tmp/shots at each stop. One harness and one renderer serve the
 * whole walk, so every step starts from the state the last one left and the order of taps matters.
 * It checks no pixels: the pictures are there to be looked at.
 */
#include <gtest/gtest.h>
#include "platform/sdl/OffscreenRenderer.h"
#include "support/GameHarness.h"
#include "ui/TutorialManager.h"
#include "ui/screens/GUIManager.h"
#include "ui/screens/MessagePanel.h"
#include "ui/screens/NewUnitMessage.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/board/DragableUnit.h"
#include "game/progression/Box.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/board/UnitManager.h"
using namespace landmark;
using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;
TEST(ShotsTmp, All) {
    landmark::testing::GameHarness h;
    lm::OffscreenRenderer r(540, 960);
    // Runs 30 more frames before drawing, on top of the frames a step has waited for itself.
    auto shot = [&](const std::string& n) { h.Frames(30); r.Render(h.engine()); r.SavePng("/tmp/shots/" + n + ".png"); };
    h.Frames(3);
    shot("t1_0");
    h.Tap(h.Find("Tutorial_HintSlot")); h.Frames(40);
    shot("t1_1");
    h.Tap(h.Find("Button_Box")); h.Frames(60);
    shot("t1_2");
    lm::GameObject* crate = nullptr;
    // The loop does not stop at a match, so the last slot holding a Box wins.
    for (auto& s : GridManager::instance->slots) if (s->item() && s->item()->GetComponent<Box>()) crate = s->item();
    h.Tap(*crate); h.Frames(40);
    shot("t1_2b");
    std::vector<lm::GameObject*> items;
    // Units are gathered in slot order, and the drag drops the first onto the second, so two must
    // be on the board by now.
    for (auto& s : GridManager::instance->slots) if (s->item() && s->item()->GetComponent<DragableUnit>()) items.push_back(s->item());
    h.pointer().Drag(lm::PointerDriver::CenterOf(*items[0]), lm::PointerDriver::CenterOf(*items[1]));
    shot("newunit");
    h.Tap(*h.Find("NewUnit").FindDescendant("Button_Okay"));
    shot("t1_3");
    h.Tap(*h.Find("Tut1_Panel_3").FindDescendant("Button_Next"));
    DataProvider::instance->gameData->SetPlayerCoins(1000);
    shot("t2_0");
    h.Tap(*h.Find("Tut2_Panel_0").FindDescendant("Button_Next"));
    shot("t2_1");
    h.Tap(*h.Find("Tut2_Panel_1").FindDescendant("Button_Next"));
    shot("store");
    GUIManager::Instance->Back();
    // The panel has to be open first, because ShowMessage is reached through CURRENTPANEL. The
    // second message refills the same panel, so one Back closes both.
    GUIManager::Instance->OpenScreenExplicitly(ScreenName::MessagePanel);
    GUIManager::Instance->CURRENTPANEL()->GetComponent<Pexlund::UI::MessagePanel>()->ShowMessage("DELETE MONUMENT?", "DO YOU WANT TO DELETE THIS MONUMENT?", "YES", nullptr, nullptr, false);
    shot("message2");
    GUIManager::Instance->CURRENTPANEL()->GetComponent<Pexlund::UI::MessagePanel>()->ShowMessage("EARNINGS DOUBLED", "Amount Earned : 1.5K", "", nullptr, nullptr, true);
    shot("message1");
    GUIManager::Instance->Back();
    for (auto n : {ScreenName::LandFillTUT, ScreenName::Settings, ScreenName::MystryGiftBox, ScreenName::LevelUp, ScreenName::RateUs, ScreenName::WelcomeBack}) {
        GUIManager::Instance->OpenScreenExplicitly(n);
        shot(std::string(Pexlund::UI::ToString(n)));
        GUIManager::Instance->Back();
    }
}
