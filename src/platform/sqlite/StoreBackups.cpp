/*
 * Names, lists, prunes and restores the copies of a store kept in one folder. All state lives in
 * the file names: NewName writes kind, local time and sequence number into a name, and Parse reads
 * them back, so the two must change together. List builds on Parse and sorts newest first, an
 * order that both Prune and RestoreNewestGood rely on. The copying itself is done elsewhere; here
 * files are only named, checked, removed, or copied back over the store path.
 */
#include "platform/sqlite/StoreBackups.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <set>

#include "platform/Log.h"
#include "platform/sqlite/SqliteBackupCopy.h"
#include "platform/sqlite/SqliteStoreFile.h"

namespace lm {

namespace fs = std::filesystem;

namespace {

constexpr const char* kExtension = ".sqlite";
constexpr const char* kBeforeEraseTail = "-before-erase";

// Reads exactly `count` digits and moves `at` past them only on success. With no sign or space
// accepted, "20240305" splits cleanly into 2024, 03 and 05.
bool ReadDigits(const std::string& text, size_t& at, size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    at += count;
    return true;
}

std::string Stamp(const DateTime& t) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    return buffer;
}

// Two backups made within the same second are told apart by sequence, the higher being newer.
bool Newer(const StoreBackups::Backup& a, const StoreBackups::Backup& b) {
    const int64_t ta = a.made.ToSeconds(), tb = b.made.ToSeconds();
    return ta != tb ? ta > tb : a.sequence > b.sequence;
}

// Drops the time of day first, so that differences count calendar days: 23:50 and 00:10 the next
// morning are one day apart.
int64_t DayOf(const DateTime& t) {
    return DateTime{t.year, t.month, t.day, 0, 0, 0}.ToSeconds() / 86400;
}

}  // namespace

// The prefix keeps stores that share a folder apart: "prefs.sqlite" gives "prefs-".
StoreBackups::StoreBackups(fs::path folder, const std::string& storePath)
    : folder_(std::move(folder)), prefix_(fs::path(storePath).stem().string() + "-") {}

// Local time, so that days change at the player's midnight; it can also jump back, which NewName
// and Prune have to cope with.
DateTime StoreBackups::LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

bool StoreBackups::Prepare(std::string& problem) const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!ec && fs::is_directory(folder_, ec)) return true;
    problem = ec ? ec.message() : "not a directory";
    return false;
}

// Accepts only names that NewName could have built, such as
// "prefs-20240305-140709-2-before-erase.sqlite" for the store "prefs.sqlite". Whatever is rejected
// here is never listed, and so never pruned or restored.
std::optional<StoreBackups::Backup> StoreBackups::Parse(const fs::path& file) const {
    const std::string name = file.filename().string();
    const std::string extension = kExtension;
    if (name.size() < prefix_.size() + extension.size() || name.rfind(prefix_, 0) != 0 ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
        return std::nullopt;
    std::string middle =
        name.substr(prefix_.size(), name.size() - prefix_.size() - extension.size());
    Backup backup;
    backup.path = file;
    const std::string tail = kBeforeEraseTail;
    // The tail comes off first because NewName puts it after the number; what is left is the stamp
    // and perhaps "-2".
    if (middle.size() > tail.size() &&
        middle.compare(middle.size() - tail.size(), tail.size(), tail) == 0) {
        backup.kind = Kind::BeforeErase;
        middle.resize(middle.size() - tail.size());
    }
    size_t at = 0;
    DateTime& t = backup.made;
    if (!ReadDigits(middle, at, 4, t.year) || !ReadDigits(middle, at, 2, t.month) ||
        !ReadDigits(middle, at, 2, t.day) || at >= middle.size() || middle[at++] != '-' ||
        !ReadDigits(middle, at, 2, t.hour) || !ReadDigits(middle, at, 2, t.minute) ||
        !ReadDigits(middle, at, 2, t.second))
        return std::nullopt;
    if (at < middle.size()) {
        // At most six digits, which keeps the number well within an int. A 1 is refused because
        // NewName leaves the first number out.
        if (middle[at++] != '-' || at == middle.size() || middle.size() - at > 6)
            return std::nullopt;
        if (!ReadDigits(middle, at, middle.size() - at, backup.sequence) || backup.sequence < 2)
            return std::nullopt;
    }
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 59)
        return std::nullopt;
    return backup;
}

