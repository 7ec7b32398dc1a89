/*
 * Applies each notification request to the kept channels or pending notifications, then appends it
 * to a call log, so both the resulting state and the order of requests can be checked.
 */
#include "platform/headless/NotificationRecorder.h"

namespace lm {

void NotificationRecorder::CreateChannel(std::string_view id, std::string_view title,
                                         std::string_view description) {
    // Creating an id again replaces its channel but still logs another call.
    channels_[std::string(id)] =
        Channel{std::string(id), std::string(title), std::string(description)};
    calls_.push_back({Call::Kind::CreateChannel, 0});
}

void NotificationRecorder::Schedule(const LocalNotification& notification) {
    pending_.Put(notification);
    calls_.push_back({Call::Kind::Schedule, notification.id});
}

void NotificationRecorder::Cancel(int id) {
    pending_.Remove(id);
    calls_.push_back({Call::Kind::Cancel, id});
}

const LocalNotification* NotificationRecorder::Find(int id) const {
    const auto it = pending_.Pending().find(id);
    return it != pending_.Pending().end() ? &it->second : nullptr;
}

}  // namespace lm
