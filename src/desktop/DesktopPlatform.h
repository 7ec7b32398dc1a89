#pragma once
// The platform of the desktop game: the SQLite preference store, the log file and the analytics
// file in the data directory, the system clock, a random source seeded from the time, SDL_mixer
// audio (silent when no device opens), desktop notifications with their schedule file, and the
// system's URL opener.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/PlatformServices.h"

namespace lm {

struct DesktopOptions {
    std::filesystem::path dataDir;  // already prepared (DataDirectory::Prepare)
    std::string soundsDir;          // the generated WAV clips
    uint64_t seed = 0;              // 0: from the time
    bool audio = true;              // false: a silent device (headless demo)
};

// The store file and the log file inside a data directory.
std::filesystem::path StorePathIn(const std::filesystem::path& dataDir);
std::filesystem::path LogPathIn(const std::filesystem::path& dataDir);

PlatformServices MakeDesktopServices(const DesktopOptions& options);

}  // namespace lm
