#pragma once
// Opening an external address through the system (store pages, privacy and social pages) and
// the device's identifier. Opening never reports to the player; a refused or failed address
// is logged and OpenUrl returns false.
#include <string>
#include <string_view>

namespace lm {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    virtual bool OpenUrl(std::string_view url) = 0;
    // Stable for this installation across runs.
    virtual std::string DeviceIdentifier() = 0;

    // An address is handed to the system only when it starts with a scheme ("https:",
    // "market:") and holds no control characters or spaces: nothing else can be mistaken for
    // an option or a local file by the opener.
    static bool IsOpenableUrl(std::string_view url);
};

}  // namespace lm
