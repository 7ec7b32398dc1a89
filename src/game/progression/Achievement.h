#pragma once
// One configured achievement: a goal on one of the seven counters and its reward in seconds of
// the board's income. Two persisted flags (integers 1/0) are keyed by the record's object name
// N: "isAchievement" + N + "Achieved" (the reward was claimed) and "isAchievement" + N +
// "Reported" (the unlocked banner was shown for it). Keys are built once.
#include <string>

#include "game/progression/AchievementType.h"

namespace landmark {

class Achievement {
  public:
    Achievement() = default;
    Achievement(std::string objectName, float id, AchievementType type, std::string name,
                std::string description, float target, float reward);

    float ID = 0;
    AchievementType TYPE = AchievementType::UNLOCK;
    std::string NAME;         // title: a key of the string table
    std::string DESCRIPTION;  // also a key of the string table
    float TARGET = 1;
    float REWARD = 0;  // seconds of income

    const std::string& objectName() const { return objectName_; }
    // The row's name on the achievements screen: "Row_" + the ID's decimal text.
    std::string RowName() const;

    // Read the flags, writing the default (0) at the first read.
    bool isACHIEVED() const;
    void SetACHIEVED(bool value) const;
    bool isREPORTED() const;
    void SetREPORTED(bool value) const;
    const std::string& achievedKey() const { return achievedKey_; }
    const std::string& reportedKey() const { return reportedKey_; }

  private:
    std::string objectName_;
    std::string achievedKey_;
    std::string reportedKey_;
};

}  // namespace landmark
