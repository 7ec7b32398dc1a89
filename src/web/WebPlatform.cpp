/*
 * Assembles the browser build's service set, choosing the implementation behind each platform
 * interface. The caller gets the whole set by value and owns it; nothing is kept here.
 */
#include "web/WebPlatform.h"

#include "platform/SeededRandom.h"
#include "platform/SystemClock.h"
#include "platform/json/JsonLinesAnalytics.h"
#include "platform/posix/DirectoryDataFiles.h"
#include "platform/simads/SimulatedAdNetworks.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebHttpClient.h"
#include "platform/web/WebNotifications.h"
#include "platform/web/WebPreferenceStore.h"
#include "platform/web/WebUrlOpener.h"

namespace lm {

PlatformServices MakeWebServices(const std::filesystem::path& dataDir, uint64_t seed) {
    PlatformServices s;
    s.prefs = std::make_unique<WebPreferenceStore>();
    s.clock = std::make_unique<SystemClock>();  // the browser's local time
    s.random = std::make_unique<SeededRandom>(seed);
    s.audio = std::make_unique<WebAudioDevice>();
    // This file is named by its full path under dataDir rather than reached through dataFiles.
    s.analytics = std::make_unique<JsonLinesAnalytics>((dataDir / "analytics.jsonl").string());
    s.notifications = std::make_shared<WebNotifications>();
    s.urlOpener = std::make_shared<WebUrlOpener>();
    s.http = std::make_shared<WebHttpClient>();
    s.dataFiles = std::make_shared<DirectoryDataFiles>(dataDir);
    // Must come after dataFiles is set, because the ad settings are loaded, or created, through
    // it. The networks get the same seed as the random service above.
    s.ads = std::make_shared<SimulatedAdNetworks>(SimulatedAdSettings::LoadOrCreate(*s.dataFiles),
                                                  seed);
    return s;
}

}  // namespace lm
