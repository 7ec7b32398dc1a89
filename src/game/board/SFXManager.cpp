/*
 * Plays one-shot effects on the manager's own source and the coin sound on a second one, each
 * behind the SilenceOver check. The own source is only known once OnEnable has run; until then
 * effect calls do nothing. Mute reaches the sources listed in `audios` and no others.
 */
#include "game/board/SFXManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"

namespace landmark {

// The order is the index: "merge" is 0, "level_points_add" 9, and "achievement", "refusal" and
// "info_pop" are 10, 11 and 12, matching the constants in the header. A clip inserted in the
// middle would shift every later sound.
std::vector<std::string> SFXManager::DefaultClips() {
    // Sound values 0..9, then the achievement claim, the refusal and the item information.
    return {"merge",          "mystry_box_animation", "mystry_box_item", "box_tap",
            "box_button_tap", "item_purchased",       "level_up",        "new_item",
            "button_tap",     "level_points_add",     "achievement",     "refusal",
            "info_pop"};
}

bool SFXManager::SilenceOver() {
    return lm::Time::unscaledTime() >= kSilentSeconds;
}

void SFXManager::PlaySound(Sound sound) {
    if (!SilenceOver()) return;
    PlaySound(static_cast<int>(sound));
}

void SFXManager::PlaySound(int index) {
    if (!SilenceOver()) return;
    if (index < 0 || index >= static_cast<int>(soundClips.size())) return;
    if (lm::AudioSource* source = audioSource.get())
        source->PlayOneShot(soundClips[static_cast<size_t>(index)]);
}

// For clips outside the table, named by their id.
void SFXManager::PlayClip(const std::string& clip) {
    if (!SilenceOver() || clip.empty()) return;
    if (lm::AudioSource* source = audioSource.get()) source->PlayOneShot(clip);
}

void SFXManager::PlayCoinPopSound() {
    if (!SilenceOver()) return;
    lm::AudioSource* source = coinPopAudioSource.get();
    if (!source || source->isPlaying()) return;
    source->Play();
}

void SFXManager::Mute(bool mute) {
    for (auto& ref : audios)
        if (lm::AudioSource* source = ref.get()) source->SetMute(mute);
}

void SFXManager::OnEnable() {
    // The first manager is kept alive across scene reloads; a reloaded scene's copy leaves.
    if (SFXManager* kept = instance.find(); kept && kept != this) {
        lm::Engine::Get().scene().Destroy(gameObject());
        return;
    }
    // Reached by the first manager, or by the kept one when it is enabled again.
    instance.set(this);
    lm::GameObject* self = gameObject();
    if (self->parent() && self->parent()->isSceneRoot())
        lm::Engine::Get().scene().DontDestroyOnLoad(self);
    audioSource = GetComponent<lm::AudioSource>();
}

void SFXManager::RemapReferences(const lm::CloneMap& m) {
    m.Remap(coinPopAudioSource);
    m.Remap(audioSource);
    for (auto& ref : audios) m.Remap(ref);
}

}  // namespace landmark
