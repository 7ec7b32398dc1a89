#pragma once
// Analytics for tests and the simulator: keeps the events in the order they were logged, the
// most recent `window` of them (a long run must not grow without bound).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "platform/headless/RecordWindow.h"

namespace lm {

class AnalyticsRecorder : public Analytics {
  public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> parameters;
    };

    static constexpr size_t kDefaultWindow = 10000;

    explicit AnalyticsRecorder(size_t window = kDefaultWindow) : events_(window) {}

    void Start(std::string_view appKey) override;
    void LogEvent(std::string_view name,
                  const std::map<std::string, std::string>& parameters) override;

    bool Started() const { return startCount_ > 0; }
    int StartCount() const { return startCount_; }
    const std::string& AppKey() const { return appKey_; }
    // The kept events (the most recent `window`), oldest first.
    const std::deque<Event>& Events() const { return events_.items(); }
    // The events logged since the previous call, oldest first; `dropped` receives how many of
    // them fell out of the window unseen.
    std::vector<Event> TakeNewEvents(uint64_t* dropped = nullptr);
    void Clear();

  private:
    RecordWindow<Event> events_;
    std::string appKey_;
    int startCount_ = 0;
};

}  // namespace lm
