/*
 * Stores an achievement's two flags in PlayerPrefs under keys built from its object name. The
 * setters are const because they change the saved preferences, not the record, so two records with
 * the same object name would share their flags.
 */
#include "game/progression/Achievement.h"

#include <utility>

#include "platform/Engine.h"
#include "platform/NumberText.h"

namespace landmark {

// The key initialisers read the member objectName_, as the parameter has been moved from by then;
// objectName_ must therefore stay declared before both keys.
Achievement::Achievement(std::string objectName, float id, AchievementType type, std::string name,
                         std::string description, float target, float reward)
    : ID(id),
      TYPE(type),
      NAME(std::move(name)),
      DESCRIPTION(std::move(description)),
      TARGET(target),
      REWARD(reward),
      objectName_(std::move(objectName)),
      achievedKey_("isAchievement" + objectName_ + "Achieved"),
      reportedKey_("isAchievement" + objectName_ + "Reported") {}

std::string Achievement::RowName() const {
    return "Row_" + lm::DefaultNumberText(ID);
}

namespace {
// A 1/0 flag whose default (0) is written at its first read.
bool ReadFlag(const std::string& key) {
    // A stored value other than 1 reads as false.
    if (!lm::PlayerPrefs::HasKey(key)) lm::PlayerPrefs::SetInt(key, 0);
    return lm::PlayerPrefs::GetInt(key, 0) == 1;
}
}  // namespace

bool Achievement::isACHIEVED() const {
    return ReadFlag(achievedKey_);
}

void Achievement::SetACHIEVED(bool value) const {
    lm::PlayerPrefs::SetInt(achievedKey_, value ? 1 : 0);
}

bool Achievement::isREPORTED() const {
    return ReadFlag(reportedKey_);
}

void Achievement::SetREPORTED(bool value) const {
    lm::PlayerPrefs::SetInt(reportedKey_, value ? 1 : 0);
}

}  // namespace landmark
