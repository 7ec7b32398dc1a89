#pragma once
// The remote-control exchange and the cross promotion it sets up. At start the service is
// asked for the ad priorities, the interstitial interval and a promoted game; what it answers
// goes to the mediation (which then starts the networks), and the promoted game's picture or
// video is downloaded, checked and shown on the promotion canvases. A tap opens the promoted
// game's store page.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"

namespace landmark {

class PXAnalytics;
class PXMediation;
struct PXUtilitiesSettings;
struct RemoteControlResponse;

class PXRemoteControl {
  public:
    enum class CrossPromoAdType {
        BannerTopLeft = 0,
        BannerTop = 1,
        BannerTopRight = 2,
        BannerLeft = 3,
        BannerCenter = 4,
        BannerRight = 5,
        BannerBottomLeft = 6,
        BannerBottom = 7,
        BannerBottomRight = 8,
        Video = 9
    };
    static const char* CrossPromoAdTypeName(CrossPromoAdType type);
    struct CrossPromoGame {
        std::string Name;
        std::string Bundle;
        std::string ImageURL;  // the picture's file name on the service
        std::string Image;     // the downloaded picture: its file, drawn by a raw image
        int index = 0;
        std::string appID;
        std::string videoName;  // the video's file name on the service and in the data folder
        std::string videoClip;
    };
    struct Param {
        CrossPromoGame game;
        int index = 0;
        CrossPromoAdType crossPromoAdType = CrossPromoAdType::BannerTopLeft;
        bool isConsistent = false;
    };
    // What the exchange did this run (the simulator's report).
    struct RemoteStatus {
        bool requested = false;           // the request went out
        bool answered = false;            // an answer with a body came back
        bool appliedBeforeStart = false;  // it was read before the networks started
    };

    // `host` runs the routines and holds the promotion canvases; `settings` names the service,
    // the game and the store (the exchange writes the platform it asked for).
    PXRemoteControl(lm::Component& host, PXUtilitiesSettings& settings, PXMediation& mediation,
                    const PXAnalytics& analytics)
        : host_(host), settings_(settings), mediation_(mediation), analytics_(analytics) {}
    PXRemoteControl(const PXRemoteControl&) = delete;
    PXRemoteControl& operator=(const PXRemoteControl&) = delete;

    // The promoted games of the answer; unset before one was read.
    std::optional<std::vector<CrossPromoGame>> Games;

    // Sends the exchange's request; the answer is applied when it comes.
    void Request();
    // Takes the promotion canvases under the services object; the extra video places are hidden.
    void FindCanvases(lm::GameObject* services);
    void HideCustomVideoObjects();

    void FetchImages(CrossPromoAdType cpat, bool isCons);
    void SetVideoOnCanvas(const CrossPromoGame& game, bool isCons);
    void ShowCrossPromo();
    void HideCrossPromo();
    void ItemClicked();

    const RemoteStatus& remoteStatus() const { return remoteStatus_; }
    CrossPromoAdType fetchedGameCrossPromoAdType() const { return fetchedGameCrossPromoAdType_; }
    bool localIsConsistent() const { return local_isConsistent; }
    // The promotion is on screen: the video holder or the banner canvas with a picture up.
    bool crossPromoShown() const;
    const std::string& crossPromoImage() const { return crossPromoImage_; }

  private:
    lm::Routine SelectAdNetwork();
    void ApplyRemoteControlResponse(const RemoteControlResponse& response);
    lm::Routine FetchSingleImage(Param p);
    lm::Routine SetBannerOnCanvas(CrossPromoGame game, CrossPromoAdType cpat, bool isCons);
    bool KeepDownload(const std::vector<uint8_t>& body, const std::string& finalName, bool video);
    void LogWhileServicesLive(const char* kind, const std::string& value) const;

    lm::Component& host_;
    PXUtilitiesSettings& settings_;
    PXMediation& mediation_;
    const PXAnalytics& analytics_;

    RemoteStatus remoteStatus_;
    CrossPromoAdType fetchedGameCrossPromoAdType_ = CrossPromoAdType::BannerTopLeft;
    bool local_isConsistent = false;
    std::string crossPromoImage_;
    bool videoPrepared_ = false;
    lm::WeakRef<lm::GameObject> crossPromoBannerCanvas;
    lm::WeakRef<lm::GameObject> crossPromoVideoHolder, crossPromoVideoPlayer;
};

}  // namespace landmark
