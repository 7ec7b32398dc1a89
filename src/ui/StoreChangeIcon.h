#pragma once
// The marker on the store button telling the player that something new can be had in the
// store. Its status is the presence of the key "storeItemStatus" (written as 1; false deletes
// it), so the marker survives restarts. One instance (`Instance`), set in Awake.
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"

namespace lm {
class GameObject;
}

namespace landmark {

class StoreChangeIcon : public lm::SharedInstance<StoreChangeIcon> {
  public:
    static constexpr lm::Shared<StoreChangeIcon> Instance{"StoreChangeIcon"};
    static constexpr const char* kStatusKey = "storeItemStatus";

    lm::WeakRef<lm::GameObject> storeChangeIcon;

    static bool storeItemStatus();
    static void SetStoreItemStatus(bool value);

    // Stores the status, then shows the marker as the store reads it back.
    void ShowStoreChangeIcon(bool val);

    void Start() override;
};

}  // namespace landmark
