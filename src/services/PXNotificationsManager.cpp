/*
 * Pausing the app schedules a fixed set of reminders; resuming or starting it cancels them. The
 * service is looked up at each call, and without an engine or a service nothing happens. The ids
 * are constants, so cancelling needs no record of what was scheduled.
 */
#include "services/PXNotificationsManager.h"

#include "platform/Engine.h"
#include "platform/Notifications.h"
#include "platform/TextCase.h"

namespace landmark {

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;

std::string T(std::string_view word) {
    return lm::TextCase::ToTitle(lm::TextCase::ToLower(word));
}

}  // namespace

lm::Notifications* PXNotificationsManager::Service() {
    lm::Engine* engine = lm::Engine::TryGet();
    return engine ? engine->services().notifications.get() : nullptr;
}

void PXNotificationsManager::Start() {
    if (lm::Notifications* service = Service())
        service->CreateChannel(DEFAULT_NOTIFICATION_CHANNEL, "Default",
                               DEFAULT_NOTIFICATION_CHANNEL);
    // The player is in the game: reminders left from an earlier run must not call them back.
    CancelAllNotifications();
}

void PXNotificationsManager::OnApplicationPause(bool paused) {
    if (paused)
        ScheduleLocalNotifications();
    else
        CancelAllNotifications();
}

void PXNotificationsManager::ScheduleLocalNotifications() {
    // Calling an empty std::function throws, so each condition is tested before it is called; an
    // unset one counts as not met.
    if (!tutorialComplete || !tutorialComplete()) return;
    if (!notificationsOn || !notificationsOn()) return;
    // Comes after both checks, so a call with an unmet condition neither cancels nor schedules.
    CancelAllNotifications();
    const std::string theme = T(THEME_TEXT);
    // Ids must stay between kFirstId and kLastId: CancelAllNotifications walks that range and
    // would leave any other reminder pending. By delay the order is 22, 21, 20, 23, 24.
    Send(20, "Merge Your " + theme,
         "It\u2019s been a while. Those " + theme + " won\u2019t merge themselves!", 12 * kHour);
    Send(21, "Bank Full",
         "Your bank is full. Come back to spend your " + T(CURRENCY_TEXT) + " and discover new " +
             theme + "!",
         3 * kHour);
    Send(22, LAND_TEXT + " Full",
         "Your " + LAND_TEXT + " is full. So many " + T(BOX_TEXT) + " to open!", 15 * kMinute);
    Send(23, "Hey Tycoon!", "Your friends are getting ahead. Come back and expand your collection!",
         30 * kHour);
    Send(24, "Getting Bored?", "Getting bored? Come back and merge some " + theme, 60 * kHour);
}

void PXNotificationsManager::Send(int id, std::string title, std::string text,
                                  int64_t afterSeconds) {
    lm::Notifications* service = Service();
    if (!service) return;
    lm::LocalNotification n;
    n.id = id;
    n.channel = DEFAULT_NOTIFICATION_CHANNEL;
    n.title = std::move(title);
    n.text = std::move(text);
    // Service() was not null, so an engine exists here. The time counts from this call: 12 * kHour
    // adds 43200 seconds.
    n.fireTime = lm::Engine::Get().clock().Now().AddSeconds(afterSeconds);
    service->Schedule(n);
}

void PXNotificationsManager::CancelAllNotifications() {
    lm::Notifications* service = Service();
    if (!service) return;
    for (int id = kFirstId; id <= kLastId; ++id) service->Cancel(id);
}

}  // namespace landmark
