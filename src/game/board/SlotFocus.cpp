/*
 * Connects keyboard focus on a slot to the board: actions and focus changes are passed to the
 * BoardKeys on the grid's object, and the slot's content is put into words for the accessible
 * label. It holds no state, so each call looks up the slot, the keys and the content afresh.
 */
#include "game/board/SlotFocus.h"

#include "game/board/BoardKeys.h"
#include "game/board/CurrencyShortHand.h"
#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "game/state/Unit.h"
#include "platform/GameObject.h"
#include "reskin/QorStrings.h"
#include "screens/TextTemplate.h"

namespace landmark {

using Pexlund::UI::TextTemplate;

namespace {

// Null when there is no grid or it carries no BoardKeys; callers then do nothing.
BoardKeys* Keys() {
    GridManager* grid = GridManager::instance;
    return grid ? grid->gameObject()->GetComponent<BoardKeys>() : nullptr;
}

// Rounds to tenths and drops trailing zeros: 1.26 becomes "1.3", and 3 goes from "3.000000"
// through "3." to "3".
std::string Seconds(float s) {
    const float tenths = static_cast<float>(static_cast<int>(s * 10 + 0.5f)) / 10;
    std::string text = std::to_string(tenths);
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

Slot* SlotFocus::slot() const {
    return gameObject()->GetComponent<Slot>();
}

// False when the slot or the keys are missing, else what BoardKeys answers.
bool SlotFocus::OnFocusAction(Pexlund::UI::FocusAction action) {
    Slot* s = slot();
    BoardKeys* keys = Keys();
    return s && keys && keys->Act(*s, action);
}

void SlotFocus::OnFocusEnter() {
    if (Slot* s = slot())
        if (BoardKeys* keys = Keys()) keys->FocusedOn(*s);
}

std::string SlotFocus::AccessibleLabel() const {
    const int n = Slot::NumberFromName(gameObject()->name);
    const lm::GameObject* content = slot() ? slot()->item() : nullptr;
    std::string text;
    if (const DragableUnit* item = content ? content->GetComponent<DragableUnit>() : nullptr;
        item && item->unit) {
        const Unit& unit = *item->unit;
        // The sentence is translated first and filled afterwards, so a translation may reorder the
        // placeholders but must keep their names.
        text =
            QorStrings::GetText("Slot {n}: {item}, level {level}, earns {coins} every {seconds} s");
        TextTemplate::Fill(text, "item",
                           QorStrings::GetText("ITEM" + std::to_string(unit.id) + "TITLE"));
        // Ids count from 0 and levels from 1: id 0 is read as level 1.
        TextTemplate::Fill(text, "level", std::to_string(unit.id + 1));
        TextTemplate::Fill(text, "coins", CurrencyShortHand::ToShortHandString(unit.rewardCoins()));
        TextTemplate::Fill(text, "seconds", Seconds(unit.rewardTime));
    } else if (content) {
        text = QorStrings::GetText("Slot {n}: crate");
    } else {
        text = QorStrings::GetText("Slot {n}: empty");
    }
    // Filled last because all three sentences share it.
    TextTemplate::Fill(text, "n", std::to_string(n));
    return text;
}

}  // namespace landmark
