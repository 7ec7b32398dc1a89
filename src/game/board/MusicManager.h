#pragma once
// The background music: one looping source. One instance, by the same rule as SFXManager: a
// second MusicManager removes its own object when enabled and the first keeps playing.
#include <string>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace landmark {

class MusicManager : public lm::Behaviour<MusicManager> {
  public:
    static MusicManager* instance;

    bool music = true;  // whether the theme plays music at all
    lm::WeakRef<lm::AudioSource> audioSource;
    std::vector<std::string> musicClips;

    void PlayMusic(int index);
    void Mute(bool mute);

    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace landmark
