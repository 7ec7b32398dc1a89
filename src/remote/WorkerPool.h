#pragma once
// The service's workers: a fixed number of threads that serve accepted connections in the order
// they came, and that can tell how many connections wait for a worker (so that an idle
// keep-alive connection gives its worker up to one of them).
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace landmark {

class WorkerPool : public httplib::TaskQueue {
  public:
    explicit WorkerPool(size_t threads);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void enqueue(std::function<void()> job) override;
    // Runs what is queued, then ends the threads.
    void shutdown() override;
    // Connections accepted and not yet taken by a worker.
    size_t Waiting() const { return waiting_.load(std::memory_order_relaxed); }

  private:
    void Work();

    std::vector<std::thread> threads_;
    std::deque<std::function<void()>> jobs_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::atomic<size_t> waiting_{0};
};

}  // namespace landmark
