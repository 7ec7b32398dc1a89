#pragma once
// The device clock of the real game: the system's local date and time, to the second.
#include "platform/DeviceClock.h"

namespace lm {

class SystemClock : public DeviceClock {
  public:
    DateTime Now() const override;
};

}  // namespace lm
