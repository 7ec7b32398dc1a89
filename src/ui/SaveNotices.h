#pragma once
// Tells the player what the preference store has to say about the saved game, each thing once,
// on the message panel: that the game was restored from a backup (the file was damaged), or
// that progress cannot be saved in this run. Waits a moment after the start so that the screen
// stack has shown the main menu first, and until no tutorial covers the screens.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/PreferenceStore.h"
#include "platform/Routine.h"

namespace landmark {

class SaveNotices : public lm::Behaviour<SaveNotices> {
  public:
    static constexpr double kDelaySeconds = 0.2;

    // The title and message shown for a notice.
    static std::string TitleOf(const lm::StoreNotice& notice);
    static std::string MessageOf(const lm::StoreNotice& notice);

    void Start() override;

  private:
    lm::Routine ShowWhenReady();
    void ShowNext();

    std::vector<lm::StoreNotice> pending_;
};

}  // namespace landmark
