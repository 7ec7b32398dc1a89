#pragma once
// Local notifications on the desktop. The pending ones are kept in the schedule file
// "notifications.json" of the data directory, so a restart knows what is pending; a worker
// thread shows each one, when its time comes, as a desktop notification through the session's
// notification service (libnotify over D-Bus) while the game runs, in the background or not.
//
// The worker is the only thread that talks to D-Bus or writes the file: a show can block for
// up to 25 s when the service does not answer, and the game's thread must never wait for it.
// Schedule and Cancel only change the schedule in memory and wake the worker. What the worker
// did (shown, failed) is handed to the game's thread by Poll(), which logs it: a missing
// notification service is one warning line, never an error for the player.
//
// At construction the schedule file is read; notifications that fell due while the game was
// not running are dropped (each logged), never shown late in a burst. A malformed file is
// logged and replaced at the next write.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Notifications.h"

namespace lm {

class DataFiles;

class LibnotifyNotifications : public Notifications {
  public:
    static constexpr const char* kScheduleFile = "notifications.json";

    struct Options {
        // The data folder of the schedule file. The worker thread reads and writes it too, so
        // it must be one of its own; none: the schedule holds for the run only.
        std::shared_ptr<DataFiles> files;
        std::string appName = "Landmark Merge";
        std::function<DateTime()> now;  // the device's local time; empty: the system clock
        double checkSeconds = 1.0;      // how often the worker looks at the clock
        double exitWaitSeconds = 2.0;   // how long the destructor waits for a busy worker
    };

    struct Outcome {
        enum class Kind { Shown, Failed, Closed, FileError } kind;
        int id = 0;
        std::string detail;  // the title shown, or what went wrong
    };

    explicit LibnotifyNotifications(Options options);
    ~LibnotifyNotifications() override;
    LibnotifyNotifications(const LibnotifyNotifications&) = delete;
    LibnotifyNotifications& operator=(const LibnotifyNotifications&) = delete;

    void CreateChannel(std::string_view id, std::string_view title,
                       std::string_view description) override;
    void Schedule(const LocalNotification& notification) override;
    void Cancel(int id) override;
    void Poll() override;

    // The pending notifications now, by id.
    std::map<int, LocalNotification> Pending() const;
    // The outcomes Poll has handed over since the last call (at most kKeptOutcomes).
    std::vector<Outcome> TakeOutcomes();
    static constexpr size_t kKeptOutcomes = 64;

  private:
    struct Shared;
    static void Work(std::shared_ptr<Shared> shared);
    static void WriteSchedule(Shared& shared);

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    std::vector<Outcome> delivered_;
    bool serviceMissingLogged_ = false;
};

}  // namespace lm
