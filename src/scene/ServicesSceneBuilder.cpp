/*
 * Builds the object that carries PXUtilities and its ad adapters, with the canvases that hang
 * below it, and later ties the finished screens to it. Build runs first: it creates the object,
 * copies the settings in, and passes the object down as parent so each canvas becomes its child.
 * It has to run before ScreensSceneBuilder::Build, whose message box looks PXUtilities up and logs
 * an error when there is none. WireScreens is the second pass and finds screens by name, so it
 * needs them already filled with their buttons. Click handlers hold weak references and test them
 * at the press, so a press after the target is gone does nothing.
 */
#include "scene/ServicesSceneBuilder.h"

#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/ParticleBurst.h"
#include "platform/RectMask2D.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "scene/CrossPromoSceneBuilder.h"
#include "scene/ScreenWidgets.h"
#include "scene/ThemeSceneBuilder.h"
#include "screens/MirrorForRtl.h"
#include "screens/SafeArea.h"
#include "services/PXAdCanvas.h"
#include "services/PXLogScrollViewScript.h"
#include "services/PXResetAndPlayComponents.h"
#include "services/PXUtilities.h"
#include "services/adapters/PXEngineAdsImplementation.h"
#include "services/adapters/PXIronSourceImplementation.h"
#include "services/adapters/PXVungleImplementation.h"
#include "ui/RewardCelebration.h"
#include "ui/Script_LevelUpScreen.h"
#include "ui/Script_RateUsScreen.h"

