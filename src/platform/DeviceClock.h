#pragma once
// The device's local date and time. The engine moves a settable clock along with the frames
// in headless runs; the real clock reads the system.
#include "platform/DateTime.h"

namespace lm {

class DeviceClock {
  public:
    virtual ~DeviceClock() = default;
    virtual DateTime Now() const = 0;
    // Called by the engine after each frame with the frame's unscaled duration. The system
    // clock ignores it; a settable clock moves forward by it.
    virtual void Advance(double seconds) {}
};

}  // namespace lm
