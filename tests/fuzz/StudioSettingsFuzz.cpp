// Reads arbitrary bytes as the studio's settings file: no crash, no sanitizer report, and every
// value that was accepted is within its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scene/StudioSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto result = landmark::StudioSettings::Parse(text);
    const landmark::StudioSettings& s = result.settings;
    if (s.accessCounts)
        for (const int32_t count : *s.accessCounts)
            if (count < 1 || count > landmark::StudioSettings::kMaxAccessCount) std::abort();
    for (const std::string* url : {&s.facebookPageUrl, &s.twitterPageUrl})
        if (!url->empty() && url->rfind("https://", 0) != 0) std::abort();
    return 0;
}
