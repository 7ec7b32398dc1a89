#pragma once
// Notifications for tests and the simulator: keeps the channels, the pending notifications and
// the calls in the order they were made.
#include <map>
#include <vector>

#include "platform/NotificationSchedule.h"
#include "platform/Notifications.h"

namespace lm {

class NotificationRecorder : public Notifications {
  public:
    struct Channel {
        std::string id, title, description;
    };
    struct Call {
        enum class Kind { CreateChannel, Schedule, Cancel } kind;
        int id = 0;  // the notification id of Schedule and Cancel
    };

    void CreateChannel(std::string_view id, std::string_view title,
                       std::string_view description) override;
    void Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;

    const std::map<std::string, Channel, std::less<>>& Channels() const { return channels_; }
    // Pending notifications by id.
    const std::map<int, LocalNotification>& Pending() const { return pending_.Pending(); }
    const LocalNotification* Find(int id) const;
    const std::vector<Call>& Calls() const { return calls_; }
    // Removes and returns the pending notifications due at `now` (fire time not after it).
    std::vector<LocalNotification> TakeDue(const DateTime& now) { return pending_.TakeDue(now); }
    void ClearCalls() { calls_.clear(); }

  private:
    std::map<std::string, Channel, std::less<>> channels_;
    NotificationSchedule pending_;
    std::vector<Call> calls_;
};

}  // namespace lm
