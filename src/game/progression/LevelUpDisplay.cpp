/*
 * Writes the current level number into its label on each enable and passes presses of the okay
 * button on to LevelManager.
 */
#include "game/progression/LevelUpDisplay.h"

#include "game/progression/LevelManager.h"

namespace landmark {

void LevelUpDisplay::Awake() {
    if (lm::Button* b = okayButton.get())
        b->onClick.AddListener([] {
            // Looked up at each press, so the listener holds no pointer to a manager that may be
            // gone.
            if (LevelManager* levels = LevelManager::instance)
                levels->Button_ConfirmClickedFromLevelUp();
        });
}

void LevelUpDisplay::OnEnable() {
    lm::Text* t = levelText.get();
    if (t && LevelManager::instance)
        t->text = std::to_string(LevelManager::instance->currentLevel().levelNo);
}

void LevelUpDisplay::RemapReferences(const lm::CloneMap& m) {
    m.Remap(levelText);
    m.Remap(okayButton);
}

}  // namespace landmark
