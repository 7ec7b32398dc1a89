// The remote-control exchange and the cross promotion on a headless engine: the services object
// with its adapters, the promotion's canvases, a fake HTTP client answering from a table, a
// data folder of its own and a media check that knows pictures and videos by their first bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/MediaProbe.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "platform/headless/AnalyticsRecorder.h"
#include "platform/headless/FakeHttpClient.h"
#include "platform/headless/UrlRecorder.h"
#include "platform/headless/VideoRecorder.h"
#include "platform/posix/DirectoryDataFiles.h"
#include "services/BasicAdNetwork.h"
#include "services/PXUtilities.h"
#include "services/adapters/PXEngineAdsImplementation.h"
#include "services/adapters/PXIronSourceImplementation.h"
#include "services/adapters/PXVungleImplementation.h"
#include "sim/HeadlessPlatform.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

// Serve turns its delay into frames with a plain factor of 60, which matches this frame length: a
// delay of 7 s becomes 420. Change one and the other has to follow.
constexpr double kFrame = 1.0 / 60;
// The closing slash is needed: the paths below are appended without a separator, and Launch hands
// the same string to PXUtilities as its baseUrl.
constexpr const char* kBase = "https://svc.example/GSrvrsControl/";
const std::string kExchange = std::string(kBase) + "ADN/Seladn.php";
const std::string kImages = std::string(kBase) + "ADN/PromoImages/";
const std::string kVideos = std::string(kBase) + "ADN/PromoVideos/";

// A picture starts "PNG", a whole video "MP4" (what the real probe decides by decoding).
class PrefixProbe : public lm::MediaProbe {
  public:
    bool IsImage(const std::string& path) override { return Starts(path, "PNG"); }
    bool IsVideo(const std::string& path) override { return Starts(path, "MP4"); }

  private:
    // Compares exactly three bytes, so a prefix must have three characters. A file that can't be
    // opened or is shorter gives false: the body "MP" reads n == 2 and counts as no video. The
    // length is passed to std::string because head has no terminating zero.
    static bool Starts(const std::string& path, const char* prefix) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return false;
        char head[3] = {};
        const size_t n = std::fread(head, 1, 3, f);
        std::fclose(f);
        return n == 3 && std::string(head, 3) == prefix;
    }
};

// Supplies the root element the exchange expects. The cases for broken XML and for another root
// write their whole text themselves instead.
std::string Answer(const std::string& inner) {
    return "<?xml version=\"1.0\"?><AdNetwork>" + inner + "</AdNetwork>";
}

// A complete promotion with an interval of 2, which differs from the default of 5 and so shows
// whether the answer was applied. Type, video and bundle go in without XML escaping, so an "&" in
// a bundle reaches the parser as it stands. The picture's name holds a blank, and its download is
// therefore expected under castles%20banner.png.
std::string Promotion(const std::string& type, int consistent, const std::string& video,
                      const std::string& bundle = "com.example.castles") {
    return "<interstitialRateGameOver>2</interstitialRateGameOver><showCrossPromo>1</"
           "showCrossPromo>"
           "<crossPromoAdType>" +
           type +
           "</crossPromoAdType>"
           "<crossPromoGameName>Castles</crossPromoGameName>"
           "<crossPromoGameBundle>" +
           bundle +
           "</crossPromoGameBundle>"
           "<crossPromoGameIOSID>42</crossPromoGameIOSID>"
           "<isConsistent>" +
           std::to_string(consistent) +
           "</isConsistent>"
           "<crossPromoBannerImageName>castles banner.png</crossPromoBannerImageName>"
           "<promoVideoName>" +
           video + "</promoVideoName>";
}

class RemoteControlTest : public ::testing::Test {
  protected:
    // Gives every test one launch to start from. Tests that loop over cases call Launch again for
    // each case, which discards this one.
    void SetUp() override { Launch(); }

