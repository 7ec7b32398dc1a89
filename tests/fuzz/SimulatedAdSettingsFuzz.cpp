// The desktop's ad network settings file on arbitrary bytes: no crash, no sanitizer report; a
// text that is refused leaves the base settings as they were, and accepted settings stay in
// their ranges and read back the same from their own text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/simads/SimulatedAdSettings.h"

namespace {

bool InRange(const lm::SimulatedAdSettings& s) {
    for (const auto& network : s.networks)
        for (const lm::SimulatedAdKindSettings& k : network)
            if (!(k.fill >= 0 && k.fill <= 1) || !(k.latency >= 0) ||
                !(k.latencyMax >= k.latency) ||
                !(k.latencyMax <= lm::SimulatedAdKindSettings::kMaxLatency))
                return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lm::SimulatedAdSettings base = lm::SimulatedAdSettings::Defaults();
    const lm::SimulatedAdParseResult r = lm::SimulatedAdSettings::Parse(text, base);
    if (!r.error.empty()) {
        if (r.settings.ToJson() != base.ToJson()) std::abort();
        return 0;
    }
    if (!InRange(r.settings)) std::abort();
    const std::string written = r.settings.ToJson();
    const lm::SimulatedAdParseResult again =
        lm::SimulatedAdSettings::Parse(written, lm::SimulatedAdSettings::NoFill());
    if (!again.error.empty() || again.settings.ToJson() != written) std::abort();
    return 0;
}
