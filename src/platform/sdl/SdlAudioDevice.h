#pragma once
// Audio through SDL2_mixer. Clips are the WAV files <soundsDir>/<clip>.wav, loaded on first use
// and kept. Each voice plays on a mixer channel; a voice id stays valid only while its channel
// still plays it, so is-playing, stop and volume never reach a sound that took the channel over.
// When the audio device cannot be opened (no sound card, SDL_AUDIODRIVER pointing nowhere) the
// game goes on silent after one log line: Play returns no voice and nothing else changes.
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

namespace lm {

class SdlRuntime;

class SdlAudioDevice : public AudioDevice {
  public:
    explicit SdlAudioDevice(std::string soundsDir);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // False when the device could not be opened (the game is silent).
    bool opened() const { return opened_; }

    Voice Play(std::string_view clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetPaused(bool paused) override;
    bool IsPaused() const override { return paused_; }

  private:
    struct Clip;
    int ChannelOf(Voice voice) const;
    Clip* Load(std::string_view clip);

    std::unique_ptr<SdlRuntime> runtime_;
    std::string soundsDir_;
    bool opened_ = false;
    bool paused_ = false;
    std::vector<std::unique_ptr<Clip>> clips_;
    std::vector<Voice> channelVoice_;  // the voice each mixer channel plays, 0 for none
    Voice next_ = 0;
};

}  // namespace lm
