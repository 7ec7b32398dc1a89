#pragma once
// The remote-control service's configuration: what each game of each publisher is told. A
// JSON file:
//
//   {
//     "allowOrigin": "https://studio.example",      optional: CORS for a browser page
//     "default": { settings },                      for publishers and games not listed
//     "publishers": {
//       "<publisher key>": {
//         "default": { settings },                  for this publisher's unlisted games
//         "games": { "<game bundle>": { settings } }
//       }
//     }
//   }
//
// settings: "interstitialRate" (whole number, ten seconds per step; default 5),
// "testDevices", "bannerPriority", "interstitialPriority", "videoPriority" (arrays of network
// names: "PXIronSource", "PXEngineAds", "PXVungle"; absent: not sent), and "promotion": null
// or {"type": "BannerBottom" | ... | "Video", "name", "bundle", "iosId", "consistent" (bool),
// "image" (file in PromoImages/), "video" (file in PromoVideos/)}.
//
// The most specific settings found are used whole: the game's, else the publisher's default,
// else the file's default, else the built-in default (rate 5, nothing else).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace landmark {

struct RemoteSettings {
    struct Promotion {
        std::string type, name, bundle, iosId, image, video;
        bool consistent = false;
    };
    int interstitialRate = 5;
    std::optional<std::vector<std::string>> testDevices, bannerPriority, interstitialPriority,
        videoPriority;
    std::optional<Promotion> promotion;

    // The AdNetwork answer the game reads.
    std::string ToXml() const;
};

class RemoteConfig {
  public:
    // nullopt with the reason (and where) in `error`.
    static std::optional<RemoteConfig> Parse(std::string_view json, std::string* error);
    static std::optional<RemoteConfig> Load(const std::string& path, std::string* error);

    const RemoteSettings& For(std::string_view publisher, std::string_view bundle) const;
    const std::string& allowOrigin() const { return allowOrigin_; }
    size_t gameCount() const;

  private:
    struct Publisher {
        std::string key;
        std::optional<RemoteSettings> defaults;
        std::vector<std::pair<std::string, RemoteSettings>> games;
    };
    std::string allowOrigin_;
    RemoteSettings defaults_;
    std::vector<Publisher> publishers_;
};

}  // namespace landmark
