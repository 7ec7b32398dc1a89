/*
 * Holds pending notifications in a map keyed by id and converts them to and from JSON text. Put is
 * the one way in, also for Parse, so an id never appears twice. TakeDue and NextFireTime scan the
 * whole map, since it is ordered by id and not by time. Parse refuses the whole text for a fault
 * in its outer structure, but drops single malformed entries and reads on.
 */
#include "platform/NotificationSchedule.h"

#include <cstdio>

#include "platform/JsonValue.h"

namespace lm {

namespace {

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // The cast matters where char is signed: bytes of 0x80 and up would otherwise be negative
        // and pass the < 0x20 test below. As it is, UTF-8 sequences are copied through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// A text member of an entry, or an empty optional with the problem written to `why`.
std::optional<std::string> TextMember(JsonValue entry, const char* name, std::string& why) {
    const std::optional<std::string_view> value = entry[name].AsString();
    if (!value) {
        why = std::string("'") + name + "' is missing or not a text";
        return std::nullopt;
    }
    // The limit counts bytes, not characters, and a text of exactly kMaxTextBytes passes.
    if (value->size() > NotificationSchedule::kMaxTextBytes) {
        why = std::string("'") + name + "' is longer than " +
              std::to_string(NotificationSchedule::kMaxTextBytes) + " bytes";
        return std::nullopt;
    }
    return std::string(*value);
}

}  // namespace

void NotificationSchedule::Put(LocalNotification notification) {
    // The id is copied out first because the notification is moved from on the next line.
    const int id = notification.id;
    pending_[id] = std::move(notification);
}

bool NotificationSchedule::Remove(int id) {
    return pending_.erase(id) > 0;
}

std::vector<LocalNotification> NotificationSchedule::TakeDue(const DateTime& now) {
    std::vector<LocalNotification> due;
    const int64_t limit = now.ToSeconds();
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->second.fireTime.ToSeconds() <= limit) {
            due.push_back(std::move(it->second));
            // erase returns the following element, so the iterator is advanced here or in the else
            // branch, never both.
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    return due;
}

std::optional<DateTime> NotificationSchedule::NextFireTime() const {
    std::optional<DateTime> next;
    for (const auto& [id, n] : pending_)
        if (!next || n.fireTime.ToSeconds() < next->ToSeconds()) next = n.fireTime;
    return next;
}

std::string NotificationSchedule::Serialize() const {
    std::string out = "{\"version\": 1, \"notifications\": [";
    bool first = true;
    for (const auto& [id, n] : pending_) {
        // The separator goes before an entry, so no comma trails the last one; first still being
        // true after the loop means the list was empty and closes as [].
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"id\": " + std::to_string(id) + ", \"channel\": ";
        AppendJsonString(out, n.channel);
        out += ", \"title\": ";
        AppendJsonString(out, n.title);
        out += ", \"text\": ";
        AppendJsonString(out, n.text);
        out += ", \"fireTime\": ";
        AppendJsonString(out, n.fireTime.ToIsoString());
        out += '}';
    }
    out += first ? "]}\n" : "\n]}\n";
    return out;
}

NotificationSchedule::ParseResult NotificationSchedule::Parse(std::string_view text,
                                                              NotificationSchedule& out) {
    // Emptied before any check, so every early return below leaves an empty schedule rather than
    // the old contents.
    out.pending_.clear();
    ParseResult result;
    if (text.size() > kMaxFileBytes) {
        result.error = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return result;
    }
    const JsonDocument doc = JsonDocument::Parse(text);
    if (!doc.Ok()) {
        result.error = "it is not JSON (" + doc.Error() + ")";
        return result;
    }
    const JsonValue root = doc.Root();
    if (!root.IsObject()) {
        result.error = "it is not a JSON object";
        return result;
    }
    // An empty result also differs from 1, so a version that cannot be read as an integer is
    // refused too.
    if (root["version"].AsInt() != 1) {
        result.error = "its 'version' is not 1";
        return result;
    }
    const JsonValue list = root["notifications"];
    if (!list.IsArray()) {
        result.error = "its 'notifications' is not an array";
        return result;
    }
    size_t index = 0;
    for (const JsonValue entry : list) {
        const std::string where = "entry " + std::to_string(index++) + ": ";
        // The cap counts entries kept so far, not entries read: malformed ones and repeated ids do
        // not use it up. Once 256 are held, the next entry of whatever kind ends the loop.
        if (out.pending_.size() >= kMaxEntries) {
            result.problems.push_back("more than " + std::to_string(kMaxEntries) +
                                      " entries; the rest are skipped");
            break;
        }
        if (!entry.IsObject()) {
            result.problems.push_back(where + "not an object");
            continue;
        }
        LocalNotification n;
        const std::optional<int> id = entry["id"].AsInt();
        if (!id) {
            result.problems.push_back(where + "'id' is missing or not a whole number");
            continue;
        }
        n.id = *id;
        std::string why;
        const auto channel = TextMember(entry, "channel", why);
        // Each member is read only if the one before it succeeded, so why keeps the first failure.
        // With a missing title, text and fireTime are not looked at and the problem line names
        // 'title'.
        const auto title = channel ? TextMember(entry, "title", why) : std::nullopt;
        const auto body = title ? TextMember(entry, "text", why) : std::nullopt;
        const auto fire = body ? TextMember(entry, "fireTime", why) : std::nullopt;
        if (!fire) {
            result.problems.push_back(where + why);
            continue;
        }
        const std::optional<DateTime> fireTime = DateTime::ParseIso(*fire);
        if (!fireTime) {
            result.problems.push_back(where + "'fireTime' is not a date-time YYYY-MM-DDTHH:MM:SS");
            continue;
        }
        n.channel = *channel;
        n.title = *title;
        n.text = *body;
        n.fireTime = *fireTime;
        // Checked before Put, which overwrites the earlier entry and would make every id look like
        // a repeat.
        if (out.pending_.count(n.id))
            result.problems.push_back(where + "id " + std::to_string(n.id) +
                                      " repeats; the later entry is kept");
        out.Put(std::move(n));
    }
    return result;
}

}  // namespace lm
