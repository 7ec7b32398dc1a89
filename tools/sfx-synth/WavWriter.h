#pragma once
// Writes clips as 16-bit PCM RIFF/WAVE files. The file appears under its final name only once it
// is complete (written beside it, then renamed), so an interrupted build never leaves a torn file.

#include <filesystem>
#include <string>

#include "Clip.h"

namespace lm::sfx {

// Returns false and fills `error` when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const Clip& clip, std::string& error);

}  // namespace lm::sfx
