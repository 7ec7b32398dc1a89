#pragma once
// Integer addition that stops at the ends of int instead of overflowing: for counters and
// levels read back from the store, where any value may stand (a damaged or edited file).
#include <cstdint>
#include <limits>

namespace lm {

constexpr int SaturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace lm
