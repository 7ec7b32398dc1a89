#pragma once
// HTTP over libcurl's multi interface, driven by Poll() once per frame on the main thread: no
// thread of ours, and a frame never waits on the network (Poll only moves what is ready).
//
// Every request is held to the same rules: HTTPS with the peer's certificate and host name
// verified, plain HTTP only to a loopback address (a studio's local service, tests); 5 s to
// connect and 15 s for the whole request; the caller's size cap on the answer, also for bodies
// sent in chunks; at most 3 redirects, each checked against the same address rules. A failure
// writes one log line and reaches the callback as an answer with status 0 and the reason.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace lm {

class CurlHttpClient : public HttpClient {
  public:
    struct Limits {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        int maxRedirects = 3;
    };

    CurlHttpClient() : CurlHttpClient(Limits{}) {}
    explicit CurlHttpClient(Limits limits);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Cancel(RequestId id) override;
    void Poll() override;
    bool Idle() const override { return transfers_.empty() && done_.empty(); }

    // Moves the requests along and keeps the answers for the next Poll, without calling back.
    void Move();
    // Requests still on the network (answers waiting for Poll not counted).
    size_t ActiveCount() const { return transfers_.size(); }

    // True for an address this client may ask: https://, or http:// to 127.0.0.0/8, ::1 or
    // "localhost". `why` receives the reason of a refusal.
    static bool IsAllowedUrl(const std::string& url, std::string* why = nullptr);

  protected:
    RequestId StartPostForm(const std::string& url, const FormFields& fields, size_t maxBytes,
                            Callback done) override;
    RequestId StartGet(const std::string& url, size_t maxBytes, Callback done) override;

  private:
    struct Transfer;

    RequestId Start(std::unique_ptr<Transfer> transfer);
    bool Launch(Transfer& transfer, std::string* why);
    void Finish(Transfer& transfer, int curlCode);
    void Fail(Transfer& transfer, const std::string& why);

    Limits limits_;
    void* multi_ = nullptr;  // CURLM
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
    std::vector<std::unique_ptr<Transfer>> done_;        // answered, waiting for their callback
    std::vector<std::unique_ptr<Transfer>> delivering_;  // being called back in this Poll
    RequestId nextId_ = 1;
    bool polling_ = false;
};

}  // namespace lm
