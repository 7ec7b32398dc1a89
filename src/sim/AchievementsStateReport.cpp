/*
 * Builds four entries of the simulator's state reply from the live managers and the preference
 * store, using reads alone. AddTo is the entry point: it calls the other three builders and adds
 * the land-fill total itself. Achievement progress comes from stored counters and flags, while the
 * badge and the trash can are read off the scene objects the player sees. A missing manager gives
 * a JSON null, so the four keys are present in the reply either way.
 */
#include "sim/AchievementsStateReport.h"

#include <cstdlib>

#include "game/board/DeleteItemManager.h"
#include "game/board/LandFillManager.h"
#include "game/progression/AchievementsManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/json/Json.h"
#include "sim/SimJson.h"

namespace landmark {

using json = lm::Json;

namespace {

// The counter as the game would read it, without writing its start value.
int StoredCounter(AchievementType type) {
    const char* key = AchievementsManager::CounterKey(type);
    if (!key) return 0;
    return lm::PlayerPrefs::HasKey(key) ? lm::PlayerPrefs::GetInt(key)
                                        : AchievementsManager::CounterStart(type);
}

bool StoredFlag(const std::string& key) {
    // A key that was never written reads 0 and so counts as not set.
    return lm::PlayerPrefs::GetInt(key, 0) == 1;
}

}  // namespace

json AchievementsStateReport::Achievements() {
    const AchievementsManager* manager = AchievementsManager::instance;
    if (!manager) return nullptr;
    json sets = json::array();
    for (const AchievementSet& set : manager->achievementSets) {
        if (set.ACHIEVEMENTS.empty()) continue;
        // Counts the claimed tiers from the front: with tiers 0 and 1 claimed and 2 not, the loop
        // stops at tier 2.
        size_t tier = 0;
        while (tier < set.ACHIEVEMENTS.size() && StoredFlag(set.ACHIEVEMENTS[tier].achievedKey()))
            ++tier;
        // In a complete set of three, tier is 3 and the entry describes index 2. Empty sets are
        // skipped above, so tier - 1 cannot wrap below zero.
        const Achievement& a = set.ACHIEVEMENTS[tier < set.ACHIEVEMENTS.size() ? tier : tier - 1];
        const int counter = StoredCounter(a.TYPE);
        sets.push_back({{"id", SimJson::Float(a.ID)},
                        {"type", AchievementsManager::TypeName(a.TYPE)},
                        {"tier", tier},
                        {"counter", counter},
                        {"target", SimJson::Float(a.TARGET)},
                        {"reached", a.TARGET <= static_cast<float>(counter)},
                        {"reported", StoredFlag(a.reportedKey())},
                        {"claimed", StoredFlag(a.achievedKey())}});
    }
    return sets;
}

json AchievementsStateReport::Badge() {
    const AchievementsManager* manager = AchievementsManager::instance;
    const lm::GameObject* button = manager ? manager->achievementsButton.get() : nullptr;
    const lm::GameObject* badge = button ? button->FindChild("Badge") : nullptr;
    if (!badge || !badge->activeInHierarchy()) return nullptr;
    const lm::GameObject* label = badge->FindChild("Text_Count");
    const lm::Text* text = label ? label->GetComponent<lm::Text>() : nullptr;
    // The number comes from the label's text, and atoi gives 0 when that text does not start with
    // a number.
    return text ? json(std::atoi(text->text.c_str())) : json(nullptr);
}

json AchievementsStateReport::TrashCan() {
    const DeleteItemManager* trash = DeleteItemManager::Instance;
    const lm::GameObject* can = trash ? trash->deleteItemObject.get() : nullptr;
    if (!can) return nullptr;
    if (!can->activeInHierarchy()) return "hidden";
    return trash->isDraggedOnTrashCan ? "hovered" : "shown";
}

void AchievementsStateReport::AddTo(json& state) {
    state["achievements"] = Achievements();
    state["badge"] = Badge();
    const LandFillManager* fills = LandFillManager::Instance;
    state["fills"] = fills ? json(fills->TotalFills()) : json(nullptr);
    state["trashCan"] = TrashCan();
}

}  // namespace landmark
