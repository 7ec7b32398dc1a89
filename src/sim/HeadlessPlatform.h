#pragma once
// The headless platform, put together from the backends: an in-memory (or SQLite) store, a
// settable clock moved by the frames, a seeded random source, recorders for audio, analytics,
// notifications and addresses, a fake HTTP client and the simulated ad networks. The composition
// root of the simulator and the tests.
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
