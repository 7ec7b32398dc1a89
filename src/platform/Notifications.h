#pragma once
// Local notifications of the device: a channel to post on, notifications scheduled by an
// integer id for a local date-time, and cancelling by id. Scheduling an id that is pending
// replaces it. None of the operations report errors to the game.
#include <string>
#include <string_view>

#include "platform/DateTime.h"

namespace lm {

struct LocalNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    DateTime fireTime;  // device local time
};

class Notifications {
  public:
    virtual ~Notifications() = default;
    virtual void CreateChannel(std::string_view id, std::string_view title,
                               std::string_view description) = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
    // Cancelling an id that is not pending does nothing. A notification already shown is
    // taken off the screen where the service allows it.
    virtual void Cancel(int id) = 0;
    // Hands what a backend's own thread did (shown, failed) to the game's thread; the engine
    // calls it once per frame.
    virtual void Poll() {}
};

}  // namespace lm
