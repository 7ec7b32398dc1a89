#pragma once
// HTTP through the browser's fetch: the answers arrive on the page's own schedule and are handed
// to their callbacks in Poll(), once per frame, as the interface asks. Only http and https
// addresses are fetched; an answer over its size cap arrives as a failure (the body is read in
// pieces and dropped once too large). A service asked from the page must allow the page's
// origin (CORS), or the browser refuses the answer and it arrives as a failure.
#include <unordered_map>

#include "platform/HttpClient.h"

namespace lm {

class WebHttpClient : public HttpClient {
  public:
    void Cancel(RequestId id) override;
    void Poll() override;
    bool Idle() const override;

  protected:
    RequestId StartPostForm(const std::string& url, const FormFields& fields, size_t maxBytes,
                            Callback done) override;
    RequestId StartGet(const std::string& url, size_t maxBytes, Callback done) override;

  private:
    RequestId Start(const std::string& url, const std::string* form, size_t maxBytes,
                    Callback done);
    RequestId next_ = 1;
    std::unordered_map<RequestId, Callback> waiting_;
};

}  // namespace lm
