// landmark-remote: the reference remote-control service. Parses the command line, loads the
// configuration, and serves until SIGINT or SIGTERM; SIGHUP reads the configuration again.
#include <pthread.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "remote/RemoteConfig.h"
#include "remote/RemoteService.h"

namespace {

// Starts the promotion service in a fixed order: arguments, root folder, configuration, signal
// mask, listening socket, signal thread, and then the serving loop on the main thread. Status 2
// means a bad command line and 1 a failed start. While Run serves, the second thread waits for
// signals and calls Reload or Stop on the same service object, so those calls come from a
// different thread than Run. Both threads write through LogLine, which is also handed to the
// service.
void PrintHelp() {
    std::printf(
        "Usage: landmark-remote --config FILE --root DIR [options]\n"
        "\n"
        "The remote-control service of Landmark Merge: tells each game which ad networks to\n"
        "use, how often interstitials may show and which game to promote, and serves the\n"
        "promotion pictures and videos (see docs/remote.md).\n"
        "\n"
        "  --config FILE   the JSON configuration (read again on SIGHUP)\n"
        "  --root DIR      the folder holding PromoImages/ and PromoVideos/\n"
        "  --bind ADDR     the address to listen on (default 127.0.0.1)\n"
        "  --port N        the port (default 8080; 0: any free port, printed at start)\n"
        "  --threads N     requests served at once (default 64)\n"
        "  --read-deadline S  seconds a request may take to arrive whole (default 5)\n"
        "  --idle-timeout S   seconds an idle keep-alive connection is kept (default 5; it\n"
        "                     gives way at once when other connections wait)\n"
        "  --help          show this help\n");
}

// Keeps a line and its flush together when several threads log at once.
std::mutex logMutex;

// gmtime_r fills the caller's own struct, where gmtime would share one static buffer between
// threads. The flush makes each line appear at once even when stdout is a pipe or a file, which is
// otherwise buffered in blocks.
void LogLine(const std::string& line) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::lock_guard lock(logMutex);
    std::fprintf(stdout, "%s %s\n", stamp, line.c_str());
    std::fflush(stdout);
}

int Usage(const std::string& problem) {
    std::fprintf(stderr, "landmark-remote: %s (see --help)\n", problem.c_str());
    return 2;
}

// The range test is written as a negated "inside", so NaN is refused too. "0.05" passes, "0" and
// "5s" fail, and out changes only on success.
bool ParseSeconds(const char* text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (!end || *end || !(v >= 0.05 && v <= 3600)) return false;
    out = v;
    return true;
}

// A root that is no folder would answer every download with 404 in silence.
std::string RootProblem(const std::string& root) {
    namespace fs = std::filesystem;
    // The error_code overload returns false instead of throwing when the path cannot be examined.
    std::error_code ec;
    if (!fs::is_directory(root, ec))
        return "the root folder " + root +
               " does not exist (it holds PromoImages/ and PromoVideos/)";
    return {};
}

// The range is checked while the value is still a long: 70000 for a port is refused before the
// cast, and a number too big for long is clamped by strtol and so also falls outside the range.
bool ParseInt(const char* text, int low, int high, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end || v < low || v > high) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    landmark::RemoteService::Options options;
    std::string configPath;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--help" || a == "-h") {
            PrintHelp();
            return 0;
        } else if (a == "--config") {
            if (!hasValue) return Usage("--config needs a file");
            configPath = argv[++i];
        } else if (a == "--root") {
            if (!hasValue) return Usage("--root needs a folder");
            options.root = argv[++i];
        } else if (a == "--bind") {
            if (!hasValue) return Usage("--bind needs an address");
            options.bind = argv[++i];
        } else if (a == "--port") {
            if (!hasValue || !ParseInt(argv[++i], 0, 65535, options.port))
                return Usage("--port needs a number from 0 to 65535");
        } else if (a == "--threads") {
            if (!hasValue || !ParseInt(argv[++i], 1, 4096, options.threads))
                return Usage("--threads needs a number from 1 to 4096");
        } else if (a == "--read-deadline") {
            if (!hasValue || !ParseSeconds(argv[++i], options.requestReadSeconds))
                return Usage("--read-deadline needs seconds from 0.05 to 3600");
        } else if (a == "--idle-timeout") {
            if (!hasValue || !ParseSeconds(argv[++i], options.idleSeconds))
                return Usage("--idle-timeout needs seconds from 0.05 to 3600");
        } else {
            return Usage("unknown option " + a);
        }
    }
    if (configPath.empty()) return Usage("--config is needed");
    if (options.root.empty()) return Usage("--root is needed");
    if (const std::string problem = RootProblem(options.root); !problem.empty()) {
        std::fprintf(stderr, "landmark-remote: %s\n", problem.c_str());
        return 1;
    }

    std::string error;
    // A configuration that cannot be loaded is fatal here, unlike on a reload, because there is no
    // earlier one to keep.
    auto config = landmark::RemoteConfig::Load(configPath, &error);
    if (!config) {
        std::fprintf(stderr, "landmark-remote: %s\n", error.c_str());
        return 1;
    }

    // The signals are taken by one thread of ours; every other thread has them blocked.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGHUP);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before any thread is started, since a new thread inherits the mask of its creator.
    // A thread with SIGHUP or SIGTERM unblocked could receive it, and the default action would end
    // the process before sigwait saw it.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    signal(SIGPIPE, SIG_IGN);  // a client that hangs up is that request's failure only

    landmark::RemoteService service(options, std::move(*config), LogLine);
    if (!service.Bind()) return 1;
    // Uses service.port(), not options.port, because with --port 0 the real number is known only
    // after Bind.
    LogLine("listening on http://" + options.bind + ":" + std::to_string(service.port()) +
            " (config " + configPath + ", root " + options.root + ")");
    // A missing subfolder is only a warning, and the check is made once, at the start.
    for (const char* folder : {"PromoImages", "PromoVideos"}) {
        std::error_code ec;
        if (!std::filesystem::is_directory(std::filesystem::path(options.root) / folder, ec))
            LogLine(std::string("warning: the root ") + options.root + " has no " + folder +
                    "/ folder; its downloads will not be found");
    }

    // The lambda captures main's locals by reference, which holds because main joins the thread
    // before they go out of scope.
    std::thread signalThread([&] {
        for (;;) {
            int sig = 0;
            if (sigwait(&signals, &sig) != 0) continue;
            if (sig == SIGHUP) {
                std::string why;
                // The new configuration is loaded completely before the service is touched, so a
                // broken file changes nothing.
                if (auto fresh = landmark::RemoteConfig::Load(configPath, &why)) {
                    service.Reload(std::move(*fresh));
                    LogLine("configuration reloaded from " + configPath);
                } else {
                    LogLine("configuration not reloaded, the old one stays: " + why);
                }
                continue;
            }
            LogLine("stopping");
            // Makes Run return on the main thread. It is also reached after Run has ended by
            // itself, through the SIGTERM sent below, so Stop has to work then too.
            service.Stop();
            return;
        }
    });
    service.Run();
    // Run also ends when the listening socket fails: wake the signal thread to finish.
    pthread_kill(signalThread.native_handle(), SIGTERM);
    // Needed on every path that started the thread: destroying a joinable std::thread calls
    // std::terminate.
    signalThread.join();
    return 0;
}
