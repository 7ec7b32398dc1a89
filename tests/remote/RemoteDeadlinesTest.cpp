// landmark-remote's limits on slow and idle clients, on the loopback address with a few workers:
// clients that trickle their header, or keep idle keep-alive connections, more of them than
// there are workers, must not keep a normal request from its answer.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "remote/RemoteService.h"

namespace landmark {
namespace {

using Clock = std::chrono::steady_clock;

int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct Service {
    explicit Service(RemoteService::Options options) {
        options.port = 0;
        options.root = ".";
        auto config = RemoteConfig::Parse("{}", nullptr);
        service =
            std::make_unique<RemoteService>(options, std::move(*config), [](const std::string&) {});
        if (!service->Bind()) throw std::runtime_error("cannot bind");
        thread = std::thread([this] { service->Run(); });
    }
    ~Service() {
        service->Stop();
        thread.join();
    }
    // Seconds until a normal request on a connection of its own is answered; -1 for none.
    double AnswerTime(double patience) const {
        httplib::Client client("127.0.0.1", service->port());
        client.set_read_timeout(static_cast<time_t>(patience));
        client.set_write_timeout(static_cast<time_t>(patience));
        const auto start = Clock::now();
        const auto r =
            client.Post("/GSrvrsControl/ADN/Seladn.php", "bundle=a&platform=Android&domain=b",
                        "application/x-www-form-urlencoded");
        if (!r || r->status != 200) return -1;
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    std::unique_ptr<RemoteService> service;
    std::thread thread;
};

TEST(RemoteDeadlines, ClientsTricklingTheirHeaderHoldNoWorkerPastTheReadDeadline) {
    RemoteService::Options options;
    options.threads = 4;
    options.requestReadSeconds = 1;
    Service s(options);
    // Twice as many slow clients as workers, each sending a header line every 200 ms.
    std::atomic<bool> done{false};
    std::vector<std::thread> slow;
    for (int i = 0; i < 8; ++i)
        slow.emplace_back([&] {
            while (!done) {
                const int fd = Connect(s.service->port());
                if (fd < 0) return;
                const std::string start = "POST /GSrvrsControl/ADN/Seladn.php HTTP/1.1\r\n";
                bool open = ::send(fd, start.data(), start.size(), MSG_NOSIGNAL) > 0;
                for (int line = 0; open && !done; ++line) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    const std::string header = "X-Slow-" + std::to_string(line) + ": 1\r\n";
                    open = ::send(fd, header.data(), header.size(), MSG_NOSIGNAL) > 0;
                }
                ::close(fd);  // the service closed it: come again at once
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // every worker taken
    const double answered = s.AnswerTime(10);
    done = true;
    for (std::thread& t : slow) t.join();
    EXPECT_GT(answered, 0) << "no answer within 10 s";
    EXPECT_LT(answered, 3) << "a slow client holds a worker for about the read deadline at most";
}

TEST(RemoteDeadlines, IdleKeepAliveConnectionsGiveTheirWorkersToWaitingOnes) {
    RemoteService::Options options;
    options.threads = 4;
    options.idleSeconds = 30;
    Service s(options);
    // More clients than workers, each keeping its connection after one request.
    std::vector<std::unique_ptr<httplib::Client>> idle;
    for (int i = 0; i < 12; ++i) {
        idle.push_back(std::make_unique<httplib::Client>("127.0.0.1", s.service->port()));
        idle.back()->set_keep_alive(true);
        const auto r = idle.back()->Post("/GSrvrsControl/ADN/Seladn.php", "bundle=a&domain=b",
                                         "application/x-www-form-urlencoded");
        ASSERT_TRUE(r) << "client " << i << " was not served";
        EXPECT_EQ(r->status, 200);
    }
    for (int i = 0; i < 5; ++i) {
        const double answered = s.AnswerTime(10);
        EXPECT_GT(answered, 0);
        EXPECT_LT(answered, 1) << "a waiting request is served while idle connections stand";
    }
    // The idle clients are served again too (on a new connection when theirs was given up).
    for (auto& client : idle) {
        const auto r = client->Post("/GSrvrsControl/ADN/Seladn.php", "bundle=a&domain=b",
                                    "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
    }
}

}  // namespace
}  // namespace landmark
