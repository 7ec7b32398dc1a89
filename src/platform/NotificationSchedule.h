#pragma once
// The pending local notifications of a backend whose schedule must outlive the process: by id,
// each with its channel, texts and local fire time, and the text form kept in a file.
//
// The text form is a JSON object {"version": 1, "notifications": [{"id", "channel", "title",
// "text", "fireTime" ("YYYY-MM-DDTHH:MM:SS")}]}. Reading it is reading outside input: a file
// that is not such a document gives an empty schedule and an error; an entry that is malformed
// is skipped with a problem line, the rest are kept. Sizes are capped so a huge file cannot
// take the game's memory.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Notifications.h"

namespace lm {

class NotificationSchedule {
  public:
    static constexpr size_t kMaxFileBytes = 1 << 20;
    static constexpr size_t kMaxEntries = 256;
    static constexpr size_t kMaxTextBytes = 4096;  // each of channel, title and text

    // Replaces a pending notification of the same id.
    void Put(LocalNotification notification);
    // False when the id was not pending.
    bool Remove(int id);
    bool empty() const { return pending_.empty(); }
    const std::map<int, LocalNotification>& Pending() const { return pending_; }
    // Removes and returns the notifications due at `now` (fire time not after it), by id.
    std::vector<LocalNotification> TakeDue(const DateTime& now);
    // The earliest fire time; nullopt when nothing is pending.
    std::optional<DateTime> NextFireTime() const;

    std::string Serialize() const;

    struct ParseResult {
        std::string error;                  // why the whole text was refused; empty when read
        std::vector<std::string> problems;  // one line per skipped entry
    };
    // Reads the text form into `out` (emptied first).
    static ParseResult Parse(std::string_view text, NotificationSchedule& out);

  private:
    std::map<int, LocalNotification> pending_;
};

}  // namespace lm
