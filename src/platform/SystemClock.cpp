#include "platform/SystemClock.h"

#include <ctime>

namespace lm {

DateTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return DateTime{};
    // A leap second (tm_sec 60) is shown as the last ordinary second of the minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     second};
}

}  // namespace lm
