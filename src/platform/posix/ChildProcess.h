#pragma once
// A program started as a child process without a shell: its arguments are handed over as they
// are (nothing in them is interpreted), its standard output and error go to files, and the
// parent polls for its end. Used by tools that run many copies of a program at once.
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace lm {

class ChildProcess {
  public:
    struct Launch {
        std::string program;              // a path; not looked up in $PATH
        std::vector<std::string> args;    // without the program name
        std::vector<std::string> setEnv;  // "NAME=value": replaces NAME in the parent's environment
        std::string stdoutPath;           // created or truncated; empty: /dev/null
        std::string stderrPath;
    };

    ChildProcess() = default;
    ~ChildProcess();  // a child still running is killed and reaped
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&& other) noexcept;

    // Starts the program; false with `error` set when it could not be started.
    bool Start(const Launch& launch, std::string& error);
    bool running() const { return pid_ > 0; }

    // Once the child has ended: its exit code, or 128 + the signal that ended it; nothing while
    // it runs (or when none was started).
    std::optional<int> Poll();

    // The running program's own path (/proc/self/exe), empty when it cannot be read.
    static std::string CurrentExecutable();

  private:
    void KillAndReap();
    pid_t pid_ = -1;
};

}  // namespace lm
