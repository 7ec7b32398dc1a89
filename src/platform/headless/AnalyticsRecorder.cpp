/*
 * Records analytics calls in memory: events go into a bounded window that tests read whole or in
 * increments, while starts are counted and the latest app key kept.
 */
#include "platform/headless/AnalyticsRecorder.h"

namespace lm {

void AnalyticsRecorder::Start(std::string_view appKey) {
    appKey_ = appKey;
    ++startCount_;
}

void AnalyticsRecorder::LogEvent(std::string_view name,
                                 const std::map<std::string, std::string>& parameters) {
    events_.Push(Event{std::string(name), parameters});
}

std::vector<AnalyticsRecorder::Event> AnalyticsRecorder::TakeNewEvents(uint64_t* dropped) {
    return events_.TakeNew(dropped);
}

void AnalyticsRecorder::Clear() {
    events_.Clear();
}

}  // namespace lm
