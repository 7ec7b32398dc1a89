#pragma once
// Addresses open in a new tab of the browser; the device identifier is a random one kept in the
// page's local storage (stable for this browser profile).
#include "platform/UrlOpener.h"

namespace lm {

class WebUrlOpener : public UrlOpener {
  public:
    bool OpenUrl(std::string_view url) override;
    std::string DeviceIdentifier() override;
};

}  // namespace lm
