// The small platform services: HTTP encoding and the table-driven fake client, analytics
// (recorder and JSON-lines file), notifications recorder.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/headless/AnalyticsRecorder.h"
#include "platform/headless/AudioRecorder.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/NotificationRecorder.h"
#include "platform/json/Json.h"
#include "platform/json/JsonLinesAnalytics.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

TEST(HttpClient, EncodesComponentsAndForms) {
    // Everything but letters, digits and - . _ ~ is escaped here, the slash included, so a
    // component cannot add path segments to a URL.
    EXPECT_EQ(HttpClient::EncodeComponent("Promo Video/../x?.mp4"),
              "Promo%20Video%2F..%2Fx%3F.mp4");
    EXPECT_EQ(HttpClient::EncodeComponent("com.example.game-1_~"), "com.example.game-1_~");
    // Escaping works on UTF-8 bytes, so the single letter é gives two escapes.
    EXPECT_EQ(HttpClient::EncodeComponent("é&="), "%C3%A9%26%3D");
    // Forms differ from components in the space, which becomes + instead of %20. Fields keep the
    // order they were given in.
    EXPECT_EQ(HttpClient::EncodeForm(
                  {{"gameID", "com.example"}, {"platform", "Android"}, {"note", "a b&c=d"}}),
              "gameID=com.example&platform=Android&note=a+b%26c%3Dd");
    EXPECT_EQ(HttpClient::EncodeForm({}), "");
}

TEST(FakeHttpClient, AnswersFromItsTableOnlyInsidePoll) {
    FakeHttpClient http;
    http.RespondText("POST", "https://svc/ADN/Seladn.php", 200, "<AdNetwork/>");
    // The last argument delays the answer by two polls, so the third Poll delivers it.
    http.RespondText("GET", "https://svc/slow.png", 200, "PNG", 2);

    std::vector<std::string> order;
    HttpResponse posted, missing;
    http.PostForm("https://svc/ADN/Seladn.php", {{"a", "1 2"}}, [&](const HttpResponse& r) {
        posted = r;
        order.push_back("post");
    });
    http.Get("https://svc/slow.png", [&](const HttpResponse& r) {
        EXPECT_EQ(r.Text(), "PNG");
        order.push_back("slow");
    });
    http.Get("https://svc/unknown", [&](const HttpResponse& r) {
        missing = r;
        order.push_back("unknown");
    });
    // Cancelled before any Poll, so its callback must never run, though the request still counts
    // in Requests() below.
    const auto cancelled = http.Get("https://svc/ADN/Seladn.php",
                                    [&](const HttpResponse&) { order.push_back("cancelled"); });
    http.Cancel(cancelled);
    EXPECT_TRUE(order.empty()) << "never answered inside the request call";

    http.Poll();
    // Answers come in request order, but the slow request made between these two does not hold up
    // the later one.
    EXPECT_EQ(order, (std::vector<std::string>{"post", "unknown"}));
    EXPECT_TRUE(posted.Ok());
    EXPECT_EQ(posted.Text(), "<AdNetwork/>");
    EXPECT_FALSE(missing.Ok());
    // A URL without a table entry is a failed request with status 0 and an error naming the URL,
    // not an HTTP answer such as 404.
    EXPECT_EQ(missing.status, 0);
    EXPECT_NE(missing.error.find("https://svc/unknown"), std::string::npos);
    http.Poll();
    EXPECT_EQ(order.size(), 2u);
    http.Poll();
    EXPECT_EQ(order.back(), "slow");
    EXPECT_EQ(http.PendingCount(), 0u);

    // The post, the slow one, the unknown one and the cancelled one: Requests() is a history,
    // while PendingCount() has dropped to zero.
    ASSERT_EQ(http.Requests().size(), 4u);
    EXPECT_EQ(http.Requests()[0].method, "POST");
    EXPECT_EQ(http.Requests()[0].body, "a=1+2");
}

