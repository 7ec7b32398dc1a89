#pragma once
// The `settings` and `notifications` parts of the simulator's `state` reply: the player's
// settings as stored (read without writing any default) and the pending reminders.
#include "platform/json/JsonFwd.h"

namespace landmark {

class Simulator;

class SettingsStateReport {
  public:
    // {"sound", "music", "reminders", "vibration" (true: on), "language"}
    static lm::Json Settings(Simulator& sim);
    // [{"id", "title", "text", "due" (device date-time)}], in id order.
    static lm::Json Notifications(Simulator& sim);
};

}  // namespace landmark
