// landmark-remote's configuration reader on arbitrary bytes: no crash, no sanitizer report; a
// configuration it accepts answers every publisher and game with XML that the game's reader
// takes whole, with the configured interval.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "remote/RemoteConfig.h"
#include "services/RemoteControlResponse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto config = landmark::RemoteConfig::Parse(text, &error);
    if (!config) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (const char* publisher : {"", "landmarkstudio", "pexlund"})
        for (const char* bundle : {"", "com.landmarkstudio.landmarkmerge", "x"}) {
            const landmark::RemoteSettings& s = config->For(publisher, bundle);
            const auto read = landmark::RemoteControlResponse::Read(s.ToXml());
            if (read.stage != landmark::RemoteControlResponse::Stage::Complete) std::abort();
            if (read.interstitialRate != s.interstitialRate) std::abort();
            if (static_cast<bool>(read.promotion) != static_cast<bool>(s.promotion)) std::abort();
            if (s.promotion && read.promotion->bundle != s.promotion->bundle) std::abort();
        }
    return 0;
}
