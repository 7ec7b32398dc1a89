#pragma once
// The platform services of the browser build: the IndexedDB store, Web Audio, the browser's
// clock, the simulated ad networks, fetch for HTTP, new tabs for addresses. The game's other files
// (the ad networks' settings, analytics) live in the page's file system in memory, under `dataDir`.
#include <cstdint>
#include <filesystem>

#include "platform/PlatformServices.h"

namespace lm {

PlatformServices MakeWebServices(const std::filesystem::path& dataDir, uint64_t seed);

}  // namespace lm