namespace landmark {
namespace {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;
using Theme = ThemeSceneBuilder;
using Role = QorDefaultText::textColorType;

// Common base of the canvases here. The sort order alone sets them apart in depth: the log (70)
// lies over the ad (60), which lies over the consent, sharing and connect canvases, all three at
// 50.
lm::GameObject* MakeCanvas(SceneContext& ctx, const char* name, lm::GameObject* parent,
                           int sortOrder) {
    lm::GameObject* c = ctx.scene.CreateObject(name, parent);
    c->rect().Stretch();
    c->AddComponent<lm::Canvas>()->sortOrder = sortOrder;
    // What it shows keeps clear of notches and bars (backdrops still reach the edges), and
    // reads from the right in Arabic.
    c->AddComponent<Pexlund::UI::SafeArea>();
    c->AddComponent<Pexlund::UI::MirrorForRtl>();
    return c;
}

// The two casts take the settings' values as they are, without a range check, so the numbers in
// the definition must agree with the enumerators of PXUtilities.
void Configure(PXUtilities& px, const ServicesDefinition& s) {
    px.androidTarget = static_cast<PXUtilities::AndroidTarget>(s.androidTarget);
    px.gameBundle = s.gameBundle;
    px.domain = s.domain;
    px.orientation = static_cast<PXUtilities::AppOrientation>(s.orientation);
    px.flurryAndroidID = s.analyticsKey;
}

// The adapters become components of the same object as PXUtilities, each filled in right after it
// is added. Mind the engine ads' pair of placements: the field with the plain "video" name takes
// the interstitial placement, the "rewardedVideo" one the rewarded placement.
void AddAdapters(lm::GameObject* services, const ServicesDefinition& s) {
    auto* ironSource = services->AddComponent<PXIronSourceImplementation>();
    ironSource->appKeyAndroid = s.ironSourceAppKey;
    ironSource->bannerPosition =
        static_cast<lm::IronSourceAgent::BannerPosition>(s.ironSourceBannerPosition);
    auto* engineAds = services->AddComponent<PXEngineAdsImplementation>();
    engineAds->ANDROIDID = s.engineAdsGameId;
    engineAds->TEST_MODE = s.engineAdsTestMode;
    engineAds->rewardedVideoPlacementString = s.engineAdsRewardedPlacement;
    engineAds->videoPlacementString = s.engineAdsInterstitialPlacement;
    auto* vungle = services->AddComponent<PXVungleImplementation>();
    vungle->ANDROID_APP_ID = s.vungleAppId;
    vungle->ANDROID_INT_PLCMT_ID = s.vungleInterstitialPlacement;
    vungle->ANDROID_REWARDED_PLCMT_ID = s.vungleRewardedPlacement;
}

// The privacy link's colour, dark on the window's pale card (the theme's focus colour).
constexpr lm::Color kLinkColour = lm::Color::Hex(0xb3261e);

// The first-run question, portrait: why we ask, the privacy policy, and the two answers.
lm::GameObject* BuildConsentPopUp(SceneContext& ctx, lm::GameObject* services, PXUtilities* px) {
    lm::GameObject* popUp =
        MakeCanvas(ctx, "PXConsentPopUp", services, ServicesSceneBuilder::kConsentSortOrder);
    W::Window w = W::BuildWindow(ctx, popUp, "YOUR PRIVACY", {940, 1320}, 0);
    w.close->SetActive(false);  // the question has to be answered
    // The bottom inset of 520 reserves the lower part of the content for the link at height 440
    // and the buttons at 270 and 90. Longer text or a moved link means adjusting these together.
    lm::GameObject* body = W::Fill(ctx, "Text_Consent", w.content, 10, 520, 10, 20);
    Theme::Fixed(
        W::AddText(body,
                   "LANDMARK MERGE IS FREE THANKS TO ADS. MAY OUR AD PARTNERS AND OUR ANALYTICS "
                   "USE DATA FROM THIS DEVICE TO SHOW YOU MORE RELEVANT ADS AND TO HELP US "
                   "IMPROVE THE GAME? YOU WILL SEE ADS EITHER WAY.",
                   TS::Body, W::kPlum, true),
        Role::TEXT_DEFAULT);

    lm::GameObject* policy =
        W::Place(ctx, "Button_PrivacyPolicy", w.content, {0.5f, 0}, {0, 440}, {820, 90});
    // The image is fully transparent but takes taps, so the whole 820 by 90 area answers and not
    // just the letters.
    W::AddImage(policy, "", lm::Color::Clear(), true);
    policy->AddComponent<lm::Button>();
    lm::GameObject* policyLabel = W::Fill(ctx, "Text_PrivacyPolicy", policy, 16, 6, 16, 6);
    lm::Text* link = Theme::Fixed(
        W::AddText(policyLabel, "READ OUR PRIVACY POLICY", TS::Label, kLinkColour, true),
        Role::TEXT_FOCUS);
    link->wrap = false;  // one line inside the outline
    // Outlined, so the link is told apart by its shape and not by its colour alone.
    struct Edge {
        const char* name;
        lm::Vec2 anchor, size;
    };
    // Four strips, 4 units thick, each anchored at the middle of its side. Their lengths repeat
    // the link's own 820 by 90, so a change of the link's size has to be made here too.
    for (const Edge& e :
         {Edge{"Image_EdgeTop", {0.5f, 1}, {820, 4}}, Edge{"Image_EdgeBottom", {0.5f, 0}, {820, 4}},
          Edge{"Image_EdgeLeft", {0, 0.5f}, {4, 90}},
          Edge{"Image_EdgeRight", {1, 0.5f}, {4, 90}}}) {
        lm::GameObject* edge = W::Place(ctx, e.name, policy, e.anchor, {0, 0}, e.size, e.anchor);
        W::AddImage(edge, "", kLinkColour);
    }

    lm::GameObject* accept =
        Theme::FixedLabel(W::PillButton(ctx, "Button_Accept", w.content, "button_green",
                                        "Text_Accept", "ACCEPT", {0.5f, 0}, {0, 270}, {560, 150}));
    lm::GameObject* decline =
        Theme::FixedLabel(W::PillButton(ctx, "Button_Decline", w.content, "button_grey",
                                        "Text_Decline", "DECLINE", {0.5f, 0}, {0, 90}, {460, 124}));
    // The handlers share one weak reference to the services. Both answers go through
    // ConsentReceived, true for accept and false for decline; the handlers themselves do not hide
    // the pop-up.
    lm::WeakRef<PXUtilities> ref(px);
    W::OnClick(accept, [ref] {
        if (PXUtilities* p = ref.get()) p->ConsentReceived(true);
    });
    W::OnClick(decline, [ref] {
        if (PXUtilities* p = ref.get()) p->ConsentReceived(false);
    });
    W::OnClick(policy, [ref] {
        if (PXUtilities* p = ref.get()) p->Button_PrivacyPolicyLinkClicked();
    });
    // Hidden only once it is complete; Build keeps the returned pointer in consentPopUpPortrait so
    // that the services can reach it.
    popUp->SetActive(false);
    return popUp;
}

// The full-screen ad: a dark stage with turning rays, the sponsor card naming the network,
// the countdown and the close control.
void BuildAdCanvas(SceneContext& ctx, lm::GameObject* services) {
    lm::GameObject* canvas =
        MakeCanvas(ctx, "PXAdCanvas", services, ServicesSceneBuilder::kAdSortOrder);
    // The component sits on the canvas and gets pointers to the parts as they are made. The panel
    // is a separate child, so it can be switched off without switching off the component's own
    // object.
    auto* ad = canvas->AddComponent<PXAdCanvas>();
    lm::GameObject* panel = W::Fill(ctx, "AdPanel", canvas);
    W::AddImage(panel, "", lm::Color::Hex(0x101a33), true);  // takes every tap beneath
    ad->adPanel = panel;

    // Created before the card, so the rays are drawn behind it.
    lm::GameObject* rays = W::Place(ctx, "Image_Rays", panel, {0.5f, 0.5f}, {0, 60}, {1500, 1500});
    W::AddImage(rays, "light_rays", lm::Color(1, 0.85f, 0.4f, 0.35f));
    // One full turn in 24 seconds, or 15 degrees a second. The end angle of -360 looks the same as
    // the start, so the loop repeats without a visible jump.
    lm::Tween* turn = W::AddTween(rays, lm::Tween::Kind::Rotation, {0, 0}, {-360, 0}, 24,
                                  lm::Tween::Ease::Linear, lm::Tween::Style::Loop, true);
    turn->ignoreTimeScale = true;

    lm::GameObject* card = W::Place(ctx, "SponsorCard", panel, {0.5f, 0.5f}, {0, 40}, {860, 1040});
    W::AddSlicedImage(card, "panel", 190);
    // Grows the card from 0.6 to full size in 0.45 seconds, passing slightly beyond 1 before it
    // settles. It runs once, which is why the pointer is kept for the replay component below.
    lm::Tween* pop = W::AddTween(card, lm::Tween::Kind::Scale, {0.6f, 0.6f}, {1, 1}, 0.45f,
                                 lm::Tween::Ease::BackOut, lm::Tween::Style::Once, true);
    pop->ignoreTimeScale = true;
    lm::GameObject* sponsored =
        W::Place(ctx, "Text_Sponsored", card, {0.5f, 1}, {0, -78}, {700, 80});
    Theme::Fixed(W::AddLabel(sponsored, "SPONSORED BY", TS::Heading), Role::TEXT_TITLE);
    lm::GameObject* network = W::Place(ctx, "Text_Network", card, {0.5f, 1}, {0, -260}, {760, 130});
    lm::Text* networkText = W::AddFigure(network, "", 110);
    ad->text_network = networkText;

    lm::GameObject* art = W::Place(ctx, "Image_Monument", card, {0.5f, 0.5f}, {0, -40}, {420, 420});
    W::AddImage(art, "monument_12");
    // Swings 6 percent either side of the natural size; 1.1 seconds each way makes a full breath
    // of 2.2 seconds.
    lm::Tween* bob = W::AddTween(art, lm::Tween::Kind::Scale, {0.94f, 0.94f}, {1.06f, 1.06f}, 1.1f,
                                 lm::Tween::Ease::EaseInOut, lm::Tween::Style::PingPong, true);
    bob->ignoreTimeScale = true;
    lm::GameObject* slogan = W::Place(ctx, "Text_Slogan", card, {0.5f, 0}, {0, 150}, {760, 150});
    Theme::Fixed(
        W::AddText(slogan, "DISCOVER THE WONDERS OF THE WORLD!", TS::Heading, W::kPlum, true),
        Role::TEXT_DEFAULT);

    lm::GameObject* kind =
        W::Place(ctx, "Text_AdKind", panel, {0, 1}, {40, -70}, {520, 70}, {0, 0.5f});
    ad->text_kind =
        W::AddText(kind, "", TS::Label, lm::Color::White(), true, lm::TextAnchor::MiddleLeft);
    lm::GameObject* countdown =
        W::Place(ctx, "Text_Countdown", panel, {0.5f, 0}, {0, 200}, {900, 90});
    ad->text_countdown = W::AddLabel(countdown, "", TS::Number);

    // A child of the panel, so it comes and goes with the ad, and created after the card so that
    // it lies in front.
    lm::GameObject* close = W::PillButton(ctx, "Button_CloseAd", panel, "button_orange",
                                          "Text_CloseAd", "SKIP", {1, 1}, {-170, -80}, {280, 110});
    ad->closeButton = close;
    // The lookup must use the same label name that PillButton was given above. The result is used
    // without a null check, so renaming only one of the two would crash here.
    ad->text_close = close->FindChild("Text_CloseAd")->GetComponent<lm::Text>();
    lm::WeakRef<PXAdCanvas> adRef(ad);
    W::OnClick(close, [adRef] {
        if (PXAdCanvas* a = adRef.get()) a->Button_CloseAd();
    });

    // Every ad starts its card's entrance again.
    auto* replay = panel->AddComponent<PXResetAndPlayComponents>();
    // Only the card's entrance is listed, since it is the one tween here that plays once; the rays
    // and the monument repeat by themselves.
    replay->tweenScaleComponents.push_back(pop);
}

// The sharing panel: prepared with the game's picture and kept hidden (the services object
// puts a theme's own "socialShareTexture" on it when there is one).
void BuildSocialShareCanvas(SceneContext& ctx, lm::GameObject* services) {
    // Neither returns nor stores a pointer, unlike the consent and connect canvases, so other code
    // has to find these objects through the scene. Treat their names as fixed.
    lm::GameObject* canvas =
        MakeCanvas(ctx, "PXSocialShareCanvas", services, ServicesSceneBuilder::kConsentSortOrder);
    lm::GameObject* panel =
        W::Place(ctx, "SocialSharePanel", canvas, {0.5f, 0.5f}, {0, 0}, {800, 800});
    W::AddSlicedImage(panel, "panel", 190);
    lm::GameObject* picture =
        W::Place(ctx, "Image_SocialShareTexture", panel, {0.5f, 0.5f}, {0, -40}, {520, 520});
    W::AddImage(picture, "monument_20");
    canvas->SetActive(false);
}

// The connect screen of a social network: a card that says it is connecting.
lm::GameObject* BuildConnectCanvas(SceneContext& ctx, lm::GameObject* services) {
    lm::GameObject* canvas = MakeCanvas(ctx, "PXFacebookConnectCanvas", services,
                                        ServicesSceneBuilder::kConsentSortOrder);
    // Covers the whole canvas and takes taps, so nothing beneath can be pressed while the card is
    // shown. It is created first to lie behind the card.
    W::AddImage(W::Fill(ctx, "Backdrop", canvas), "", W::kBackdrop, true);
    lm::GameObject* card = W::Place(ctx, "Panel", canvas, {0.5f, 0.5f}, {0, 0}, {760, 420});
    W::AddSlicedImage(card, "panel", 190);
    lm::GameObject* label = W::Fill(ctx, "Text_Connecting", card, 40, 40, 40, 120);
    Theme::Fixed(W::AddText(label, "CONNECTING...", TS::Heading, W::kPlum, true),
                 Role::TEXT_DEFAULT);
    canvas->SetActive(false);
    return canvas;
}

// The debug log: a scroll view of numbered lines, out of sight until its button brings it in.
void BuildLogView(SceneContext& ctx, lm::GameObject* services) {
    lm::GameObject* canvas =
        MakeCanvas(ctx, "PXLogCanvas", services, ServicesSceneBuilder::kLogSortOrder);
    lm::GameObject* view =
        W::Place(ctx, "PXLogScrollView", canvas, {0.5f, 0.5f}, {0, 0}, {1000, 1400});
    W::AddImage(view, "", lm::Color::Hex(0x000000, 0.75f));
    lm::GameObject* viewport = W::Fill(ctx, "Viewport", view, 20, 20, 20, 20);
    viewport->AddComponent<lm::RectMask2D>();  // the newest lines at the bottom, the oldest cut
    lm::GameObject* label = W::Fill(ctx, "Text_Log", viewport);
    W::AddText(label, "", TS::Caption, lm::Color::Hex(0xffe066), false, lm::TextAnchor::LowerLeft);
    // Placed on the canvas and not inside the view, so the button stays reachable while the view
    // is hidden. The script below sits on the canvas for the same reason.
    lm::GameObject* toggle =
        W::PillButton(ctx, "Button_ShowHideLog", canvas, "button_grey", "Text_ShowHideLog", "LOG",
                      {0, 1}, {110, -260}, {180, 80});
    auto* script = canvas->AddComponent<PXLogScrollViewScript>();
    script->scrollview = view;
    lm::WeakRef<PXLogScrollViewScript> ref(script);
    W::OnClick(toggle, [ref] {
        if (PXLogScrollViewScript* s = ref.get()) s->Button_ShowHideLogClicked();
    });
}

// The coins that burst out when a video's reward is paid, above every window.
void BuildRewardCelebration(SceneContext& ctx) {
    // Without a services object or a services canvas there is nothing to listen to or to draw on,
    // so the celebration is left out and the rest of the wiring goes on.
    PXUtilities* px = ctx.scene.FindObjectOfType<PXUtilities>(true);
    lm::GameObject* parent = ctx.servicesCanvas;
    if (!px || !parent) return;
    lm::GameObject* holder = ctx.scene.CreateObject("RewardCelebration", parent);
    holder->rect().Stretch();
    auto* celebration = holder->AddComponent<RewardCelebration>();
    lm::GameObject* middle = W::Place(ctx, "CoinBurst", holder, {0.5f, 0.5f}, {0, 0}, {10, 10});
    auto* burst = middle->AddComponent<lm::ParticleBurst>();
    // The coin is listed twice, so two of the three entries are coins and an even pick favours
    // them over the star.
    burst->sprites = {"coin", "coin", "particle_star"};
    burst->count = 24;
    burst->sizeMin = 56;
    burst->sizeMax = 110;
    burst->speedMin = 500;
    burst->speedMax = 1100;
    // The range reaches 70 degrees to either side of straight up (90).
    burst->angleMin = 20;  // mostly upwards, falling back down
    burst->angleMax = 160;
    // Works together with speed and lifetime: a piece shot straight up at 1100 peaks after about
    // 0.69 seconds (1100 / 1600), some 378 units up, and is already falling when its 1.1 seconds
    // end. Weaker gravity or a shorter life would cut off the fall.
    burst->gravity = -1600;
    burst->lifetime = 1.1f;
    burst->ownRandom = true;  // a seeded game plays on as without it
    celebration->burst = burst;
    // The listener is added to the mediation and not removed here, so it may outlast the
    // celebration; the weak reference then turns the call into nothing.
    lm::WeakRef<RewardCelebration> ref(celebration);
    px->mediation().videoRewardPaid.AddListener([ref] {
        if (RewardCelebration* c = ref.get()) c->Celebrate();
    });
}

}  // namespace

// The order matters: PXUtilities must exist before the consent pop-up and the cross promotion,
// which are both handed its pointer, and it is configured before the adapters are added.
void ServicesSceneBuilder::Build(SceneContext& ctx) {
    const ServicesDefinition& settings = ctx.data.services;
    lm::GameObject* services = ctx.scene.CreateObject("PXServices");
    services->rect().Stretch();
    ctx.Put("PXServices", services);
    auto* px = services->AddComponent<PXUtilities>();
    Configure(*px, settings);
    AddAdapters(services, settings);
    px->consentPopUpPortrait = BuildConsentPopUp(ctx, services, px);
    BuildAdCanvas(ctx, services);
    CrossPromoSceneBuilder::Build(ctx, services, px);
    BuildSocialShareCanvas(ctx, services);
    px->facebookConnectCanvas = BuildConnectCanvas(ctx, services);
    // The log canvas and its button exist only when the setting asks for them; otherwise neither
    // is created.
    if (settings.showServiceLog) BuildLogView(ctx, services);
}

void ServicesSceneBuilder::WireScreens(SceneContext& ctx) {
    CrossPromoSceneBuilder::PlaceOnScreens(ctx);
    BuildRewardCelebration(ctx);
    // A screen that is not registered is skipped. The key is the screen's name as
    // ScreensSceneBuilder stored it.
    if (lm::GameObject* levelUp = ctx.Screen("LevelUp")) {
        auto* script = levelUp->AddComponent<Script_LevelUpScreen>();
        lm::WeakRef<Script_LevelUpScreen> ref(script);
        // This handler also runs when the window's close control is used, because the level-up
        // window is built to press "Button_Okay" on closing. The button must already be in the
        // content, and its name must stay the same in both places.
        W::OnClick(levelUp->FindDescendant("Button_Okay"), [ref] {
            if (Script_LevelUpScreen* s = ref.get()) s->Button_OkayFromLevelUpClicked();
        });
    }
    if (lm::GameObject* rateUs = ctx.Screen("RateUs")) {
        auto* script = rateUs->AddComponent<Script_RateUsScreen>();
        lm::WeakRef<Script_RateUsScreen> ref(script);
        // Here the close control just closes the top screen, so Button_LetsRateClicked runs for
        // this button and not when the player dismisses the window.
        W::OnClick(rateUs->FindDescendant("Button_Okay"), [ref] {
            if (Script_RateUsScreen* s = ref.get()) s->Button_LetsRateClicked();
        });
    }
}

}  // namespace landmark
