/*
 * Carries a promotion from the service's answer to the screen. Request starts a routine that posts
 * the game's details, parses the answer and feeds it to the mediation; a complete promotion then
 * starts a download routine per game. A downloaded file has to pass KeepDownload before it reaches
 * a canvas, and showing, hiding and tapping work from the ad type, the file and the canvas
 * references stored on the way. FindCanvases has to run first for a video, which is dropped
 * without its holder, while the banner path searches for its canvas again.
 */
#include "services/PXRemoteControl.h"

#include <memory>

#include "platform/DataFiles.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/MediaProbe.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "platform/UrlOpener.h"
#include "platform/VideoPlayer.h"
#include "services/PX.h"
#include "services/PXAnalytics.h"
#include "services/PXConstants.h"
#include "services/PXMediation.h"
#include "services/PXUtilities.h"
#include "services/PXUtilitiesSettings.h"
#include "services/RemoteControlResponse.h"

namespace landmark {

namespace {

// Indexed by CrossPromoAdType, so the order must follow the enum's values: "BannerBottom" sits at
// 7 and "Video" at 9. The same strings are matched against the answer's ad type and used as the
// names of the banner canvas's children.
constexpr const char* kAdTypeNames[] = {
    "BannerTopLeft", "BannerTop",        "BannerTopRight", "BannerLeft",        "BannerCenter",
    "BannerRight",   "BannerBottomLeft", "BannerBottom",   "BannerBottomRight", "Video"};

// The downloaded picture is kept under one name of ours, whatever the service called it.
constexpr const char* kBannerFileName = "CrossPromoBanner.png";

// One request's answer, shared between the HTTP callback and the routine waiting for it (the
// routine may end first when its object goes away).
struct PendingAnswer {
    bool done = false;
    lm::HttpResponse response;
};

// The answer is kept alive by the routine's own shared pointer; the wait holds a plain one
// (a lambda holding the shared pointer inside the co_await expression is freed twice by g++ 12).
lm::WaitUntil WaitFor(const PendingAnswer* pending) {
    return lm::WaitUntil([pending] { return pending->done; });
}

// Starts a download limited to maxBytes and returns at once with the answer still to be filled.
// Without a client the answer comes back already done, so the caller's wait ends instead of
// hanging on a callback that will not come.
std::shared_ptr<PendingAnswer> StartGet(const std::string& url, size_t maxBytes) {
    auto pending = std::make_shared<PendingAnswer>();
    lm::HttpClient* http = lm::Engine::Get().services().http.get();
    if (!http) {
        pending->done = true;
        pending->response.error = "no network";
        return pending;
    }
    http->Get(
        url,
        [pending](const lm::HttpResponse& r) {
            // The response is copied before done is raised, because the waiting routine reads it
            // as soon as it sees the flag.
            pending->response = r;
            pending->done = true;
        },
        maxBytes);
    return pending;
}

void SetLabel(lm::GameObject* parent, const std::string& text) {
    if (!parent) return;
    if (lm::GameObject* label = parent->FindChild("Text_Label_Name"))
        if (auto* t = label->GetComponent<lm::Text>()) t->text = text;
}

}  // namespace

const char* PXRemoteControl::CrossPromoAdTypeName(CrossPromoAdType type) {
    // A value outside 0 to 9 gives an empty string instead of reading past the table.
    const int i = static_cast<int>(type);
    return i >= 0 && i < 10 ? kAdTypeNames[i] : "";
}

// --- the exchange ----------------------------------------------------------------------------

void PXRemoteControl::Request() {
    host_.StartCoroutine(SelectAdNetwork());
}

void PXRemoteControl::FindCanvases(lm::GameObject* services) {
    // These are held as weak references, so each later use has to check for null. The slash in the
    // video paths steps down into the video canvas.
    crossPromoBannerCanvas = services->FindChild("PXCrossPromoBannerCanvas");
    crossPromoVideoHolder = services->FindChild("PXCrossPromoVideoCanvas/CrossPromoVideoHolder");
    crossPromoVideoPlayer = services->FindChild("PXCrossPromoVideoCanvas/CrossPromoVideoPlayer");
}

void PXRemoteControl::HideCustomVideoObjects() {
    for (auto& object : settings_.customVideoCrossPromoObjects)
        if (lm::GameObject* o = object.get()) o->SetActive(false);
}

lm::Routine PXRemoteControl::SelectAdNetwork() {
    // The chosen platform is written into the shared settings and then sent in the form; any
    // target other than Amazon is reported as Android.
    settings_.platform = settings_.androidTarget == PXUtilitiesSettings::AndroidTarget::Amazon
                             ? "Amazon"
                             : "Android";
    const std::string url = settings_.baseUrl + "ADN/Seladn.php";
    const lm::HttpClient::FormFields form = {{"bundle", settings_.gameBundle},
                                             {"platform", settings_.platform},
                                             {"domain", settings_.domain}};
    PX::Log("URL = " + url);
    auto pending = std::make_shared<PendingAnswer>();
    remoteStatus_.requested = true;
    if (lm::HttpClient* http = lm::Engine::Get().services().http.get()) {
        http->PostForm(url, form, [pending](const lm::HttpResponse& r) {
            pending->response = r;
            pending->done = true;
        });
        // The wait belongs inside this branch: without a client nothing would ever set done, and
        // the routine would never get past it.
        co_await WaitFor(pending.get());
    }
    const lm::HttpResponse& answer = pending->response;
    if (!answer.Ok()) {
        // The client has logged why; the delayed start applies the defaults.
        co_return;
    }
    PX::Log("Xml Text = " + lm::Log::Printable(answer.Text(), 4096));
    // A successful answer with no body changes nothing, and answered stays false.
    if (answer.body.empty()) co_return;
    remoteStatus_.answered = true;
    // Taken before the answer is applied, because applying a full answer starts the networks
    // itself and a later reading would come out false.
    remoteStatus_.appliedBeforeStart = !mediation_.adNetworkStarted();
    ApplyRemoteControlResponse(RemoteControlResponse::Read(answer.Text()));
}

// Applies as much of the answer as its stage says was read. Nothing changes no state; TestDevices
// applies only the test ids and the banner pattern; Priorities adds the interstitial rate, both
// patterns and the promotion's consistent flag. Only a later stage sets up the promoted game and
// starts the networks from here, so after an early return that is left to the delayed start.
void PXRemoteControl::ApplyRemoteControlResponse(const RemoteControlResponse& r) {
    using Stage = RemoteControlResponse::Stage;
    if (r.stage == Stage::Nothing) {
        PX::LogError("Remote control answer ignored: " + lm::Log::Printable(r.error));
        return;
    }
    if (r.testDevices) {
        mediation_.SetTestDevices(*r.testDevices);
        PX::Log("ADMOB TEST IDs ---");
        for (const std::string& id : *r.testDevices) PX::Log(id);
    }
    if (r.bannerPattern) mediation_.ApplyBannerPattern(*r.bannerPattern);
    if (r.stage == Stage::TestDevices) {
        PX::LogError("Remote control answer stopped: " + lm::Log::Printable(r.error));
        return;
    }
    mediation_.SetInterstitialRate(r.interstitialRate);
    // A missing pattern is passed as null together with its raw text, so the mediation is called
    // either way. The pointer reaches into r, a temporary of SelectAdNetwork, and is good only
    // during this call.
    mediation_.ApplyInterstitialPattern(r.interstitialPattern ? &*r.interstitialPattern : nullptr,
                                        r.interstitialPatternText);
    mediation_.ApplyVideoPattern(r.videoPattern ? &*r.videoPattern : nullptr, r.videoPatternText);
    if (r.promotion) {
        // Stored even when the promotion is incomplete; HideCrossPromo obeys this flag.
        local_isConsistent = r.promotion->consistent;
        fetchedGameCrossPromoAdType_ = CrossPromoAdType::BannerBottom;
    }
    if (r.stage == Stage::Priorities) {
        PX::LogError("Remote control answer stopped: " + lm::Log::Printable(r.error));
        return;
    }
    if (r.promotion && r.promotion->complete) {
        const RemoteControlResponse::Promotion& p = *r.promotion;
        CrossPromoGame game;
        game.Name = p.name;
        game.Bundle = p.bundle;
        game.appID = p.iosId;
        game.ImageURL = p.imageName;
        game.videoName = p.videoName;
        // Turns the name back into its enum value by position, so "Video" becomes 9. A name that
        // matches no entry leaves the BannerBottom set above. This has to be settled before
        // FetchImages, because the download routine picks video or picture from the member, not
        // from its parameter.
        for (int i = 0; i < 10; ++i)
            if (p.adType == kAdTypeNames[i])
                fetchedGameCrossPromoAdType_ = static_cast<CrossPromoAdType>(i);
        // The list is replaced by this one game, which is the one ItemClicked opens.
        Games = std::vector<CrossPromoGame>{game};
        FetchImages(fetchedGameCrossPromoAdType_, p.consistent);
    }
    // Comes last so that the rate and the patterns are in place when the networks start. It does
    // not wait for the promotion's download.
    mediation_.StartAdNetwork("ADNETWORK INITIALIZED FROM SUCCESSFUL FETCH");
}

// --- fetching the promotion ------------------------------------------------------------------

void PXRemoteControl::FetchImages(CrossPromoAdType p_cpat, bool p_isCons) {
    if (!Games) return;
    // Each routine gets its own copy of the game, so it does not depend on the list staying
    // unchanged during the download; the index is kept only for writing the picture's path back.
    for (size_t i = 0; i < Games->size(); ++i)
        host_.StartCoroutine(
            FetchSingleImage(Param{(*Games)[i], static_cast<int>(i), p_cpat, p_isCons}));
}

// Keeps a downloaded file only when it is whole and of the right kind: it is written under a
// hidden temporary name, checked there, and renamed into place.
bool PXRemoteControl::KeepDownload(const std::vector<uint8_t>& body, const std::string& finalName,
                                   bool video) {
    lm::DataFiles* files = lm::Engine::Get().services().dataFiles.get();
    if (!files) {
        PX::LogError("No data folder for the promotion");
        return false;
    }
    // For example, "promo.mp4" is first written as ".promo.mp4.download", so Exists on the final
    // name does not find a file that is still unchecked.
    const std::string temp = "." + finalName + ".download";
    if (!files->WriteAll(temp, body)) return false;
    const std::string path = files->PathOf(temp);
    bool right = false;
    // Without a probe, a video is accepted if the player can open it, while a picture is refused
    // because nothing here can check it.
    if (lm::MediaProbe* probe = lm::Engine::Get().services().media.get())
        right = video ? probe->IsVideo(path) : probe->IsImage(path);
    else if (lm::VideoPlayer* player = lm::Engine::Get().services().video.get(); player && video)
        right = player->Open(path);
    // The rename is tried only for a file that passed the check; if either step fails, the
    // temporary file is removed.
    if (!right || !files->Rename(temp, finalName)) {
        PX::LogError(std::string("Promotion ") + (video ? "video" : "picture") +
                     " refused: not a whole " + (video ? "video" : "picture"));
        files->Remove(temp);
        return false;
    }
    return true;
}

lm::Routine PXRemoteControl::FetchSingleImage(Param p) {
    lm::DataFiles* files = lm::Engine::Get().services().dataFiles.get();
    if (fetchedGameCrossPromoAdType_ == CrossPromoAdType::Video) {
        const std::string& name = p.game.videoName;
        // The name comes from the answer and becomes a file name in the data folder, so it has to
        // be a plain one before it is used.
        if (!lm::DataFiles::IsPlainFileName(name)) {
            PX::LogError("Promotion video name refused: " + lm::Log::Printable(name));
            co_return;
        }
        // A video already kept under this name is used without a download, so a changed video is
        // fetched only under a new name.
        if (files && files->Exists(name)) {
            SetVideoOnCanvas(p.game, p.isConsistent);
            co_return;
        }
        const auto pending =
            StartGet(settings_.baseUrl + "ADN/PromoVideos/" + lm::HttpClient::EncodeComponent(name),
                     lm::HttpClient::kMaxVideoBytes);
        co_await WaitFor(pending.get());
        // On failure the routine ends without touching the canvas, and videoPrepared_ keeps its
        // value.
        if (!pending->response.Ok() || !KeepDownload(pending->response.body, name, true)) co_return;
        SetVideoOnCanvas(p.game, p.isConsistent);
        co_return;
    }
    const auto pending = StartGet(
        settings_.baseUrl + "ADN/PromoImages/" + lm::HttpClient::EncodeComponent(p.game.ImageURL),
        lm::HttpClient::kMaxImageBytes);
    co_await WaitFor(pending.get());
    if (!pending->response.Ok() || !KeepDownload(pending->response.body, kBannerFileName, false))
        co_return;
    p.game.Image = files->PathOf(kBannerFileName);
    // Games is public and may have been replaced or cleared during the download, so the index is
    // checked again before the write.
    if (Games && p.index < static_cast<int>(Games->size()))
        (*Games)[static_cast<size_t>(p.index)].Image = p.game.Image;
    // SetBannerOnCanvas draws from this member and not from the game's copy, so it has to be set
    // before that routine starts.
    crossPromoImage_ = p.game.Image;
    co_await lm::WaitForSeconds(4);
    host_.StartCoroutine(SetBannerOnCanvas(p.game, p.crossPromoAdType, p.isConsistent));
}

lm::Routine PXRemoteControl::SetBannerOnCanvas(CrossPromoGame game, CrossPromoAdType p_cpat,
                                               bool p_isCons) {
    // Until the canvas turns up, each run waits two seconds, searches the scene by name, starts a
    // fresh run with the same arguments and ends. There is no limit on the number of tries.
    if (!crossPromoBannerCanvas) {
        co_await lm::WaitForSeconds(2);
        crossPromoBannerCanvas = lm::Engine::Get().scene().Find("PXCrossPromoBannerCanvas");
        host_.StartCoroutine(SetBannerOnCanvas(game, p_cpat, p_isCons));
        co_return;
    }
    lm::GameObject* canvas = crossPromoBannerCanvas.get();
    // A promotion that is not consistent stays hidden until ShowCrossPromo. The placement is still
    // switched on inside the hidden canvas, so turning the canvas on later is enough to show it.
    if (!p_isCons) canvas->SetActive(false);
    if (lm::GameObject* placement = canvas->FindChild(CrossPromoAdTypeName(p_cpat))) {
        placement->SetActive(true);
        if (auto* raw = placement->GetComponent<lm::RawImage>()) raw->texture = crossPromoImage_;
    }
}

void PXRemoteControl::SetVideoOnCanvas(const CrossPromoGame& p_game, bool p_isCons) {
    lm::GameObject* holder = crossPromoVideoHolder.get();
    if (!holder) return;
    lm::DataFiles* files = lm::Engine::Get().services().dataFiles.get();
    lm::VideoPlayer* player = lm::Engine::Get().services().video.get();
    if (!files || !player || !player->Open(files->PathOf(p_game.videoName))) {
        PX::LogError("Promotion video not prepared: " + lm::Log::Printable(p_game.videoName));
        return;
    }
    // Has to be set before ShowCrossPromo is called below, which returns early for a video that is
    // not prepared.
    videoPrepared_ = true;
    if (auto* raw = holder->GetComponentInChildren<lm::RawImage>(true))
        raw->texture = player->TextureId();
    SetLabel(holder, p_game.Name);
    if (p_isCons) ShowCrossPromo();
    // The custom places are switched on whether or not the promotion is consistent; the player is
    // started here only if at least one of them still exists.
    for (auto& object : settings_.customVideoCrossPromoObjects) {
        lm::GameObject* o = object.get();
        if (!o) continue;
        player->Play();
        SetLabel(o->child(0), p_game.Name);
        o->SetActive(true);
    }
}

// The promotion's events go out only while the services object exists.
void PXRemoteControl::LogWhileServicesLive(const char* kind, const std::string& value) const {
    if (PXUtilities::Instance) analytics_.LogEvent(PXConstants::CROSSPROMO, kind, value);
}

// --- showing, hiding, tapping ----------------------------------------------------------------

void PXRemoteControl::ShowCrossPromo() {
    if (fetchedGameCrossPromoAdType_ == CrossPromoAdType::Video) {
        lm::GameObject* holder = crossPromoVideoHolder.get();
        // A call that comes before the video is ready does nothing and is not remembered, so the
        // caller has to ask again.
        if (!holder || !videoPrepared_) return;
        holder->SetActive(true);
        if (lm::VideoPlayer* player = lm::Engine::Get().services().video.get()) player->Play();
        LogWhileServicesLive(PXConstants::VIDEO, PXConstants::SHOWN);
        return;
    }
    lm::GameObject* canvas = crossPromoBannerCanvas.get();
    if (!canvas) return;
    lm::Log::Debug("setting banner canvas on");
    canvas->SetActive(true);
    LogWhileServicesLive(PXConstants::BANNER, PXConstants::SHOWN);
}

void PXRemoteControl::HideCrossPromo() {
    // A consistent promotion stays up: requests to hide it are ignored.
    if (local_isConsistent) return;
    if (fetchedGameCrossPromoAdType_ == CrossPromoAdType::Video) {
        lm::GameObject* holder = crossPromoVideoHolder.get();
        if (!holder || !videoPrepared_) return;
        holder->SetActive(false);
        if (lm::VideoPlayer* player = lm::Engine::Get().services().video.get()) player->Stop();
        LogWhileServicesLive(PXConstants::VIDEO, PXConstants::HIDDEN);
        return;
    }
    lm::GameObject* canvas = crossPromoBannerCanvas.get();
    if (!canvas) return;
    canvas->SetActive(false);
    LogWhileServicesLive(PXConstants::BANNER, PXConstants::HIDDEN);
}

bool PXRemoteControl::crossPromoShown() const {
    if (fetchedGameCrossPromoAdType_ == CrossPromoAdType::Video) {
        const lm::GameObject* holder = crossPromoVideoHolder.get();
        return videoPrepared_ && holder && holder->activeInHierarchy();
    }
    const lm::GameObject* canvas = crossPromoBannerCanvas.get();
    // The picture's path is set about four seconds before the banner is placed, so the path alone
    // does not prove that anything is showing; the placement's own active flag is checked as well.
    if (!canvas || !canvas->activeInHierarchy() || crossPromoImage_.empty()) return false;
    const lm::GameObject* placement =
        canvas->FindChild(CrossPromoAdTypeName(fetchedGameCrossPromoAdType_));
    return placement && placement->activeSelf();
}

void PXRemoteControl::ItemClicked() {
    if (!Games || Games->empty()) return;
    const CrossPromoGame& game = Games->front();
    // Encoded so that a character such as "&" in the bundle cannot change the query.
    const std::string bundle = lm::HttpClient::EncodeComponent(game.Bundle);
    const std::string address =
        settings_.androidTarget == PXUtilitiesSettings::AndroidTarget::Amazon
            ? "amzn://apps/android?p=" + bundle
            : "market://details?id=" + bundle;
    if (lm::UrlOpener* opener = lm::Engine::Get().services().urlOpener.get())
        opener->OpenUrl(address);
    // The tap is logged even when there is no opener, and a video promotion is logged under this
    // same kind.
    LogWhileServicesLive(PXConstants::BANNERCLICKED, game.appID);
}

}  // namespace landmark
