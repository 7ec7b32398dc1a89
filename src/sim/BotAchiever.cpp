/*
 * Finds the controls for two chores among the live game objects and works them through tap_, so
 * the only effects of its own are the taps and two counters. Both chores check everything on
 * screen before the first tap and return false at no cost in hand time when a check fails. After a
 * tap the screen is looked at again, since the tap may have changed it.
 */
#include "sim/BotAchiever.h"

#include <cstdlib>
#include <string>

#include "game/board/GridManager.h"
#include "game/board/LandFillManager.h"
#include "game/progression/AchievementsManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "screens/GUIManager.h"
#include "screens/ScreenName.h"

namespace landmark {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

namespace {

bool Shown(const lm::GameObject* o) {
    return o && o->activeInHierarchy();
}

}  // namespace

bool BotAchiever::AchievementsOnTop() {
    const GUIManager* gui = GUIManager::Instance;
    return gui && gui->CURRENTSCREENNAME() == ScreenName::Achievements;
}

lm::GameObject* BotAchiever::ClaimableReward() {
    const AchievementsManager* manager = AchievementsManager::instance;
    lm::GameObject* root = manager ? manager->gridRoot.get() : nullptr;
    if (!root) return nullptr;
    for (size_t i = 0; i < root->childCount(); ++i) {
        // Rows are taken in child order, and the first one with a visible button carrying the
        // rewardClaim sprite wins; a row without the button or its image is skipped.
        lm::GameObject* reward = root->child(i)->FindDescendant("Button_Reward");
        const lm::Image* image = reward ? reward->GetComponent<lm::Image>() : nullptr;
        if (Shown(reward) && image && image->sprite == manager->rewardClaim) return reward;
    }
    return nullptr;
}

bool BotAchiever::ClaimRewards() {
    const AchievementsManager* manager = AchievementsManager::instance;
    lm::GameObject* button = manager ? manager->achievementsButton.get() : nullptr;
    if (!Shown(button) || !Shown(button->FindChild("Badge"))) return false;
    tap_(*button);
    // The tap may not have opened the screen, and then nothing below may run.
    if (!AchievementsOnTop()) return false;
    // Each claim rebuilds the rows; a reward that does not go away ends the visit.
    for (int guard = 0; guard < 32 && AchievementsOnTop(); ++guard) {
        // Looked up anew on each pass, because a pointer kept from before the last tap could
        // belong to a row that was rebuilt.
        lm::GameObject* reward = ClaimableReward();
        if (!reward) break;
        tap_(*reward);
        ++claimed_;
    }
    if (AchievementsOnTop())
        if (lm::GameObject* close =
                GUIManager::Instance->CURRENTPANEL()->FindDescendant("Button_Close"))
            tap_(*close);
    // True once the screen was opened, even if no reward was found there.
    return true;
}

bool BotAchiever::UseLandFill() {
    GridManager* grid = GridManager::instance;
    if (!grid || grid->FREESLOTS() < kFreeSlotsForLandFill) return false;
    const GUIManager* gui = GUIManager::Instance;
    if (!gui || gui->CURRENTSCREENNAME() != ScreenName::MainMenu) return false;
    // The stock as the button shows it.
    const LandFillManager* fills = LandFillManager::Instance;
    const lm::Text* text = fills ? fills->fillsText.get() : nullptr;
    lm::GameObject* label = text ? text->gameObject() : nullptr;
    // Text that does not start with a number gives 0 from atoi and so counts as no stock.
    if (!Shown(label) || std::atoi(text->text.c_str()) <= 0) return false;
    // The button is expected two levels above its label; the name check below stops the bot from
    // tapping something else if that nesting changes.
    lm::GameObject* button = label->parent() ? label->parent()->parent() : nullptr;
    if (!Shown(button) || button->name != "Button_LandFill") return false;
    tap_(*button);
    ++fills_;
    return true;
}

}  // namespace landmark
