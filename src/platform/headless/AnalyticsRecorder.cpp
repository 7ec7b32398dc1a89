#include "platform/headless/AnalyticsRecorder.h"

namespace lm {

void AnalyticsRecorder::Start(std::string_view appKey) {
    appKey_ = appKey;
    ++startCount_;
}

void AnalyticsRecorder::LogEvent(std::string_view name,
                                 const std::map<std::string, std::string>& parameters) {
    events_.push_back(Event{std::string(name), parameters});
}

std::vector<AnalyticsRecorder::Event> AnalyticsRecorder::TakeNewEvents() {
    std::vector<Event> fresh(events_.begin() + static_cast<std::ptrdiff_t>(taken_), events_.end());
    taken_ = events_.size();
    return fresh;
}

void AnalyticsRecorder::Clear() {
    events_.clear();
    taken_ = 0;
}

}  // namespace lm
