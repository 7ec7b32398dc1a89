#pragma once
// The random source of every backend: a 64-bit Mersenne Twister. The mapping from its raw
// numbers to ranges is done here rather than by the standard distributions, whose results
// differ between standard libraries, so a seed gives the same game on every build.
#include <random>

#include "platform/Random.h"

namespace lm {

class SeededRandom : public RandomSource {
  public:
    explicit SeededRandom(uint64_t seed = 1) : engine_(seed) {}

    // Uniform in [min, max], both ends included (also when min > max).
    float Range(float min, float max) override;
    // Uniform in [min, max); min when max <= min.
    int Range(int min, int max) override;
    void Seed(uint64_t seed) override { engine_.seed(seed); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace lm
