/*
 * Two helpers for tests that clean up when they leave scope. TempDirectory makes a uniquely named
 * directory under the system's temporary path and hands out paths inside it. LogCapture registers
 * as the Log listener and stores copies of the lines it receives, which its queries then search.
 */
#pragma once
// A fresh directory for one test, removed with everything in it when the test ends; and a
// capture of the log lines written while it lives.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace lm::test {

class TempDirectory {
  public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lm-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern then holds the real name; on failure path_
        // stays empty and the destructor removes nothing.
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDirectory() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

struct LogCapture {
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture() {
        Log::SetListener([this](LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    // The listener captured this, so it must be gone before lines is destroyed.
    ~LogCapture() { Log::SetListener(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool HasError(const std::string& part) const {
        for (const Line& line : lines) {
            if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }
    bool Has(const std::string& part) const {
        for (const Line& line : lines)
            if (line.text.find(part) != std::string::npos) return true;
        return false;
    }
    size_t ErrorCount() const {
        size_t n = 0;
        // The comparison adds 1 or 0.
        for (const Line& line : lines) n += line.level == LogLevel::Error;
        return n;
    }

    std::vector<Line> lines;
};

}  // namespace lm::test
