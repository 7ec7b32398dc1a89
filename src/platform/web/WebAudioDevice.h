#pragma once
// Audio through the page's Web Audio context: clips are fetched from the sounds folder beside
// the page and decoded once. Browsers start the context suspended until the player's first
// tap (the page resumes it on that tap); a clip asked for before it is decoded starts when it
// is ready if it loops (music) and is left out if it is a one-shot that would come late.
#include "platform/AudioDevice.h"

namespace lm {

class WebAudioDevice : public AudioDevice {
  public:
    Voice Play(std::string_view clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetPaused(bool paused) override;
    bool IsPaused() const override { return paused_; }

  private:
    bool paused_ = false;
};

}  // namespace lm
