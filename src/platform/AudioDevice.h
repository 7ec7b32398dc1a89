#pragma once
// Audio output as the engine's audio sources use it. Clips are named by their file stem under
// the sounds folder ("merge", "music_main"). The headless backend records what was played.
#include <string>
#include <string_view>

namespace lm {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    using Voice = int;  // 0 is "no voice"
    // Starts a clip; returns a voice to ask about or stop later, 0 when it cannot play.
    virtual Voice Play(std::string_view clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    // The global pause of all audio (the application in the background, a full-screen ad).
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPaused() const = 0;
    // Called once per frame with the unscaled frame time (lets a recorder end its voices).
    virtual void Tick(double seconds) {}
};

}  // namespace lm
