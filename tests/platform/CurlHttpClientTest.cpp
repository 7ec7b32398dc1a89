// The real HTTP client against a hostile server on the loopback address: every way an answer
// can go wrong reaches the caller as a failure (status 0 and the reason, or the bad status),
// never as a cut or oversized body, never inside the request call, and with one log line.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/curl/CurlHttpClient.h"
#include "support/LoopbackServer.h"

namespace lm {
namespace {

using landmark::testing::LoopbackServer;

// Each route of the server stands for one kind of answer, and Fetch runs a request against it to
// the end. The handlers run on the server's side while the test polls the client, so what both
// touch is atomic.
class CurlHttpClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& s = server.server;
        s.Get("/ok", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<AdNetwork/>", "text/xml");
        });
        s.Post("/form", [](const httplib::Request& q, httplib::Response& r) {
            r.set_content(q.body, "text/plain");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
        s.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(10 * 1024 * 1024, 'x'), "application/octet-stream");
        });
        s.Get("/chunked", [](const httplib::Request&, httplib::Response& r) {
            // A chunked answer announces no total length, so the client can only find out that it
            // is too large by counting what arrives.
            r.set_chunked_content_provider("application/octet-stream",
                                           [](size_t offset, httplib::DataSink& sink) {
                                               // offset is the number of bytes sent so far: 160
                                               // blocks of 64 KiB make up the 10 MiB, then the
                                               // answer ends properly.
                                               if (offset >= 10 * 1024 * 1024) {
                                                   sink.done();
                                                   return true;
                                               }
                                               const std::string block(64 * 1024, 'x');
                                               return sink.write(block.data(), block.size());
                                           });
        });
        s.Get("/drip", [this](const httplib::Request&, httplib::Response& r) {
            r.set_chunked_content_provider("text/xml", [this](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                // Sends one byte every 50 ms without an end; returning false breaks the answer off
                // once the test is over or the client has gone.
                return !stopping && sink.write("<", 1);
            });
        });
        s.Get("/loop", [this](const httplib::Request&, httplib::Response& r) {
            // Points back to itself, so only the client's own count of redirects ends the chain.
            r.set_redirect(server.Url("/loop"));
        });
        s.Get("/hop", [this](const httplib::Request&, httplib::Response& r) {
            r.set_redirect(server.Url("/ok"));
        });
        s.Get("/away", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("http://192.0.2.1/ok");  // plain HTTP off the machine
        });
        server.Start();
        Log::SetListener([this](LogLevel, std::string_view line) {
            // Counts only lines that begin with "HTTP ", so other messages do not disturb the
            // check for one line per request.
            if (line.find("HTTP ") == 0) ++logLines;
        });
    }
    void TearDown() override {
        // Lets a /drip answer that is still running stop at its next byte.
        stopping = true;
        Log::SetListener(nullptr);
    }

    // Polls until the answer came (at most `seconds`), as the engine does once per frame.
    HttpResponse Fetch(CurlHttpClient& client, const std::string& url, size_t maxBytes,
                       double seconds = 10) {
        HttpResponse answer;
        bool done = false;
        client.Get(
            url,
            [&](const HttpResponse& r) {
                answer = r;
                done = true;
            },
            maxBytes);
        // The callback must come from Poll even when a URL is refused at once, so a caller never
        // gets its answer while it is still setting up the request.
        EXPECT_FALSE(done) << "never answered inside the request call";
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done && std::chrono::steady_clock::now() < until) {
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(done) << url;
        // After its one answer the client must hold no request any more.
        EXPECT_TRUE(client.Idle());
        return answer;
    }

    LoopbackServer server;
    std::atomic<bool> stopping{false};
    std::atomic<int> logLines{0};
};

