// landmark-remote behind Debian's nginx as docs/remote.md sets it up (the shipped
// docs/examples/remote-nginx.conf, run unprivileged from a folder of the test's own, on
// 127.0.0.1 only): with 10,000 players' keep-alive connections held open and clients trickling
// their headers, a normal request is answered in under a second throughout. Bounded: it opens a
// fixed number of connections, holds them a few seconds and stops nginx itself.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include "support/RemoteProcess.h"
#include "support/TempDirectory.h"

// posix_spawn takes the child's environment as an argument; passing this gives nginx the test's
// own.
extern char** environ;

namespace landmark {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Keep this a multiple of 500. The test opens whole batches of 500 and then expects exactly this
// many answers: 10,200 would open 10,500 connections and fail the count.
constexpr int kIdleConnections = 10000;
constexpr int kTricklers = 64;
const fs::path kExamples = fs::path(LM_SOURCE_DIR) / "docs/examples";
constexpr const char* kForm =
    "bundle=com.landmarkstudio.landmarkmerge&platform=Android&domain=landmarkstudio";

// Gives the first candidate that this user may execute, or an empty string, on which the test
// skips itself.
std::string NginxBinary() {
    for (const char* candidate : {"/usr/sbin/nginx", "/usr/bin/nginx"})
        if (access(candidate, X_OK) == 0) return candidate;
    return {};
}

// Binds to port 0 so that the kernel picks an unused loopback port, reads the choice back with
// getsockname, and closes the socket so that nginx can bind the same number.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

int Connect(int port) {
    // Close-on-exec keeps a process spawned later from inheriting the connection, which would hold
    // it open after this side closes it.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        if (fd >= 0) ::close(fd);
        return -1;
    }
    // A server that goes silent makes recv fail after 5 s, which ReadResponse turns into 0, so the
    // test ends instead of hanging.
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return fd;
}

// Reads one response (header and Content-Length body) from a kept connection; its status or 0.
int ReadResponse(int fd) {
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t length = 0;
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        // End of stream, an error and the 5 s timeout all count as no answer.
        if (n <= 0) return 0;
        data.append(buffer, static_cast<size_t>(n));
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd == std::string::npos) continue;
            const size_t at = data.find("Content-Length: ");
            // 16 is the length of "Content-Length: ". A match past the header's end belongs to the
            // body and is ignored. Without the field, length stays 0 and the response is complete
            // once its header is.
            if (at != std::string::npos && at < headerEnd)
                length = std::strtoul(data.c_str() + at + 16, nullptr, 10);
        }
        // The 4 is the blank line's CR LF CR LF: with the header ending at 120 and a length of
        // 300, the response is complete at 424 bytes. The status starts at offset 9, behind
        // "HTTP/1.1 ".
        if (data.size() >= headerEnd + 4 + length) return std::atoi(data.c_str() + 9);
    }
}

