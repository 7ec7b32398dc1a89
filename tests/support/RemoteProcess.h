#pragma once
// Runs the landmark-remote binary (see BinaryPath) as a child process on
// 127.0.0.1 and a free port, with its log in a file; Url() is its address once it listens.
// Pause()/Resume() stop and continue it (a service that does not answer); it is ended at
// the end of the scope.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace landmark::testing {

class RemoteProcess {
  public:
    RemoteProcess(const std::string& config, const std::string& root, const std::string& logFile)
        : logFile_(logFile) {
        const std::string binary = BinaryPath();
        std::vector<std::string> args = {binary,   "--config",  config,   "--root", root,
                                         "--bind", "127.0.0.1", "--port", "0"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start landmark-remote");
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; i < 1000 && port_ == 0; ++i) {
            const std::string log = Log();
            const size_t at = log.find("listening on http://127.0.0.1:");
            if (at != std::string::npos) port_ = std::atoi(log.c_str() + at + 30);
            if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (port_ == 0) throw std::runtime_error("landmark-remote did not start: " + Log());
    }
    ~RemoteProcess() {
        if (pid_ <= 0) return;
        kill(pid_, SIGCONT);
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    RemoteProcess(const RemoteProcess&) = delete;

    // $LM_REMOTE_BINARY, else the one in the test binary's build folder.
    static std::string BinaryPath() {
        if (const char* env = std::getenv("LM_REMOTE_BINARY"); env && *env) return env;
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        return (self.parent_path().parent_path() / "landmark-remote").string();
    }
    RemoteProcess& operator=(const RemoteProcess&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    void Pause() { kill(pid_, SIGSTOP); }
    void Resume() { kill(pid_, SIGCONT); }
    std::string Log() const {
        std::ifstream in(logFile_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Log lines holding `part`.
    int Count(const std::string& part) const {
        std::istringstream lines(Log());
        int n = 0;
        for (std::string line; std::getline(lines, line);)
            n += line.find(part) != std::string::npos;
        return n;
    }

  private:
    std::string logFile_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace landmark::testing
