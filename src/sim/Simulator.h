#pragma once
// One simulated device running the game headless: the real scene on the headless platform, a
// preference store file in the data directory (or memory), a settable device clock that the
// frames move along, a seeded random source, and recorders for analytics, audio, notifications
// and addresses. The notification recorder stands for the phone's notification service: its
// pending reminders outlive a restart, and those due when the device clock moves while the game
// is in the background are shown (taken from the pending ones and logged). Frames have a fixed
// length of 1/fps unscaled seconds. Pointer input goes through the engine's real hit test
// (lm::PointerDriver).
//
// Kill() ends the game as a phone kills an app: no save step; the store is severed first so
// nothing written while the scene is torn down reaches the file. Restart() is a kill followed
// by a new launch on the same data directory (a new engine and scene, the store file read
// anew); the device clock carries on where it was, the random source is seeded with
// seed + number of earlier launches.
//
// While it lives, the simulator holds the engine's debug-log listener and keeps the lines (at
// most kMaxBufferedLines; older ones are dropped and counted) until TakeLog. Main thread only.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/Viewport.h"
#include "platform/headless/AnalyticsRecorder.h"
#include "platform/headless/RecordWindow.h"
#include "platform/simads/SimulatedAdSettings.h"

namespace lm {
class Engine;
class NotificationRecorder;
class PointerDriver;
class PreferenceStore;
class SettableClock;
class SimulatedAdNetworks;
class UrlRecorder;
}  // namespace lm

namespace landmark {

class GameApp;
class SeverablePreferenceStore;

struct SimulatorConfig {
    std::string dataDir;       // holds prefs.sqlite and the game's files; must exist
    bool memoryStore = false;  // keep the store in memory only (no file)
    uint64_t seed = 1;
    lm::DateTime start{2026, 1, 1, 12, 0, 0};
    int fps = 60;
    std::string assetsDir;    // empty: located as the game does
    std::string projectFile;  // the theme's project description; empty: the shipped one
    // The remote-control service, asked over real HTTP; empty: no network, the request fails.
    std::string remoteUrl;
    std::string language;           // the player's language at a launch whose store has none
    int width = 540, height = 960;  // the screen the layout sees, pixels
    lm::Insets safeArea;            // its safe-area insets, pixels
    bool captureLog = true;  // keep the debug-log lines for TakeLog (errors are always counted)
    // The player's answer to the consent question, stored before the first launch; unset: the
    // game asks, as on a phone.
    std::optional<bool> consent;
    // How the simulated ad networks behave at launch (every one without fill unless set).
    lm::SimulatedAdSettings ads = lm::SimulatedAdSettings::NoFill();
};

class Simulator {
  public:
    static constexpr size_t kMaxBufferedLines = 20000;
    // Analytics events kept between two TakeEvents (older ones are dropped and counted).
    static constexpr size_t kMaxBufferedEvents = lm::AnalyticsRecorder::kDefaultWindow;
    static constexpr const char* kStoreFileName = "prefs.sqlite";

    struct LogLine {
        lm::LogLevel level;
        std::string text;
    };

    explicit Simulator(SimulatorConfig config);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    void Restart();
    // False when the data assets could not be loaded (the scene shows only an error screen).
    bool sceneOk() const;
    int launches() const { return launches_; }

    GameApp& app() { return *app_; }
    lm::Engine& engine();
    lm::PointerDriver& pointer() { return *pointer_; }
    lm::SettableClock& clock() { return *clock_; }
    lm::AnalyticsRecorder& analytics() { return *analytics_; }
    lm::NotificationRecorder& notifications() { return *notifications_; }
    // Shows (takes and logs) the reminders due by the device clock; returns how many.
    size_t ShowDueNotifications();
    // The real store (the game writes through a severable view of it).
    lm::PreferenceStore& store() { return *store_; }
    const SimulatorConfig& config() const { return config_; }
    std::string storePath() const;

    double frameSeconds() const { return 1.0 / config_.fps; }
    // Runs n frames of 1/fps seconds; returns the number run.
    uint64_t RunFrames(uint64_t n);
    // Waits up to `seconds` of real time for the HTTP requests under way to be answered; true
    // when none is left. No frame runs: the answers reach the game at the next frame.
    bool AwaitNetwork(double seconds);
    uint64_t frameCount() const;

    // The application goes to the background (true) or comes back (false).
    void SetPaused(bool paused);
    bool paused() const;

    // The debug-log lines and the analytics events since the last call, oldest first (at most
    // kMaxBufferedLines and kMaxBufferedEvents); `dropped` receives how many were lost.
    std::vector<LogLine> TakeLog(uint64_t* dropped = nullptr);
    std::vector<lm::AnalyticsRecorder::Event> TakeEvents(uint64_t* dropped = nullptr);
    // The addresses opened through the system since the last call (also across restarts).
    std::vector<std::string> TakeOpened();

    // The simulated ad networks of this launch; their settings carry over to the next launch.
    lm::SimulatedAdNetworks& ads() { return *ads_; }
    void ConfigureAds(int network, int kind, const lm::SimulatedAdKindSettings& settings);
    // Errors logged since construction, and the first few of them (also without captureLog).
    uint64_t errorCount() const { return errorCount_; }
    const std::vector<std::string>& firstErrors() const { return firstErrors_; }

  private:
    void Launch(const lm::DateTime& start, double fraction);
    void Kill();
    void OnLog(lm::LogLevel level, std::string_view text);

    SimulatorConfig config_;
    std::unique_ptr<lm::PreferenceStore> store_;
    SeverablePreferenceStore* view_ = nullptr;  // owned by the engine
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<lm::PointerDriver> pointer_;
    lm::SettableClock* clock_ = nullptr;          // owned by the engine
    lm::AnalyticsRecorder* analytics_ = nullptr;  // owned by the engine
    std::shared_ptr<lm::NotificationRecorder> notifications_;
    lm::RecordWindow<lm::AnalyticsRecorder::Event> eventsOfEarlierLaunches_{kMaxBufferedEvents};
    uint64_t eventsDropped_ = 0;  // of earlier launches, before they reached the window
    std::shared_ptr<lm::SimulatedAdNetworks> ads_;
    std::shared_ptr<lm::UrlRecorder> urls_;
    std::vector<std::string> openedOfEarlierLaunches_;
    int launches_ = 0;

    std::mutex logMutex_;  // lines may come from a backend's worker thread
    std::deque<LogLine> log_;
    uint64_t droppedLines_ = 0;
    uint64_t errorCount_ = 0;
    std::vector<std::string> firstErrors_;
};

}  // namespace landmark
