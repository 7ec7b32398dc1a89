#pragma once
// The store's part of the simulator's `state` reply: `store` (the crate spawner's store-open
// flag, the marker on the store button, one entry per row), `gift` (the free gift's timer) and
// `shop` (which of the main screen's offer buttons are shown). Read without writing anything;
// a missing manager reads null.
#include <nlohmann/json_fwd.hpp>

namespace landmark {

class StoreStateReport {
  public:
    static void AddTo(nlohmann::json& state);
    static nlohmann::json Store();
    static nlohmann::json Gift();
    static nlohmann::json Shop();
};

}  // namespace landmark
