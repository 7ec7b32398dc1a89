// The remote-control answer reader on arbitrary bytes: no crash, no sanitizer report, and what
// it reports holds together (a stage reached only with what that stage needs).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/RemoteControlResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using landmark::RemoteControlResponse;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const RemoteControlResponse r = RemoteControlResponse::Read(text);
    using Stage = RemoteControlResponse::Stage;
    if (r.stage == Stage::Nothing && (r.testDevices || r.bannerPattern)) std::abort();
    if (r.stage != Stage::Complete && r.error.empty()) std::abort();
    if (r.stage == Stage::Complete && r.promotion && !r.promotion->complete) std::abort();
    if (r.stage < Stage::Priorities && (r.interstitialPattern || r.videoPattern)) std::abort();
    for (const auto* list : {&r.testDevices, &r.bannerPattern, &r.interstitialPattern})
        if (*list && list->value().empty())
            std::abort();  // a present element is one token at least
    return 0;
}
