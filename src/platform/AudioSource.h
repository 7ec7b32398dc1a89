#pragma once
// A sound source on an object: one clip played or looped, mute, volume, one-shots on top, and
// whether it is playing. Sound goes through the engine's audio device.
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/Component.h"

namespace lm {

class AudioSource : public Behaviour<AudioSource> {
  public:
    std::string clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    bool isPlaying() const;
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    void SetVolume(float v);

    void Awake() override;
    void OnDestroy() override;

  private:
    float EffectiveVolume(float scale = 1) const { return mute_ ? 0.0f : volume * scale; }
    AudioDevice::Voice voice_ = 0;
    std::vector<AudioDevice::Voice> oneShots_;
    bool mute_ = false;
};

}  // namespace lm
