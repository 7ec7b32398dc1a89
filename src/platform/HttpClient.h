#pragma once
// HTTP for the services: a POST of a URL-encoded form whose answer is text, and a GET whose
// answer is bytes. Requests never block: the answer is delivered to the callback on the main
// thread, inside Poll(), which the engine calls once per frame. A callback is called exactly
// once per request unless the request is cancelled first. Every answer is capped at a size the
// caller chooses; a larger one arrives as a failure, never as a cut body.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lm {

struct HttpResponse {
    int status = 0;     // the HTTP status; 0 when no answer came (see error)
    std::string error;  // why no answer came: connection refused, time-out, too large...
    std::vector<uint8_t> body;

    // An answer with a 2xx status.
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
    std::string_view Text() const {
        return {reinterpret_cast<const char*>(body.data()), body.size()};
    }
};

class HttpClient {
  public:
    using FormFields = std::vector<std::pair<std::string, std::string>>;  // in sending order
    using Callback = std::function<void(const HttpResponse&)>;
    using RequestId = uint64_t;  // never 0

    // Size caps for the kinds of answer the game asks for.
    static constexpr size_t kMaxTextBytes = 64 * 1024;
    static constexpr size_t kMaxImageBytes = 2 * 1024 * 1024;
    static constexpr size_t kMaxVideoBytes = 20 * 1024 * 1024;

    virtual ~HttpClient() = default;

    RequestId PostForm(const std::string& url, const FormFields& fields, Callback done,
                       size_t maxBytes = kMaxTextBytes) {
        return StartPostForm(url, fields, maxBytes, std::move(done));
    }
    RequestId Get(const std::string& url, Callback done, size_t maxBytes = kMaxTextBytes) {
        return StartGet(url, maxBytes, std::move(done));
    }
    // Drops the callback of a request that has not been delivered yet.
    virtual void Cancel(RequestId id) = 0;
    // Delivers the answers that have arrived. Main thread only.
    virtual void Poll() = 0;
    // True when no request is under way and no answer waits for Poll.
    virtual bool Idle() const = 0;

    // Percent-encodes everything but unreserved characters (A-Z a-z 0-9 - . _ ~): one path
    // segment or one query value.
    static std::string EncodeComponent(std::string_view text);
    // "a=1&b=x%20y": the application/x-www-form-urlencoded body, spaces as '+'.
    static std::string EncodeForm(const FormFields& fields);

  protected:
    virtual RequestId StartPostForm(const std::string& url, const FormFields& fields,
                                    size_t maxBytes, Callback done) = 0;
    virtual RequestId StartGet(const std::string& url, size_t maxBytes, Callback done) = 0;
};

}  // namespace lm
