#pragma once
// The store's part of the simulator's `state` reply: `store` (the crate spawner's store-open
// flag, the marker on the store button, one entry per row), `gift` (the free gift's timer) and
// `shop` (which of the main screen's offer buttons are shown). Read without writing anything;
// a missing manager reads null.
#include "platform/json/JsonFwd.h"

namespace landmark {

class StoreStateReport {
  public:
    static void AddTo(lm::Json& state);
    static lm::Json Store();
    static lm::Json Gift();
    static lm::Json Shop();
};

}  // namespace landmark
