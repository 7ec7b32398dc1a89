// The reminder schedule kept in a file: what is written reads back the same (quotes, line
// breaks, typographic apostrophes), a file that is not a schedule is refused whole, a bad entry
// is skipped alone, and due ones are handed out by fire time.
#include <gtest/gtest.h>

#include "platform/NotificationSchedule.h"

namespace lm {
namespace {

// Checks the schedule by round trips through its text form, by giving Parse literal texts, and by
// moving a fixed clock past the fire times. Reminder builds the entries that are put in by hand,
// all with one channel and one text that holds a typographic apostrophe, a line break, quotes and
// a backslash, so escaping is exercised whenever such an entry is serialized. Parse reports on two
// levels, error for the whole text and problems for single entries, and fills a schedule that the
// caller passes in.
LocalNotification Reminder(int id, std::string title, DateTime at) {
    return {id, "PXDefaultChannel", std::move(title), "It\u2019s been a while.\n\"Come back\"\\",
            at};
}

TEST(NotificationSchedule, WritesAndReadsBackEveryField) {
    NotificationSchedule schedule;
    schedule.Put(Reminder(22, "Land Full", {2026, 3, 1, 10, 15, 0}));
    // Quotes, a tab and the control byte 0x01 may not stand raw inside a JSON string, so the
    // writer has to escape them and Parse has to undo it.
    schedule.Put(Reminder(20, "Merge Your \"Monuments\"\t\x01", {2026, 3, 1, 22, 0, 0}));
    NotificationSchedule read;
    const auto result = NotificationSchedule::Parse(schedule.Serialize(), read);
    EXPECT_EQ(result.error, "");
    EXPECT_TRUE(result.problems.empty());
    ASSERT_EQ(read.Pending().size(), 2u);
    const LocalNotification& n = read.Pending().at(20);
    EXPECT_EQ(n.title, "Merge Your \"Monuments\"\t\x01");
    EXPECT_EQ(n.text, "It\u2019s been a while.\n\"Come back\"\\");
    EXPECT_EQ(n.channel, "PXDefaultChannel");
    EXPECT_EQ(n.fireTime, (DateTime{2026, 3, 1, 22, 0, 0}));
    // Equal text after a second serialization also covers entry 22, which is not compared field by
    // field.
    EXPECT_EQ(read.Serialize(), schedule.Serialize());

    // A schedule without entries is still a valid text. read holds two entries at this point, so
    // finding it empty afterwards shows that Parse replaces the old content and does not merge.
    NotificationSchedule none;
    EXPECT_EQ(NotificationSchedule::Parse(none.Serialize(), read).error, "");
    EXPECT_TRUE(read.empty());
}

TEST(NotificationSchedule, RefusesATextThatIsNoScheduleWhole) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "not JSON"},
        {"{\"version\": 1, \"notifications\": [", "not JSON"},
        {"[1, 2]", "not a JSON object"},
        {"{\"notifications\": []}", "'version' is not 1"},
        {"{\"version\": 2, \"notifications\": []}", "'version' is not 1"},
        {"{\"version\": 1, \"notifications\": {}}", "'notifications' is not an array"},
        {"{\"version\": 1, \"notifications\": [{\"title\": \"\xff\"}]}", "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        NotificationSchedule read;
        // Put in first so that the check for an empty schedule below means something: a refused
        // text must also clear what the target held before.
        read.Put(Reminder(20, "left over", {}));
        const auto result = NotificationSchedule::Parse(c.text, read);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        EXPECT_TRUE(read.empty());
    }
    NotificationSchedule read;
    const std::string huge(NotificationSchedule::kMaxFileBytes + 1, ' ');
    EXPECT_NE(NotificationSchedule::Parse(huge, read).error, "");
}