// nginx from a folder of its own, in the foreground as a child; stopped at the end of the scope.
class Nginx {
  public:
    // Writes a copy of the shipped configuration with only the two ports changed, starts nginx on
    // it and waits until the port accepts a connection. Nothing is thrown when a step goes wrong;
    // the caller has to check ok().
    Nginx(const fs::path& prefix, int port, int upstreamPort) {
        fs::create_directories(prefix / "logs");
        fs::create_directories(prefix / "temp");
        std::ifstream in(kExamples / "remote-nginx.conf");
        std::string conf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // Changes the first occurrence only and tells whether there was one. If the shipped file's
        // address lines are reworded, found_ turns false and the test stops, rather than running
        // against the ports in the file.
        auto replace = [&](const std::string& from, const std::string& to) {
            const size_t at = conf.find(from);
            if (at != std::string::npos) conf.replace(at, from.size(), to);
            return at != std::string::npos;
        };
        found_ =
            replace("listen 127.0.0.1:8000", "listen 127.0.0.1:" + std::to_string(port)) &&
            replace("server 127.0.0.1:8080", "server 127.0.0.1:" + std::to_string(upstreamPort));
        std::ofstream((prefix / "nginx.conf").string()) << conf;
        // The relative log path is resolved against the -p folder, which is why logs was created
        // above. With "daemon off;" nginx stays the spawned process, so pid_ is the one to signal
        // and wait for.
        std::vector<std::string> args = {NginxBinary(),
                                         "-p",
                                         prefix.string(),
                                         "-e",
                                         "logs/error.log",
                                         "-c",
                                         (prefix / "nginx.conf").string(),
                                         "-g",
                                         "daemon off;"};
        // argv only points into the strings of args, so args must not change or go away before the
        // spawn. The null pointer marks the end of the list.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawn does not search PATH, which is fine because NginxBinary gives an absolute
        // path. On failure pid_ becomes 0, and both the wait below and the destructor are skipped.
        if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
        for (int i = 0; pid_ > 0 && i < 500; ++i) {  // up to 5 s to listen
            if (const int fd = Connect(port); fd >= 0) {
                ::close(fd);
                listening_ = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // Asks nginx to stop and polls for up to 5 s (500 times 10 ms), then kills it. Either way
    // waitpid collects the child, so no zombie remains.
    ~Nginx() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 500; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    bool ok() const { return found_ && listening_; }

  private:
    // 0 means that there is no child. The destructor must not pass it on, since kill(0, ...)
    // signals the whole process group, the test included.
    pid_t pid_ = 0;
    bool found_ = false;
    bool listening_ = false;
};

// Sends a normal request on a connection of its own every 50 ms until stopped.
class Prober {
  public:
    explicit Prober(int port)
        : thread_([this, port] {
              while (!stop_) {
                  // A new client each time means a new connection, so the measured time includes
                  // being accepted by nginx and not just the answer.
                  httplib::Client client("127.0.0.1", port);
                  // The timeouts turn a stuck request into a counted failure and let Stop() return
                  // soon, as it waits for the request in flight.
                  client.set_connection_timeout(2);
                  client.set_read_timeout(2);
                  const auto start = Clock::now();
                  const auto r = client.Post("/GSrvrsControl/ADN/Seladn.php", kForm,
                                             "application/x-www-form-urlencoded");
                  const double seconds =
                      std::chrono::duration<double>(Clock::now() - start).count();
                  {
                      // Failed requests go into their own counter, not among the latencies, so
                      // good percentiles alone prove nothing; the test has to check both.
                      std::lock_guard lock(mutex_);
                      if (r && r->status == 200)
                          latencies_.push_back(seconds);
                      else
                          ++failures_;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(50));
              }
          }) {}
    ~Prober() { Stop(); }
    // May be called more than once: joinable() is false after the first join, so the destructor's
    // call does nothing when the test has already stopped the prober.
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    std::vector<double> latencies() {
        std::lock_guard lock(mutex_);
        return latencies_;
    }
    int failures() {
        std::lock_guard lock(mutex_);
        return failures_;
    }

  private:
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::vector<double> latencies_;
    int failures_ = 0;
    // Must stay the last member. Members are initialised in order of declaration and the thread
    // runs at once, so the flag, mutex and results it uses have to exist before it.
    std::thread thread_;
};

TEST(ReverseProxy, TenThousandIdleConnectionsLeaveNormalRequestsUnderASecond) {
    if (NginxBinary().empty()) GTEST_SKIP() << "nginx is not installed (scripts/install-deps.sh)";
    // Every idle connection is a descriptor here; the prober and nginx's own need a margin.
    const rlim_t needed = kIdleConnections + kTricklers + 1024;
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    // An unprivileged process cannot raise its hard limit, so with less than 11,088 descriptors
    // (10,000 + 64 + 1,024) the test is skipped, not failed.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < needed)
        GTEST_SKIP() << "the hard limit of open files is " << limit.rlim_max << ", below "
                     << needed;
    // Raising the soft limit has to come before the processes are started, because a child
    // inherits the limits in force when it is spawned.
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed) {
        limit.rlim_cur = needed;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    }

    // The order of these objects matters for the end of the test, including an early return from a
    // failed ASSERT: the prober stops first, then nginx, then the remote, and the folder they use
    // goes last.
    lm::test::TempDirectory dir;
    testing::RemoteProcess remote((kExamples / "remote-config.json").string(),
                                  (kExamples / "promo").string(), dir.File("remote.log"));
    const int port = FreePort();
    Nginx nginx(dir.Path() / "nginx", port, remote.port());
    ASSERT_TRUE(nginx.ok()) << "nginx did not start";

    // Started before the connections are opened, so the latencies cover the opening phase as well
    // as the hold.
    Prober prober(port);
    const std::string request =
        "POST /GSrvrsControl/ADN/Seladn.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(std::strlen(kForm)) + "\r\n\r\n" + kForm;
    // The players: each asks once and keeps its connection, idle from then on.
    const auto openStart = Clock::now();
    std::vector<int> idle;
    idle.reserve(kIdleConnections);
    int answered = 0;
    // Each batch sends 500 requests before reading any answer, so nginx has up to 500 of them in
    // flight at once; the answers are then collected before the next batch opens.
    for (int batch = 0; batch < kIdleConnections; batch += 500) {
        const size_t first = idle.size();
        for (int i = 0; i < 500; ++i) {
            const int fd = Connect(port);
            ASSERT_GE(fd, 0) << "connection " << idle.size() << " was refused";
            idle.push_back(fd);
            // MSG_NOSIGNAL makes a send to a closed connection fail with an error; otherwise
            // SIGPIPE would end the whole test program.
            ASSERT_EQ(::send(fd, request.data(), request.size(), MSG_NOSIGNAL),
                      static_cast<ssize_t>(request.size()));
        }
        for (size_t i = first; i < idle.size(); ++i) answered += ReadResponse(idle[i]) == 200;
    }
    const double openSeconds = std::chrono::duration<double>(Clock::now() - openStart).count();
    EXPECT_EQ(answered, kIdleConnections);

    // Meanwhile clients trickle their headers, one line a second, for the hold.
    std::vector<int> tricklers;
    for (int i = 0; i < kTricklers; ++i)
        if (const int fd = Connect(port); fd >= 0) tricklers.push_back(fd);
    // The request line goes out first and then one extra header per round. The blank line that
    // ends a header is not sent, so these requests stay incomplete for all 4 s. Send results are
    // ignored, as the server may drop such a client.
    for (int second = 0; second < 4; ++second) {
        for (const int fd : tricklers) {
            const std::string line = second == 0 ? "POST /GSrvrsControl/ADN/Seladn.php HTTP/1.1\r\n"
                                                 : "X-Slow: " + std::to_string(second) + "\r\n";
            ::send(fd, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    // The prober stops before any connection is closed, so its last samples are still taken under
    // the full load.
    prober.Stop();

    // The players' connections are still open (nothing to read, no end of stream).
    int stillOpen = 0;
    // A sample of every 100th connection, 100 in all.
    for (size_t i = 0; i < idle.size(); i += 100) {
        char byte;
        // Peeking without waiting tells the cases apart: EAGAIN means open and quiet, 0 means that
        // the server closed the connection, and a positive count means data nobody asked for.
        const ssize_t n = ::recv(idle[i], &byte, 1, MSG_DONTWAIT | MSG_PEEK);
        stillOpen += n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    for (const int fd : idle) ::close(fd);
    for (const int fd : tricklers) ::close(fd);

    std::vector<double> latencies = prober.latencies();
    // Also guards the indexing below, which needs at least one sample.
    ASSERT_GE(latencies.size(), 20u);
    std::sort(latencies.begin(), latencies.end());
    const double p50 = latencies[latencies.size() / 2];
    // With 200 samples this is index 198, next to the worst at 199. With 100 or fewer it is the
    // last index, so p99 and worst are the same.
    const double p99 = latencies[latencies.size() * 99 / 100];
    const double worst = latencies.back();
    std::printf(
        "%d connections opened and answered in %.1f s; %zu normal requests meanwhile: "
        "p50 %.1f ms, p99 %.1f ms, worst %.1f ms\n",
        kIdleConnections, openSeconds, latencies.size(), p50 * 1000, p99 * 1000, worst * 1000);
    EXPECT_EQ(prober.failures(), 0);
    EXPECT_LT(worst, 1.0);
    EXPECT_EQ(stillOpen, kIdleConnections / 100);
}

}  // namespace
}  // namespace landmark
