/*
 * Answers HTTP requests from a table keyed by method and address, without a network. Starting a
 * request records it and queues a copy of the registered answer; Poll counts down the delays and
 * calls back those that are due. Callbacks run only inside Poll, never while a request is being
 * started.
 */
#include "platform/headless/FakeHttpClient.h"

#include <exception>

#include "platform/Log.h"

namespace lm {

void FakeHttpClient::Respond(const std::string& method, const std::string& url,
                             HttpResponse response, int delayPolls) {
    // Registering the same method and address again replaces the answer; a negative delay counts
    // as 0.
    table_[{method, url}] = Answer{std::move(response), delayPolls < 0 ? 0 : delayPolls};
}

void FakeHttpClient::RespondText(const std::string& method, const std::string& url, int status,
                                 std::string_view text, int delayPolls) {
    HttpResponse response;
    response.status = status;
    response.body.assign(text.begin(), text.end());
    Respond(method, url, std::move(response), delayPolls);
}

void FakeHttpClient::Forget(const std::string& method, const std::string& url) {
    table_.erase({method, url});
}

HttpClient::RequestId FakeHttpClient::StartPostForm(const std::string& url,
                                                    const FormFields& fields, size_t maxBytes,
                                                    Callback done) {
    // Recorded before the lookup, so a request without a registered answer shows up too.
    requests_.push_back(Request{"POST", url, EncodeForm(fields), fields});
    return Enqueue("POST", url, maxBytes, std::move(done));
}

HttpClient::RequestId FakeHttpClient::StartGet(const std::string& url, size_t maxBytes,
                                               Callback done) {
    requests_.push_back(Request{"GET", url, {}, {}});
    return Enqueue("GET", url, maxBytes, std::move(done));
}

HttpClient::RequestId FakeHttpClient::Enqueue(const std::string& method, const std::string& url,
                                              size_t maxBytes, Callback done) {
    Pending pending;
    pending.id = nextId_++;
    const auto it = table_.find(std::make_pair(method, url));
    if (it != table_.end()) {
        // A copy, so one entry serves repeated requests, and a later Respond or Forget leaves
        // requests already queued unchanged.
        pending.response = it->second.response;
        pending.pollsLeft = it->second.delayPolls;
        // A body of exactly maxBytes still passes; a larger one is replaced whole by an error,
        // with nothing of the answer left.
        if (pending.response.body.size() > maxBytes) {
            pending.response = HttpResponse{};
            pending.response.error = "answer larger than " + std::to_string(maxBytes) + " bytes";
        }
    } else {
        pending.response.error = "no answer registered for " + method + " " + url;
    }
    pending.done = std::move(done);
    pending_.push_back(std::move(pending));
    return pending_.back().id;
}

void FakeHttpClient::Cancel(RequestId id) {
    for (std::vector<Pending>* list : {&pending_, &delivering_}) {
        for (Pending& p : *list) {
            // Only the callback is cleared: erasing the entry would shift the list Poll may be
            // walking. Looking in both lists lets a callback cancel another answer due in the same
            // Poll.
            if (p.id == id) p.done = nullptr;
        }
    }
}

void FakeHttpClient::Poll() {
    if (polling_) return;  // a callback that polls again waits for the next frame
    polling_ = true;
    // Take the due answers out first: a callback may start or cancel requests.
    delivering_.clear();
    for (size_t i = 0; i < pending_.size();) {
        // Delay 0 is delivered by the first Poll, delay 2 by the third.
        if (pending_[i].pollsLeft-- <= 0) {
            delivering_.push_back(std::move(pending_[i]));
            pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < delivering_.size(); ++i) {
        if (!delivering_[i].done) continue;
        // Held in a local, so a callback that cancels its own request does not destroy the
        // function while it runs.
        const Callback done = std::move(delivering_[i].done);
        delivering_[i].done = nullptr;
        // An exception must not leave this loop: the remaining answers would be lost and polling_
        // would stay true, turning every later Poll into a no-op.
        try {
            done(delivering_[i].response);
        } catch (const std::exception& e) {
            Log::Error(std::string("An HTTP callback ended by an exception: ") + e.what());
        } catch (...) {
            Log::Error("An HTTP callback ended by an unknown exception");
        }
    }
    delivering_.clear();
    polling_ = false;
}

}  // namespace lm