TEST(NotificationSchedule, SkipsABadEntryAndKeepsTheOthers) {
    const std::string good =
        R"({"id": 24, "channel": "c", "title": "Getting Bored?", "text": "t", "fireTime": "2026-03-03T22:00:00"})";
    // Seven elements: the good one, then a bare number, a missing id, a fractional id, a title
    // that is a number, 30 February and a missing fireTime.
    const std::string text = R"({"version": 1, "notifications": [)" + good + R"(, 7,
        {"channel": "c", "title": "t", "text": "t", "fireTime": "2026-03-03T22:00:00"},
        {"id": 2.5, "channel": "c", "title": "t", "text": "t", "fireTime": "2026-03-03T22:00:00"},
        {"id": 21, "channel": "c", "title": 5, "text": "t", "fireTime": "2026-03-03T22:00:00"},
        {"id": 22, "channel": "c", "title": "t", "text": "t", "fireTime": "2026-02-30T10:00:00"},
        {"id": 23, "channel": "c", "title": "t", "text": "t"}]})";
    NotificationSchedule read;
    const auto result = NotificationSchedule::Parse(text, read);
    EXPECT_EQ(result.error, "");
    ASSERT_EQ(result.problems.size(), 6u);
    // Entries are numbered from 0 with the good ones counted, so the bare 7 is entry 1 although
    // its problem is the first in the list.
    EXPECT_NE(result.problems[0].find("entry 1: not an object"), std::string::npos);
    EXPECT_NE(result.problems[2].find("'id'"), std::string::npos);
    EXPECT_NE(result.problems[3].find("'title'"), std::string::npos);
    EXPECT_NE(result.problems[4].find("'fireTime'"), std::string::npos);
    ASSERT_EQ(read.Pending().size(), 1u);
    EXPECT_EQ(read.Pending().at(24).title, "Getting Bored?");

    // Too long a text, too many entries.
    std::string many = R"({"version": 1, "notifications": [)";
    // The <= gives one entry more than the limit, and the ids all differ, so none is lost by
    // replacing another.
    for (size_t i = 0; i <= NotificationSchedule::kMaxEntries; ++i)
        many +=
            (i ? "," : "") + std::string(R"({"id": )") + std::to_string(i) +
            R"(, "channel": "c", "title": "t", "text": "t", "fireTime": "2026-03-03T22:00:00"})";
    many += "]}";
    // The surplus is reported as one problem, and the entries up to the limit stay.
    EXPECT_EQ(NotificationSchedule::Parse(many, read).problems.size(), 1u);
    EXPECT_EQ(read.Pending().size(), NotificationSchedule::kMaxEntries);
    const std::string longTitle(NotificationSchedule::kMaxTextBytes + 1, 'a');
    EXPECT_EQ(NotificationSchedule::Parse(
                  R"({"version": 1, "notifications": [{"id": 1, "channel": "c", "title": ")" +
                      longTitle + R"(", "text": "t", "fireTime": "2026-03-03T22:00:00"}]})",
                  read)
                  .problems.size(),
              1u);
    EXPECT_TRUE(read.empty());
}

TEST(NotificationSchedule, HandsOutTheDueOnesAndReplacesById) {
    const DateTime now{2026, 3, 1, 10, 0, 0};
    NotificationSchedule s;
    s.Put(Reminder(20, "later", now.AddSeconds(12 * 3600)));
    s.Put(Reminder(22, "soon", now.AddSeconds(900)));
    // Takes the place of the first entry with id 20, so two remain and the next fire time is 60
    // seconds ahead instead of 12 hours.
    s.Put(Reminder(20, "replaced", now.AddSeconds(60)));
    EXPECT_EQ(s.Pending().size(), 2u);
    EXPECT_EQ(s.NextFireTime(), now.AddSeconds(60));
    EXPECT_TRUE(s.TakeDue(now.AddSeconds(59)).empty());
    // A fire time equal to the given time counts as due: 900 seconds is exactly that of entry 22.
    const auto due = s.TakeDue(now.AddSeconds(900));
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].title, "replaced");
    EXPECT_EQ(due[1].title, "soon");
    EXPECT_TRUE(s.empty());
    EXPECT_FALSE(s.NextFireTime());
    // Id 22 left the schedule with TakeDue, so there is nothing to remove and the call says so.
    EXPECT_FALSE(s.Remove(22));
}

}  // namespace
}  // namespace lm
