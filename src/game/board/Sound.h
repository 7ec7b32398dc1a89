#pragma once
// The named sound effects: each value is an index into SFXManager's effect table. The table has
// further entries played by index (SFXManager::kAchievementClaimed and the following).
namespace landmark {

enum class Sound {
    Merge = 0,
    MystryBoxAnimation = 1,
    MystryBoxItem = 2,
    BoxTap = 3,
    BoxButtonTap = 4,
    ItemPurchased = 5,
    LevelUp = 6,
    NewItem = 7,
    ButtonTap = 8,
    LevelPointsAdd = 9,
};

}  // namespace landmark
