/*
 * Fills the two reward labels and holds the two answers until a button is pressed, when the
 * matching action runs through RunOrClose; ShowMessage has to run before each showing, or the
 * labels and answers of the previous one stay.
 */
#include "game/progression/WelcomeBackScreen.h"

#include <utility>

#include "game/board/CurrencyShortHand.h"
#include "screens/GUIManager.h"

namespace landmark {

void WelcomeBackScreen::ShowMessage(float earned, ConfirmationActions confirmed,
                                    ConfirmationActions cancel) {
    if (lm::Text* t = coinText.get()) t->text = CurrencyShortHand::ToShortHandString(earned);
    if (lm::Text* t = doubleCoinText.get())
        t->text = CurrencyShortHand::ToShortHandString(earned + earned);
    // Both answers are replaced on each call, so an empty function clears the earlier action and
    // leaves its button closing the screen.
    confirmedAction = std::move(confirmed);
    cancelAction = std::move(cancel);
}

namespace {

// The action may open or close screens (and so replace the one stored): run a copy.
void RunOrClose(const WelcomeBackScreen::ConfirmationActions& action) {
    if (action) {
        WelcomeBackScreen::ConfirmationActions copy = action;
        copy();
    } else if (Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance) {
        gui->Back();
    }
}

}  // namespace

void WelcomeBackScreen::Button_Confirm() {
    RunOrClose(confirmedAction);
}

void WelcomeBackScreen::Button_Cancel() {
    RunOrClose(cancelAction);
}

}  // namespace landmark
