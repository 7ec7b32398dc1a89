#pragma once
// The headless platform: an in-memory (or SQLite) store, a settable clock moved by the frames,
// a seeded random source, and recorders for audio and analytics. Used by tests and the simulator.
#include <cstdint>
#include <string>

#include "platform/DateTime.h"
#include "platform/PlatformServices.h"

namespace lm {

struct HeadlessOptions {
    uint64_t seed = 1;
    DateTime start{2026, 1, 1, 12, 0, 0};
    std::string storePath;  // empty: in memory
    std::string soundsDir;  // for clip lengths in the audio recorder
};

PlatformServices MakeHeadlessServices(const HeadlessOptions& options = {});

}  // namespace lm
