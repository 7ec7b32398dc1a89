#pragma once
// The SDL libraries the window backend uses (SDL core, SDL_ttf, SDL_image), initialised once
// for as long as any SdlRuntime lives. Subsystems that need a device (video, audio) are started
// by their users; rendering to a surface needs none, so offscreen frames work with no display.
#include <string>

namespace lm {

class SdlRuntime {
  public:
    SdlRuntime();
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    bool ok_ = false;
    std::string error_;
};

}  // namespace lm
