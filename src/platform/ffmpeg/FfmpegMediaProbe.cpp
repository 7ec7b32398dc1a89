/*
 * Judges media files by decoding them instead of trusting their name or header. Each check opens
 * its own FfmpegInput, which closes itself on return, and a refusal writes one warning with the
 * reason.
 */
#include "platform/ffmpeg/FfmpegMediaProbe.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>

#include "platform/Log.h"
#include "platform/ffmpeg/FfmpegInput.h"

namespace lm {

bool FfmpegMediaProbe::IsImage(const std::string& path) {
    FfmpegInput input;
    std::string why;
    if (!input.Open(path, FfmpegInput::kImageFormats, &why)) {
        Log::Warning("Not a picture: " + Log::Printable(path) + " (" + why + ")");
        return false;
    }
    if (!input.NextFrame() || input.frame()->width <= 0 || input.frame()->height <= 0) {
        Log::Warning("Not a picture: " + Log::Printable(path) + " (no frame decodes)");
        return false;
    }
    return true;
}

bool FfmpegMediaProbe::IsVideo(const std::string& path) {
    FfmpegInput input;
    std::string why;
    if (!input.Open(path, FfmpegInput::kVideoFormats, &why)) {
        Log::Warning("Not a video: " + Log::Printable(path) + " (" + why + ")");
        return false;
    }
    // A cut-off file still opens when its index came first; its frames then stop early.
    double end = 0;
    int frames = 0;
    while (input.NextFrame()) {
        ++frames;
        const AVFrame* f = input.frame();
        // A frame ends at its timestamp plus its duration; the maximum keeps the furthest end if a
        // later frame has no timestamp, which counts as 0.
        end =
            std::max(end, input.Seconds(f->best_effort_timestamp) + input.Seconds(f->pkt_duration));
    }
    const double length = input.Duration();
    // Allows a tenth of a second plus one average frame. 50 frames ending at 2.0 s give 0.14 s, so
    // an announced 2.1 s passes and 2.2 s does not. With no announced length, one decoded frame is
    // enough.
    const double slack = 0.1 + (frames > 0 ? end / frames : 0);
    if (frames == 0 || (length > 0 && end + slack < length)) {
        Log::Warning("Not a whole video: " + Log::Printable(path) + " (" + std::to_string(frames) +
                     " frames, ends at " + std::to_string(end) + " s of " + std::to_string(length) +
                     " s)");
        return false;
    }
    return true;
}

}  // namespace lm
