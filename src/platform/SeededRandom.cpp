#include "platform/SeededRandom.h"

namespace lm {

float SeededRandom::Range(float min, float max) {
    // 53 random bits scaled onto [0, 1] with both ends reachable.
    const double unit = static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740991.0);
    const double value = static_cast<double>(min) + (static_cast<double>(max) - min) * unit;
    const float low = min < max ? min : max;
    const float high = min < max ? max : min;
    const float result = static_cast<float>(value);
    return result < low ? low : (result > high ? high : result);
}

int SeededRandom::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely: draw below the largest multiple of span.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t draw = engine_();
    while (draw >= limit) draw = engine_();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

}  // namespace lm
