#pragma once
// Analytics of the desktop game: every event becomes one JSON line appended to a file in the
// data directory, {"t": "<UTC time>", "event": "<name>", "params": {...}}. The application key
// is not written to the file. A file that cannot be opened costs one error line in the log; the
// game goes on without analytics.
#include <cstdio>
#include <string>

#include "platform/Analytics.h"

namespace lm {

class JsonLinesAnalytics : public Analytics {
  public:
    explicit JsonLinesAnalytics(std::string path);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void Start(std::string_view appKey) override;
    void LogEvent(std::string_view name,
                  const std::map<std::string, std::string>& parameters) override;

    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    std::FILE* file_ = nullptr;
    bool openFailed_ = false;
};

}  // namespace lm