    // A launch of the game on the same data folder; `answer` is what the service says.
    void Launch() {
        // The old engine goes before its successor is built, and with it the objects px, banner
        // and holder pointed to; they are set again below. The data folder is left alone, so files
        // from an earlier launch are still there.
        engine.reset();
        lm::PlatformServices s = lm::MakeHeadlessServices();
        // A new client starts with an empty answer table and an empty request log. Answers must be
        // registered again after each Launch, and request counts cover the current launch alone.
        http = std::make_shared<lm::FakeHttpClient>();
        s.http = http;
        s.dataFiles = std::make_shared<lm::DirectoryDataFiles>(dir.Path());
        s.media = std::make_shared<PrefixProbe>();
        // The recorder takes the probe from s.media, so that has to be assigned first; otherwise
        // it would get the headless default instead of PrefixProbe.
        video = std::make_shared<lm::VideoRecorder>(s.media);
        s.video = video;
        // The cast is unchecked and relies on MakeHeadlessServices supplying a UrlRecorder. It has
        // to be taken before s is moved into the engine. This pointer, http and video are shared
        // with the engine so that tests can script and inspect the services while it runs.
        urls = std::static_pointer_cast<lm::UrlRecorder>(s.urlOpener);
        engine = std::make_unique<lm::Engine>(std::move(s));
        // Consent is stored before the services object exists. Without it no analytics events
        // would be recorded and CountEvents would find nothing.
        engine->prefs().SetInt("USERCONSENT", 1);
        lm::Scene& scene = engine->scene();
        scene.BeginBuild();
        lm::GameObject* object = scene.CreateObject("PXServices");
        px = object->AddComponent<PXUtilities>();
        px->gameBundle = "com.example.landmarks";
        px->domain = "landmarkstudio";
        px->baseUrl = kBase;
        px->consentPopUpPortrait = scene.CreateObject("PXConsentPopUp", object);
        px->consentPopUpPortrait->SetActive(false);
        object->AddComponent<PXIronSourceImplementation>();
        object->AddComponent<PXEngineAdsImplementation>();
        object->AddComponent<PXVungleImplementation>();
        banner = scene.CreateObject("PXCrossPromoBannerCanvas", object);
        // The code under test and the tests find the placements by these names. Each placement is
        // switched separately from the canvas around it: a downloaded picture activates its
        // placement, while the canvas stays off until ShowCrossPromo.
        for (const char* name : {"BannerBottom", "BannerTop"}) {
            lm::GameObject* placement = scene.CreateObject(name, banner);
            placement->AddComponent<lm::RawImage>();
            placement->SetActive(false);
        }
        banner->SetActive(false);
        // Unlike the banner canvas this one stays active; the holder inside it is what gets
        // switched on when a video shows.
        lm::GameObject* videoCanvas = scene.CreateObject("PXCrossPromoVideoCanvas", object);
        holder = scene.CreateObject("CrossPromoVideoHolder", videoCanvas);
        holder->AddComponent<lm::RawImage>();
        scene.CreateObject("Text_Label_Name", holder)->AddComponent<lm::Text>();
        holder->SetActive(false);
        scene.CreateObject("CrossPromoVideoPlayer", videoCanvas);
        scene.EndBuild();
    }
    void Seconds(double s) {
        // The added 0.5 rounds to the nearest whole frame, so a quotient that lands just below a
        // whole number doesn't lose one: 1.2 s runs 72 frames.
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) engine->Frame(kFrame);
    }
    // The exchange answered `delaySeconds` after the request goes out (1 s after the start).
    void Serve(const std::string& xml, double delaySeconds = 0) {
        // Call it after Launch, which replaces the client, and before the request goes out. The
        // cast cuts off any fraction of a frame.
        http->RespondText("POST", kExchange, 200, xml, static_cast<int>(delaySeconds * 60));
    }
    // An unset list and an empty one both come back as an empty vector, so a test that must tell
    // them apart has to look at the optional itself.
    std::vector<std::string> Names(const std::optional<PXUtilities::AdapterList>& list) const {
        std::vector<std::string> names;
        if (list)
            for (const BasicAdNetwork* a : *list) names.emplace_back(a->NetworkName());
        return names;
    }
    int CountEvents(const std::string& kind, const std::string& state) {
        int n = 0;
        // The count() test has to come before at(), which throws when an event lacks this
        // parameter.
        for (const auto& e : static_cast<lm::AnalyticsRecorder&>(engine->analytics()).Events())
            if (e.name == "CrossPromo" && e.parameters.count(kind) &&
                e.parameters.at(kind) == state)
                ++n;
        return n;
    }
    size_t Requests(const std::string& method, const std::string& url) const {
        size_t n = 0;
        for (const auto& r : http->Requests()) n += r.method == method && r.url == url;
        return n;
    }
    // Lists whatever lies in the data folder, temporaries included, so an empty result also proves
    // that no partial download was left. Directory order is unspecified, hence the sort.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Declared before the engine and so destroyed after it: the folder outlives the engine that
    // works in it.
    lm::test::TempDirectory dir;
    std::shared_ptr<lm::FakeHttpClient> http;
    std::shared_ptr<lm::VideoRecorder> video;
    std::shared_ptr<lm::UrlRecorder> urls;
    std::unique_ptr<lm::Engine> engine;
    // These three are not owned: they point into the current engine's scene and are valid until
    // the next Launch. Don't keep copies of them across one.
    PXUtilities* px = nullptr;
    lm::GameObject* banner = nullptr;
    lm::GameObject* holder = nullptr;
};

