#pragma once
// One connection of the service as cpp-httplib reads and writes it, with a deadline for reading
// a whole request: the library's own read timeout starts again with every byte, so a client
// that sends one header line a second would hold its worker for as long as it likes. Reads are
// buffered (the library reads a request's header one byte at a time).
#include <httplib.h>

#include <chrono>

namespace landmark {

class DeadlineStream : public httplib::Stream {
  public:
    using Clock = std::chrono::steady_clock;

    DeadlineStream(socket_t socket, std::chrono::milliseconds writeTimeout)
        : socket_(socket), writeTimeout_(writeTimeout) {}

    // The next request (its header and body) must have arrived by `deadline`.
    void StartRequest(Clock::time_point deadline) {
        deadline_ = deadline;
        expired_ = false;
    }
    // True when a read gave up because the deadline had passed.
    bool Expired() const { return expired_; }
    // Whether bytes of a request already wait in the buffer (a pipelined one).
    bool HasBuffered() const { return begin_ < end_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

  private:
    // Waits until the socket can be read, at most until the deadline.
    bool AwaitReadable() const;

    socket_t socket_;
    std::chrono::milliseconds writeTimeout_;
    Clock::time_point deadline_ = Clock::now();
    mutable bool expired_ = false;
    char buffer_[4096];
    size_t begin_ = 0;
    size_t end_ = 0;
};

}  // namespace landmark
