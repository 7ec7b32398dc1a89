#pragma once
// Counts the module's heap allocations (every operator new), so that a measurement can tell how
// many a frame of the page makes: a frame on screen should make none it could avoid.
#include <cstdint>

namespace landmark {

class HeapCounter {
  public:
    // Allocations since the module started.
    static uint64_t Allocations();
};

}  // namespace landmark
