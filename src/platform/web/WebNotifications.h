#pragma once
// Local reminders do not exist for a page: what the game schedules is dropped, and the log says
// so once.
#include "platform/Notifications.h"

namespace lm {

class WebNotifications : public Notifications {
  public:
    void CreateChannel(std::string_view id, std::string_view title,
                       std::string_view description) override {}
    void Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override {}

  private:
    bool told_ = false;
};

}  // namespace lm
