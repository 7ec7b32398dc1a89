#include "platform/web/WebUrlOpener.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/Log.h"

// clang-format off: the bodies are JavaScript
EM_JS(int, lm_open_url, (const char* url, int length), {
    const w = window.open(UTF8ToString(url, length), "_blank", "noopener");
    return w == null ? 0 : 1;
});
EM_JS(char*, lm_device_id, (), { return allocateUTF8(LM.deviceId()); });
// clang-format on

namespace lm {

bool WebUrlOpener::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open the address " + Log::Printable(url));
        return false;
    }
    // "noopener" makes window.open report null even when the tab opened.
    lm_open_url(url.data(), static_cast<int>(url.size()));
    return true;
}

std::string WebUrlOpener::DeviceIdentifier() {
    char* id = lm_device_id();
    std::string result = id ? id : "";
    std::free(id);
    return result;
}

}  // namespace lm
