#pragma once
// On the desktop, the Announcer's sentences spoken through the system's speech service while
// the player has "SPOKEN ANNOUNCEMENTS" on (stored as "SPOKENANNOUNCEMENTS", 1 or 0, off by
// default, kept across the first tutorial's reset). With no speech service the setting's
// control is hidden and nothing is taken from the Announcer (another front end may read it).
// Per frame it looks at one flag unless there is something to say.
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "ui/Announcer.h"

namespace lm {
class GameObject;
}

namespace landmark {

class SpokenAnnouncements : public lm::Behaviour<SpokenAnnouncements> {
  public:
    static constexpr const char* kKey = "SPOKENANNOUNCEMENTS";

    lm::WeakRef<Announcer> announcer;
    lm::WeakRef<lm::GameObject> control;  // the setting's toggle row, hidden without a service

    static bool On();
    static void SetOn(bool on);
    // Whether the platform has a speech service that answers.
    static bool ServiceAvailable();

    void Start() override;
    void Update() override;

  private:
    std::vector<Announcer::Announcement> said_;  // reused
};

}  // namespace landmark