TEST_F(RemoteControlTest, TheRequestIsTheFormAndAnAnswerBeforeTheStartSetsEverything) {
    // The request leaves after 1 s and is answered without delay, so 1.2 s is enough for the
    // answer and far short of the delayed start at about 7 s. Networks running by then can only
    // have been started by the answer.
    Serve(
        Answer("<AdmobTestDevices>A1,B2</AdmobTestDevices>"
               "<bannerPriorityPattern>PXVungle,PXIronSource</bannerPriorityPattern>"
               "<interstitialRateGameOver>3</interstitialRateGameOver>"
               "<interstitialPriorityPattern>PXVungle,PXEngineAds</interstitialPriorityPattern>"
               "<videoPriorityPattern>PXEngineAds, PXVungle</videoPriorityPattern>"
               "<showCrossPromo>0</showCrossPromo>"));
    Seconds(1.2);
    // An ASSERT, since the next lines index the first request and would read past the end of an
    // empty log.
    ASSERT_EQ(http->Requests().size(), 1u);
    EXPECT_EQ(http->Requests()[0].url, kExchange);
    EXPECT_EQ(http->Requests()[0].body,
              "bundle=com.example.landmarks&platform=Android&domain=landmarkstudio");
    EXPECT_TRUE(px->adNetworkStarted()) << "a complete answer starts the networks at once";
    EXPECT_TRUE(px->remoteStatus().answered);
    EXPECT_TRUE(px->remoteStatus().appliedBeforeStart);
    EXPECT_EQ(px->interstitialRate(), 3);
    EXPECT_EQ(*px->admobTestIds(), (std::vector<std::string>{"A1", "B2"}));
    EXPECT_EQ(Names(px->interstitialImplementsPrioritized()),
              (std::vector<std::string>{"vungle", "engineads"}));
    // " PXVungle" keeps its blank and matches nothing.
    EXPECT_EQ(Names(px->videoAdImplementsPrioritized()), (std::vector<std::string>{"engineads"}));
    // The fetched banner pattern names PXVungle first, yet ironsource is the banner network
    // expected here; the first token doesn't decide it.
    EXPECT_STREQ(px->bannerNetwork()->NetworkName(), "ironsource");
    EXPECT_FALSE(px->Games.has_value());
}

TEST_F(RemoteControlTest, AnAnswerAfterTheStartSetsOnlyTheIntervalTheDevicesAndThePromotion) {
    // Sent at 1 s and delayed by 7 s, the answer arrives at about 8 s, after the networks' start
    // at about 7 s. The checks at 7.5 s and 8.5 s lie on either side of it. The fetched PXVungle
    // list comes too late, so the default list stays.
    Serve(Answer("<AdmobTestDevices>A1</AdmobTestDevices>" + Promotion("BannerTop", 0, "v.mp4") +
                 "<interstitialPriorityPattern>PXVungle</interstitialPriorityPattern>"),
          7);
    Seconds(7.5);
    ASSERT_TRUE(px->adNetworkStarted());
    EXPECT_FALSE(px->remoteStatus().answered);
    Seconds(1);
    EXPECT_TRUE(px->remoteStatus().answered);
    EXPECT_FALSE(px->remoteStatus().appliedBeforeStart);
    EXPECT_EQ(px->interstitialRate(), 2);
    EXPECT_EQ(*px->admobTestIds(), std::vector<std::string>{"A1"});
    EXPECT_EQ(Names(px->interstitialImplementsPrioritized()),
              (std::vector<std::string>{"ironsource", "engineads", "vungle"}));
    ASSERT_TRUE(px->Games.has_value());
    EXPECT_EQ(px->fetchedGameCrossPromoAdType(), PXUtilities::CrossPromoAdType::BannerTop);
}

