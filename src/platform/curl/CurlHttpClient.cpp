/*
 * Runs HTTP requests through curl's multi interface, driven by Poll on the caller's thread. Each
 * request is a Transfer that stays in transfers_ while curl works on it, moves to done_ when it
 * finishes or fails, and to delivering_ while Poll runs the callbacks. Cancel may find it in any
 * of the three. Without calls to Poll nothing advances and no callback runs.
 */
#include "platform/curl/CurlHttpClient.h"

#include <curl/curl.h>

#include <exception>
#include <utility>

#include "platform/Log.h"

namespace lm {

namespace {

struct GlobalInit {
    GlobalInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "::1" || host == "[::1]") return true;
    // 127.0.0.0/8 as a dotted IPv4 literal.
    if (host.rfind("127.", 0) != 0) return false;
    int dots = 0;
    for (const char c : host) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return false;
    }
    return dots == 3;
}

}  // namespace

// Lives on the heap behind a unique_ptr because curl holds raw pointers into it; ownership moves
// between the lists while its address stays the same.
struct CurlHttpClient::Transfer {
    RequestId id = 0;
    std::string method;
    std::string url;
    std::string postBody;
    size_t maxBytes = 0;
    Callback done;
    CURL* easy = nullptr;
    int redirects = 0;
    bool tooLarge = false;
    HttpResponse response;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

CurlHttpClient::CurlHttpClient(Limits limits) : limits_(limits) {
    // Sets up curl once per process, before the first multi handle is made.
    static GlobalInit init;
    multi_ = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    auto* multi = static_cast<CURLM*>(multi_);
    // curl wants easy handles removed from the multi handle before they are cleaned up, and the
    // multi handle cleaned up last. Callbacks still waiting are dropped.
    for (auto& [id, transfer] : transfers_)
        if (transfer->easy) curl_multi_remove_handle(multi, transfer->easy);
    transfers_.clear();
    curl_multi_cleanup(multi);
}

// Accepts https to any host and plain http to a loopback host. The reason stays empty for an
// accepted address and so doubles as the result; why may be null.
bool CurlHttpClient::IsAllowedUrl(const std::string& url, std::string* why) {
    CURLU* parsed = curl_url();
    const bool ok = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    std::string reason;
    if (!ok || curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK ||
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        reason = "not a valid address";
    } else if (std::string(scheme) == "https") {
    } else if (std::string(scheme) == "http") {
        if (!IsLoopbackHost(host)) reason = "plain http is allowed only to a loopback address";
    } else {
        reason = "only https is allowed";
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(parsed);
    if (why) *why = reason;
    return reason.empty();
}

HttpClient::RequestId CurlHttpClient::StartPostForm(const std::string& url,
                                                    const FormFields& fields, size_t maxBytes,
                                                    Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->method = "POST";
    transfer->url = url;
    transfer->postBody = EncodeForm(fields);
    transfer->maxBytes = maxBytes;
    transfer->done = std::move(done);
    return Start(std::move(transfer));
}

HttpClient::RequestId CurlHttpClient::StartGet(const std::string& url, size_t maxBytes,
                                               Callback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->method = "GET";
    transfer->url = url;
    transfer->maxBytes = maxBytes;
    transfer->done = std::move(done);
    return Start(std::move(transfer));
}

HttpClient::RequestId CurlHttpClient::Start(std::unique_ptr<Transfer> transfer) {
    transfer->id = nextId_++;
    const RequestId id = transfer->id;
    std::string why;
    if (!Launch(*transfer, &why)) {
        // Never answered inside the request call: the callback runs at the next Poll.
        Fail(*transfer, why);
        done_.push_back(std::move(transfer));
        return id;
    }
    transfers_[id] = std::move(transfer);
    return id;
}

// Starts (or, after a redirect, restarts) the transfer at transfer.url.
bool CurlHttpClient::Launch(Transfer& t, std::string* why) {
    if (!IsAllowedUrl(t.url, why)) return false;
    // After a redirect the old handle is replaced by a new one, so the time limits below start
    // afresh for each address.
    if (t.easy) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
        curl_easy_cleanup(t.easy);
    }
    t.easy = curl_easy_init();
    if (!t.easy) {
        *why = "cannot start a transfer";
        return false;
    }
    // Drops whatever the redirect answer had already written.
    t.response = HttpResponse{};
    t.tooLarge = false;
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    // Keeps curl from using signals for its timeouts, which disturb programs with several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, one by one, so each new address passes IsAllowedUrl.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(e, CURLOPT_USERAGENT, "landmark-merge");
    using WriteFn = size_t (*)(char*, size_t, size_t, void*);
    const WriteFn write = [](char* data, size_t size, size_t count, void* user) -> size_t {
        auto& transfer = *static_cast<Transfer*>(user);
        const size_t n = size * count;
        // The declared length is checked by curl; a chunked body only here.
        if (transfer.response.body.size() + n > transfer.maxBytes) {
            transfer.tooLarge = true;
            // Accepting fewer bytes than offered makes curl abort; tooLarge tells Finish the real
            // cause.
            return 0;
        }
        transfer.response.body.insert(transfer.response.body.end(), data, data + n);
        return n;
    };
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    if (t.method == "POST") {
        // curl keeps this pointer without copying the data, so postBody must last as long as the
        // transfer runs; the explicit size lets the body hold zero bytes.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.c_str());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(t.postBody.size()));
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        *why = "cannot start a transfer";
        return false;
    }
    return true;
}

// Discards a partial answer, so a failed response carries only the error text.
void CurlHttpClient::Fail(Transfer& t, const std::string& why) {
    t.response = HttpResponse{};
    t.response.error = why;
    Log::Warning("HTTP " + t.method + " " + Log::Printable(t.url) + " failed: " + why);
}

void CurlHttpClient::Finish(Transfer& t, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    // Checked first, since the write callback's stop would otherwise be reported as a plain write
    // error.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        Fail(t, "answer larger than " + std::to_string(t.maxBytes) + " bytes");
        return;
    }
    if (code != CURLE_OK) {
        Fail(t, t.errorText[0] ? std::string(t.errorText) : curl_easy_strerror(code));
        return;
    }
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    t.response.status = static_cast<int>(status);
    // An HTTP error status still counts as an answer: status and body are kept for the callback
    // and only a warning is logged.
    if (status < 200 || status >= 300)
        Log::Warning("HTTP " + t.method + " " + Log::Printable(t.url) + " answered " +
                     std::to_string(status));
}

