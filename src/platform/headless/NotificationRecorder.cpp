#include "platform/headless/NotificationRecorder.h"

namespace lm {

void NotificationRecorder::CreateChannel(std::string_view id, std::string_view title,
                                         std::string_view description) {
    channels_[std::string(id)] =
        Channel{std::string(id), std::string(title), std::string(description)};
    calls_.push_back({Call::Kind::CreateChannel, 0});
}

void NotificationRecorder::Schedule(const LocalNotification& notification) {
    pending_[notification.id] = notification;
    calls_.push_back({Call::Kind::Schedule, notification.id});
}

void NotificationRecorder::Cancel(int id) {
    pending_.erase(id);
    calls_.push_back({Call::Kind::Cancel, id});
}

const LocalNotification* NotificationRecorder::Find(int id) const {
    const auto it = pending_.find(id);
    return it != pending_.end() ? &it->second : nullptr;
}

std::vector<LocalNotification> NotificationRecorder::TakeDue(const DateTime& now) {
    std::vector<LocalNotification> due;
    const int64_t limit = now.ToSeconds();
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.fireTime.ToSeconds() <= limit) {
            due.push_back(std::move(it->second));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

}  // namespace lm
