#pragma once
// The engine's debug log and error log. Lines go to stderr (unless silenced, or below the level
// stderr is given), to a file in the data directory when one is set, and to any listener (the
// simulator's `log` command).
#include <functional>
#include <string>
#include <string_view>

namespace lm {

enum class LogLevel { Debug, Warning, Error };

class Log {
  public:
    static void Write(LogLevel level, std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    // Appends every line to this file as well ("" closes it).
    static void SetFile(const std::string& path);
    static void SetEchoToStderr(bool echo);
    // The least level echoed to stderr (Debug: every line); the file and listener get every line.
    static void SetStderrLevel(LogLevel least);
    using Listener = std::function<void(LogLevel, std::string_view)>;
    // One listener at a time; an empty function removes it. It may be called from any thread
    // that logs (one call at a time); lines it logs itself are not fed back to it.
    static void SetListener(Listener listener);
    // A listener for the lines logged on the calling thread only (a game run on a thread of its
    // own captures its own lines); one per thread, beside the listener above. It must not
    // replace itself while it runs; an empty function removes it.
    static void SetThreadListener(Listener listener);

    // Outside text made safe for one log line: control bytes as \xNN, cut after maxLength.
    static std::string Printable(std::string_view text, size_t maxLength = 200);
};

}  // namespace lm