void CurlHttpClient::Cancel(RequestId id) {
    if (const auto it = transfers_.find(id); it != transfers_.end()) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
        transfers_.erase(it);
        return;
    }
    // Finished transfers only lose their callback; removing them could break the loop in Poll,
    // which may be running over delivering_.
    for (auto* list : {&done_, &delivering_})
        for (auto& t : *list)
            if (t->id == id) t->done = nullptr;
}

void CurlHttpClient::Move() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // Copied now, because msg is no longer valid once its handle is removed.
            const CURLcode result = msg->data.result;
            auto it = transfers_.find(t->id);
            if (it == transfers_.end()) continue;
            long status = 0;
            char* location = nullptr;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            // A 3xx answer without a target address, such as a 304, goes to Finish like any other.
            if (result == CURLE_OK && status >= 300 && status < 400 &&
                curl_easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK &&
                location) {
                std::string why;
                // With a limit of 3 the fourth redirect fails.
                if (++t->redirects > limits_.maxRedirects) {
                    Fail(*t, "more than " + std::to_string(limits_.maxRedirects) + " redirects");
                } else {
                    // Copied into the string before Launch frees the handle that owns location.
                    t->url = location;
                    if (Launch(*t, &why)) continue;  // the same transfer, at the new address
                    Fail(*t, "redirect refused: " + why);
                }
            } else {
                Finish(*t, result);
            }
            curl_multi_remove_handle(multi, t->easy);
            // Moved out first, since erasing the entry would destroy the transfer.
            done_.push_back(std::move(it->second));
            transfers_.erase(it);
        }
    }
}

void CurlHttpClient::Poll() {
    if (polling_) return;  // a callback that polls again waits for the next frame
    polling_ = true;
    Move();
    // Callbacks last: they may start or cancel requests.
    delivering_ = std::move(done_);
    // Callbacks may add to done_ while delivering_ is being walked, so the two lists stay apart
    // and new failures wait for the next Poll.
    done_.clear();
    for (auto& t : delivering_) {
        if (!t->done) continue;
        // Held locally so that a callback cancelling its own request does not destroy the function
        // it is running in.
        const Callback done = std::move(t->done);
        t->done = nullptr;
        // Caught one by one so that the other callbacks still run and polling_ is reset.
        try {
            done(t->response);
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