// A folder that cannot be read gives an empty list, not an error.
std::vector<StoreBackups::Backup> StoreBackups::List(Kind kind) const {
    std::vector<Backup> backups;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        if (std::optional<Backup> b = Parse(it->path()); b && b->kind == kind)
            backups.push_back(std::move(*b));
    }
    std::sort(backups.begin(), backups.end(), Newer);
    return backups;
}

fs::path StoreBackups::NewName(Kind kind, const DateTime& now) const {
    const std::string base = prefix_ + Stamp(now);
    const std::string tail = kind == Kind::BeforeErase ? kBeforeEraseTail : "";
    std::error_code ec;
    for (int n = 1;; ++n) {
        const std::string number = n == 1 ? "" : "-" + std::to_string(n);
        fs::path candidate = folder_ / (base + number + tail + kExtension);
        // The temporary name counts as taken too, so a copy still being written does not lose its
        // name to a second one started in the same second.
        if (!fs::exists(candidate, ec) &&
            !fs::exists(SqliteBackupCopy::TemporaryNameOf(candidate), ec))
            return candidate;
    }
}

void StoreBackups::Prune(Kind kind, const DateTime& now) const {
    const std::vector<Backup> backups = List(kind);
    std::vector<const Backup*> obsolete;
    if (kind == Kind::BeforeErase) {
        for (size_t i = kBeforeEraseKept; i < backups.size(); ++i) obsolete.push_back(&backups[i]);
    } else {
        const int64_t today = DayOf(now);
        int keptToday = 0;
        std::set<int64_t> daysKept;
        for (const Backup& b : backups) {
            const int64_t age = today - DayOf(b.made);
            bool keep = false;
            // Since the list is newest first, the count keeps the latest ones. Dates in the future
            // have a negative age and share today's allowance.
            if (age <= 0)  // today, or a clock that was set back
                keep = keptToday++ < kTodayKept;
            else if (age <= kDaysKept)
                keep = daysKept.insert(age).second;
            if (!keep) obsolete.push_back(&b);
        }
    }
    for (const Backup* b : obsolete) {
        std::error_code ec;
        fs::remove(b->path, ec);
        if (ec)
            Log::Warning("Cannot remove the old backup '" + b->path.string() +
                         "': " + ec.message());
    }
}

void StoreBackups::RemoveLeftovers() const {
    std::vector<fs::path> leftovers;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& file = it->path();
        // Removing the extension from "x.sqlite.partial" leaves a name Parse can judge, so other
        // programs' partial files stay. A copy in progress would match as well, so this must not
        // run during one.
        if (file.extension() == ".partial" && Parse(file.parent_path() / file.stem()))
            leftovers.push_back(file);
    }
    for (const fs::path& file : leftovers) fs::remove(file, ec);
}

std::optional<DateTime> StoreBackups::RestoreNewestGood(const std::string& storePath) const {
    // Copies made before an erase are not candidates; only rotating ones are restored
    // automatically.
    for (const Backup& b : List(Kind::Rotating)) {
        std::string problem;
        const SqliteStoreFile::Verdict verdict = SqliteStoreFile::InspectCopy(b.path, problem);
        if (verdict != SqliteStoreFile::Verdict::Good) {
            Log::Warning(
                "The backup '" + b.path.string() + "' cannot be restored (" +
                (verdict == SqliteStoreFile::Verdict::New ? "it holds no store" : problem) + ")");
            continue;
        }
        // Copied beside the store and then renamed, so that a copy that fails halfway never stands
        // at the store path. The backup itself stays in the folder.
        const fs::path temporary = storePath + ".restoring";
        std::error_code ec;
        fs::copy_file(b.path, temporary, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(temporary, storePath, ec);
        if (ec) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            Log::Error("The backup '" + b.path.string() + "' cannot be copied to '" + storePath +
                       "': " + ec.message());
            // An older backup is not tried after a failed copy; the caller gets the same nullopt
            // as when no good backup exists.
            return std::nullopt;
        }
        return b.made;
    }
    return std::nullopt;
}

}  // namespace lm
