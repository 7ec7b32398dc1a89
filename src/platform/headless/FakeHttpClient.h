#pragma once
// HTTP for tests and the simulator: answers from a table registered beforehand, keyed by method
// and exact URL, and keeps every request made. Answers are delivered like a real client's:
// never inside the request call, only from Poll(), optionally some polls later. A request to
// an address with no entry gets no answer (status 0, an error text), like a refused connection;
// an answer over the request's size cap arrives as a failure, as from the real client.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace lm {

class FakeHttpClient : public HttpClient {
  public:
    struct Request {
        std::string method;  // "GET" or "POST"
        std::string url;
        std::string body;  // the encoded form of a POST
        FormFields fields;
    };

    // The answer to `method` ("GET", "POST") on `url`, replacing an earlier one. It is
    // delivered by the Poll() after `delayPolls` further polls (0: the next Poll).
    void Respond(const std::string& method, const std::string& url, HttpResponse response,
                 int delayPolls = 0);
    void RespondText(const std::string& method, const std::string& url, int status,
                     std::string_view text, int delayPolls = 0);
    void Forget(const std::string& method, const std::string& url);

    void Cancel(RequestId id) override;
    void Poll() override;
    bool Idle() const override { return pending_.empty(); }

    const std::vector<Request>& Requests() const { return requests_; }
    size_t PendingCount() const { return pending_.size(); }

  protected:
    RequestId StartPostForm(const std::string& url, const FormFields& fields, size_t maxBytes,
                            Callback done) override;
    RequestId StartGet(const std::string& url, size_t maxBytes, Callback done) override;

  private:
    struct Answer {
        HttpResponse response;
        int delayPolls = 0;
    };
    struct Pending {
        RequestId id = 0;
        int pollsLeft = 0;
        HttpResponse response;
        Callback done;
    };

    RequestId Enqueue(const std::string& method, const std::string& url, size_t maxBytes,
                      Callback done);

    std::map<std::pair<std::string, std::string>, Answer, std::less<>> table_;
    std::vector<Request> requests_;
    std::vector<Pending> pending_;
    std::vector<Pending> delivering_;  // reused each Poll
    RequestId nextId_ = 1;
    bool polling_ = false;
};

}  // namespace lm
