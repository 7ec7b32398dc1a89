/*
 * Creates one backend for each platform service and hands them all to the caller in a
 * PlatformServices, which then owns or shares them. The options choose the store, the starting
 * time, the seed and the sound directory; the rest is fixed.
 */
#include "sim/HeadlessPlatform.h"

#include "platform/SeededRandom.h"
#include "platform/headless/AnalyticsRecorder.h"
#include "platform/headless/AudioRecorder.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/headless/NotificationRecorder.h"
#include "platform/headless/SettableClock.h"
#include "platform/headless/UrlRecorder.h"
#include "platform/simads/SimulatedAdNetworks.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace lm {

PlatformServices MakeHeadlessServices(const HeadlessOptions& options) {
    PlatformServices s;
    if (options.storePath.empty())
        s.prefs = std::make_unique<MemoryPreferenceStore>();
    else
        s.prefs = SqlitePreferenceStore::Open(options.storePath);
    auto clock = std::make_unique<SettableClock>();
    // Set while the local pointer still owns the clock, since it is null after the move; the
    // random source below follows the same order.
    clock->Set(options.start);
    s.clock = std::move(clock);
    auto random = std::make_unique<SeededRandom>();
    random->Seed(options.seed);
    s.random = std::move(random);
    s.audio = std::make_unique<AudioRecorder>(options.soundsDir);
    s.analytics = std::make_unique<AnalyticsRecorder>();
    s.notifications = std::make_shared<NotificationRecorder>();
    s.urlOpener = std::make_shared<UrlRecorder>();
    s.http = std::make_shared<FakeHttpClient>();
    // Gets the same seed as the random source, so one number fixes both.
    s.ads = std::make_shared<SimulatedAdNetworks>(SimulatedAdSettings::NoFill(), options.seed);
    return s;
}

}  // namespace lm
