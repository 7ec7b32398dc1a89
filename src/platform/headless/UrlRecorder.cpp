/*
 * Logs each requested address, even one that IsOpenableUrl() turns down.
 */
#include "platform/headless/UrlRecorder.h"

namespace lm {

bool UrlRecorder::OpenUrl(std::string_view url) {
    opened_.emplace_back(url);
    return IsOpenableUrl(url);
}

}  // namespace lm
