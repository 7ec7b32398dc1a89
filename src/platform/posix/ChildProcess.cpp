/*
 * Starts a program with posix_spawn and tracks it by its process id. pid_ is the whole state:
 * positive from a successful Start until Poll collects the result or KillAndReap ends the child,
 * otherwise -1. Start, move assignment and the destructor first get rid of a child still held, so
 * none is left behind as a zombie.
 */
#include "platform/posix/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

extern char** environ;

namespace lm {

ChildProcess::~ChildProcess() {
    KillAndReap();
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
    // Without this test, assigning an object to itself would kill its own child.
    if (this != &other) {
        KillAndReap();
        pid_ = std::exchange(other.pid_, -1);
    }
    return *this;
}

bool ChildProcess::Start(const Launch& launch, std::string& error) {
    KillAndReap();
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry(*e);
        const size_t eq = entry.find('=');
        bool replaced = false;
        // Compares the name together with its '='. For "LANG=C" eq is 4 and five characters must
        // match, so "LANG=de" replaces it while "LANGUAGE=de" does not.
        for (const std::string& set : launch.setEnv)
            replaced = replaced ||
                       (eq != std::string::npos && set.compare(0, eq + 1, entry, 0, eq + 1) == 0);
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), launch.setEnv.begin(), launch.setEnv.end());
    std::vector<std::string> args{launch.program};
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    // These arrays point into the strings of args and env, so neither vector may change from here
    // until the spawn. Both end with a null pointer, as exec requires.
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads end of file at once instead of sharing the parent's input.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    const int outFlags = O_WRONLY | O_CREAT | O_TRUNC;
    posix_spawn_file_actions_addopen(
        &actions, 1, launch.stdoutPath.empty() ? "/dev/null" : launch.stdoutPath.c_str(), outFlags,
        0644);
    posix_spawn_file_actions_addopen(
        &actions, 2, launch.stderrPath.empty() ? "/dev/null" : launch.stderrPath.c_str(), outFlags,
        0644);
    pid_t pid = -1;
    const int rc =
        posix_spawn(&pid, launch.program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so errno is not consulted. pid_ is still -1
    // here.
    if (rc != 0) {
        error = "cannot start " + launch.program + ": " + std::strerror(rc);
        return false;
    }
    pid_ = pid;
    return true;
}

// Hands over a result once: an exit code of 3 gives 3, an end by signal 9 gives 137, and later
// calls give nothing. Until a call collects the end, running() stays true.
std::optional<int> ChildProcess::Poll() {
    if (pid_ <= 0) return std::nullopt;
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == 0) return std::nullopt;
    pid_ = -1;
    if (done < 0) return 127;  // already reaped elsewhere: its result is lost
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 127;
}

void ChildProcess::KillAndReap() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    // The wait is short because SIGKILL cannot be caught or ignored; it is repeated when a signal
    // interrupts it.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}

std::string ChildProcess::CurrentExecutable() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

}  // namespace lm
