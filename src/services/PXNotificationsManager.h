#pragma once
// The five reminder notifications: scheduled anew each time the player leaves the game, while
// the first tutorial is complete and reminders are switched on, and taken back when the player
// returns (or starts the game again) and when reminders are switched off. The texts are built
// from the four theme words, which other screens read for their own messages. One instance,
// reachable as Instance.
//
// The two conditions live in the layers above (the tutorial and the settings); the scene
// connects them. Until it does, nothing is scheduled.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/SharedInstance.h"

namespace lm {
class Notifications;
}

namespace landmark {

class PXNotificationsManager : public lm::SharedInstance<PXNotificationsManager> {
  public:
    static constexpr lm::Shared<PXNotificationsManager> Instance{"PXNotificationsManager"};
    static constexpr int kFirstId = 20;
    static constexpr int kLastId = 24;

    std::string THEME_TEXT = "Monuments";
    std::string CURRENCY_TEXT = "Coins";
    std::string LAND_TEXT = "Land";
    std::string BOX_TEXT = "Monument Crates";

    std::function<bool()> tutorialComplete;  // the first tutorial is complete
    std::function<bool()> notificationsOn;   // the player's reminder setting

    // Cancels the five and schedules them anew, when both conditions hold.
    void ScheduleLocalNotifications();
    // Cancels 20, 21, 22, 23 and 24, in that order.
    void CancelAllNotifications();

    void Start() override;
    void OnApplicationPause(bool paused) override;

  private:
    static constexpr const char* DEFAULT_NOTIFICATION_CHANNEL = "PXDefaultChannel";
    static lm::Notifications* Service();
    void Send(int id, std::string title, std::string text, int64_t afterSeconds);
};

}  // namespace landmark
