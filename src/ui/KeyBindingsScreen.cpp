/*
 * Shows the key of each action and lets the player change it. Listen marks one row as waiting in
 * listening_ and hands the navigator a callback; the key that callback receives goes to Answer,
 * which tries to bind it and writes the outcome to the status line. Refresh rewrites every row
 * from listening_ and the bindings, so the other methods settle both before they call it.
 */
#include "ui/KeyBindingsScreen.h"

#include "platform/Engine.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "reskin/QorStrings.h"
#include "screens/FocusNavigator.h"
#include "screens/KeyDisplayName.h"
#include "screens/TextTemplate.h"
#include "ui/SpokenAnnouncements.h"

namespace landmark {

using Pexlund::UI::FocusAction;
using Pexlund::UI::kBindableActions;
using Pexlund::UI::KeyBindings;

const char* KeyBindingsScreen::CaptionOf(FocusAction action) {
    switch (action) {
        case FocusAction::Up:
            return "MOVE UP";
        case FocusAction::Down:
            return "MOVE DOWN";
        case FocusAction::Left:
            return "MOVE LEFT";
        case FocusAction::Right:
            return "MOVE RIGHT";
        case FocusAction::Next:
        // Both directions share one caption because Shift turns the same key from next to
        // previous.
        case FocusAction::Previous:
            return "NEXT CONTROL (WITH SHIFT: BACK)";
        case FocusAction::Activate:
            return "TAP, PICK UP, DROP";
        case FocusAction::Back:
            return "BACK, CLOSE";
        case FocusAction::Delete:
            return "TRASH CAN";
        case FocusAction::Info:
            return "INFORMATION";
    }
    return "";
}

void KeyBindingsScreen::OnEnable() {
    // The toggle is brought into line with the setting at each showing, as are the key labels
    // below.
    if (lm::Toggle* t = spoken.get()) t->SetIsOn(SpokenAnnouncements::On(), true);
    listening_ = -1;
    SetStatus("");
    Refresh();
}

void KeyBindingsScreen::OnDisable() {
    // Leaving the screen while it waits: the next key is the game's again.
    if (listening_ >= 0)
        if (auto* nav = navigator.get()) nav->captureNextKey = nullptr;
    listening_ = -1;
}

void KeyBindingsScreen::Refresh() {
    const auto* nav = navigator.get();
    // Row i stands for kBindableActions[i]. Both arrays have the same size, so one index serves
    // both; without a navigator the rows show the default keys.
    for (size_t i = 0; i < keyLabels.size(); ++i)
        if (lm::Text* label = keyLabels[i].get()) {
            const FocusAction action = kBindableActions[i];
            if (static_cast<int>(i) == listening_)
                label->text = QorStrings::GetText("PRESS A KEY");
            else
                label->text = Pexlund::UI::KeyDisplayName::Of(
                    nav ? nav->bindings().KeyOf(action) : KeyBindings::DefaultKey(action));
        }
}

void KeyBindingsScreen::SetStatus(const std::string& text) {
    if (lm::Text* s = status.get()) s->text = text;
}

void KeyBindingsScreen::Listen(size_t row) {
    auto* nav = navigator.get();
    // This bound also protects Answer, which indexes kBindableActions with the row unchecked.
    if (!nav || row >= keyLabels.size()) return;
    // Choosing another row while one waits moves the wait: the callback is replaced too, and
    // Refresh gives the earlier row its key label back.
    listening_ = static_cast<int>(row);
    SetStatus("");
    Refresh();
    // The navigator holds the callback and may outlive this screen, so the callback keeps only a
    // weak reference.
    lm::WeakRef<KeyBindingsScreen> self = this;
    nav->captureNextKey = [self, row](const lm::KeyEventData& key) {
        if (KeyBindingsScreen* screen = self.get()) screen->Answer(row, key);
    };
}

void KeyBindingsScreen::Answer(size_t row, const lm::KeyEventData& key) {
    listening_ = -1;
    auto* nav = navigator.get();
    const FocusAction action = kBindableActions[row];
    if (!nav) return;
    // For the Back action Escape is not a cancel but goes on to Bind like any other key.
    if (key.name == "Escape" && action != FocusAction::Back) {
        SetStatus(QorStrings::GetText("NOTHING WAS CHANGED"));
    } else {
        FocusAction holder = action;
        switch (nav->bindings().Bind(action, key.name, lm::Engine::Get().prefs(), &holder)) {
            case KeyBindings::Rebind::Done:
                SetStatus("");
                break;
            case KeyBindings::Rebind::Taken: {
                std::string text = QorStrings::GetText("THAT KEY ALREADY DOES: {action}");
                // The holder's caption is translated before it is filled in. Giving MOVE UP a key
                // that TRASH CAN has reads, in English, "THAT KEY ALREADY DOES: TRASH CAN".
                Pexlund::UI::TextTemplate::Fill(text, "action",
                                                QorStrings::GetText(CaptionOf(holder)));
                SetStatus(text);
                break;
            }
            case KeyBindings::Rebind::Reserved:
            case KeyBindings::Rebind::NotBindable:
                SetStatus(QorStrings::GetText("THAT KEY CANNOT BE USED"));
                break;
        }
    }
    Refresh();
}

void KeyBindingsScreen::ResetKeys() {
    if (auto* nav = navigator.get()) nav->bindings().ResetToDefaults(lm::Engine::Get().prefs());
    listening_ = -1;
    SetStatus("");
    Refresh();
}

}  // namespace landmark
