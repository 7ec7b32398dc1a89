#pragma once
// The backups folder of one preference store: names, the choice of what to keep, and the
// restore of the newest good backup.
//
// A backup is "<store name>-YYYYMMDD-HHMMSS[-N].sqlite" (the local date-time it was made, N
// when several were made in one second). A copy kept before the save was erased or replaced
// ends in "-before-erase.sqlite" instead; those are kept apart (the newest kBeforeEraseKept)
// and never restored on their own, since they hold what the player or the game chose to erase.
// Files of any other name (temporary ".partial" files included) are not backups.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"

namespace lm {

class StoreBackups {
  public:
    enum class Kind { Rotating, BeforeErase };
    struct Backup {
        std::filesystem::path path;
        DateTime made;
        int sequence = 1;  // N of the name, 1 without one
        Kind kind = Kind::Rotating;
    };
    // Rotating backups kept: the newest of today, and one per day for the days before.
    static constexpr int kTodayKept = 3;
    static constexpr int kDaysKept = 7;
    static constexpr size_t kBeforeEraseKept = 10;

    // The folder of the backups of the store file `storePath`.
    StoreBackups(std::filesystem::path folder, const std::string& storePath);

    const std::filesystem::path& Folder() const { return folder_; }
    // Creates the folder when missing; false (with the reason) when it cannot be.
    bool Prepare(std::string& problem) const;
    // The backups of the given kind, newest first.
    std::vector<Backup> List(Kind kind) const;
    // A name that no file in the folder has, for a backup made at `now`.
    std::filesystem::path NewName(Kind kind, const DateTime& now) const;
    // Deletes the backups of `kind` beyond what is kept, as of the local date of `now`.
    void Prune(Kind kind, const DateTime& now) const;
    // Removes the temporary files of copies that never finished (a killed run's).
    void RemoveLeftovers() const;
    // Copies the newest rotating backup that passes the store's checks over `storePath`
    // (through a temporary file and a rename); the date-time it was made, or nullopt when none
    // passes. Every backup tried and passed over is logged.
    std::optional<DateTime> RestoreNewestGood(const std::string& storePath) const;

    // Parses a file name of this folder; nullopt when it names no backup.
    std::optional<Backup> Parse(const std::filesystem::path& file) const;
    // The local date-time now.
    static DateTime LocalNow();

  private:
    std::filesystem::path folder_;
    std::string prefix_;  // "<store name>-"
};

}  // namespace lm
