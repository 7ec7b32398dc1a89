#pragma once
// cpp-httplib's server with the limits a public service needs and the library lacks:
//
// - a deadline for reading each request (its header and body, from the first byte on), after
//   which the connection is closed: a client that trickles its header cannot hold a worker;
// - an idle keep-alive connection gives its worker up as soon as another connection waits for
//   one (after a short grace), and otherwise after the idle time; a response written while
//   connections wait says "Connection: close";
// - at most a number of requests per connection.
//
// The workers are a fixed pool (WorkerPool); connections beyond it wait in the order they came.
#include <httplib.h>

#include <atomic>
#include <chrono>

namespace landmark {

class WorkerPool;

class DeadlineServer : public httplib::Server {
  public:
    struct Limits {
        size_t threads = 64;
        std::chrono::milliseconds requestRead{5000};
        std::chrono::milliseconds idle{5000};
        std::chrono::milliseconds idleGrace{50};  // before an idle connection gives way
        std::chrono::milliseconds write{5000};    // for each write of a response
        size_t requestsPerConnection = 1000;
    };
    explicit DeadlineServer(Limits limits);
    // After a bind: lets `backlog` connections wait for their accept (the library asks the
    // system for 5, and a burst beyond that has its connections dropped and retried seconds
    // later).
    void WidenBacklog(int backlog);

  private:
    bool process_and_close_socket(socket_t socket) override;
    // Waits for the first byte of the next request; false when the connection should end.
    bool AwaitRequest(socket_t socket) const;
    size_t Waiting() const;
    bool Stopping() const { return svr_sock_ == INVALID_SOCKET; }

    Limits limits_;
    std::atomic<WorkerPool*> pool_{nullptr};
};

}  // namespace landmark
