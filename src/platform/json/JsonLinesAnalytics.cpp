/*
 * Appends each event to path_ as one line of JSON. The first LogEvent opens the file, not the
 * constructor or Start, so a run without events creates none; the handle then stays open until the
 * destructor. Once an open has failed, later events return at once.
 */
#include "platform/json/JsonLinesAnalytics.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/Log.h"
#include "platform/json/Json.h"

namespace lm {

namespace {

// "2026-01-01T12:00:00.123Z"
std::string UtcTimestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Seconds and milliseconds come from the same `now`, so they cannot fall on two sides of a
    // full second.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[40];
    const size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(buffer + n, sizeof buffer - n, ".%03dZ", static_cast<int>(millis));
    return buffer;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::string path) : path_(std::move(path)) {}

JsonLinesAnalytics::~JsonLinesAnalytics() {
    if (file_ != nullptr) std::fclose(file_);
}

void JsonLinesAnalytics::Start(std::string_view appKey) {
    Log::Debug("Analytics started; events go to '" + path_ + "'");
}

void JsonLinesAnalytics::LogEvent(std::string_view name,
                                  const std::map<std::string, std::string>& parameters) {
    if (file_ == nullptr) {
        if (openFailed_) return;
        // Append mode keeps the lines of earlier runs.
        file_ = std::fopen(path_.c_str(), "a");
        if (file_ == nullptr) {
            openFailed_ = true;
            Log::Error("Analytics: cannot open '" + path_ + "' for appending (" +
                       std::strerror(errno) + "); events are dropped");
            return;
        }
    }
    OrderedJson line;  // keeps t, event, params in that order
    line["t"] = UtcTimestamp();
    line["event"] = std::string(name);
    // Set before the loop so that an event without parameters still has "params": {}.
    line["params"] = OrderedJson::object();
    for (const auto& [key, value] : parameters) line["params"][key] = value;
    // Invalid UTF-8 in a name or value becomes U+FFFD instead of an exception.
    const std::string text = line.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    // dump escapes line breaks inside texts, so the one added here is the only one in the record.
    // Flushing after each event keeps finished lines if the game crashes later.
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace lm
