/*
 * Adds key play to a scene that is otherwise built. Build makes the ring and one navigator, then
 * searches the scene and attaches components to the board, its slots, the tutorial panels and the
 * controls listed by name. Objects created after it has run are not visited, so it belongs after
 * the builders whose objects it looks for. The ring, the board keys and the hint texts are all
 * tied to that one navigator.
 */
#include "scene/FocusSceneBuilder.h"

#include "game/board/BoardKeys.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/board/SlotFocus.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/Selectable.h"
#include "reskin/QorStrings.h"
#include "screens/AccessibleName.h"
#include "screens/FocusNavigator.h"
#include "screens/FocusRing.h"
#include "screens/InputHintText.h"

namespace landmark {

namespace {

// The tutorial's instructions, as a pointer and as keys (the keys' texts name the keys).
struct Hint {
    // AddHints looks the panel up by this name on the tutorial canvas, so renaming a panel there
    // silently drops its hint.
    const char* panel;
    // Both texts are passed on as keys rather than finished text, with {activate} and {move} still
    // unreplaced.
    const char* pointerText;
    const char* keysText;
};
constexpr Hint kHints[] = {
    {"Tut1_Panel_0", "A CRATE HAS ARRIVED ON YOUR LAND. TAP IT TO OPEN IT!",
     "A CRATE HAS ARRIVED ON YOUR LAND. PRESS {activate} TO OPEN IT!"},
    {"Tut1_Panel_1", "TAP THE CRATE BUTTON TO GET ANOTHER CRATE!",
     "PRESS {activate} ON THE CRATE BUTTON TO GET ANOTHER CRATE!"},
    {"Tut1_Panel_2", "OPEN THE NEW CRATE, THEN DRAG ONE MONUMENT ONTO THE OTHER TO MERGE THEM!",
     "OPEN THE NEW CRATE, THEN PICK ONE MONUMENT UP WITH {activate}, MOVE IT ONTO THE OTHER WITH "
     "{move} AND PRESS {activate} AGAIN TO MERGE THEM!"},
    {"Tut2_Panel_1", "TAP THE STORE BUTTON TO BUY YOUR NEXT MONUMENT!",
     "PRESS {activate} ON THE STORE BUTTON TO BUY YOUR NEXT MONUMENT!"},
};

// Controls that show a picture, not words: what a screen reader calls them.
struct Named {
    // Compared with the object's whole name, including case.
    const char* object;
    const char* key;
};
constexpr Named kNames[] = {
    {"Button_Box", "Crate button"},
    {"Button_Store", "Store"},
    {"Button_Shop", "Shop"},
    {"Button_LandFill", "Land fill"},
    {"Button_AutoFillWatch", "Watch a video for land fills"},
    {"Button_DoubleCoins", "Double coins"},
    {"Button_Achievements", "Achievements"},
    {"Button_Settings", "Settings"},
    {"Tutorial_HintSlot", "Open the crate"},
};

void AddHints(SceneContext& ctx, Pexlund::UI::FocusNavigator* navigator) {
    if (!ctx.tutorialCanvas) return;
    for (const Hint& h : kHints) {
        lm::GameObject* panel = ctx.tutorialCanvas->FindChild(h.panel);
        lm::GameObject* body = panel ? panel->FindDescendant("Text_Body") : nullptr;
        if (!body) continue;  // a panel built another way (no such step) has no hint
        auto* hint = body->AddComponent<Pexlund::UI::InputHintText>();
        hint->pointerKey = h.pointerText;
        hint->keysKey = h.keysText;
        hint->navigator = navigator;
    }
}

void NameAll(lm::GameObject& o) {
    // The table's names are all different and Button_Close is not among them, so an object gets at
    // most one AccessibleName here; a repeated row would add a second.
    for (const Named& n : kNames)
        if (o.name == n.object) o.AddComponent<Pexlund::UI::AccessibleName>()->key = n.key;
    if (o.name == "Button_Close") o.AddComponent<Pexlund::UI::AccessibleName>()->key = "Close";
    // Children are visited whether or not they are active, so controls on hidden screens are named
    // too.
    for (size_t i = 0; i < o.childCount(); ++i) NameAll(*o.child(i));
}

}  // namespace

void FocusSceneBuilder::Build(SceneContext& ctx) {
    lm::GameObject* canvas = ctx.scene.CreateObject("Canvas_Focus");
    canvas->rect().Stretch();
    canvas->AddComponent<lm::Canvas>()->sortOrder = kRingSortOrder;
    lm::GameObject* ringObject = ctx.scene.CreateObject("FocusRing", canvas);
    ringObject->rect().Stretch();
    auto* ring = ringObject->AddComponent<Pexlund::UI::FocusRing>();
    ring->Build();

    auto* navigator = ctx.scene.CreateObject("FocusNavigator", ctx.managers)
                          ->AddComponent<Pexlund::UI::FocusNavigator>();
    navigator->ring = ring;
    // Stored as a function, so the language is read at each call and a later switch is followed.
    // Without a QorStrings instance the answer is left to right.
    navigator->rightToLeft = [] {
        return QorStrings::Instance && QorStrings::Instance->currentLanguage == "arabic";
    };

    if (GridManager* grid = ctx.scene.FindObjectOfType<GridManager>(true))
        grid->gameObject()->AddComponent<BoardKeys>()->navigator = navigator;
    else
        lm::Log::Warning("FocusSceneBuilder: no GridManager; the board cannot be played by keys");
    for (Slot* slot : ctx.scene.FindObjectsOfType<Slot>(true))
        slot->gameObject()->AddComponent<SlotFocus>();

    AddHints(ctx, navigator);
    NameAll(*ctx.scene.root());

    if (lm::GameObject* settings = ctx.Screen("Settings"))
        for (const char* corner :
             {"Button_TopLeft", "Button_TopRight", "Button_BottomLeft", "Button_BottomRight"})
            if (lm::GameObject* o = settings->FindDescendant(corner))
                if (auto* s = o->GetComponent<lm::Selectable>()) s->navigable = false;
}

}  // namespace landmark
