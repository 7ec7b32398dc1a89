/*
 * Flattens a list of item ids into per-player and per-slot preference keys, overwriting what the
 * store held under them and committing once at the end.
 */
#include "sim/BoardPreset.h"

#include <algorithm>
#include <string>

#include "platform/PreferenceStore.h"
#include "scene/DataAssets.h"

namespace landmark {

void BoardPreset::Write(lm::PreferenceStore& store, const DataAssets& data,
                        const std::vector<int>& itemIds, int levelIndex) {
    const std::string& player = data.gameData.name;
    // With 40 slots, 3 ids open 6 slots and 50 ids open 40; data must hold at least 6 slots, as
    // clamp needs ordered bounds.
    const int open =
        std::clamp(static_cast<int>(itemIds.size()), 6, static_cast<int>(data.slots.size()));
    // Starting at 0 means an empty or all -1 list still writes the status of item 0.
    int highest = 0;
    for (int id : itemIds) highest = std::max(highest, id);
    store.SetInt("TUT_1_COMPLETE", 1);
    store.SetInt("TUT_2_COMPLETE", 1);
    store.SetInt("maxGridSlots" + player, open);
    store.SetInt("currentPlayerLevelIndex" + player, levelIndex);
    store.SetInt("highestUnitUnlocked" + player, highest);
    for (int id = 0; id <= highest; ++id) store.SetInt("unitStatus" + std::to_string(id), 0);
    for (size_t i = 0; i < data.slots.size(); ++i) {
        const std::string& slot = data.slots[i].name;
        const int id = i < itemIds.size() ? itemIds[i] : -1;
        if (id >= 0) {
            store.SetInt("slotType" + slot, 1);  // stored form of Unit
            store.SetInt("slotUnitID" + slot, id);
        } else {
            store.SetInt("slotType" + slot, 0);
            // Drops an id left from an earlier save, so an empty slot keeps none.
            store.DeleteKey("slotUnitID" + slot);
        }
    }
    store.Commit();
}

std::vector<int> BoardPreset::FullBoardOfPairs() {
    std::vector<int> ids;
    for (int id = 10; id < 30; ++id) ids.push_back(id);
    // The second pass puts each item's twin 20 entries after the first: item 10 is at indices 0
    // and 20.
    for (int id = 10; id < 30; ++id) ids.push_back(id);
    return ids;
}

}  // namespace landmark
