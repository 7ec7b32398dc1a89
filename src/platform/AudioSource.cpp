/*
 * Plays a source's clip on one main voice and short effects on extra voices, all through the
 * engine's audio device. The voice numbers are kept so that mute and destruction can still reach
 * sounds already started.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/Engine.h"

namespace lm {

void AudioSource::Awake() {
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::Play() {
    AudioDevice& audio = Engine::Get().audio();
    // Without this the old voice's number would be overwritten and a looping clip could no longer
    // be stopped from here.
    if (voice_) audio.Stop(voice_);
    voice_ = clip.empty() ? 0 : audio.Play(clip, EffectiveVolume(), loop);
}

void AudioSource::Stop() {
    if (voice_) Engine::Get().audio().Stop(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    AudioDevice& audio = Engine::Get().audio();
    // Finished voices are dropped before each new effect, which keeps the list from growing with
    // every sound.
    std::erase_if(oneShots_, [&](AudioDevice::Voice v) { return !audio.IsPlaying(v); });
    if (AudioDevice::Voice v = audio.Play(clipName, EffectiveVolume(volumeScale), false))
        oneShots_.push_back(v);
}

bool AudioSource::isPlaying() const {
    return voice_ && Engine::Get().audio().IsPlaying(voice_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    AudioDevice& audio = Engine::Get().audio();
    if (voice_) audio.SetVolume(voice_, EffectiveVolume());
    for (AudioDevice::Voice v : oneShots_) audio.SetVolume(v, EffectiveVolume());
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice_) Engine::Get().audio().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::OnDestroy() {
    // The engine may already be gone at shutdown; then only the numbers are cleared.
    if (Engine* e = Engine::TryGet()) {
        if (voice_) e->audio().Stop(voice_);
        for (AudioDevice::Voice v : oneShots_) e->audio().Stop(v);
    }
    voice_ = 0;
    oneShots_.clear();
}

}  // namespace lm
