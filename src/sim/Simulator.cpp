/*
 * Wires the game to recording, seeded and settable services, runs its frames and swaps one launch
 * for the next. Launch fills an lm::PlatformServices, keeps handles to the parts that callers must
 * reach, then gives the set to a new GameApp; Kill collects what the recorders still hold and
 * takes that launch apart. The store in memory, the pending reminders, the log and the collected
 * events and addresses belong to the simulator and so span launches. Calls that reach through app_
 * or clock_ need a live launch.
 */
#include "sim/Simulator.h"

#include <chrono>
#include <thread>
#include <utility>

#include "platform/Engine.h"
#include "platform/InstallLayout.h"
#include "platform/SeededRandom.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/ffmpeg/FfmpegMediaProbe.h"
#include "platform/headless/AudioRecorder.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/headless/NotificationRecorder.h"
#include "platform/headless/PointerDriver.h"
#include "platform/headless/SettableClock.h"
#include "platform/headless/UrlRecorder.h"
#include "platform/headless/VideoRecorder.h"
#include "platform/posix/DirectoryDataFiles.h"
#include "platform/simads/SimulatedAdNetworks.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "reskin/QorStrings.h"
#include "scene/GameApp.h"
#include "sim/SeverablePreferenceStore.h"

namespace landmark {

Simulator::Simulator(SimulatorConfig config) : config_(std::move(config)) {
    // frameSeconds() divides by fps, so zero or a negative rate is raised to 1 before anything
    // uses it.
    if (config_.fps < 1) config_.fps = 1;
    // Made once here and not in Launch: the launches share this object, so a reminder set before a
    // restart is still pending after it.
    notifications_ = std::make_shared<lm::NotificationRecorder>();
    // Set before Launch, so that lines logged while the scene is built reach OnLog too.
    lm::Log::SetThreadListener(
        [this](lm::LogLevel level, std::string_view text) { OnLog(level, text); });
    Launch(config_.start, 0);
}

// The game is taken down with the listener still in place, so errors logged during the teardown
// are counted. The listener captures this and has to go before the log members it writes to.
Simulator::~Simulator() {
    Kill();
    lm::Log::SetThreadListener(nullptr);
}

lm::Engine& Simulator::engine() {
    return app_->engine();
}

bool Simulator::sceneOk() const {
    return app_ && app_->sceneOk();
}

std::string Simulator::storePath() const {
    return config_.memoryStore ? std::string() : config_.dataDir + "/" + kStoreFileName;
}

// Expects no live game: the constructor has none yet and Restart calls Kill first. The store comes
// first because the view and the consent answer need it, and GameApp comes last because it takes
// all the services at once.
void Simulator::Launch(const lm::DateTime& start, double fraction) {
    // A store in memory stands for the file: it outlives the launches of one simulator.
    if (config_.memoryStore) {
        // Kill leaves this store in place, so it is created at the first launch only.
        if (!store_) store_ = std::make_unique<lm::MemoryPreferenceStore>();
    } else {
        // Backups as in the game; their interval counts the simulated time of this launch.
        auto options = lm::SqlitePreferenceStore::WithBackupsBeside(storePath());
        // Looks at app_ at the time of the call: while the store is being opened there is no game
        // yet and the play time reads 0.
        options.playSeconds = [this] { return app_ ? app_->engine().time().unscaledTime : 0.0; };
        // Named by the device's clock, like everything else the game dates.
        options.localNow = [this, start] { return clock_ ? clock_->Now() : start; };
        store_ = lm::SqlitePreferenceStore::Open(storePath(), options);
    }

    // The answer the test or the bot gives to the first-run question.
    if (launches_ == 0 && config_.consent) {
        // Goes into the real store before the scene is built, so the game finds the answer already
        // there. Later launches skip this and leave alone whatever the store holds by then.
        store_->SetInt("USERCONSENT", *config_.consent ? 1 : 0);
        store_->Commit();
    }

    lm::PlatformServices s;
    auto view = std::make_unique<SeverablePreferenceStore>(*store_);
    // The plain pointer is taken before ownership moves into s, since Kill needs it to sever the
    // view. clock_ and analytics_ are kept the same way.
    view_ = view.get();
    s.prefs = std::move(view);
    auto clock = std::make_unique<lm::SettableClock>(start);
    // Restores the part of a second that Restart read from the old clock, so that restarts do not
    // make the device clock slip back.
    clock->AddSeconds(fraction);
    clock_ = clock.get();
    s.clock = std::move(clock);
    // launches_ still counts only the earlier launches here: with seed 1 the first launch draws
    // from 1 and the second from 2, so a run with restarts can be repeated.
    s.random = std::make_unique<lm::SeededRandom>(config_.seed + static_cast<uint64_t>(launches_));
    s.audio = std::make_unique<lm::AudioRecorder>(lm::InstallLayout::SoundsDir());
    auto analytics = std::make_unique<lm::AnalyticsRecorder>();
    analytics_ = analytics.get();
    s.analytics = std::move(analytics);
    s.notifications = notifications_;
    urls_ = std::make_shared<lm::UrlRecorder>();
    s.urlOpener = urls_;
    // A new market per launch (nothing of the old game's requests survives), same settings.
    ads_ = std::make_shared<lm::SimulatedAdNetworks>(
        config_.ads, config_.seed + static_cast<uint64_t>(launches_));
    s.ads = ads_;
    if (config_.remoteUrl.empty())
        s.http = std::make_shared<lm::FakeHttpClient>();  // no network: every request fails
    else
        s.http = std::make_shared<lm::CurlHttpClient>();
    // Downloads are checked as in the game; the video plays nowhere but is opened the same way.
    s.media = std::make_shared<lm::FfmpegMediaProbe>();
    // Shares the probe set just above, so s.media must be filled first.
    s.video = std::make_shared<lm::VideoRecorder>(s.media);
    if (!config_.dataDir.empty())
        s.dataFiles = std::make_shared<lm::DirectoryDataFiles>(config_.dataDir);

    // The language given is the player's until they choose another (the first tutorial's reset
    // of the store erases it; it is stored again at the next launch).
    if (!config_.language.empty() && !s.prefs->HasKey(QorStrings::kLanguageKey))
        s.prefs->SetString(QorStrings::kLanguageKey, config_.language);

    GameSceneOptions options;
    options.assetsDir = config_.assetsDir;
    options.projectFile = config_.projectFile;
    options.remoteUrl = config_.remoteUrl;
    options.windowWidth = config_.width;
    options.windowHeight = config_.height;
    options.safeArea = config_.safeArea;
    app_ = std::make_unique<GameApp>(std::move(s), options);
    // Built on the engine inside app_, which is why Kill resets the pointer driver before the
    // game.
    pointer_ = std::make_unique<lm::PointerDriver>(app_->engine(), frameSeconds());
    // Raised last, because the consent check and both seeds above use the count of earlier
    // launches.
    ++launches_;
}

// Does nothing without a live game, so the destructor may call it at any time. Events and
// addresses are collected first, as analytics_ dies with the engine.
void Simulator::Kill() {
    if (!app_) return;
    uint64_t dropped = 0;
    for (auto& event : analytics_->TakeNewEvents(&dropped))
        eventsOfEarlierLaunches_.Push(std::move(event));
    eventsDropped_ += dropped;
    for (const std::string& url : urls_->Opened()) openedOfEarlierLaunches_.push_back(url);
    urls_->Clear();
    // Must come before app_.reset(), or writes made by the scene's teardown would reach the store.
    view_->Sever();
    pointer_.reset();
    app_.reset();
    // The engine owned these objects, so the pointers are cleared; TakeEvents tests analytics_ for
    // null.
    view_ = nullptr;
    clock_ = nullptr;
    analytics_ = nullptr;
    ads_.reset();
    urls_.reset();
    if (!config_.memoryStore) store_.reset();  // the file is read anew at the next launch
}

void Simulator::Restart() {
    // The time is read before Kill, which clears clock_.
    const lm::DateTime now = clock_->Now();
    const double fraction = clock_->Fraction();
    Kill();
    Launch(now, fraction);
}

// Each frame moves the game by the same dt, whatever real time it takes: at 60 fps, 60 frames make
// one simulated second.
uint64_t Simulator::RunFrames(uint64_t n) {
    const double dt = frameSeconds();
    for (uint64_t i = 0; i < n; ++i) app_->Frame(dt);
    return n;
}

bool Simulator::AwaitNetwork(double seconds) {
    lm::HttpClient* http = app_->engine().services().http.get();
    if (!http) return true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Null for the fake client, which has nothing to wait for; the call then returns true at once.
    auto* curl = dynamic_cast<lm::CurlHttpClient*>(http);
    // The real client moves its transfers only when polled; answers wait for the next frame.
    while (curl && curl->ActiveCount() > 0 && std::chrono::steady_clock::now() < until) {
        curl->Move();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // False means that the time ran out with transfers still active; they are not cancelled here.
    return !curl || curl->ActiveCount() == 0;
}

uint64_t Simulator::frameCount() const {
    return app_->engine().time().frameCount;
}

void Simulator::SetPaused(bool paused) {
    app_->engine().SetApplicationPaused(paused);
}

bool Simulator::paused() const {
    return app_->engine().applicationPaused();
}

size_t Simulator::ShowDueNotifications() {
    // Taken, not just read, so a reminder is not shown again by the next call.
    const std::vector<lm::LocalNotification> due = notifications_->TakeDue(clock_->Now());
    for (const lm::LocalNotification& n : due)
        lm::Log::Debug("Reminder " + std::to_string(n.id) + " shown: " + n.title + " / " + n.text);
    return due.size();
}

// Errors are counted and the first ten kept before captureLog is looked at, so they are known even
// when no lines are buffered.
void Simulator::OnLog(lm::LogLevel level, std::string_view text) {
    std::lock_guard lock(logMutex_);
    if (level == lm::LogLevel::Error) {
        ++errorCount_;
        if (firstErrors_.size() < 10) firstErrors_.emplace_back(text);
    }
    if (!config_.captureLog) return;
    // At the limit the oldest line makes room for the new one, and the loss is counted until the
    // next TakeLog.
    if (log_.size() >= kMaxBufferedLines) {
        log_.pop_front();
        ++droppedLines_;
    }
    log_.push_back({level, std::string(text)});
}

std::vector<Simulator::LogLine> Simulator::TakeLog(uint64_t* dropped) {
    std::lock_guard lock(logMutex_);
    std::vector<LogLine> out(std::make_move_iterator(log_.begin()),
                             std::make_move_iterator(log_.end()));
    log_.clear();
    if (dropped) *dropped = droppedLines_;
    // The count starts again even when the caller passed no pointer for it.
    droppedLines_ = 0;
    return out;
}

// Events of earlier launches come first, then those of the live one, which keeps them oldest
// first. The losses of both, and those noted by Kill, add up in one count.
std::vector<lm::AnalyticsRecorder::Event> Simulator::TakeEvents(uint64_t* dropped) {
    uint64_t lost = 0;
    std::vector<lm::AnalyticsRecorder::Event> out = eventsOfEarlierLaunches_.TakeNew(&lost);
    lost += eventsDropped_;
    eventsDropped_ = 0;
    if (analytics_) {
        uint64_t lostNow = 0;
        std::vector<lm::AnalyticsRecorder::Event> now = analytics_->TakeNewEvents(&lostNow);
        lost += lostNow;
        out.insert(out.end(), std::make_move_iterator(now.begin()),
                   std::make_move_iterator(now.end()));
    }
    // Across a restart both windows may hold events: keep the most recent ones.
    if (out.size() > kMaxBufferedEvents) {
        // With a full window from before the restart and 10 events since, the excess is 10 and the
        // 10 oldest go.
        const size_t excess = out.size() - kMaxBufferedEvents;
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(excess));
        lost += excess;
    }
    if (dropped) *dropped = lost;
    return out;
}

std::vector<std::string> Simulator::TakeOpened() {
    std::vector<std::string> out = std::move(openedOfEarlierLaunches_);
    // A vector that was moved from has no promised content; clearing it makes it surely empty for
    // the next Kill.
    openedOfEarlierLaunches_.clear();
    if (urls_) {
        for (const std::string& url : urls_->Opened()) out.push_back(url);
        urls_->Clear();
    }
    return out;
}

void Simulator::ConfigureAds(int network, int kind, const lm::SimulatedAdKindSettings& settings) {
    // Stored in the configuration as well, because Launch builds the next market from it.
    config_.ads.At(network, kind) = settings;
    if (ads_) ads_->Configure(network, static_cast<lm::AdNetworks::Kind>(kind), settings);
}

}  // namespace landmark
