#pragma once
// The `remote` section of the simulator's `state` reply: what the remote-control exchange did
// this launch (`requested`, `answered`, `appliedBeforeStart`), the priority lists and banner
// network now in force (null while unset), and the promotion: null, or `type` (the placement's
// name, "Video" for the video), `shown` (on screen now) and `bundle` (the promoted game's
// package). Read without writing anything.
#include "platform/json/JsonFwd.h"

namespace landmark {

class RemoteStateReport {
  public:
    static lm::Json Build();
};

}  // namespace landmark
