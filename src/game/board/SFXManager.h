#pragma once
// The game's sound effects: a table of clips indexed by Sound (and by the further indices
// below), item sounds, the coin sound and the mute of every effect source.
//
// Every sound call is silent during the first second after the game starts; an index outside
// the table plays nothing. The coin sound is never restarted while it still plays. One
// instance: a second SFXManager (a reloaded scene's copy) removes its own object when enabled,
// and the first, kept alive across reloads, plays on.
#include <string>
#include <vector>

#include "game/board/Sound.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"

namespace landmark {

class SFXManager : public lm::SharedInstance<SFXManager> {
  public:
    // Effect table entries beyond the Sound enumeration.
    static constexpr int kAchievementClaimed = 10;
    static constexpr int kRefused = 11;
    static constexpr int kItemInformation = 12;
    static constexpr int kMinimumClips = 13;
    static constexpr float kSilentSeconds = 1.0f;

    static constexpr lm::Shared<SFXManager> instance{"SFXManager"};

    lm::WeakRef<lm::AudioSource> coinPopAudioSource;   // plays the coin sound; clip set on it
    std::vector<lm::WeakRef<lm::AudioSource>> audios;  // every source that Mute switches
    lm::WeakRef<lm::AudioSource> audioSource;          // its own source, taken when enabled
    std::vector<std::string> soundClips;               // the effect table (clip ids)
    bool IsItemSoundEnabled = true;

    void PlaySound(Sound sound);
    void PlaySound(int index);
    void PlayClip(const std::string& clip);
    void PlayCoinPopSound();
    void Mute(bool mute);

    // The clip id of each table entry, in table order (Sound values first).
    static std::vector<std::string> DefaultClips();
    // True once the start-up silence is over.
    static bool SilenceOver();

    // Registers in OnEnable, after the check for a manager kept from an earlier scene.
    void Awake() override {}
    void OnEnable() override;
    void RemapReferences(const lm::CloneMap& m) override;
};

}  // namespace landmark
