#pragma once
// The desktop address opener: starts `xdg-open <url>` directly (no shell; the address is one
// argument), with its standard input and output on /dev/null so it cannot disturb a
// simulator's line protocol. The device identifier is a random UUID (version 4) kept in the
// file "device-id" of the data directory, made at the first request; never a hardware id.
#include <sys/types.h>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/UrlOpener.h"

namespace lm {

class SystemUrlOpener : public UrlOpener {
  public:
    explicit SystemUrlOpener(std::filesystem::path dataDirectory, std::string program = "xdg-open");
    ~SystemUrlOpener() override;
    SystemUrlOpener(const SystemUrlOpener&) = delete;
    SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;

    bool OpenUrl(std::string_view url) override;
    std::string DeviceIdentifier() override;

  private:
    void ReapFinished();

    std::filesystem::path dataDirectory_;
    std::string program_;
    std::string deviceId_;
    std::vector<pid_t> children_;  // started openers not yet reaped
};

}  // namespace lm
