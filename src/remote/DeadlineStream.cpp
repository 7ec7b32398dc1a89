/*
 * Gives the HTTP library a socket whose reads all count against one deadline per request. A read
 * is served from the buffer and goes to the socket only when that is empty, waiting no longer than
 * the time left. Writes do not use the deadline: each has its own timeout.
 */
#include "remote/DeadlineStream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace landmark {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

// The numeric flags avoid a name lookup, which could block; on failure ip and port keep their
// values.
void NumericAddress(const sockaddr_storage& address, socklen_t length, std::string& ip, int& port) {
    char host[NI_MAXHOST] = "";
    char service[NI_MAXSERV] = "";
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(service);
    }
}

}  // namespace

bool DeadlineStream::AwaitReadable() const {
    for (;;) {
        // Worked out anew on each pass, so arriving bytes or signals never extend the deadline.
        // Less than a millisecond left truncates to 0 and counts as expired.
        const auto left = duration_cast<milliseconds>(deadline_ - Clock::now()).count();
        if (left <= 0) {
            expired_ = true;
            return false;
        }
        pollfd p{socket_, POLLIN, 0};
        const int rc = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (rc > 0) return true;
        // A failed poll ends the wait without marking the deadline as passed; a timeout or a
        // signal goes round again.
        if (rc < 0 && errno != EINTR) return false;
    }
}

bool DeadlineStream::is_readable() const {
    return HasBuffered() || AwaitReadable();
}

bool DeadlineStream::is_writable() const {
    pollfd p{socket_, POLLOUT, 0};
    int rc = 0;
    while ((rc = ::poll(&p, 1, static_cast<int>(writeTimeout_.count()))) < 0 && errno == EINTR) {
    }
    return rc > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
}

ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (!HasBuffered()) {
        if (!AwaitReadable()) return -1;
        ssize_t n = 0;
        while ((n = ::recv(socket_, buffer_, sizeof buffer_, 0)) < 0 && errno == EINTR) {
        }
        // Zero means the client closed its end, negative an error; the buffer stays empty in both
        // cases.
        if (n <= 0) return n;
        begin_ = 0;
        end_ = static_cast<size_t>(n);
    }
    // May hand over less than asked: with 10 bytes buffered and 100 wanted, it returns 10 and does
    // not wait for more.
    const size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    if (!is_writable()) return -1;
    ssize_t n = 0;
    // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise SIGPIPE,
    // which by default ends the process.
    while ((n = ::send(socket_, ptr, size, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    return n;
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getpeername(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        NumericAddress(address, length, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        NumericAddress(address, length, ip, port);
}

}  // namespace landmark
