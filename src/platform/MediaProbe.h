#pragma once
// Checks a downloaded file before it is kept: a picture must decode, a video must open and hold
// every frame its length promises (a cut-off download does not).
#include <string>

namespace lm {

class MediaProbe {
  public:
    virtual ~MediaProbe() = default;
    virtual bool IsImage(const std::string& path) = 0;
    virtual bool IsVideo(const std::string& path) = 0;
};

}  // namespace lm
