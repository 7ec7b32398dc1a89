#pragma once
// The bundle of platform backends an engine runs on: the real ones in the window build, the
// headless ones in tests and the simulator. Optional services may be absent (nullptr).
#include <memory>

#include "platform/Analytics.h"
#include "platform/AudioDevice.h"
#include "platform/DeviceClock.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"

namespace lm {

class Notifications;
class UrlOpener;
class HttpClient;
class DataFiles;
class AdNetworks;
class VideoPlayer;
class MediaProbe;
class SpeechOutput;

struct PlatformServices {
    std::unique_ptr<PreferenceStore> prefs;
    std::unique_ptr<DeviceClock> clock;
    std::unique_ptr<RandomSource> random;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<Analytics> analytics;
    std::shared_ptr<Notifications> notifications;
    std::shared_ptr<UrlOpener> urlOpener;
    std::shared_ptr<HttpClient> http;
    std::shared_ptr<DataFiles> dataFiles;
    std::shared_ptr<AdNetworks> ads;       // the ad SDKs
    std::shared_ptr<VideoPlayer> video;    // the promotion video
    std::shared_ptr<MediaProbe> media;     // checks downloads before they are kept
    std::shared_ptr<SpeechOutput> speech;  // the system's speech service (spoken announcements)
};

}  // namespace lm
