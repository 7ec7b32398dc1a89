#pragma once
// Runs the landmark-sim binary as a child process and talks to it through its protocol: one
// JSON line in, one JSON line out. The binary is the one in $LM_SIM_BINARY (set by ctest), else
// the one beside the test binary's build folder. Every reply is awaited with a time limit so
// that a hung simulator fails the test instead of hanging it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/json/Json.h"

extern char** environ;

namespace landmark::testing {

using json = lm::Json;

class SimProcess {
  public:
    // An argument of the helper, not of the simulator: the consent question is left open.
    static constexpr const char* kAskForConsent = "--ask-for-consent";

    static std::string BinaryPath() {
        if (const char* env = std::getenv("LM_SIM_BINARY"); env && *env) return env;
        std::error_code ec;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
        for (const char* rel : {"../landmark-sim", "landmark-sim"}) {
            const std::filesystem::path p = self.parent_path() / rel;
            if (std::filesystem::exists(p, ec))
                return std::filesystem::weakly_canonical(p, ec).string();
        }
        return "landmark-sim";
    }

    // Starts the simulator with these arguments; extraEnv entries are "NAME=value". The player
    // answers the first-run consent question with yes unless the arguments say otherwise
    // ("--consent no", or kAskForConsent to see the question).
    explicit SimProcess(std::vector<std::string> args = {},
                        std::vector<std::string> extraEnv = {}) {
        Start(std::move(args), std::move(extraEnv));
    }
    ~SimProcess() { Stop(); }
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Sends one raw line and returns the reply line (throws when none comes in time).
    std::string SendLine(const std::string& line, double timeoutSeconds = 120) {
        WriteAll(line + "\n");
        return ReadLine(timeoutSeconds);
    }
    json Send(const json& request, double timeoutSeconds = 120) {
        const std::string reply = SendLine(request.dump(), timeoutSeconds);
        json j = json::parse(reply, nullptr, false);
        if (j.is_discarded()) throw std::runtime_error("the reply is not JSON: " + reply);
        return j;
    }
    // Sends and requires {"ok":true}; returns the reply.
    json Ok(const json& request, double timeoutSeconds = 120) {
        json reply = Send(request, timeoutSeconds);
        if (!reply.value("ok", false))
            throw std::runtime_error("request " + request.dump() + " failed: " + reply.dump());
        return reply;
    }

    // Closes the input and waits for the exit; returns the exit status (or -1).
    int CloseAndWait(double timeoutSeconds = 60) {
        if (in_ >= 0) {
            close(in_);
            in_ = -1;
        }
        // Drain what is left so the child never blocks on a full pipe.
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        while (out_ >= 0 && std::chrono::steady_clock::now() < end) {
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0) continue;
            char buffer[4096];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) break;
            pending_.append(buffer, static_cast<size_t>(n));
        }
        return Reap();
    }
    // What was written after the last reply read (for example the bot's summary).
    const std::string& unreadOutput() const { return pending_; }

  private:
    void Start(std::vector<std::string> args, std::vector<std::string> extraEnv) {
        const std::string binary = BinaryPath();
        bool consentGiven = false;
        for (auto it = args.begin(); it != args.end();) {
            if (*it == kAskForConsent) {
                it = args.erase(it);
                consentGiven = true;
                continue;
            }
            consentGiven = consentGiven || *it == "--consent" || *it == "--bot" || *it == "--help";
            ++it;
        }
        if (!consentGiven) {
            args.push_back("--consent");
            args.push_back("yes");
        }
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        std::vector<std::string> argStrings{binary};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : argStrings) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStrings;
        for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
        envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> envp;
        for (auto& e : envStrings) envp.push_back(e.data());
        envp.push_back(nullptr);
        const int rc =
            posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(toChild[0]);
        close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
        if (rc != 0) {
            pid_ = -1;
            throw std::runtime_error("cannot start " + binary);
        }
        signal(SIGPIPE, SIG_IGN);
    }

    void WriteAll(const std::string& s) {
        size_t done = 0;
        while (done < s.size()) {
            const ssize_t n = write(in_, s.data() + done, s.size() - done);
            if (n <= 0) throw std::runtime_error("the simulator does not read its input any more");
            done += static_cast<size_t>(n);
        }
    }

    std::string ReadLine(double timeoutSeconds) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
        while (true) {
            const size_t nl = pending_.find('\n');
            if (nl != std::string::npos) {
                std::string line = pending_.substr(0, nl);
                pending_.erase(0, nl + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) throw std::runtime_error("no reply from the simulator in time");
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[65536];
            const ssize_t n = read(out_, buffer, sizeof buffer);
            if (n <= 0) throw std::runtime_error("the simulator ended (output closed)");
            pending_.append(buffer, static_cast<size_t>(n));
        }
    }

    int Reap() {
        if (pid_ < 0) return -1;
        int status = 0;
        for (int i = 0; i < 6000; ++i) {
            const pid_t r = waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                pid_ = -1;
                if (out_ >= 0) close(out_), out_ = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(10 * 1000);
        }
        return -1;
    }

    void Stop() {
        if (in_ >= 0) close(in_), in_ = -1;
        if (pid_ > 0 && Reap() < 0 && pid_ > 0) {
            kill(pid_, SIGKILL);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        if (out_ >= 0) close(out_), out_ = -1;
    }

    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string pending_;
};

}  // namespace landmark::testing
