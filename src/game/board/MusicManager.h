#pragma once
// The background music: one looping source. One instance, by the same rule as SFXManager: a
// second MusicManager removes its own object when enabled and the first keeps playing.
// Muting stops the loop (nothing is decoded or mixed while muted); unmuting starts it again from
// its beginning. `muted` may be set before the manager is enabled, so a muted game never starts
// the music at all.
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"

namespace landmark {

class MusicManager : public lm::SharedInstance<MusicManager> {
  public:
    static constexpr lm::Shared<MusicManager> instance{"MusicManager"};

    bool music = true;  // whether the theme plays music at all
    bool muted = false;
    lm::WeakRef<lm::AudioSource> audioSource;
    std::vector<std::string> musicClips;

    void PlayMusic(int index);
    void Mute(bool mute);

    // Registers in OnEnable, after the check for a manager kept from an earlier scene.
    void Awake() override {}
    void OnEnable() override;
};

}  // namespace landmark
