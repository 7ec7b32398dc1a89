#pragma once
// Writes a saved game into a preference store, as a player who has been playing for a while
// would have it: both tutorials done, a player level, and items in the first slots. Used to
// start scenarios (tests, benchmarks, bot runs) from a given board instead of from the first
// tutorial. The stored forms are the game's own (see SlotData and GameData).
#include <vector>

namespace lm {
class PreferenceStore;
}

namespace landmark {

class DataAssets;

class BoardPreset {
  public:
    // itemIds: one entry per slot from slot 1 on (-1: empty); the board gets
    // max(6, itemIds.size()) open slots (at most 40). Items up to the highest id are unlocked.
    static void Write(lm::PreferenceStore& store, const DataAssets& data,
                      const std::vector<int>& itemIds, int levelIndex);
    // 40 slots holding the items 10..29 twice each, at the last level: a full board that still
    // has merges to make.
    static std::vector<int> FullBoardOfPairs();
};

}  // namespace landmark
