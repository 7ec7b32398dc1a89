/*
 * Records successful opens without decoding any picture; a refused file clears the path, so a
 * later Play() stays stopped.
 */
#include "platform/headless/VideoRecorder.h"

#include <filesystem>

#include "platform/Log.h"

namespace lm {

// Opening also stops playback, whatever the outcome.
bool VideoRecorder::Open(const std::string& path) {
    playing_ = false;
    std::error_code ec;
    const bool opens = probe_ ? probe_->IsVideo(path) : std::filesystem::is_regular_file(path, ec);
    if (!opens) {
        Log::Warning("Video player: " + Log::Printable(path) + " cannot be played");
        path_.clear();
        return false;
    }
    path_ = path;
    ++opens_;
    return true;
}

}  // namespace lm
