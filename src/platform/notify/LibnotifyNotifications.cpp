/*
 * Keeps reminders in a schedule file and shows them through libnotify from a worker thread, so a
 * slow notification service does not hold up the game. Schedule and Cancel change the shared
 * schedule and wake the worker; it takes what is due, saves the file, shows or closes
 * notifications and leaves outcomes behind. Poll collects and logs these on the caller's side, and
 * TakeOutcomes hands them out. Both sides share one Shared object under its mutex, which is
 * released during file writes and libnotify calls.
 */
#include "platform/notify/LibnotifyNotifications.h"

#include <libnotify/notify.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/DataFiles.h"
#include "platform/Log.h"
#include "platform/NotificationSchedule.h"
#include "platform/SystemClock.h"

namespace lm {

struct LibnotifyNotifications::Shared {
    // Read without the lock, so it must not change once the constructor has started the worker.
    Options options;

    std::mutex mutex;  // guards everything below
    std::condition_variable wake;
    std::condition_variable finished;
    NotificationSchedule schedule;
    // The file is up to date exactly when `changes` equals `written`.
    uint64_t changes = 0;     // bumped by every change of the schedule
    uint64_t written = 0;     // the change the file holds
    std::vector<int> closes;  // cancelled ids whose shown notification should go
    std::vector<Outcome> outcomes;
    bool stop = false;
    bool done = false;

    std::mutex fileMutex;  // one writer at a time, in the order of their snapshots

    // Runs on the worker too, and with the mutex held, so options.now must be callable from that
    // thread and must not call back into this class.
    DateTime Now() const { return options.now ? options.now() : SystemClock().Now(); }
};

namespace {

std::string Describe(const LocalNotification& n) {
    // Titles go through Log::Printable since they can come from the schedule file.
    return std::to_string(n.id) + " '" + Log::Printable(n.title) + "'";
}

// The worker's side of libnotify: one initialisation, the notifications on the screen by id.
class DesktopService {
  public:
    explicit DesktopService(std::string appName) : appName_(std::move(appName)) {}
    ~DesktopService() {
        for (auto& [id, n] : shown_) g_object_unref(n);
    }
    DesktopService(const DesktopService&) = delete;
    DesktopService& operator=(const DesktopService&) = delete;

    // Empty on success, else what went wrong. A failed show is tried once more on a fresh
    // connection: libnotify keeps the service it first found, and a notification service that
    // was restarted since (or started late) is only found anew after notify_uninit.
    std::string Show(const LocalNotification& n) {
        std::string why = TryShow(n);
        if (why.empty()) return why;
        notify_uninit();
        const std::string again = TryShow(n);
        if (again.empty()) return again;
        notify_uninit();
        // The first error is returned, not that of the second try. The second notify_uninit makes
        // the next reminder start with a new connection as well.
        return why;
    }
    // True when a notification of this id was on the screen and was taken off.
    bool Close(int id) {
        // Cancel asks for a close for every id, shown or not, so finding nothing here is normal.
        const auto it = shown_.find(id);
        if (it == shown_.end()) return false;
        GError* error = nullptr;
        const bool closed = notify_notification_close(it->second, &error);
        if (error) g_error_free(error);
        // Forgotten even when the close failed, so a second Cancel of this id does not try again.
        Forget(id);
        return closed;
    }

  private:
    std::string TryShow(const LocalNotification& n) {
        if (!notify_is_initted() && !notify_init(appName_.c_str()))
            return "libnotify could not be initialised";
        NotifyNotification* shown =
            notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr);
        notify_notification_set_timeout(shown, NOTIFY_EXPIRES_DEFAULT);
        GError* error = nullptr;
        if (!notify_notification_show(shown, &error)) {
            std::string why = error ? error->message : "the notification service refused it";
            if (error) g_error_free(error);
            g_object_unref(shown);
            return why;
        }
        // Releases an earlier notification with the same id first; overwriting its pointer would
        // leak the reference. From the next line on shown_ owns the new one.
        Forget(n.id);
        shown_[n.id] = shown;
        return {};
    }
    void Forget(int id) {
        const auto it = shown_.find(id);
        if (it == shown_.end()) return;
        g_object_unref(it->second);
        shown_.erase(it);
    }
    std::string appName_;
    std::map<int, NotifyNotification*> shown_;
};

}  // namespace

