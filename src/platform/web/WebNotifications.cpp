/*
 * Drops each scheduled reminder and logs one warning, at the first, per object.
 */
#include "platform/web/WebNotifications.h"

#include "platform/Log.h"

namespace lm {

void WebNotifications::Schedule(const LocalNotification&) {
    if (told_) return;
    told_ = true;
    Log::Warning("Reminders are not available in the browser; none will be shown");
}

}  // namespace lm
