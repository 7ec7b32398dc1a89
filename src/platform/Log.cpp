#include "platform/Log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace lm {

namespace {

// Lines may come from worker threads (HTTP), so all state sits behind one lock. The lock is
// recursive and a thread-local flag stops a listener that logs from recursing into itself.
struct LogState {
    std::recursive_mutex mutex;
    std::FILE* file = nullptr;
    bool echo = true;
    LogLevel stderrLevel = LogLevel::Debug;
    std::shared_ptr<const Log::Listener> listener;
};

// Never destroyed: objects torn down at exit may still log.
LogState& State() {
    static LogState* const state = new LogState;
    return *state;
}

thread_local bool insideListener = false;
// A plain pointer, so that lines logged at exit (after thread_local objects are gone) find it.
thread_local const Log::Listener* threadListener = nullptr;

struct Reentry {
    Reentry() { insideListener = true; }
    ~Reentry() { insideListener = false; }
};

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "[debug] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

void WriteLine(std::FILE* out, LogLevel level, std::string_view line) {
    std::fputs(Prefix(level), out);
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    std::fflush(out);  // a crash must not swallow the last lines
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        if (state.echo && level >= state.stderrLevel) WriteLine(stderr, level, line);
        if (state.file != nullptr) WriteLine(state.file, level, line);
        if (state.listener && !insideListener) {
            // Held by a local copy: the listener may replace itself while it runs.
            const std::shared_ptr<const Listener> listener = state.listener;
            const Reentry reentry;
            (*listener)(level, line);
        }
    }
    // The thread's own listener needs no lock.
    if (threadListener && !insideListener) {
        const Reentry reentry;
        (*threadListener)(level, line);
    }
}

std::string Log::Printable(std::string_view text, size_t maxLength) {
    std::string out;
    for (const char c : text.substr(0, maxLength)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    if (text.size() > maxLength) out += "...";
    return out;
}

void Log::SetFile(const std::string& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file != nullptr) std::fclose(state.file);
    state.file = nullptr;
    if (path.empty()) return;
    state.file = std::fopen(path.c_str(), "a");
    if (state.file == nullptr) {
        std::fprintf(stderr, "[error] Cannot open the log file '%s' for appending\n", path.c_str());
    }
}

void Log::SetEchoToStderr(bool echo) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.echo = echo;
}

void Log::SetStderrLevel(LogLevel least) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrLevel = least;
}

void Log::SetThreadListener(Listener listener) {
    delete threadListener;
    threadListener = listener ? new Listener(std::move(listener)) : nullptr;
}

void Log::SetListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (listener) {
        state.listener = std::make_shared<const Listener>(std::move(listener));
    } else {
        state.listener.reset();
    }
}

}  // namespace lm
