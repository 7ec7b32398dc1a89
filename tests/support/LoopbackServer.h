#pragma once
// An HTTP server of the test's own on 127.0.0.1 and a free port, serving from a thread while
// the test runs (hostile answers for the client, a stand-in for the service). Stopped and
// joined when it goes out of scope.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace landmark::testing {

class LoopbackServer {
  public:
    LoopbackServer() { server.set_tcp_nodelay(true); }
    ~LoopbackServer() { Stop(); }

    // Call after the routes are set.
    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        for (int i = 0; i < 500 && !server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void Stop() {
        server.stop();
        if (thread.joinable()) thread.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    httplib::Server server;
    int port = 0;

  private:
    std::thread thread;
};

}  // namespace landmark::testing
