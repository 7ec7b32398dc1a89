#pragma once
// The remote-control service's answer, read from its XML text. The answer is applied element
// by element in a fixed order, and an element that is required but missing (or not an integer
// where one is needed) stops the application at that point: `stage` tells how far it got, so
// what came before is applied and nothing after it.
//
//   <AdNetwork>
//     <AdmobTestDevices>id1,id2</AdmobTestDevices>                   optional
//     <bannerPriorityPattern>PXIronSource</bannerPriorityPattern>    optional
//     <interstitialRateGameOver>3</interstitialRateGameOver>         required
//     <interstitialPriorityPattern>...</interstitialPriorityPattern> optional
//     <videoPriorityPattern>...</videoPriorityPattern>               optional
//     <showCrossPromo>1</showCrossPromo>                             required
//     crossPromoAdType, crossPromoGameName, crossPromoGameBundle, crossPromoGameIOSID,
//     isConsistent, crossPromoBannerImageName, promoVideoName        required when promoting
//   </AdNetwork>
//
// Token lists are the text split at every comma, without trimming.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace landmark {

struct RemoteControlResponse {
    enum class Stage {
        Nothing,      // not XML: nothing applies
        TestDevices,  // the test devices and the banner pattern apply, then it stops
        Priorities,   // ... and the interval and both priority patterns, then it stops
        Complete,     // the whole answer applies
    };
    struct Promotion {
        std::string adType;  // the placement's name as sent ("BannerBottom", "Video")
        std::string name, bundle, iosId;
        bool consistent = false;
        // False when the answer stopped after isConsistent: then only the placement's default
        // and the consistency apply.
        bool complete = false;
        std::string imageName, videoName;
    };

    Stage stage = Stage::Nothing;
    std::string error;  // why it stopped before Complete

    std::optional<std::vector<std::string>> testDevices;
    std::optional<std::vector<std::string>> bannerPattern;
    int interstitialRate = 0;
    std::optional<std::vector<std::string>> interstitialPattern;
    std::string interstitialPatternText;
    std::optional<std::vector<std::string>> videoPattern;
    std::string videoPatternText;
    // Present when showCrossPromo was "1" and the promotion got as far as isConsistent.
    std::optional<Promotion> promotion;

    static RemoteControlResponse Read(std::string_view xml);
    static std::vector<std::string> SplitTokens(std::string_view text);
    // A decimal 32-bit integer, blanks around it allowed; nullopt for anything else.
    static std::optional<int> ParseInt(std::string_view text);
};

}  // namespace landmark
