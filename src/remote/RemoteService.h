#pragma once
// landmark-remote's HTTP service: the remote-control exchange and the promotion downloads.
//
//   POST /GSrvrsControl/ADN/Seladn.php   form fields bundle, platform, domain -> the AdNetwork
//                                        XML for that publisher key and game (400 without a
//                                        bundle or domain, or for a body that is no form)
//   GET  /GSrvrsControl/ADN/PromoImages/<file>, /GSrvrsControl/ADN/PromoVideos/<file>
//                                        a file of <root>/PromoImages or <root>/PromoVideos:
//                                        one plain file name, no listing, nothing outside the
//                                        folder (symbolic links that lead out are refused)
//
// A request body over kMaxBodyBytes is refused from its Content-Length before it is read. A
// request must arrive whole within requestReadSeconds of its first byte; a connection idle
// between requests keeps its worker for at most idleSeconds, and not at all while other
// connections wait for one (see DeadlineServer).
// Every request writes one log line. The configuration can be replaced while requests run
// (Reload); a request uses the one in force when it started. Nothing is kept between
// requests, so several services can stand behind one load balancer.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "remote/RemoteConfig.h"

namespace landmark {

class DeadlineServer;

class RemoteService {
  public:
    static constexpr size_t kMaxBodyBytes = 8 * 1024;
    // Connections the system holds for their accept in a burst.
    static constexpr int kListenBacklog = 1024;

    struct Options {
        std::string bind = "127.0.0.1";
        int port = 8080;   // 0: any free port
        std::string root;  // the folder holding PromoImages/ and PromoVideos/
        int threads = 64;
        double requestReadSeconds = 5;
        double idleSeconds = 5;
        size_t requestsPerConnection = 1000;
    };
    using LogSink = std::function<void(const std::string&)>;

    RemoteService(Options options, RemoteConfig config, LogSink log);
    ~RemoteService();

    // Binds the address; false (and a log line) when it cannot. port() then tells the port.
    bool Bind();
    // Serves until Stop() (from any thread).
    void Run();
    void Stop();
    int port() const { return port_; }
    void Reload(RemoteConfig config);

  private:
    std::shared_ptr<const RemoteConfig> Config() const;
    void Routes();

    Options options_;
    LogSink log_;
    std::unique_ptr<DeadlineServer> server_;
    mutable std::mutex configMutex_;
    std::shared_ptr<const RemoteConfig> config_;
    int port_ = 0;
};

}  // namespace landmark
