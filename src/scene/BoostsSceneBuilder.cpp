#include "scene/BoostsSceneBuilder.h"

// The coin boosts' manager and what shows them: the boost badges in the top bar ("Cash2X" with
// "Text_Timer2x", "Cash4X" with "Text_Timer4x"), the
// content of the DoubleCoin screen (what the boost does, the time banked, "Button_Watch") and
// of the WelcomeBack screen ("Text_Reward", "Text_DoubleReward", "Button_Confirm" doubles by
// video, "Button_Cancel" collects; its close control collects too, so an answer is never lost).
// Runs after the store and the shop are built: their four-fold offers are bound by name when
// they are there ("Cash4xTimerPanel" with "Text_Cash4xTimer" takes an offer's place while the
// boost runs).
#include <string>

#include "game/progression/Coin2XManager.h"
#include "game/progression/WelcomeBackScreen.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "scene/ScreenWidgets.h"
#include "scene/ThemeSceneBuilder.h"
#include "screens/GUIManager.h"
#include "screens/ScreenName.h"

namespace landmark {
namespace {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;
using Theme = ThemeSceneBuilder;
using Role = QorDefaultText::textColorType;

void OnClick(lm::GameObject* o, std::function<void()> fn) {
    if (auto* b = o ? o->GetComponent<lm::Button>() : nullptr)
        b->onClick.AddListener(std::move(fn));
}

lm::GameObject* ScreenContent(SceneContext& ctx, const char* screen) {
    lm::GameObject* s = ctx.Screen(screen);
    lm::GameObject* content = s ? s->FindDescendant("Content") : nullptr;
    if (!content) lm::Log::Warning(std::string("BoostsSceneBuilder: no ") + screen + " window");
    return content;
}

// A badge in the top bar: the multiplier on a coloured pill and the boost's countdown.
lm::GameObject* BoostBadge(SceneContext& ctx, const char* name, const char* sprite,
                           const char* multiplier, const char* timerName, lm::Text** timer) {
    lm::GameObject* badge = W::Place(ctx, name, ctx.topBar, {0, 0}, {850, 62}, {380, 80});
    W::AddImage(badge, sprite)->preserveAspect = false;
    lm::GameObject* icon = W::Place(ctx, "Image_Coins", badge, {0, 0.5f}, {44, 6}, {76, 76});
    W::AddImage(icon, "icon_double_coins");
    lm::GameObject* x = W::Place(ctx, "Text_Multiplier", badge, {0, 0.5f}, {124, 6}, {80, 60});
    lm::Text* xt = W::AddLabel(x, multiplier, TS::Number);
    xt->alignment = lm::TextAnchor::MiddleLeft;
    lm::GameObject* t = W::Place(ctx, timerName, badge, {1, 0.5f}, {-96, 6}, {170, 56});
    *timer = W::AddLabel(t, "00:00:00", TS::Number);
    badge->SetActive(false);  // the heartbeat shows the running boost's badge
    return badge;
}

void BuildDoubleCoinContent(SceneContext& ctx, Coin2XManager& boost) {
    lm::GameObject* content = ScreenContent(ctx, "DoubleCoin");
    if (!content) return;
    lm::GameObject* icon =
        W::Place(ctx, "Image_DoubleCoins", content, {0.5f, 1}, {0, -115}, {200, 200});
    W::AddImage(icon, "icon_double_coins");
    W::AddTween(icon, lm::Tween::Kind::Scale, {0.9f, 0.9f}, {1.05f, 1.05f}, 0.8f,
                lm::Tween::Ease::EaseInOut, lm::Tween::Style::PingPong, true);
    lm::GameObject* message =
        W::Place(ctx, "Text_Message", content, {0.5f, 0}, {0, 450}, {720, 150});
    Theme::Fixed(W::AddText(message, "WATCH A VIDEO: EVERY MONUMENT PAYS DOUBLE FOR ONE HOUR!",
                            TS::Body, W::kPlum, true),
                 Role::TEXT_DEFAULT);

    // The time banked on a bar as long as the boost's full scale.
    lm::GameObject* bar = W::Place(ctx, "TimeBar", content, {0.5f, 0}, {0, 250}, {660, 84});
    W::AddSlicedImage(bar, "level_bar_back", 30);
    lm::Image* fillImage = W::AddBarFill(ctx, "Image_TimeFill", bar, 10);
    lm::GameObject* time = W::Fill(ctx, "Text_Time", bar, 20, 6, 20, 6);
    lm::Text* timeText = W::AddLabel(time, "00:00:00", TS::Number);
    lm::GameObject* caption = W::Place(ctx, "Text_Banked", content, {0.5f, 0}, {0, 330}, {660, 56});
    Theme::Fixed(W::AddText(caption, "BOOST TIME BANKED", TS::Label, W::kPlum, true),
                 Role::TEXT_DEFAULT);

    lm::GameObject* watch = Theme::FixedLabel(W::PillButton(
        ctx, "Button_Watch", content, "button_green", "Text_Watch", "WATCH", {0.5f, 0}, {0, 110}));
    lm::GameObject* videoIcon = W::Place(ctx, "Image_Video", watch, {0, 0.5f}, {70, 8}, {84, 84});
    W::AddImage(videoIcon, "icon_video");
    lm::WeakRef<Coin2XManager> self(&boost);
    OnClick(watch, [self] {
        if (Coin2XManager* m = self.get()) m->DoubleCoins();
    });
    boost.timeText = timeText;
    boost.timeBar = fillImage;
}

// An offer's video control, and a countdown panel in its place for while the boost runs.
Coin2XManager::Coins4xOffer Coins4xOfferOf(SceneContext& ctx, lm::GameObject* card,
                                           lm::GameObject* watch) {
    lm::GameObject* panel = W::Place(ctx, "Cash4xTimerPanel", card, watch->rect().anchorMin,
                                     watch->rect().anchoredPosition, watch->rect().sizeDelta);
    W::AddImage(panel, "button_grey")->preserveAspect = false;
    lm::GameObject* t = W::Fill(ctx, "Text_Cash4xTimer", panel, 16, 14, 16, 8);
    lm::Text* text = W::AddLabel(t, "00:00:00", TS::Number);
    panel->SetActive(false);
    return {watch, panel, text};
}

void BuildWelcomeBackContent(SceneContext& ctx) {
    lm::GameObject* screen = ctx.Screen("WelcomeBack");
    lm::GameObject* content = ScreenContent(ctx, "WelcomeBack");
    if (!screen || !content) return;
    lm::GameObject* message =
        W::Place(ctx, "Text_Message", content, {0.5f, 1}, {0, -80}, {740, 150});
    Theme::Fixed(W::AddText(message, "YOUR MONUMENTS KEPT EARNING WHILE YOU WERE AWAY!", TS::Body,
                            W::kPlum, true),
                 Role::TEXT_DEFAULT);

    lm::GameObject* coins = W::Place(ctx, "Coins", content, {0.5f, 0.5f}, {0, 90}, {740, 190});
    lm::GameObject* coinIcon = W::Place(ctx, "Image_Coin", coins, {0, 0.5f}, {110, 0}, {170, 170});
    W::AddImage(coinIcon, "coin_stack");
    lm::GameObject* reward = W::Fill(ctx, "Text_Reward", coins, 210, 10, 20, 10);
    lm::Text* rewardText = W::AddFigure(reward, "0", 110);
    rewardText->color = W::kPlum;  // on the window's pale card
    rewardText->alignment = lm::TextAnchor::MiddleLeft;

    // Double it: the video icon and what the player gets.
    lm::GameObject* confirm = W::PillButton(ctx, "Button_Confirm", content, "button_green",
                                            "Text_Button", "", {0.5f, 0}, {0, 250}, {600, 150});
    lm::GameObject* videoIcon =
        W::Place(ctx, "Image_Video", confirm, {0, 0.5f}, {80, 10}, {90, 90});
    W::AddImage(videoIcon, "icon_video");
    lm::GameObject* doubled = W::Fill(ctx, "Text_DoubleReward", confirm, 140, 28, 130, 16);
    lm::Text* doubleText = W::AddLabel(doubled, "0", TS::Number);
    lm::GameObject* x2 = W::Place(ctx, "Text_Times2", confirm, {1, 0.5f}, {-70, 8}, {110, 70});
    lm::Text* x2Text = W::AddLabel(x2, "x2", TS::Number);
    x2Text->color = lm::Color::White();  // on the green button

    lm::GameObject* cancel =
        Theme::FixedLabel(W::PillButton(ctx, "Button_Cancel", content, "button_blue", "Text_Button",
                                        "COLLECT", {0.5f, 0}, {0, 80}, {440, 120}));

    auto* panel = screen->AddComponent<WelcomeBackScreen>();
    panel->coinText = rewardText;
    panel->doubleCoinText = doubleText;
    lm::WeakRef<WelcomeBackScreen> shown(panel);
    OnClick(confirm, [shown] {
        if (WelcomeBackScreen* p = shown.get()) p->Button_Confirm();
    });
    auto collect = [shown] {
        if (WelcomeBackScreen* p = shown.get()) p->Button_Cancel();
    };
    OnClick(cancel, collect);
    // The window's own close control (bound by the screens to "back") collects instead.
    if (lm::GameObject* close = screen->FindDescendant("Button_Close"))
        if (auto* b = close->GetComponent<lm::Button>()) {
            b->onClick.RemoveAllListeners();
            b->onClick.AddListener(collect);
        }
}

}  // namespace

void BoostsSceneBuilder::Build(SceneContext& ctx) {
    lm::GameObject* holder = ctx.scene.CreateObject("Coin2XManager", ctx.managers);
    auto* boost = holder->AddComponent<Coin2XManager>();
    boost->coins4xTime = ctx.data.settings.coins4xTime;

    if (ctx.topBar) {
        lm::Text* timer2x = nullptr;
        lm::Text* timer4x = nullptr;
        boost->Cash2X = BoostBadge(ctx, "Cash2X", "button_green", "x2", "Text_Timer2x", &timer2x);
        boost->Cash4X = BoostBadge(ctx, "Cash4X", "button_orange", "x4", "Text_Timer4x", &timer4x);
        boost->text_label_timer2x = timer2x;
        boost->text_label_timer4x = timer4x;
    }
    BuildDoubleCoinContent(ctx, *boost);
    BuildWelcomeBackContent(ctx);

    // The four-fold offers of the store and of the shop, bound by name where they are.
    struct Offer {
        const char* screen;
        const char* card;
        const char* control;
    };
    for (const Offer& o : {Offer{"Store", "Cash4xBooster", "Button_Cash4x"},
                           Offer{"Shop", "OfferCash4x", "Button_OfferCash4x"}}) {
        lm::GameObject* screen = ctx.Screen(o.screen);
        lm::GameObject* card = screen ? screen->FindDescendant(o.card) : nullptr;
        lm::GameObject* watch = card ? card->FindDescendant(o.control) : nullptr;
        if (!watch) {
            lm::Log::Warning(std::string("BoostsSceneBuilder: the ") + o.screen +
                             " has no four-fold coins offer");
            continue;
        }
        Coin2XManager::Coins4xOffer offer = Coins4xOfferOf(ctx, card, watch);
        if (o.screen == std::string("Store")) {
            boost->coins4xItemfreeAdButton = offer.freeAdButton;
            boost->coins4xItemTimerPanel = offer.timerPanel;
            boost->text_label_coin4xItemTimer = offer.timerText;
        } else {
            boost->moreCoins4xOffers.push_back(offer);
        }
    }
}

}  // namespace landmark
