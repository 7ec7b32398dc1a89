/*
 * Plays one clip at a time from musicClips on the audio source of its own object, and keeps
 * `muted` apart from the source so that the choice holds before a source exists. OnEnable decides
 * which instance survives, then takes the source, applies the mute and starts clip 0.
 */
#include "game/board/MusicManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace landmark {

void MusicManager::PlayMusic(int index) {
    lm::AudioSource* source = audioSource.get();
    if (!source) return;
    if (index < 0 || index >= static_cast<int>(musicClips.size())) {
        lm::Log::Warning("MusicManager: no music clip " + std::to_string(index));
        return;
    }
    // The clip is set even while muted; only the playing is held back.
    source->clip = musicClips[static_cast<size_t>(index)];
    if (!muted) source->Play();
}

void MusicManager::Mute(bool mute) {
    muted = mute;
    lm::AudioSource* source = audioSource.get();
    if (!source) return;
    source->SetMute(mute);
    if (mute)
        source->Stop();
    else if (music && !source->isPlaying())
        PlayMusic(0);
}

void MusicManager::OnEnable() {
    MusicManager* kept = instance.find();
    if (kept && kept != this) {
        lm::Engine::Get().scene().Destroy(gameObject());
        return;
    }
    // Taken before set() below, after which this manager would always be found.
    const bool first = kept == nullptr;
    instance.set(this);
    lm::GameObject* self = gameObject();
    if (self->parent() && self->parent()->isSceneRoot())
        lm::Engine::Get().scene().DontDestroyOnLoad(self);
    audioSource = GetComponent<lm::AudioSource>();
    if (lm::AudioSource* source = audioSource.get()) source->SetMute(muted);
    // Re-enabling the kept manager must not restart the music from its beginning.
    lm::AudioSource* source = audioSource.get();
    if (music && (first || !source || !source->isPlaying())) PlayMusic(0);
}

}  // namespace landmark
