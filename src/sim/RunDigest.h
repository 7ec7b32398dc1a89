#pragma once
// A fingerprint of a simulated game: every key of its store (in key order, with its type and
// exact value) and every analytics event it sent (in order, with its parameters), hashed into
// 16 hex digits. Two runs with the same seed, clock and frame rate must give the same digest,
// whatever compiler built the game: floats are hashed by their bits, nothing depends on
// addresses or on the order of a hash map.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Fnv1a.h"

namespace landmark {

class Simulator;

class RunDigest {
  public:
    // Takes the simulator's analytics events (they are consumed) and reads its store.
    static std::string Of(Simulator& sim);

    void Add(std::string_view bytes);
    void Add(uint64_t value);
    std::string Hex() const;

  private:
    uint64_t hash_ = lm::kFnv1aOffset;
};

}  // namespace landmark
