#pragma once
// Analytics for tests and the simulator: keeps every event in the order it was logged.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/Analytics.h"

namespace lm {

class AnalyticsRecorder : public Analytics {
  public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> parameters;
    };

    void Start(std::string_view appKey) override;
    void LogEvent(std::string_view name,
                  const std::map<std::string, std::string>& parameters) override;

    bool Started() const { return startCount_ > 0; }
    int StartCount() const { return startCount_; }
    const std::string& AppKey() const { return appKey_; }
    // Every event since construction (or Clear).
    const std::vector<Event>& Events() const { return events_; }
    // The events logged since the previous call, oldest first.
    std::vector<Event> TakeNewEvents();
    void Clear();

  private:
    std::vector<Event> events_;
    size_t taken_ = 0;
    std::string appKey_;
    int startCount_ = 0;
};

}  // namespace lm
