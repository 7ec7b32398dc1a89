#include "platform/headless/SettableClock.h"

#include <cmath>

namespace lm {

SettableClock::SettableClock(const DateTime& start) { Set(start); }

DateTime SettableClock::Now() const { return DateTime::FromSeconds(seconds_); }

void SettableClock::Set(const DateTime& time) {
    seconds_ = time.ToSeconds();
    fraction_ = 0.0;
}

void SettableClock::AddSeconds(double seconds) {
    // Beyond ~30 million years the sum could overflow; no caller means that.
    if (!std::isfinite(seconds) || std::fabs(seconds) > 1e15) return;
    // Whole and fractional parts apart, so a large jump does not eat the fraction's precision.
    const double whole = std::trunc(seconds);
    double fraction = fraction_ + (seconds - whole);
    const double carry = std::floor(fraction);
    fraction -= carry;
    if (fraction >= 1.0) fraction = 0.0;  // rounding of a tiny negative fraction
    seconds_ += static_cast<int64_t>(whole) + static_cast<int64_t>(carry);
    fraction_ = fraction;
}

}  // namespace lm
