// Reads arbitrary bytes as a reminder schedule file: no crash, no sanitizer report; a refused
// file leaves nothing pending, and whatever was read is written and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/NotificationSchedule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    lm::NotificationSchedule schedule;
    const auto result = lm::NotificationSchedule::Parse(text, schedule);
    if (!result.error.empty() && !schedule.empty()) std::abort();
    if (schedule.Pending().size() > lm::NotificationSchedule::kMaxEntries) std::abort();
    lm::NotificationSchedule again;
    const auto reread = lm::NotificationSchedule::Parse(schedule.Serialize(), again);
    if (!reread.error.empty() || !reread.problems.empty()) std::abort();
    if (again.Serialize() != schedule.Serialize()) std::abort();
    return 0;
}
