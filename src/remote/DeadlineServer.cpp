/*
 * Runs each connection from its first request to its close under time and count limits. For every
 * request the worker waits for the first bytes, gives the stream a fresh read deadline and hands
 * it to the library. The loop ends when a limit is reached, a request fails or another connection
 * waits for a worker. The pool pointer, set when the library asks for its task queue, is how the
 * loop sees those waiting.
 */
#include "remote/DeadlineServer.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "remote/DeadlineStream.h"
#include "remote/WorkerPool.h"

namespace landmark {

using Clock = std::chrono::steady_clock;

DeadlineServer::DeadlineServer(Limits limits) : limits_(limits) {
    if (limits_.threads == 0) limits_.threads = 1;
    // With zero, the serving loop would close every connection unserved.
    if (limits_.requestsPerConnection == 0) limits_.requestsPerConnection = 1;
    new_task_queue = [this] {
        auto* pool = new WorkerPool(limits_.threads);  // the server owns it from here
        pool_ = pool;
        return pool;
    };
    // Rounds up, so that a limit under a second does not become zero: 200 ms gives 1, 1500 ms
    // gives 2.
    const auto seconds = [](std::chrono::milliseconds d) {
        return static_cast<time_t>((d.count() + 999) / 1000);
    };
    // Used by the library's own waits (none on our connections but the write of a response).
    set_read_timeout(seconds(limits_.requestRead));
    set_write_timeout(seconds(limits_.write));
    set_keep_alive_timeout(seconds(limits_.idle));
    set_keep_alive_max_count(limits_.requestsPerConnection);
}

void DeadlineServer::WidenBacklog(int backlog) {
    if (svr_sock_ != INVALID_SOCKET) ::listen(svr_sock_, backlog);  // a new backlog, same socket
}

size_t DeadlineServer::Waiting() const {
    // Null until the library has asked for its task queue.
    const WorkerPool* pool = pool_.load();
    return pool ? pool->Waiting() : 0;
}

bool DeadlineServer::AwaitRequest(socket_t socket) const {
    const auto start = Clock::now();
    for (;;) {
        if (Stopping()) return false;
        const auto idle = Clock::now() - start;
        if (idle >= limits_.idle) return false;
        if (idle >= limits_.idleGrace && Waiting() > 0) return false;
        pollfd p{socket, POLLIN, 0};
        const int rc = ::poll(&p, 1, 20);  // short steps: a waiting connection is seen soon
        if (rc > 0) return true;           // bytes, or the client's end of the connection
        if (rc < 0 && errno != EINTR) return false;
    }
}

bool DeadlineServer::process_and_close_socket(socket_t socket) {
    DeadlineStream stream(socket, limits_.write);
    bool ok = true;
    for (size_t served = 0; ok && served < limits_.requestsPerConnection; ++served) {
        // Pipelined bytes already in the stream's buffer are invisible to a poll of the socket, so
        // the buffer is asked first.
        if (!stream.HasBuffered() && !AwaitRequest(socket)) break;
        stream.StartRequest(Clock::now() + limits_.requestRead);
        const bool last = served + 1 == limits_.requestsPerConnection || Waiting() > 0;
        bool closed = false;
        ok = process_request(stream, last, closed, nullptr);
        if (closed || last || stream.Expired()) break;
    }
    ::shutdown(socket, SHUT_RDWR);
    ::close(socket);
    return ok;
}

}  // namespace landmark
