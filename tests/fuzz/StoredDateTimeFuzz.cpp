// Reads arbitrary bytes as a stored local date-time (the free gift's "giftboxTime" and the
// boosts' times): no crash, no sanitizer report, and a text that reads as a date-time is one
// the game can write and read back to the same moment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<lm::DateTime> t = lm::DateTime::Parse(text);
    if (!t) return 0;
    const std::optional<lm::DateTime> again = lm::DateTime::Parse(t->ToString());
    if (!again || !(*again == *t)) std::abort();
    if (t->AddSeconds(3600).SecondsSince(*t) != 3600) std::abort();
    return 0;
}
