// landmark-remote's service on the loopback address: the exchange answered from the
// configuration (per publisher and game, the default for the rest), the two download folders
// and nothing beside them, malformed and oversized requests refused, a reload while it runs.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "remote/RemoteService.h"
#include "services/RemoteControlResponse.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

// The rates 9, 4 and 3 differ at the three levels, so the rate in an answer tells which level
// supplied it.
constexpr const char* kConfig = R"({
  "allowOrigin": "https://studio.example",
  "default": {"interstitialRate": 9},
  "publishers": {
    "landmarkstudio": {
      "default": {"interstitialRate": 4},
      "games": {
        "com.landmarkstudio.landmarkmerge": {
          "interstitialRate": 3,
          "interstitialPriority": ["PXVungle", "PXEngineAds"],
          "promotion": {"type": "Video", "name": "Castles & Co", "bundle": "com.x.castles",
                        "iosId": "42", "consistent": true, "image": "b.png", "video": "v.mp4"}
        }
      }
    }
  }
})";

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file when
// the call returns. Binary mode keeps them unaltered.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Runs a real service on its own thread over a temporary folder and talks to it by HTTP. The log
// callback counts lines from the service's side while the test reads the count, hence the atomic.
// The callback uses this fixture, so the thread has to be joined before the members go away.
class RemoteServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directories(dir.Path() / "root/PromoImages");
        fs::create_directories(dir.Path() / "root/PromoVideos");
        Write(dir.Path() / "root/PromoImages/b.png", "PNG bytes");
        // Lies in the root but outside both download folders. Its text is what the refusal test
        // searches for in the answers.
        Write(dir.Path() / "root/secret.txt", "not for the network");
        // The link sits inside a served folder and points out of it, so a check of the requested
        // name alone would let it through.
        fs::create_symlink(dir.Path() / "root/secret.txt",
                           dir.Path() / "root/PromoImages/link.png");
        std::string error;
        auto config = RemoteConfig::Parse(kConfig, &error);
        ASSERT_TRUE(config) << error;
        RemoteService::Options options;
        // Port 0 lets the system pick a free one, so test runs side by side do not collide. The
        // number is known only after Bind().
        options.port = 0;
        options.root = (dir.Path() / "root").string();
        options.threads = 8;
        service = std::make_unique<RemoteService>(options, std::move(*config),
                                                  [this](const std::string&) { ++logLines; });
        // Binding happens here, before the thread starts, because the client below needs the port
        // at once.
        ASSERT_TRUE(service->Bind());
        thread = std::thread([this] { service->Run(); });
        client = std::make_unique<httplib::Client>("127.0.0.1", service->port());
        // Ready once it answers.
        for (int i = 0; i < 500 && !client->Get("/"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // The service writes a request's line after its answer: let the probe's line land first.
        WaitForLogLines(1);
        // Drops the probe's line, so that a test counts its own requests from zero.
        logLines = 0;
    }
    // Waits (at most 2 s) until `n` lines were written: a line follows its answer.
    void WaitForLogLines(int n) {
        // Running out of time is no failure here; the caller's own expectation on logLines
        // decides.
        for (int i = 0; i < 1000 && logLines < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void TearDown() override {
        // Stop() has to come first, since join() waits for Run() to return.
        service->Stop();
        thread.join();
    }
    // Sends one form request and checks what holds for every successful exchange, the status and
    // the origin header, before it reads the body. Without an HTTP result it returns a default
    // response, because r must not be dereferenced then.
    RemoteControlResponse Exchange(const std::string& domain, const std::string& bundle) {
        const auto r = client->Post(
            "/GSrvrsControl/ADN/Seladn.php",
            httplib::Params{{"bundle", bundle}, {"platform", "Android"}, {"domain", domain}});
        EXPECT_TRUE(r);
        if (!r) return {};
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(r->get_header_value("Access-Control-Allow-Origin"), "https://studio.example");
        return RemoteControlResponse::Read(r->body);
    }

    lm::test::TempDirectory dir;
    std::unique_ptr<RemoteService> service;
    std::unique_ptr<httplib::Client> client;
    std::thread thread;
    std::atomic<int> logLines{0};
};

TEST_F(RemoteServiceTest, TheExchangeAnswersPerPublisherAndGame) {
    // The first case matches publisher and game and gets 3. The second knows only the publisher
    // and gets that publisher's default, 4. The third names a configured game under an unknown
    // publisher and gets the global 9, so a game is looked up only within its publisher.
    struct Case {
        const char* domain;
        const char* bundle;
        int rate;
    } cases[] = {{"landmarkstudio", "com.landmarkstudio.landmarkmerge", 3},
                 {"landmarkstudio", "com.other", 4},
                 {"unknown", "com.landmarkstudio.landmarkmerge", 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bundle);
        const RemoteControlResponse r = Exchange(c.domain, c.bundle);
        ASSERT_EQ(r.stage, RemoteControlResponse::Stage::Complete) << r.error;
        EXPECT_EQ(r.interstitialRate, c.rate);
    }
    const RemoteControlResponse r = Exchange("landmarkstudio", "com.landmarkstudio.landmarkmerge");
    ASSERT_TRUE(r.promotion);
    EXPECT_EQ(r.promotion->name, "Castles & Co");
    EXPECT_EQ(r.promotion->adType, "Video");
    EXPECT_TRUE(r.promotion->consistent);
    // The order of the configured list matters and has to arrive unchanged.
    EXPECT_EQ(*r.interstitialPattern, (std::vector<std::string>{"PXVungle", "PXEngineAds"}));
    // Three requests from the loop and the one after it make four.
    WaitForLogLines(4);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));  // room for a fifth, wrong one
    EXPECT_EQ(logLines, 4) << "one line per request";
}

