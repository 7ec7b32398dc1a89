#pragma once
// The address opener of tests and the simulator: remembers what would have been opened.
#include <vector>

#include "platform/UrlOpener.h"

namespace lm {

class UrlRecorder : public UrlOpener {
  public:
    explicit UrlRecorder(std::string deviceId = "headless-device")
        : deviceId_(std::move(deviceId)) {}

    // Records every address; returns whether the real opener would have accepted it.
    bool OpenUrl(std::string_view url) override;
    std::string DeviceIdentifier() override { return deviceId_; }

    const std::vector<std::string>& Opened() const { return opened_; }
    void Clear() { opened_.clear(); }

  private:
    std::string deviceId_;
    std::vector<std::string> opened_;
};

}  // namespace lm