TEST(FakeHttpClient, CallbackMayStartRequestsAndSurvivesExceptions) {
    FakeHttpClient http;
    http.RespondText("GET", "u1", 200, "1");
    http.RespondText("GET", "u2", 404, "");
    int secondStatus = -1;
    http.Get("u1", [&](const HttpResponse&) {
        // Queued before the throw, from inside Poll. The client has to accept a new request while
        // it is delivering answers, and keep it although the callback then fails.
        http.Get("u2", [&](const HttpResponse& r) { secondStatus = r.status; });
        throw std::runtime_error("bad handler");
    });
    test::LogCapture log;
    // The exception must not leave Poll; it ends up in the log as an error.
    http.Poll();
    EXPECT_TRUE(log.HasError("bad handler"));
    EXPECT_EQ(secondStatus, -1) << "a request made during Poll is answered by the next one";
    http.Poll();
    EXPECT_EQ(secondStatus, 404);
}

TEST(AnalyticsRecorder, KeepsEventsInOrderAndHandsOutNewOnes) {
    AnalyticsRecorder analytics;
    analytics.Start("app-key");
    analytics.LogEvent("BoxDropped", {});
    analytics.LogEvent("LevelUp", {{"level", "3"}});
    auto first = analytics.TakeNewEvents();
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].name, "BoxDropped");
    EXPECT_EQ(first[1].parameters.at("level"), "3");
    // Taking moves the reader's position past both events, so a second take has nothing. Events()
    // is unaffected and still lists all three at the end.
    EXPECT_TRUE(analytics.TakeNewEvents().empty());
    analytics.LogEvent("ItemUnlocked", {});
    auto second = analytics.TakeNewEvents();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].name, "ItemUnlocked");
    EXPECT_EQ(analytics.Events().size(), 3u);
    EXPECT_EQ(analytics.AppKey(), "app-key");
}

// A bot run of many hours logs events and plays sounds without end: the recorders keep only a
// window of the most recent ones, and a reader learns how many it missed.
TEST(Recorders, KeepABoundedWindowAndCountWhatTheReaderMissed) {
    AnalyticsRecorder analytics(4);
    AudioRecorder audio({}, 4);
    for (int i = 0; i < 3; ++i) {
        analytics.LogEvent("e" + std::to_string(i), {});
        audio.Play("c" + std::to_string(i), 1, false);
    }
    // Starts at a value that no check expects, so a call that failed to write the count would show
    // up.
    uint64_t dropped = 99;
    EXPECT_EQ(analytics.TakeNewEvents(&dropped).size(), 3u);
    EXPECT_EQ(dropped, 0u);
    EXPECT_EQ(audio.TakePlayed().size(), 3u);
    for (int i = 3; i < 10; ++i) {
        analytics.LogEvent("e" + std::to_string(i), {});
        audio.Play("c" + std::to_string(i), 1, false);
    }
    // Ten events through a window of four leave e6 to e9. The reader had taken e0 to e2, so e3 to
    // e5 are the ones it never saw.
    ASSERT_EQ(analytics.Events().size(), 4u);
    EXPECT_EQ(analytics.Events().front().name, "e6");
    ASSERT_EQ(audio.played().size(), 4u);
    EXPECT_EQ(audio.played().back().clip, "c9");
    // "c2" was played but has left the window, so CountOf covers recent plays only and cannot
    // serve as a total.
    EXPECT_EQ(audio.CountOf("c2"), 0);
    // Seven new since the last take, three of them fell out unseen.
    const auto fresh = analytics.TakeNewEvents(&dropped);
    ASSERT_EQ(fresh.size(), 4u);
    EXPECT_EQ(fresh.front().name, "e6");
    EXPECT_EQ(dropped, 3u);
    EXPECT_EQ(audio.TakePlayed().front().clip, "c6");
    // The count belongs to a single take: nothing was lost since the previous one, so it is
    // written back to 0.
    analytics.TakeNewEvents(&dropped);
    EXPECT_EQ(dropped, 0u);
}

