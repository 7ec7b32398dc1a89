#pragma once
// The item store on the Store screen. This version carries what the board needs of it: the
// list of store pictures (filled by the scene from DataProvider::sprites) and the refresh that runs
// each time the store is shown and after a merge unlocked a new item (CallOnEnable). The rows of
// the store come with the store screen's content. One instance (`instance`), set in Awake.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"

namespace lm {
class GameObject;
}

namespace landmark {

class UnitStore : public lm::SharedInstance<UnitStore> {
  public:
    static inline UnitStore*& instance = shared_;
    static constexpr float kUniqueItemsCheckDelay = 0.1f;

    std::vector<std::string> storeItemSprites;  // by item id
    lm::WeakRef<lm::GameObject> giftBoxItem;
    lm::WeakRef<lm::GameObject> cash4xBooster;
    size_t rowCount = 0;  // rows of the store list (none in this version)

    // The store's refresh.
    void CallOnEnable();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace landmark
