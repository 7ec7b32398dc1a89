#pragma once
// MediaProbe on FFmpeg's decoders: a picture decodes when its one frame does; a video passes
// when it opens and its last decoded frame reaches the length the file announces.
#include "platform/MediaProbe.h"

namespace lm {

class FfmpegMediaProbe : public MediaProbe {
  public:
    bool IsImage(const std::string& path) override;
    bool IsVideo(const std::string& path) override;
};

}  // namespace lm