// Loads the schedule before the worker exists, so no lock is needed yet. Without a file the
// schedule starts empty and nothing is written. Whatever is skipped or dropped while loading sets
// changes to 1 against written 0, which makes the worker's first pass replace the file.
LibnotifyNotifications::LibnotifyNotifications(Options options)
    : shared_(std::make_shared<Shared>()) {
    Shared& s = *shared_;
    s.options = std::move(options);
    if (const auto bytes =
            s.options.files ? s.options.files->ReadAll(kScheduleFile) : std::nullopt) {
        const std::string text(bytes->begin(), bytes->end());
        const auto result = NotificationSchedule::Parse(text, s.schedule);
        if (!result.error.empty()) {
            Log::Warning(std::string("The reminder schedule file ") + kScheduleFile +
                         " cannot be read: " + result.error + "; no reminder is pending");
            s.changes = 1;
        }
        for (const std::string& problem : result.problems) {
            Log::Warning(std::string("The reminder schedule file ") + kScheduleFile + ", skipped " +
                         problem);
            s.changes = 1;
        }
        const DateTime now = s.Now();
        for (const LocalNotification& n : s.schedule.TakeDue(now)) {
            Log::Warning("Reminder " + Describe(n) + " fell due at " + n.fireTime.ToIsoString() +
                         " while the game was not running; dropped");
            s.changes = 1;
        }
    }
    // Last, because the worker uses the schedule at once. It receives its own shared_ptr, which
    // keeps Shared alive if the destructor has to detach it.
    worker_ = std::thread(Work, shared_);
}

LibnotifyNotifications::~LibnotifyNotifications() {
    Shared& s = *shared_;
    bool done = false;
    {
        std::unique_lock lock(s.mutex);
        // Set under the mutex, so the worker cannot test `stop`, miss this signal and then go to
        // sleep.
        s.stop = true;
        s.wake.notify_all();
        const auto wait = std::chrono::duration<double>(s.options.exitWaitSeconds);
        done = s.finished.wait_for(lock, wait, [&] { return s.done; });
    }
    if (done) {
        worker_.join();
    } else {
        // The worker waits on a notification service that does not answer: it keeps its own
        // share of the state and ends with the process.
        Log::Warning("The notification service does not answer; not waiting for it at exit");
        worker_.detach();
    }
    // The worker may leave its loop without saving, for example when Schedule is called just
    // before the exit, so the last change is written here. A worker stuck in a show holds neither
    // mutex and cannot block this.
    WriteSchedule(s);
}

void LibnotifyNotifications::CreateChannel(std::string_view id, std::string_view title,
                                           std::string_view description) {
    // A desktop notification has no channel; the channel's defaults are the service's.
}

void LibnotifyNotifications::Schedule(const LocalNotification& notification) {
    std::lock_guard lock(shared_->mutex);
    shared_->schedule.Put(notification);
    ++shared_->changes;
    shared_->wake.notify_all();
}

// The id is queued for closing even if it was not pending, because its notification may be on the
// screen already. Only a real removal counts as a change, so cancelling an unknown id does not
// rewrite the file.
void LibnotifyNotifications::Cancel(int id) {
    std::lock_guard lock(shared_->mutex);
    if (shared_->schedule.Remove(id)) ++shared_->changes;
    shared_->closes.push_back(id);
    shared_->wake.notify_all();
}

// Returns a copy. A reminder leaves this list when the worker takes it as due, shortly before it
// is shown.
std::map<int, LocalNotification> LibnotifyNotifications::Pending() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->schedule.Pending();
}