TEST_F(RemoteServiceTest, RequestsItRefuses) {
    // The requests are stored as functions, so each is sent inside the loop, under its own trace.
    // The two that try to leave the folder differ in kind: ..%2F hides the slash until the path is
    // decoded, while link.png is a harmless name whose target lies outside. Both get the same 404
    // as a path that does not exist.
    struct Case {
        const char* what;
        std::function<httplib::Result()> send;
        int status;
    } cases[] = {
        {"no form",
         [&] { return client->Post("/GSrvrsControl/ADN/Seladn.php", "<x/>", "text/xml"); }, 400},
        {"no domain",
         [&] {
             return client->Post("/GSrvrsControl/ADN/Seladn.php", "bundle=a",
                                 "application/x-www-form-urlencoded");
         },
         400},
        {"a body over the cap",
         [&] {
             // 64 * 1024 gives a body of 65536 bytes. The answer must be 413 and not the 400 of a
             // form without its fields, so size is judged before content.
             return client->Post("/GSrvrsControl/ADN/Seladn.php", std::string(64 * 1024, 'a'),
                                 "application/x-www-form-urlencoded");
         },
         413},
        {"a parent reference",
         [&] { return client->Get("/GSrvrsControl/ADN/PromoImages/..%2Fsecret.txt"); }, 404},
        {"a link out of the folder",
         [&] { return client->Get("/GSrvrsControl/ADN/PromoImages/link.png"); }, 404},
        {"the folder itself", [&] { return client->Get("/GSrvrsControl/ADN/PromoImages/"); }, 404},
        {"another path", [&] { return client->Get("/GSrvrsControl/secret.txt"); }, 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = c.send();
        // A refusal is still an HTTP answer; a dropped connection would fail here.
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->body.find("not for the network"), std::string::npos);
    }
    // The counterpart to the refusals: an ordinary file in the same folder is served, so the 404s
    // above are not due to a wrong path or an empty folder.
    const auto image = client->Get("/GSrvrsControl/ADN/PromoImages/b.png");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->status, 200);
    EXPECT_EQ(image->body, "PNG bytes");
    EXPECT_EQ(image->get_header_value("Content-Type"), "image/png");
}

TEST_F(RemoteServiceTest, AReloadTakesEffectForTheNextRequest) {
    // Neither name is configured, so the global default answers, before and after the reload.
    EXPECT_EQ(Exchange("x", "y").interstitialRate, 9);
    std::string error;
    // The new configuration repeats allowOrigin because Exchange() checks that header on each
    // call.
    auto fresh = RemoteConfig::Parse(
        R"({"allowOrigin": "https://studio.example", "default": {"interstitialRate": 1}})", &error);
    ASSERT_TRUE(fresh) << error;
    // The service thread keeps running and the client stays the same; only the configuration is
    // swapped.
    service->Reload(std::move(*fresh));
    EXPECT_EQ(Exchange("x", "y").interstitialRate, 1);
}

TEST(RemoteConfig, RefusesWhatItCannotServe) {
    // Besides broken or wrongly typed JSON, the list holds values that parse but cannot be used: a
    // promotion type that is not accepted, a device name with a comma, and a misspelt key, which
    // must not be passed over silently. The line break in allowOrigin would start a second header
    // line in the answer.
    for (const char* text :
         {"", "[]", R"({"default": {"interstitialRate": "5"}})",
          R"({"default": {"promotion": {"type": "Banner"}}})",
          R"({"default": {"testDevices": ["a,b"]}})", R"({"publishers": {"p": {"games": 1}}})",
          R"({"allowOrigin": "a\r\nSet-Cookie: x"})", R"({"defaults": {}})"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(RemoteConfig::Parse(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace landmark