TEST(JsonLinesAnalytics, AppendsOneJsonObjectPerEvent) {
    test::TempDirectory dir;
    const std::string path = dir.File("analytics.jsonl");
    { std::ofstream(path) << "{\"earlier\":true}\n"; }
    {
        // The inner scope destroys the writer before the file is read, so the check does not
        // depend on when it flushes.
        JsonLinesAnalytics analytics(path);
        analytics.Start("secret-app-key");
        analytics.LogEvent("LevelUp", {{"level", "3"}, {"quote", "say \"hi\"\n"}});
        analytics.LogEvent(
            "Bad\xff"
            "Name",
            {{"k", "\xc3"}});  // invalid UTF-8 must not throw
        analytics.LogEvent("Plain", {});
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // One earlier line and three events. Start adds no line, and the line break inside "quote" has
    // to be escaped, or there would be five.
    ASSERT_EQ(lines.size(), 4u);
    const auto event = lm::Json::parse(lines[1]);
    EXPECT_EQ(event["event"], "LevelUp");
    EXPECT_EQ(event["params"]["level"], "3");
    EXPECT_EQ(event["params"]["quote"], "say \"hi\"\n");
    EXPECT_EQ(event["t"].get<std::string>().size(), 24u);  // 2026-01-01T12:00:00.000Z
    // Checked on the raw text, to show that the time is written as the first field of the line.
    EXPECT_EQ(lines[1].rfind("{\"t\":", 0), 0u);
    // The invalid byte 0xff comes back as U+FFFD, which is EF BF BD in UTF-8; the rest of the name
    // is kept.
    EXPECT_EQ(lm::Json::parse(lines[2])["event"], "Bad\xef\xbf\xbdName");
    EXPECT_TRUE(lm::Json::parse(lines[3])["params"].empty());
    // The key given to Start must not reach the file, which is why each raw line is searched and
    // not just one field.
    for (const std::string& line : lines) EXPECT_EQ(line.find("secret-app-key"), std::string::npos);
}

TEST(JsonLinesAnalytics, UnwritableFileIsLoggedOnceAndEventsAreDropped) {
    test::TempDirectory dir;
    JsonLinesAnalytics analytics(dir.File("missing/analytics.jsonl"));
    // Capturing starts after construction, so the one error counted comes from the two LogEvent
    // calls.
    test::LogCapture log;
    analytics.LogEvent("A", {});
    analytics.LogEvent("B", {});
    EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST(NotificationRecorder, SchedulesReplacesCancelsAndHandsOutDueOnes) {
    NotificationRecorder notifications;
    notifications.CreateChannel("PXDefaultChannel", "Default", "PXDefaultChannel");
    const DateTime now{2026, 1, 1, 12, 0, 0};
    notifications.Schedule({20, "PXDefaultChannel", "Merge", "text", now.AddSeconds(12 * 3600)});
    notifications.Schedule({22, "PXDefaultChannel", "Land Full", "text", now.AddSeconds(900)});
    // Id 20 is already pending, so this replaces it: two remain pending, and the new time of 60
    // seconds stands in place of twelve hours.
    notifications.Schedule({20, "PXDefaultChannel", "Merge again", "text", now.AddSeconds(60)});
    notifications.Cancel(23);  // not pending: nothing happens
    ASSERT_EQ(notifications.Pending().size(), 2u);
    EXPECT_EQ(notifications.Find(20)->title, "Merge again");
    EXPECT_EQ(notifications.Channels().at("PXDefaultChannel").title, "Default");

    EXPECT_TRUE(notifications.TakeDue(now.AddSeconds(59)).empty());
    // A notification is due at its exact time: 22 was set for 900 seconds and is handed out
    // together with 20. Taking also removes them from Pending().
    const auto due = notifications.TakeDue(now.AddSeconds(900));
    ASSERT_EQ(due.size(), 2u);
    EXPECT_TRUE(notifications.Pending().empty());

    notifications.Schedule({21, "PXDefaultChannel", "Bank Full", "t", now});
    notifications.Cancel(21);
    EXPECT_EQ(notifications.Find(21), nullptr);
    const auto& calls = notifications.Calls();
    // One channel, three schedules and the cancel of 23 at index 4, then the schedule and cancel
    // of 21. A cancel that changes nothing is still recorded, while TakeDue is not.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[4].kind, NotificationRecorder::Call::Kind::Cancel);
    EXPECT_EQ(calls[4].id, 23);
}

}  // namespace
}  // namespace lm
