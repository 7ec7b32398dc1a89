#pragma once
// Seeded random numbers. One generator per engine; the seed comes from the command line in the
// simulator and is fixed in tests.
#include <cstdint>

namespace lm {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform in the closed range [min, max].
    virtual float Range(float min, float max) = 0;
    // Uniform in the half-open range [min, max); returns min when max <= min.
    virtual int Range(int min, int max) = 0;
    virtual void Seed(uint64_t seed) = 0;
};

}  // namespace lm