// Must run on the same thread as TakeOutcomes, since delivered_ and serviceMissingLogged_ have no
// lock. The swap lets the logging happen after the mutex is released.
void LibnotifyNotifications::Poll() {
    std::vector<Outcome> outcomes;
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->outcomes.empty()) return;
        outcomes.swap(shared_->outcomes);
    }
    for (Outcome& o : outcomes) {
        switch (o.kind) {
            case Outcome::Kind::Shown:
                Log::Debug("Reminder " + std::to_string(o.id) + " shown: " + o.detail);
                serviceMissingLogged_ = false;
                break;
            case Outcome::Kind::Failed:
                // A row of failures gives one warning; the next reminder that is shown resets the
                // flag, so a later breakdown is reported again.
                if (!serviceMissingLogged_)
                    Log::Warning("Reminders cannot be shown: no desktop notification service (" +
                                 o.detail + ")");
                serviceMissingLogged_ = true;
                break;
            case Outcome::Kind::Closed:
                Log::Debug("Reminder " + std::to_string(o.id) + " taken off the screen");
                break;
            case Outcome::Kind::FileError:
                Log::Warning(o.detail);
                break;
        }
        // When the list is full the oldest outcome goes, so it stays bounded even if TakeOutcomes
        // is not called.
        if (delivered_.size() >= kKeptOutcomes) delivered_.erase(delivered_.begin());
        delivered_.push_back(std::move(o));
    }
}

std::vector<LibnotifyNotifications::Outcome> LibnotifyNotifications::TakeOutcomes() {
    std::vector<Outcome> out;
    out.swap(delivered_);
    return out;
}

// The caller must not hold s.mutex, which is locked in here after fileMutex. Taking fileMutex
// before the snapshot keeps a slower writer from putting an older schedule over a newer one.
void LibnotifyNotifications::WriteSchedule(Shared& s) {
    std::lock_guard fileLock(s.fileMutex);
    std::string text;
    uint64_t change = 0;
    {
        std::lock_guard lock(s.mutex);
        if (s.changes == s.written) return;
        text = s.schedule.Serialize();
        // Remembered with the text, since the schedule can change during the write. If 5 is saved
        // while Schedule moves `changes` to 6, `written` becomes 5 and the next pass writes again.
        change = s.changes;
    }
    DataFiles* files = s.options.files.get();
    // Without a file store the change counts as written; this also means `files` is not null in
    // the failure branch below.
    const bool ok =
        !files ||
        files->WriteAll(kScheduleFile,
                        std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    std::lock_guard lock(s.mutex);
    if (ok) {
        s.written = change;
    } else {
        s.outcomes.push_back({Outcome::Kind::FileError, 0,
                              std::string("The reminder schedule cannot be written to ") +
                                  files->PathOf(kScheduleFile) + "; it holds for this run only"});
        s.written = change;  // not retried for every wake-up; the next change tries again
    }
}

void LibnotifyNotifications::Work(std::shared_ptr<Shared> shared) {
    Shared& s = *shared;
    DesktopService service(s.options.appName);
    std::unique_lock lock(s.mutex);
    // Each pass takes its work under the lock, does the slow part without it, and locks again to
    // hand over the outcomes. The first pass runs at once.
    while (!s.stop) {
        std::vector<LocalNotification> due = s.schedule.TakeDue(s.Now());
        // TakeDue removes the reminders from the schedule, so the file must be written again; once
        // it is, a restart does not bring them back.
        if (!due.empty()) ++s.changes;
        std::vector<int> closes;
        closes.swap(s.closes);
        lock.unlock();

        WriteSchedule(s);  // before showing: a show may block for a long time
        std::vector<Outcome> outcomes;
        for (const LocalNotification& n : due) {
            const std::string error = service.Show(n);
            if (error.empty())
                outcomes.push_back({Outcome::Kind::Shown, n.id, n.title});
            else
                outcomes.push_back({Outcome::Kind::Failed, n.id, error});
        }
        for (const int id : closes)
            if (service.Close(id)) outcomes.push_back({Outcome::Kind::Closed, id, {}});

        lock.lock();
        for (Outcome& o : outcomes) s.outcomes.push_back(std::move(o));
        if (s.stop) break;
        // A signal sent while the lock was released reached no waiting thread, so pending work is
        // checked before sleeping. If Cancel(7) arrives while 7 is being shown, `closes` is not
        // empty and the next pass closes it at once. Otherwise the sleep ends on a signal or after
        // checkSeconds, which is about how late a reminder can appear; an early wake-up only costs
        // one more pass.
        if (s.closes.empty() && s.changes == s.written)
            s.wake.wait_for(lock, std::chrono::duration<double>(s.options.checkSeconds));
    }
    // Set with the lock held, as the destructor tests it under the same mutex; after this only
    // local cleanup is left, so its join is short.
    s.done = true;
    s.finished.notify_all();
}

}  // namespace lm
