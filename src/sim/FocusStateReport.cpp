/*
 * Looks up the focus navigator and the board keys in the scene and joins what they hold into one
 * JSON object, or null when the scene has no navigator.
 */
#include "sim/FocusStateReport.h"

#include "platform/json/Json.h"

#include "game/board/BoardKeys.h"
#include "game/board/DragableUnit.h"
#include "game/board/Slot.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "screens/AccessibleText.h"
#include "screens/FocusNavigator.h"

namespace landmark {

lm::Json FocusStateReport::Build(const lm::Scene& scene) {
    using json = lm::Json;
    const auto* nav = scene.FindObjectOfType<Pexlund::UI::FocusNavigator>();
    if (!nav) return nullptr;
    const lm::GameObject* focused = nav->focused();
    json holding = nullptr;
    // Stays null unless the keys hold an item whose start slot still resolves; the number is read
    // from the name of that slot's object.
    if (const auto* keys = scene.FindObjectOfType<BoardKeys>(); keys && keys->holding())
        if (const Slot* from = keys->held()->startSlot.get())
            holding = Slot::NumberFromName(from->gameObject()->name);
    return {
        {"path", focused ? json(focused->Path()) : json(nullptr)},
        {"ring", nav->ringShown()},
        {"label", focused ? json(Pexlund::UI::AccessibleText::LabelOf(*focused)) : json(nullptr)},
        {"holding", holding}};
}

}  // namespace landmark
