#include "platform/headless/SettableClock.h"

#include <cmath>

namespace lm {

SettableClock::SettableClock(const DateTime& start) {
    Set(start);
}

DateTime SettableClock::Now() const {
    return DateTime::FromSeconds(seconds_);
}

void SettableClock::Set(const DateTime& time) {
    seconds_ = time.ToSeconds();
    nanos_ = 0;
}

void SettableClock::AddSeconds(double seconds) {
    // Beyond ~30 million years the sum could overflow; no caller means that.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15) return;
    constexpr int64_t kNanosPerSecond = 1000000000;
    const double whole = std::trunc(seconds);
    nanos_ += std::llround((seconds - whole) * 1e9);
    seconds_ += static_cast<int64_t>(whole);
    // nanos_ is now in (-1e9, 2e9): bring it back into [0, 1e9).
    if (nanos_ >= kNanosPerSecond) {
        nanos_ -= kNanosPerSecond;
        ++seconds_;
    } else if (nanos_ < 0) {
        nanos_ += kNanosPerSecond;
        --seconds_;
    }
}

}  // namespace lm
