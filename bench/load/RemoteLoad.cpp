// remote-load: a bounded load run against a landmark-remote on the loopback address. N client
// threads (keep-alive connections) send the exchange for S seconds, then it reports requests
// per second, latency percentiles, errors and, for the service's process, its open file
// descriptors and resident memory before and after. It stops by itself.
//
//   remote-load --port P --pid PID [--clients 200] [--seconds 10]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Counts the entries of the process's fd folder under /proc, one for each open descriptor. The
// error_code forms keep a vanished or unreadable process from throwing: the loop ends and the
// count so far is returned, so 0 can also mean that the folder could not be read.
long OpenFiles(int pid) {
    std::error_code ec;
    long n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

// Scans the status file for its VmRSS line. atol skips the blanks after the six characters of the
// label and stops at the unit, so "VmRSS:   5120 kB" gives 5120. A missing file or line gives -1.
long ResidentKiB(int pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8080, pid = 0, clients = 200;
    double seconds = 10;
    // Arguments are taken as name and value pairs: an unknown name is skipped with its value, and
    // a last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--port")
            port = std::atoi(argv[i + 1]);
        else if (a == "--pid")
            pid = std::atoi(argv[i + 1]);
        else if (a == "--clients")
            clients = std::clamp(std::atoi(argv[i + 1]), 1, 2000);
        else if (a == "--seconds")
            seconds = std::clamp(std::atof(argv[i + 1]), 0.1, 600.0);
    }
    const long filesBefore = pid ? OpenFiles(pid) : -1;
    const long memoryBefore = pid ? ResidentKiB(pid) : -1;
    std::atomic<long> errors{0};
    // One list per client, all made before the threads start: each thread appends only to its own
    // list, so no lock is needed and the outer vector never moves.
    std::vector<std::vector<float>> latencies(static_cast<size_t>(clients));
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::vector<std::thread> threads;
    // c is captured by value because the loop goes on changing it; everything else is shared by
    // reference and outlives the threads, which are joined below.
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(5, 0);
            const httplib::Params form{{"bundle", "com.landmarkstudio.landmarkmerge"},
                                       {"platform", "Android"},
                                       {"domain", "landmarkstudio"}};
            auto& mine = latencies[static_cast<size_t>(c)];
            while (std::chrono::steady_clock::now() < end) {
                const auto t0 = std::chrono::steady_clock::now();
                const auto r = client.Post("/GSrvrsControl/ADN/Seladn.php", form);
                const auto t1 = std::chrono::steady_clock::now();
                if (!r || r->status != 200) {
                    // errors++ yields the old count, so the first five errors are printed and
                    // later ones are only counted.
                    if (errors++ < 5)
                        std::fprintf(stderr, "error: %s\n",
                                     r ? std::to_string(r->status).c_str()
                                       : httplib::to_string(r.error()).c_str());
                }
                // Failed requests are timed too, so a read time-out shows up in the percentiles.
                mine.push_back(std::chrono::duration<float, std::milli>(t1 - t0).count());
            }
        });
    // The deadline is tested only between requests, so a thread may finish one after it. The lists
    // may be read only once all threads have ended.
    for (auto& t : threads) t.join();
    std::this_thread::sleep_for(std::chrono::seconds(6));  // past the keep-alive time-out
    std::vector<float> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    // Picks a value from the sorted list by index: with 1000 samples, p 0.5 reads index 500. The
    // min keeps the index inside the list.
    auto pct = [&](double p) {
        return all.empty() ? 0.f
                           : all[std::min(all.size() - 1, static_cast<size_t>(p * all.size()))];
    };
    std::printf("clients %d, %.1f s: %zu requests, %.0f req/s, errors %ld\n", clients, seconds,
                all.size(), all.size() / seconds, errors.load());
    std::printf("latency ms: p50 %.2f, p99 %.2f, max %.2f\n", pct(0.5), pct(0.99),
                all.empty() ? 0.f : all.back());
    if (pid)
        std::printf("service: open files %ld -> %ld, resident memory %ld KiB -> %ld KiB\n",
                    filesBefore, OpenFiles(pid), memoryBefore, ResidentKiB(pid));
    return errors.load() == 0 ? 0 : 1;
}
