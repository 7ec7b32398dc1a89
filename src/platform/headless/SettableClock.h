#pragma once
// A device clock that shows whatever time it is given, for tests and the simulator. The engine
// moves it along with the frames (Advance); fractions of a second are kept, so many short
// frames add up to whole seconds exactly as real time would.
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
    double Fraction() const { return fraction_; }

private:
    int64_t seconds_ = 0;  // DateTime::ToSeconds of the current whole second
    double fraction_ = 0.0;
};

}  // namespace lm
