#pragma once
// A device clock that shows whatever time it is given, for tests and the simulator. The engine
// moves it along with the frames (Advance); fractions of a second are kept in whole
// nanoseconds, so short frames add up exactly (ten frames of 0.1 s make one second).
#include <cstdint>

#include "platform/DeviceClock.h"

namespace lm {

class SettableClock : public DeviceClock {
  public:
    explicit SettableClock(const DateTime& start = DateTime{2024, 1, 1, 12, 0, 0});

    DateTime Now() const override;
    void Advance(double seconds) override { AddSeconds(seconds); }

    // Jumps to `time` and drops any fraction of a second.
    void Set(const DateTime& time);
    // Moves by `seconds` (negative moves back); non-finite or absurd values are ignored.
    void AddSeconds(double seconds);
    // The part of the current second that has passed, in [0, 1).
    double Fraction() const { return static_cast<double>(nanos_) * 1e-9; }

  private:
    int64_t seconds_ = 0;  // DateTime::ToSeconds of the current whole second
    int64_t nanos_ = 0;    // into the current second, in [0, 1e9)
};

}  // namespace lm