// What a broken or partial answer leaves: what came before the fault applies, nothing after it,
// and the networks then start from the delayed start with the defaults for the rest.
TEST_F(RemoteControlTest, AnAnswerStopsWhereItIsBroken) {
    // The expected values follow the order in which the elements are read: test devices, interval,
    // priority lists, then the promotion. Text that isn't well-formed XML applies nothing at all,
    // not even the test devices ahead of the break.
    struct Case {
        const char* what;
        std::string body;
        bool testIds;         // the fetched test devices were applied
        int rate;             // the interval after the answer
        // Independent of startedByFetch: with showCrossPromo missing, the fetched list is kept,
        // but the networks still wait for the delayed start and then use that list.
        bool fetchedLists;    // the interstitial list is the fetched one
        bool startedByFetch;  // the answer started the networks (before 6 s)
        // True in the one case where isConsistent is read before the missing picture name ends the
        // reading. The flag stays set although no promotion comes of it.
        bool consistent;      // local_isConsistent
    } cases[] = {
        {"not XML", "<AdNetwork><AdmobTestDevices>A1", false, 5, false, false, false},
        {"another root", "<Other><interstitialRateGameOver>3</interstitialRateGameOver></Other>",
         false, 5, false, false, false},
        {"no interval",
         Answer("<AdmobTestDevices>A1</AdmobTestDevices><showCrossPromo>0</showCrossPromo>"), true,
         5, false, false, false},
        {"an interval that is no integer",
         Answer("<AdmobTestDevices>A1</AdmobTestDevices>"
                "<interstitialRateGameOver>3.5</interstitialRateGameOver>"),
         true, 5, false, false, false},
        {"no showCrossPromo",
         Answer("<interstitialRateGameOver>4</interstitialRateGameOver>"
                "<interstitialPriorityPattern>PXVungle</interstitialPriorityPattern>"),
         false, 4, true, false, false},
        {"promoting without the picture's name",
         Answer("<interstitialRateGameOver>4</interstitialRateGameOver>"
                "<interstitialPriorityPattern>PXVungle</interstitialPriorityPattern>"
                "<showCrossPromo>1</showCrossPromo><crossPromoAdType>Video</crossPromoAdType>"
                "<crossPromoGameName>n</crossPromoGameName>"
                "<crossPromoGameBundle>b</crossPromoGameBundle>"
                "<crossPromoGameIOSID>1</crossPromoGameIOSID><isConsistent>1</isConsistent>"),
         false, 4, true, false, true},
        {"no promotion and none of its elements",
         Answer("<interstitialRateGameOver>4</interstitialRateGameOver>"
                "<interstitialPriorityPattern>PXVungle</interstitialPriorityPattern>"
                "<showCrossPromo>0</showCrossPromo>"),
         false, 4, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch();
        Serve(c.body);
        // At 1.5 s the answer has been handled and the delayed start is still to come, which is
        // what lets startedByFetch be checked. The 6 s further down bring the clock to 7.5 s, past
        // that start.
        Seconds(1.5);
        // Tests for an unset list first, because front() needs one; a default list without "A1"
        // counts as not fetched.
        const bool fetchedIds = px->admobTestIds() && px->admobTestIds()->front() == "A1";
        EXPECT_EQ(fetchedIds, c.testIds);
        EXPECT_EQ(px->interstitialRate(), c.rate);
        EXPECT_EQ(px->adNetworkStarted(), c.startedByFetch);
        EXPECT_EQ(px->localIsConsistent(), c.consistent);
        EXPECT_FALSE(px->Games.has_value());
        Seconds(6);
        ASSERT_TRUE(px->adNetworkStarted());
        const std::vector<std::string> expected =
            c.fetchedLists ? std::vector<std::string>{"vungle"}
                           : std::vector<std::string>{"ironsource", "engineads", "vungle"};
        EXPECT_EQ(Names(px->interstitialImplementsPrioritized()), expected);
    }
}

TEST_F(RemoteControlTest, NoAnswerLeavesTheDefaults) {
    // 0 stands for no registered answer at all. With 500 the body is a valid promotion, so an
    // interval of 5 rather than its 2 shows that the status alone rejects it.
    for (const int status : {0, 500}) {
        SCOPED_TRACE(status);
        Launch();
        if (status)
            http->RespondText("POST", kExchange, status, Answer(Promotion("Video", 1, "v")));
        // Runs past the delayed start, because lists that are still unset get their defaults
        // there.
        Seconds(7.5);
        EXPECT_TRUE(px->remoteStatus().requested);
        EXPECT_FALSE(px->remoteStatus().answered);
        EXPECT_EQ(px->interstitialRate(), 5);
        EXPECT_EQ(Names(px->videoAdImplementsPrioritized()),
                  (std::vector<std::string>{"ironsource", "engineads", "vungle"}));
    }
}

TEST_F(RemoteControlTest, ABannerIsDownloadedShownHiddenAndOpensTheStorePage) {
    // The bundle carries "&x=1" to check the escaping in the store address. Left raw it would add
    // a parameter of its own; escaped, it stays part of the id as %26x%3D1.
    Serve(Answer(Promotion("BannerBottom", 0, "v.mp4", "com.example.castles&x=1")));
    http->RespondText("GET", kImages + "castles%20banner.png", 200, "PNG picture");
    Seconds(1.5);
    ASSERT_TRUE(px->Games.has_value());
    lm::GameObject* placement = banner->FindChild("BannerBottom");
    EXPECT_FALSE(placement->activeSelf()) << "the picture goes up 4 s after its download";
    // Exchange and picture are both answered soon after 1 s, so the picture is due at about 5 s;
    // this moves the clock to 5.7 s.
    Seconds(4.2);
    EXPECT_TRUE(placement->activeSelf());
    // The picture is saved under a fixed name, not the one the service sent, unlike a video, which
    // keeps its own.
    EXPECT_EQ(placement->GetComponent<lm::RawImage>()->texture,
              (dir.Path() / "CrossPromoBanner.png").string());
    EXPECT_FALSE(px->crossPromoShown()) << "the canvas waits for a placement";

    px->ShowCrossPromo();
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_TRUE(px->crossPromoShown());
    EXPECT_EQ(CountEvents("Banner", "Shown"), 1);
    px->HideCrossPromo();
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_EQ(CountEvents("Banner", "HIDDEN"), 1);

    // The click is reported with the crossPromoGameIOSID of 42, even though the address opened is
    // the Android store's.
    px->ItemClicked();
    ASSERT_EQ(urls->Opened().size(), 1u);
    EXPECT_EQ(urls->Opened()[0], "market://details?id=com.example.castles%26x%3D1");
    int clicked = 0;
    for (const auto& e : static_cast<lm::AnalyticsRecorder&>(engine->analytics()).Events())
        clicked += e.name == "CrossPromo" && e.parameters.count("BannerClicked") &&
                   e.parameters.at("BannerClicked") == "42";
    EXPECT_EQ(clicked, 1);
}

TEST_F(RemoteControlTest, AConsistentPromotionStaysUpAndAnUnknownPlacementIsTheBottomBanner) {
    // The first two differ from the known name in case and by a blank, so they reach the bottom
    // banner as the fallback. The third is the exact name, for comparison.
    for (const char* type : {"bannerbottom", "Banner Bottom", "BannerBottom"}) {
        SCOPED_TRACE(type);
        Launch();
        Serve(Answer(Promotion(type, 1, "v.mp4")));
        http->RespondText("GET", kImages + "castles%20banner.png", 200, "PNG picture");
        Seconds(6);
        EXPECT_EQ(px->fetchedGameCrossPromoAdType(), PXUtilities::CrossPromoAdType::BannerBottom);
        px->ShowCrossPromo();
        // With isConsistent at 1, hiding must neither switch the canvas off nor record an event;
        // the banner test above has 0 and expects both.
        px->HideCrossPromo();
        EXPECT_TRUE(banner->activeSelf());
        EXPECT_EQ(CountEvents("Banner", "HIDDEN"), 0);
    }
}

TEST_F(RemoteControlTest, DownloadsThatAreNotWholeAreNeverKept) {
    // One status serves both downloads. The refused picture has the body "PNG", which the probe
    // would accept, so that case fails on its 404 alone; the others arrive with 200 and fail on
    // their content.
    struct Case {
        const char* what;
        std::string type, video, imageBody, videoBody;
        int status;
    } cases[] = {
        {"a picture that is not one", "BannerBottom", "v.mp4", "<html>", "", 200},
        {"a picture refused by the server", "BannerBottom", "v.mp4", "PNG", "", 404},
        {"a cut-off video", "Video", "v.mp4", "", "MP", 200},
        {"a video that is a page", "Video", "v.mp4", "", "<html>", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch();
        Serve(Answer(Promotion(c.type, 1, c.video)));
        http->RespondText("GET", kImages + "castles%20banner.png", c.status, c.imageBody);
        http->RespondText("GET", kVideos + c.video, c.status, c.videoBody);
        // Leaves time beyond the 4 s wait before a banner goes up, so a bad picture would have had
        // the chance to appear. The folder is shared by all cases, so a file kept by one would
        // also fail those after it.
        Seconds(8);
        EXPECT_EQ(Files(), std::vector<std::string>{}) << "nothing written, no temporary left";
        EXPECT_FALSE(px->crossPromoShown());
        EXPECT_FALSE(video->IsOpen());
        EXPECT_FALSE(banner->FindChild("BannerBottom")->activeSelf());
    }
}

TEST_F(RemoteControlTest, AVideoNameThatIsNotAPlainFileNameIsNeverAsked) {
    // The name becomes part of both the download address and the path in the data folder.
    // Separators of either kind, the two dot names and an empty name must therefore be turned down
    // before any request: the log holds just the exchange's POST.
    for (const char* name : {"../v.mp4", "a/v.mp4", "..", ".", "", "a\\v.mp4"}) {
        SCOPED_TRACE(name);
        Launch();
        Serve(Answer(Promotion("Video", 1, name)));
        Seconds(3);
        EXPECT_EQ(http->Requests().size(), 1u) << "only the exchange";
        EXPECT_FALSE(video->IsOpen());
        EXPECT_FALSE(holder->activeSelf());
        EXPECT_EQ(Files(), std::vector<std::string>{});
    }
}

TEST_F(RemoteControlTest, AVideoIsDownloadedOnceAndReusedByTheNextLaunch) {
    Serve(Answer(Promotion("Video", 1, "castles.mp4")));
    http->RespondText("GET", kVideos + "castles.mp4", 200, "MP4 whole video");
    Seconds(1.5);
    EXPECT_EQ(Files(), std::vector<std::string>{"castles.mp4"});
    EXPECT_TRUE(video->IsPlaying()) << "a consistent video shows as soon as it is prepared";
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_EQ(holder->FindChild("Text_Label_Name")->GetComponent<lm::Text>()->text, "Castles");
    EXPECT_EQ(CountEvents("Video", "Shown"), 1);

    // The folder still holds castles.mp4, while the new client has no answer for the video's
    // address. A promotion that shows now must come from the saved file, and the count of 0 covers
    // this launch alone.
    Launch();
    Serve(Answer(Promotion("Video", 1, "castles.mp4")));
    Seconds(1.5);
    EXPECT_EQ(Requests("GET", kVideos + "castles.mp4"), 0u);
    EXPECT_EQ(video->path(), (dir.Path() / "castles.mp4").string());
    EXPECT_TRUE(px->crossPromoShown());
}

}  // namespace
}  // namespace landmark
