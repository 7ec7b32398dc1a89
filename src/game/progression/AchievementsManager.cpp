#include "game/progression/AchievementsManager.h"

#include "platform/Engine.h"
#include "platform/SaturatingAdd.h"

namespace landmark {

const char* AchievementsManager::CounterKey(AchievementType type) {
    switch (type) {
        case AchievementType::UNLOCK:
            return "ACH_DATA_ITEMSUNLOCKED";
        case AchievementType::REACH:
            return "ACH_DATA_LEVELREACHED";
        case AchievementType::BUY:
            return "ACH_DATA_ITEMSBOUGHT";
        case AchievementType::MERGE:
            return "ACH_DATA_MERGES";
        case AchievementType::TAP:
            return "ACH_DATA_TAPS";
        case AchievementType::OPENCRATE:
            return "ACH_DATA_CRATESOPENED";
        case AchievementType::OPENMYSTERY:
            return "ACH_DATA_MYSTERIESOPENED";
    }
    return nullptr;
}

int AchievementsManager::CounterStart(AchievementType type) {
    return type == AchievementType::UNLOCK || type == AchievementType::REACH ? 1 : 0;
}

int AchievementsManager::Counter(AchievementType type) {
    const char* key = CounterKey(type);
    if (!key) return 0;
    if (!lm::PlayerPrefs::HasKey(key)) lm::PlayerPrefs::SetInt(key, CounterStart(type));
    return lm::PlayerPrefs::GetInt(key);
}

void AchievementsManager::IncrementAchievementEvent(AchievementType type) {
    const char* key = CounterKey(type);
    if (!key) return;
    lm::PlayerPrefs::SetInt(key, lm::SaturatingAdd(Counter(type), 1));
}

}  // namespace landmark
