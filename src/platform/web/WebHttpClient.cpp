/*
 * Pairs requests made here with answers the page collects in LM.http.arrived. Start files the
 * callback under a new id and passes the request to the page; Poll later copies the arrived
 * answers out, empties the page's list and runs the callbacks still waiting. An id missing from
 * waiting_ means cancelled or already answered, and its answer is dropped.
 */
#include "platform/web/WebHttpClient.h"

#include <emscripten.h>

#include <string>
#include <utility>
#include <vector>

// clang-format off: the bodies are JavaScript
EM_JS(void, lm_http_start,
      (double id, const char* url, int urlLength, const char* form, int formLength, int post,
       double maxBytes),
      {
          LM.http.start(id, UTF8ToString(url, urlLength),
                        post ? HEAPU8.slice(form, form + formLength) : null, maxBytes);
      });
EM_JS(void, lm_http_cancel, (double id), { LM.http.cancel(id); });
EM_JS(int, lm_http_arrived, (), { return LM.http.arrived.length; });
EM_JS(double, lm_http_id, (int i), { return LM.http.arrived[i].id; });
EM_JS(int, lm_http_status, (int i), { return LM.http.arrived[i].status; });
// Counts bytes without the closing zero that stringToUTF8 writes, so the buffer needs one more.
EM_JS(int, lm_http_error_length, (int i), { return lengthBytesUTF8(LM.http.arrived[i].error); });
EM_JS(void, lm_http_copy_error, (int i, char* to, int size),
      { stringToUTF8(LM.http.arrived[i].error, to, size); });
EM_JS(int, lm_http_body_length, (int i), { return LM.http.arrived[i].body.length; });
EM_JS(void, lm_http_copy_body, (int i, unsigned char* to),
      { HEAPU8.set(LM.http.arrived[i].body, to); });
EM_JS(void, lm_http_forget_arrived, (), { LM.http.arrived = []; });
EM_JS(int, lm_http_under_way, (), { return LM.http.underWay(); });
// clang-format on

namespace lm {

HttpClient::RequestId WebHttpClient::StartPostForm(const std::string& url, const FormFields& fields,
                                                   size_t maxBytes, Callback done) {
    // This text lives only until the function returns; lm_http_start copies the bytes with slice,
    // so the page's later work does not depend on it.
    const std::string form = EncodeForm(fields);
    return Start(url, &form, maxBytes, std::move(done));
}

HttpClient::RequestId WebHttpClient::StartGet(const std::string& url, size_t maxBytes,
                                              Callback done) {
    return Start(url, nullptr, maxBytes, std::move(done));
}

HttpClient::RequestId WebHttpClient::Start(const std::string& url, const std::string* form,
                                           size_t maxBytes, Callback done) {
    const RequestId id = next_++;
    waiting_.emplace(id, std::move(done));
    // The id crosses as a double, which holds whole numbers exactly up to 2^53.
    lm_http_start(static_cast<double>(id), url.data(), static_cast<int>(url.size()),
                  form ? form->data() : nullptr, form ? static_cast<int>(form->size()) : 0,
                  form ? 1 : 0, static_cast<double>(maxBytes));
    return id;
}

void WebHttpClient::Cancel(RequestId id) {
    // The page is told only about a request still waiting, so cancelling twice or after the
    // callback does nothing.
    if (waiting_.erase(id)) lm_http_cancel(static_cast<double>(id));
}

void WebHttpClient::Poll() {
    const int count = lm_http_arrived();
    if (count == 0) return;
    std::vector<std::pair<RequestId, HttpResponse>> answers(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& [id, r] = answers[static_cast<size_t>(i)];
        id = static_cast<RequestId>(lm_http_id(i));
        r.status = lm_http_status(i);
        const int errorLength = lm_http_error_length(i);
        if (errorLength > 0) {
            // An error of 5 bytes needs room for 6 while copying; the second resize drops the zero
            // again.
            r.error.resize(static_cast<size_t>(errorLength) + 1);
            lm_http_copy_error(i, r.error.data(), errorLength + 1);
            r.error.resize(static_cast<size_t>(errorLength));
        }
        r.body.resize(static_cast<size_t>(lm_http_body_length(i)));
        if (!r.body.empty()) lm_http_copy_body(i, r.body.data());
    }
    // Emptied before the callbacks run, so a Poll made from inside one does not collect these
    // answers again.
    lm_http_forget_arrived();
    // A callback may start or cancel requests: each is looked up as its turn comes.
    for (auto& [id, response] : answers) {
        auto it = waiting_.find(id);
        if (it == waiting_.end()) continue;
        // Moved out and erased before the call, because the callback may add or remove entries,
        // which could invalidate the iterator.
        Callback done = std::move(it->second);
        waiting_.erase(it);
        done(response);
    }
}

bool WebHttpClient::Idle() const {
    // Callbacks gone from waiting_ are not enough: the page must also hold no uncollected answer
    // and report nothing under way.
    return waiting_.empty() && lm_http_arrived() == 0 && lm_http_under_way() == 0;
}

}  // namespace lm
