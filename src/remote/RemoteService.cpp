/*
 * Answers form posts with a game's settings as XML and serves promotion files from two folders
 * under the configured root. The constructor sizes the server from the options and installs the
 * handlers, so Bind has to return true before Run is called, and Stop has to come from another
 * thread because Run blocks. Requests share the current configuration as a pointer guarded by
 * configMutex_, which Reload swaps for a new one.
 */
#include "remote/RemoteService.h"

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "remote/DeadlineServer.h"

namespace landmark {
namespace {

namespace fs = std::filesystem;

bool IsPlainFileName(const std::string& name) {
    // The explicit length 3 keeps the NUL in the set of refused characters; a plain literal would
    // end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// The comparison is case-sensitive, so ".PNG" goes out as application/octet-stream. The path
// passed in is already resolved, so for a symbolic link the target's extension decides.
const char* ContentTypeOf(const fs::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".webp") return "image/webp";
    if (ext == ".mp4" || ext == ".m4v") return "video/mp4";
    if (ext == ".webm") return "video/webm";
    return "application/octet-stream";
}

// The file `name` of `folder`, when it is a regular file that really lies inside the folder.
std::optional<fs::path> FileIn(const fs::path& folder, const std::string& name) {
    if (!IsPlainFileName(name)) return std::nullopt;
    std::error_code ec;
    // The folder is resolved too, because the resolved file's parent is compared with it; a root
    // reached through a link would otherwise match no file.
    const fs::path base = fs::canonical(folder, ec);
    if (ec) return std::nullopt;
    const fs::path file = fs::canonical(base / name, ec);
    if (ec || file.parent_path() != base || !fs::is_regular_file(file, ec)) return std::nullopt;
    return file;
}

DeadlineServer::Limits LimitsOf(const RemoteService::Options& o) {
    const auto ms = [](double seconds) {
        // Fractions survive down to a millisecond: 0.25 seconds becomes 250, and anything finer is
        // cut off.
        return std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    };
    DeadlineServer::Limits limits;
    limits.threads = static_cast<size_t>(o.threads > 0 ? o.threads : 1);
    limits.requestRead = ms(o.requestReadSeconds);
    limits.idle = ms(o.idleSeconds);
    limits.requestsPerConnection = o.requestsPerConnection;
    return limits;
}

// Keeps a logged path on one line: at most 200 bytes are taken, and a control byte is written as
// four characters, a newline as \x0a. Bytes from 0x80 up pass unchanged.
std::string Printable(const std::string& text) {
    std::string out;
    for (const char c : text.substr(0, 200)) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

// Members are initialised in the order the class declares them, so options_ is filled before
// LimitsOf reads it. Moving server_ ahead of options_ in the header would break this.
RemoteService::RemoteService(Options options, RemoteConfig config, LogSink log)
    : options_(std::move(options)),
      log_(std::move(log)),
      server_(std::make_unique<DeadlineServer>(LimitsOf(options_))),
      config_(std::make_shared<const RemoteConfig>(std::move(config))) {
    Routes();
}

// Defined here because the unique_ptr needs the complete DeadlineServer to delete it, and the
// header only declares that class.
RemoteService::~RemoteService() = default;

// Returns a shared copy, so a caller that holds it keeps its configuration alive across a Reload.
std::shared_ptr<const RemoteConfig> RemoteService::Config() const {
    std::lock_guard lock(configMutex_);
    return config_;
}

void RemoteService::Reload(RemoteConfig config) {
    auto fresh = std::make_shared<const RemoteConfig>(std::move(config));
    std::lock_guard lock(configMutex_);
    config_ = std::move(fresh);
}

void RemoteService::Routes() {
    httplib::Server& s = *server_;
    s.set_tcp_nodelay(true);
    // Also bounds a body sent without a Content-Length, which the check below lets through.
    s.set_payload_max_length(kMaxBodyBytes);

    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (const std::string& origin = Config()->allowOrigin(); !origin.empty()) {
            res.set_header("Access-Control-Allow-Origin", origin);
            res.set_header("Vary", "Origin");
        }
        // Refused before a byte of the body is read.
        const std::string length = req.get_header_value("Content-Length");
        if (!length.empty()) {
            char* end = nullptr;
            const unsigned long long n = std::strtoull(length.c_str(), &end, 10);
            // The header must be a number to its last character: 8192 passes, while 8193 and "12x"
            // are refused.
            if (!end || *end || n > kMaxBodyBytes) {
                res.status = 413;
                res.set_header("Connection", "close");
                res.set_content("request body too large\n", "text/plain");
                return httplib::Server::HandlerResponse::Handled;
            }
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    s.Options(R"(/GSrvrsControl/.*)", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Access-Control-Allow-Methods", "POST, GET, OPTIONS");
        res.set_header("Access-Control-Allow-Headers", "Content-Type");
        res.status = 204;
    });

    s.Post("/GSrvrsControl/ADN/Seladn.php", [this](const httplib::Request& req,
                                                   httplib::Response& res) {
        const std::string type = req.get_header_value("Content-Type");
        // Only the start of the type is compared, so a trailing "; charset=UTF-8" is accepted.
        if (type.rfind("application/x-www-form-urlencoded", 0) != 0 || !req.has_param("bundle") ||
            !req.has_param("domain")) {
            res.status = 400;
            res.set_content("a form with bundle, platform and domain is expected\n", "text/plain");
            return;
        }
        // settings refers into this object, so the pointer must be held until ToXml has returned.
        const auto config = Config();
        const RemoteSettings& settings =
            config->For(req.get_param_value("domain"), req.get_param_value("bundle"));
        res.set_content(settings.ToXml(), "text/xml; charset=utf-8");
    });

    for (const char* folder : {"PromoImages", "PromoVideos"}) {
        const std::string pattern = std::string("/GSrvrsControl/ADN/") + folder + "/(.*)";
        const fs::path dir = fs::path(options_.root) / folder;
        s.Get(pattern, [dir](const httplib::Request& req, httplib::Response& res) {
            // The pattern's (.*) also matches slashes, so it is FileIn that limits the request to
            // one plain name.
            const auto file = FileIn(dir, req.matches[1]);
            if (!file) {
                res.status = 404;
                res.set_content("not found\n", "text/plain");
                return;
            }
            std::ifstream in(*file, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            // The input stream is tested, not bytes: copying an empty file sets the fail bit on
            // bytes only. An empty file is therefore served, while one that did not open gives
            // 500.
            if (!in) {
                res.status = 500;
                return;
            }
            res.set_content(bytes.str(), ContentTypeOf(*file));
        });
    }

    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // Fills in only bodies that are still empty, so a path without a route gets "404" and the
        // handlers' own messages stay.
        if (res.body.empty()) res.set_content(std::to_string(res.status) + "\n", "text/plain");
    });

    s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        log_(req.remote_addr + " " + req.method + " " + Printable(req.path) + " " +
             std::to_string(res.status) + " " + std::to_string(res.body.size()));
    });
}

bool RemoteService::Bind() {
    if (options_.port == 0) {
        port_ = server_->bind_to_any_port(options_.bind);
    } else if (server_->bind_to_port(options_.bind, options_.port)) {
        port_ = options_.port;
    } else {
        port_ = -1;
    }
    // Covers both failures, the -1 set above and a negative result from bind_to_any_port.
    if (port_ <= 0) {
        log_("cannot listen on " + options_.bind + ":" + std::to_string(options_.port));
        return false;
    }
    server_->WidenBacklog(kListenBacklog);
    return true;
}

void RemoteService::Run() {
    server_->listen_after_bind();
}

void RemoteService::Stop() {
    server_->stop();
}

}  // namespace landmark
