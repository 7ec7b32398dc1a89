#include "scene/FocusSceneBuilder.h"

#include "game/board/BoardKeys.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/board/SlotFocus.h"
#include "platform/Canvas.h"
#include "platform/Log.h"
#include "platform/Selectable.h"
#include "reskin/QorStrings.h"
#include "screens/FocusNavigator.h"
#include "screens/FocusRing.h"

namespace landmark {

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
    navigator->rightToLeft = [] {
        return QorStrings::Instance && QorStrings::Instance->currentLanguage == "arabic";
    };

    if (GridManager* grid = ctx.scene.FindObjectOfType<GridManager>(true))
        grid->gameObject()->AddComponent<BoardKeys>()->navigator = navigator;
    else
        lm::Log::Warning("FocusSceneBuilder: no GridManager; the board cannot be played by keys");
    for (Slot* slot : ctx.scene.FindObjectsOfType<Slot>(true))
        slot->gameObject()->AddComponent<SlotFocus>();

    if (lm::GameObject* settings = ctx.Screen("Settings"))
        for (const char* corner :
             {"Button_TopLeft", "Button_TopRight", "Button_BottomLeft", "Button_BottomRight"})
            if (lm::GameObject* o = settings->FindDescendant(corner))
                if (auto* s = o->GetComponent<lm::Selectable>()) s->navigable = false;
}

}  // namespace landmark
