/*
 * Builds the bundle of services the desktop game runs on, choosing a concrete backend for each
 * one. What is kept on disk is placed under options.dataDir, and the two path helpers give the
 * front end's reset and log setup the same file names. The audio flag picks both the sound device
 * and whether speech exists.
 */
#include "desktop/DesktopPlatform.h"

#include <chrono>

#include "platform/Log.h"
#include "platform/SeededRandom.h"
#include "platform/SystemClock.h"
#include "platform/curl/CurlHttpClient.h"
#include "platform/ffmpeg/FfmpegMediaProbe.h"
#include "platform/ffmpeg/FfmpegVideoPlayer.h"
#include "platform/headless/AudioRecorder.h"
#include "platform/json/JsonLinesAnalytics.h"
#include "platform/notify/LibnotifyNotifications.h"
#include "platform/posix/DirectoryDataFiles.h"
#include "platform/posix/SystemUrlOpener.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/simads/SimulatedAdNetworks.h"
#include "platform/speechd/SpeechDispatcherOutput.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace lm {

// Renaming this file would leave existing saves unread, since the store opens whatever path is
// returned here.
std::filesystem::path StorePathIn(const std::filesystem::path& dataDir) {
    return dataDir / "prefs.sqlite";
}
std::filesystem::path LogPathIn(const std::filesystem::path& dataDir) {
    return dataDir / "landmark-merge.log";
}

PlatformServices MakeDesktopServices(const DesktopOptions& options) {
    PlatformServices s;
    const std::string store = StorePathIn(options.dataDir).string();
    s.prefs = SqlitePreferenceStore::Open(store, SqlitePreferenceStore::WithBackupsBeside(store));
    s.clock = std::make_unique<SystemClock>();
    // Resolved once because two services take it, s.random and s.ads: a seed of 7 reaches both as
    // 7, while 0 becomes one clock reading shared by both.
    uint64_t seed = options.seed;
    if (seed == 0)
        seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    s.random = std::make_unique<SeededRandom>(seed);
    // s.audio is filled on either branch, unlike s.speech below.
    if (options.audio)
        s.audio = std::make_unique<SdlAudioDevice>(options.soundsDir);
    else
        s.audio = std::make_unique<AudioRecorder>(options.soundsDir);
    s.analytics =
        std::make_unique<JsonLinesAnalytics>((options.dataDir / "analytics.jsonl").string());
    LibnotifyNotifications::Options notify;
    notify.files = std::make_shared<DirectoryDataFiles>(options.dataDir);
    s.notifications = std::make_shared<LibnotifyNotifications>(std::move(notify));
    s.urlOpener = std::make_shared<SystemUrlOpener>(options.dataDir);
    s.dataFiles = std::make_shared<DirectoryDataFiles>(options.dataDir);
    // The front end resets this client again when its remoteUrl is empty.
    s.http = std::make_shared<CurlHttpClient>();
    s.media = std::make_shared<FfmpegMediaProbe>();
    s.video = std::make_shared<FfmpegVideoPlayer>();
    // Only a game in a window speaks (the offscreen frame and the demo have no player).
    if (options.audio) s.speech = std::make_shared<SpeechDispatcherOutput>("landmark-merge");
    // Dereferences s.dataFiles, so it must stay after that assignment.
    s.ads = std::make_shared<SimulatedAdNetworks>(SimulatedAdSettings::LoadOrCreate(*s.dataFiles),
                                                  seed);
    return s;
}

}  // namespace lm