TEST_F(CurlHttpClientTest, HostileAnswersArriveAsFailures) {
    struct Case {
        const char* path;
        size_t cap;
        int status;         // 0: no answer
        const char* error;  // part of the reason
    } cases[] = {
        {"/missing", HttpClient::kMaxTextBytes, 404, ""},
        {"/big", HttpClient::kMaxTextBytes, 0, "larger than 65536"},
        {"/chunked", HttpClient::kMaxVideoBytes / 4, 0, "larger than"},
        {"/loop", HttpClient::kMaxTextBytes, 0, "more than 3 redirects"},
        {"/away", HttpClient::kMaxTextBytes, 0, "redirect refused"},
    };
    CurlHttpClient client;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Reset for each case, since exactly one log line is expected per request and not per
        // test.
        logLines = 0;
        const HttpResponse r = Fetch(client, server.Url(c.path), c.cap);
        EXPECT_FALSE(r.Ok());
        EXPECT_EQ(r.status, c.status);
        // The empty text of the /missing case is found in any reason, so that case leaves the
        // reason open.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        // A failure without an answer must not hand over the part received so far; a 404 is a real
        // answer and may have a body.
        if (c.status == 0) {
            EXPECT_TRUE(r.body.empty());
        }
        EXPECT_EQ(logLines, 1);
    }
}

TEST_F(CurlHttpClientTest, ASlowDripEndsAtTheTimeLimit) {
    // Data keeps trickling in, so a limit on silence would not end this request; only a limit on
    // its total time does.
    CurlHttpClient client(CurlHttpClient::Limits{5000, 400, 3});
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse r = Fetch(client, server.Url("/drip"), HttpClient::kMaxTextBytes);
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
    // Well below the 10 s after which Fetch gives up, so the end must come from the client.
    EXPECT_LT(took, 3.0);
}

TEST_F(CurlHttpClientTest, GoodAnswersAndWhatItRefusesToAsk) {
    CurlHttpClient client;
    // One redirect that stays on the loopback address is followed, unlike /loop and /away.
    HttpResponse r = Fetch(client, server.Url("/hop"), HttpClient::kMaxTextBytes);
    EXPECT_TRUE(r.Ok()) << r.error;
    EXPECT_EQ(r.Text(), "<AdNetwork/>");

    bool done = false;
    client.PostForm(server.Url("/form"), {{"bundle", "a b&c"}, {"domain", "d"}},
                    [&](const HttpResponse& answer) {
                        r = answer;
                        done = true;
                    });
    while (!done) client.Poll();
    // The space becomes + and the & inside the value becomes %26, so it cannot be taken for the
    // separator between fields; the fields keep their order.
    EXPECT_EQ(r.Text(), "bundle=a+b%26c&domain=d");

    // Plain HTTP to another machine, other schemes, a relative path and an empty string: each is
    // refused with a reason, and through Fetch this also shows that the refusal arrives by Poll.
    for (const char* url :
         {"http://192.0.2.1/x", "ftp://127.0.0.1/x", "file:///etc/passwd", "ADN/Seladn.php", ""}) {
        SCOPED_TRACE(url);
        r = Fetch(client, url, HttpClient::kMaxTextBytes);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.error.empty());
    }
    EXPECT_TRUE(CurlHttpClient::IsAllowedUrl("https://svc.example/GSrvrsControl/"));
    EXPECT_TRUE(CurlHttpClient::IsAllowedUrl("http://localhost:8080/"));
    EXPECT_TRUE(CurlHttpClient::IsAllowedUrl("http://[::1]:8080/"));
    // The host merely begins like the loopback address; comparing only the start of the text would
    // let it pass.
    EXPECT_FALSE(CurlHttpClient::IsAllowedUrl("http://127.0.0.1.example.com/"));
}

TEST_F(CurlHttpClientTest, AClosedPortAndACancelledRequest) {
    // Taken before the server stops, so that the request goes to a port where nothing listens any
    // more.
    const int port = server.port;
    server.Stop();
    CurlHttpClient client;
    const HttpResponse r = Fetch(client, "http://127.0.0.1:" + std::to_string(port) + "/ok",
                                 HttpClient::kMaxTextBytes);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());

    bool called = false;
    const auto id = client.Get("http://127.0.0.1:" + std::to_string(port) + "/ok",
                               [&](const HttpResponse&) { called = true; });
    // Cancelled before the first Poll: the callback must stay silent, even for the failure that
    // the closed port would have brought.
    client.Cancel(id);
    for (int i = 0; i < 50; ++i) client.Poll();
    EXPECT_FALSE(called);
    EXPECT_TRUE(client.Idle());
}

}  // namespace
}  // namespace lm
