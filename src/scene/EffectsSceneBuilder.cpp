/*
 * Build makes the parts in order of need. The top bar comes first, because the effect templates
 * read the star badge's position and the LevelManager takes the bar's labels and fill image, which
 * travel in a TopBar. Canvases, the item template and the screens come from the SceneContext, so
 * they have to exist before Build runs. A missing top bar, item template or screen costs its own
 * part and a warning, and the remaining steps still run.
 */
#include "scene/EffectsSceneBuilder.h"

// Builds the top bar (coins, coins per second, the level bar with its star badge), the effect
// templates (experience particle, crate bursts), the sound, music, level, boost-colour and shop
// managers, the coin pop-up of the item template and the content of the LevelUp and RateUs
// screens.
#include <cctype>
#include <string>

#include "game/board/CoinPopUp.h"
#include "game/board/DragableUnit.h"
#include "game/board/MusicManager.h"
#include "game/board/ParticleManager.h"
#include "game/board/Rotate.h"
#include "game/board/SFXManager.h"
#include "game/board/ScorePointsToAdd.h"
#include "game/progression/LevelManager.h"
#include "game/progression/LevelUpDisplay.h"
#include "game/progression/PlayerCoinsDisplay.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/DrawOnTop.h"
#include "platform/FillFollow.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/ParticleBurst.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "scene/ScreenWidgets.h"
#include "scene/ThemeSceneBuilder.h"
#include "screens/GUIManager.h"
#include "ui/ShopManager.h"

namespace landmark {
namespace {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;
using Theme = ThemeSceneBuilder;
using Role = QorDefaultText::textColorType;

// Alignment and colour are set after AddLabel, so they replace whatever the style chose; a caller
// that names neither gets centred white text.
lm::Text* AddHudLabel(lm::GameObject* o, const std::string& text, TS style,
                      lm::TextAnchor align = lm::TextAnchor::MiddleCenter,
                      lm::Color color = lm::Color::White()) {
    lm::Text* t = W::AddLabel(o, text, style);
    t->alignment = align;
    t->color = color;
    return t;
}

// --- The top bar: coins and coins per second on the left, the level bar on the right. -------

struct TopBar {
    // These stay null when there is no top bar region, and Build then passes the nulls on to the
    // LevelManager.
    lm::Text* levelNo = nullptr;
    lm::Text* levelValue = nullptr;
    lm::Image* levelFill = nullptr;
    lm::GameObject* levelBadge = nullptr;
};

// Needs a non-null ctx.topBar, which Build checks before calling.
TopBar BuildTopBar(SceneContext& ctx) {
    lm::GameObject* bar = ctx.topBar;  // 1080 x 260, origin bottom-left
    TopBar out;

    lm::GameObject* coins = W::Place(ctx, "CoinsPanel", bar, {0, 0}, {310, 165}, {470, 104});
    W::AddSlicedImage(coins, "level_bar_back", 30);
    lm::GameObject* total = W::Fill(ctx, "Text_Coins", coins, 96, 8, 24, 10);
    AddHudLabel(total, "0", TS::Title, lm::TextAnchor::MiddleLeft);
    // The same component serves both counters: display selects the total here and the rate per
    // second further down.
    total->AddComponent<PlayerCoinsDisplay>()->display = PlayerCoinsDisplay::Display::totalCoins;
    lm::GameObject* icon = W::Place(ctx, "Image_Coin", bar, {0, 0}, {92, 165}, {150, 150});
    W::AddImage(icon, "coin");

    lm::GameObject* perSec = W::Place(ctx, "Text_CoinsPerSec", bar, {0, 0}, {300, 70}, {250, 64});
    AddHudLabel(perSec, "0", TS::Number, lm::TextAnchor::MiddleRight);
    perSec->AddComponent<PlayerCoinsDisplay>()->display = PlayerCoinsDisplay::Display::coinPerSec;
    lm::GameObject* perSecUnit = W::Place(ctx, "Text_PerSec", bar, {0, 0}, {490, 70}, {120, 56});
    Theme::Fixed(AddHudLabel(perSecUnit, "/ SEC", TS::Label, lm::TextAnchor::MiddleLeft,
                             lm::Color::Hex(0xe8f3ff)),
                 Role::TEXT_LIGHT);

    lm::GameObject* level = W::Place(ctx, "LevelBar", bar, {0, 0}, {820, 155}, {430, 84});
    W::AddSlicedImage(level, "level_bar_back", 30);
    // The fill starts beside the star badge, so the first points are visible.
    lm::GameObject* fill = W::Fill(ctx, "Image_LevelFill", level, 56, 0, 0, 0);
    out.levelFill = W::AddImage(fill, "level_bar_fill");
    out.levelFill->preserveAspect = false;
    out.levelFill->type = lm::Image::Type::Filled;
    out.levelFill->fillMethod = lm::Image::FillMethod::Horizontal;
    out.levelFill->fillAmount = 0;
    // The level keeps its exact fill on this image; the player sees a copy that eases toward it.
    out.levelFill->SetEnabled(false);
    // The copy is a child of the exact fill, stretched over it without insets, so both have the
    // same rectangle. Only the parent's Image component is switched off, not its object, so the
    // child still shows.
    lm::GameObject* shown = W::Fill(ctx, "Image_LevelFillShown", fill, 0, 0, 0, 0);
    lm::Image* shownFill = W::AddImage(shown, "level_bar_fill");
    shownFill->preserveAspect = false;
    shownFill->type = lm::Image::Type::Filled;
    shownFill->fillMethod = lm::Image::FillMethod::Horizontal;
    shownFill->fillAmount = 0;
    // FillFollow reads the hidden image. The LevelManager is given only that hidden image, so
    // nothing else has to know about the visible copy.
    shown->AddComponent<lm::FillFollow>()->source = out.levelFill;
    lm::GameObject* value = W::Fill(ctx, "Text_LevelValue", level, 80, 8, 20, 10);
    out.levelValue = AddHudLabel(value, "1/1", TS::Number);

    // The star badge over the bar's left end; it pulses when points arrive.
    lm::GameObject* badge = W::Place(ctx, "LevelNo", level, {0, 0.5f}, {0, 4}, {150, 150});
    W::AddImage(badge, "level_star");
    // Runs from 1.35 down to 1, so the badge is back at its normal size when the pulse ends.
    W::AddTween(badge, lm::Tween::Kind::Scale, {1.35f, 1.35f}, {1, 1}, 0.35f,
                lm::Tween::Ease::BackOut, lm::Tween::Style::Once, false);
    // The insets leave 150 - 72 = 78 by 150 - 80 = 70 units of the star for the number.
    lm::GameObject* number = W::Fill(ctx, "Text_Level", badge, 36, 40, 36, 40);
    out.levelNo =
        AddHudLabel(number, "1", TS::Number, lm::TextAnchor::MiddleCenter, W::kPlum);  // on gold
    out.levelBadge = badge;
    return out;
}

// --- Effects: the experience particle and the crate bursts, on the effects canvas. -----------

void BuildEffectTemplates(SceneContext& ctx, ParticleManager* particles, lm::GameObject* target) {
    // The particle and both bursts are inactive templates in one layer, and the ParticleManager
    // receives pointers to them. `target` may be null, `particles` may not.
    lm::GameObject* parent = ctx.effectsCanvas ? ctx.effectsCanvas : ctx.mainCanvas;
    lm::GameObject* layer = W::Fill(ctx, "Effects", parent);

    lm::GameObject* orb = W::Place(ctx, "LevelPointsParticle", layer, {0, 0}, {0, 0}, {96, 96});
    orb->SetActive(false);
    W::AddImage(orb, "particle_xp");
    orb->AddComponent<ScorePointsToAdd>();
    orb->AddComponent<Rotate>()->speed = 360;
    // The flight ends on the level badge: its end is the badge's place in the layer, measured
    // from the top middle, where the top bar is pinned whatever the screen's height and width.
    orb->rect().SetAnchor({0.5f, 1});
    // The order matters: the anchor is set first, so the anchoredPosition read on the next line is
    // already relative to the top middle. Without a badge a fixed point is used as the end of the
    // flight.
    orb->rect().SetPosition(target ? target->rect().position() : lm::Vec2{640, 1810});
    const lm::Vec2 end = orb->rect().anchoredPosition;
    // Start and end are the same point, so the template carries just the target, the duration and
    // the easing; played as it stands, it would not move.
    lm::Tween* flight = W::AddTween(orb, lm::Tween::Kind::Position, end, end, 0.8f,
                                    lm::Tween::Ease::EaseIn, lm::Tween::Style::Once, false);
    (void)flight;
    // Growing takes 0.25 s of the 0.8 s flight, so the particle has its full size for most of the
    // way.
    W::AddTween(orb, lm::Tween::Kind::Scale, {0.4f, 0.4f}, {1, 1}, 0.25f, lm::Tween::Ease::BackOut,
                lm::Tween::Style::Once, true);
    particles->levelPointsAddParticle = orb;

    // Makes one inactive burst template. The pictures, lifetime and start mode are shared; count,
    // size and speed come from the caller.
    auto makeBurst = [&](const char* name, int count, float sizeMin, float sizeMax, float speedMin,
                         float speedMax) {
        lm::GameObject* o = W::Place(ctx, name, layer, {0, 0}, {0, 0}, {10, 10});
        // Switched off before the burst is added with playOnEnable, so the template itself does
        // not play while the scene is being built.
        o->SetActive(false);
        auto* burst = o->AddComponent<lm::ParticleBurst>();
        burst->sprites = {"particle_star", "particle_confetti"};
        burst->count = count;
        burst->sizeMin = sizeMin;
        burst->sizeMax = sizeMax;
        burst->speedMin = speedMin;
        burst->speedMax = speedMax;
        burst->lifetime = 0.8f;
        burst->playOnEnable = true;
        return o;
    };
    particles->boxOpenedParticle = makeBurst("BoxOpenedParticle", 16, 36, 72, 320, 720);
    // Fewer pieces, at a little over 0.6 of the big burst's size and speed: 22 / 36 is about 0.61
    // and 200 / 320 is 0.625.
    particles->boxOpenedParticle_Small = makeBurst("BoxOpenedParticle_Small", 10, 22, 44, 200, 460);
    particles->particleParentTransform = layer;
}

// --- Sound and music: root objects, so the first ones are kept across scene reloads. ---------

void BuildAudio(SceneContext& ctx) {
    lm::Scene& scene = ctx.scene;
    lm::GameObject* sfxObject = scene.CreateObject("SFXManager");
    auto* own = sfxObject->AddComponent<lm::AudioSource>();
    auto* sfx = sfxObject->AddComponent<SFXManager>();
    sfx->soundClips = SFXManager::DefaultClips();
    // The coin sound has a source of its own, so its clip and its 0.6 volume are independent of
    // the manager's main source. As a child it stays with the SFXManager object.
    auto* coin = scene.CreateObject("CoinPopAudio", sfxObject)->AddComponent<lm::AudioSource>();
    coin->clip = "coins";
    coin->volume = 0.6f;
    sfx->coinPopAudioSource = coin;
    // Both sources are listed, so code that goes through audios reaches the coin source too.
    sfx->audios = {own, coin};

    lm::GameObject* musicObject = scene.CreateObject("MusicManager");
    auto* musicSource = musicObject->AddComponent<lm::AudioSource>();
    musicSource->loop = true;
    musicSource->volume = 0.5f;
    musicObject->AddComponent<MusicManager>()->musicClips = {"music_main"};
}

// --- The coin pop-up on the item template's pop-up child (made by the board). ---------------

lm::GameObject* FindPopUpChild(lm::GameObject* o) {
    // Searches depth first: a child is tested before its own descendants, and those before the
    // next sibling. The object passed in is not tested itself.
    for (size_t i = 0; i < o->childCount(); ++i) {
        lm::GameObject* c = o->child(i);
        std::string lower = c->name;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes.
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Matches any part of the name in any case: "CoinPopUp" becomes "coinpopup" and is found.
        if (lower.find("popup") != std::string::npos) return c;
        if (lm::GameObject* found = FindPopUpChild(c)) return found;
    }
    return nullptr;
}

void BuildCoinPopUp(SceneContext& ctx) {
    // Fills in only what is absent. Components, text and tweens that the template already has are
    // kept, so settings made by the board are not overwritten.
    lm::GameObject* item = ctx.Get("ItemTemplate");
    if (!item) {
        lm::Log::Warning("EffectsSceneBuilder: no ItemTemplate; items get no coin pop-up");
        return;
    }
    lm::GameObject* popUp = FindPopUpChild(item);
    if (!popUp) {
        lm::Log::Warning("EffectsSceneBuilder: the item template has no pop-up child; adding one");
        popUp = W::Place(ctx, "CoinPopUp", item, {0.5f, 0.5f}, {0, 0}, {220, 70});
    }
    auto* pop = popUp->GetComponent<CoinPopUp>();
    if (!pop) pop = popUp->AddComponent<CoinPopUp>();
    // Drawn after every item, so the next cells' pictures never hide it.
    if (!popUp->GetComponent<lm::DrawOnTop>()) popUp->AddComponent<lm::DrawOnTop>();
    // An assigned text wins, then a Text on the pop-up itself; the coin, plus and amount row is
    // made only when there is neither.
    if (!pop->coinText) {
        lm::Text* text = popUp->GetComponent<lm::Text>();
        if (!text) {
            // "(coin) +549", laid out for a 200-wide cell and scaled with it: the amount runs
            // right from the middle, so six characters stay inside the cell.
            popUp->rect().sizeDelta = {CoinPopUp::kDesignCellWidth, 64};
            lm::GameObject* coin =
                W::Place(ctx, "Image_Coin", popUp, {0.5f, 0.5f}, {-37, 0}, {42, 42});
            W::AddImage(coin, "coin");
            lm::GameObject* plus =
                W::Place(ctx, "Text_Plus", popUp, {0.5f, 0.5f}, {-11, 2}, {30, 64});
            AddHudLabel(plus, "+", TS::Number, lm::TextAnchor::MiddleCenter, W::kGold);
            // The box is 124 wide around x = 64, so it begins at 64 - 62 = 2, just right of the
            // middle, and left alignment starts the digits there however many there are.
            lm::GameObject* amount =
                W::Place(ctx, "Text_Amount", popUp, {0.5f, 0.5f}, {64, 2}, {124, 64});
            text = AddHudLabel(amount, "0", TS::Number, lm::TextAnchor::MiddleLeft, W::kGold);
        }
        pop->coinText = text;
    }
    auto* group = popUp->GetComponent<lm::CanvasGroup>();
    if (!group) group = popUp->AddComponent<lm::CanvasGroup>();
    group->blocksRaycasts = false;  // the pop-up never takes the item's touches
    if (!pop->positionTween)
        pop->positionTween =
            W::AddTween(popUp, lm::Tween::Kind::Position, pop->_from, pop->_to, 0.9f,
                        lm::Tween::Ease::EaseOut, lm::Tween::Style::Once, false);
    // The fade waits 0.45 s and then takes 0.45 s, so it ends together with the 0.9 s move: the
    // amount is readable for the first half and gone at the end.
    if (!pop->alphaTween)
        pop->alphaTween =
            W::AddTween(popUp, lm::Tween::Kind::Alpha, {1, 1}, {0, 0}, 0.45f,
                        lm::Tween::Ease::Linear, lm::Tween::Style::Once, false, 0.45f);
    // A pop-up already set on the unit is left alone; an item without a DragableUnit still gets
    // its pop-up, but nothing is linked to it here.
    if (auto* unit = item->GetComponent<DragableUnit>(); unit && !unit->coinPopUp)
        unit->coinPopUp = pop;
}

// --- The LevelUp and RateUs screens' content ("Panel/Content", made by the screens). ---------

lm::GameObject* ContentOf(SceneContext& ctx, const char* screen) {
    // Returns null only when the screen itself is missing. Without a Content object the screen is
    // returned instead, so callers have a single null check to make.
    lm::GameObject* s = ctx.Screen(screen);
    if (!s) {
        lm::Log::Warning(std::string("EffectsSceneBuilder: no ") + screen + " screen");
        return nullptr;
    }
    if (lm::GameObject* c = s->FindDescendant("Content")) return c;
    lm::Log::Warning(std::string("EffectsSceneBuilder: the ") + screen +
                     " screen has no Content; filling the screen itself");
    return s;
}

void BuildLevelUpContent(SceneContext& ctx) {
    lm::GameObject* content = ContentOf(ctx, "LevelUp");
    if (!content) return;
    lm::GameObject* rays = W::Place(ctx, "Rays", content, {0.5f, 0.5f}, {0, 130}, {700, 700});
    W::AddImage(rays, "light_rays", lm::Color(1, 1, 1, 0.85f));
    // Negative, so the rays turn the opposite way to the experience particle, and far more slowly.
    rays->AddComponent<Rotate>()->speed = -24;
    lm::GameObject* star =
        W::Place(ctx, "Image_LevelStar", content, {0.5f, 0.5f}, {0, 130}, {380, 380});
    W::AddImage(star, "level_star");
    W::AddTween(star, lm::Tween::Kind::Scale, {0.3f, 0.3f}, {1, 1}, 0.5f, lm::Tween::Ease::BackOut,
                lm::Tween::Style::Once, true);
    // Leaves 380 - 180 = 200 by 380 - 200 = 180 units in the middle of the star for the number.
    lm::GameObject* number = W::Fill(ctx, "Text_LevelNumber", star, 90, 100, 90, 100);
    lm::Text* levelText = W::AddFigure(number, "2", 150);
    levelText->color = W::kPlum;  // on gold
    lm::GameObject* message =
        W::Place(ctx, "Text_Message", content, {0.5f, 0.5f}, {0, -180}, {720, 130});
    Theme::Fixed(W::AddText(message, "A NEW LAND SLOT IS OPEN!", TS::Heading, W::kPlum, true),
                 Role::TEXT_DEFAULT);
    lm::GameObject* okay = Theme::FixedLabel(W::PillButton(
        ctx, "Button_Okay", content, "button_green", "Text_Button", "OKAY", {0.5f, 0}, {0, 80}));
    // Added once the star's number and the button exist, because it takes pointers to both. No
    // click listener is added here, unlike on the RateUs screen; the display is given the button
    // instead.
    auto* display = content->AddComponent<LevelUpDisplay>();
    display->levelText = levelText;
    display->okayButton = okay->GetComponent<lm::Button>();
}

void BuildRateUsContent(SceneContext& ctx) {
    lm::GameObject* content = ContentOf(ctx, "RateUs");
    if (!content) return;
    lm::GameObject* stars = W::Place(ctx, "Stars", content, {0.5f, 0.5f}, {0, 150}, {720, 170});
    for (int i = 0; i < 5; ++i) {
        // The stars form a shallow arch: x is -280, -140, 0, 140, 280 and y is 0, 8, 22, 8, 0. At
        // 128 wide and 140 apart they keep a gap of 12, and the outer edges at 280 + 64 = 344 stay
        // inside the row's half width of 360.
        lm::GameObject* s = W::Place(
            ctx, "Image_Star" + std::to_string(i + 1), stars, {0.5f, 0.5f},
            {(i - 2) * 140.0f, i == 2 ? 22.0f : (i == 1 || i == 3 ? 8.0f : 0.0f)}, {128, 128});
        W::AddImage(s, "star");
        // Each star starts 0.1 s after the one before, from 0 to 0.4 s, so they pop in from left
        // to right and the last one finishes at 0.75 s.
        W::AddTween(s, lm::Tween::Kind::Scale, {0, 0}, {1, 1}, 0.35f, lm::Tween::Ease::BackOut,
                    lm::Tween::Style::Once, true, 0.1f * static_cast<float>(i));
    }
    lm::GameObject* message =
        W::Place(ctx, "Text_Message", content, {0.5f, 0.5f}, {0, -40}, {720, 170});
    Theme::Fixed(W::AddText(message, "ENJOYING THE GAME? LET US KNOW WITH A RATING!", TS::Body,
                            W::kPlum, true),
                 Role::TEXT_DEFAULT);
    lm::GameObject* okay =
        Theme::FixedLabel(W::PillButton(ctx, "Button_Okay", content, "button_green", "Text_Button",
                                        "RATE NOW", {0.5f, 0}, {0, 80}));
    // The rating request itself belongs to the rating screen's own script; the button closes it.
    okay->GetComponent<lm::Button>()->onClick.AddListener([] {
        // The manager is looked up at the click, not while building, so the button does not depend
        // on whether the GUIManager exists yet; with none, the click does nothing.
        if (auto* gui = Pexlund::UI::GUIManager::Instance.get()) gui->Back();
    });
}

}  // namespace

void EffectsSceneBuilder::Build(SceneContext& ctx) {
    lm::Scene& scene = ctx.scene;
    TopBar top;
    if (ctx.topBar)
        top = BuildTopBar(ctx);
    else
        lm::Log::Warning(
            "EffectsSceneBuilder: no TopBar region; the coin and level labels are missing");

    auto* particles =
        scene.CreateObject("ParticleManager", ctx.managers)->AddComponent<ParticleManager>();
    // The badge is null without a top bar, and the flight then ends at the fixed point.
    BuildEffectTemplates(ctx, particles, top.levelBadge);

    auto* levels = scene.CreateObject("LevelManager", ctx.managers)->AddComponent<LevelManager>();
    levels->playerLevels.reserve(ctx.data.playerLevels.size());
    // Each row is reduced to its number and range and copied in the data's order, so the manager
    // holds no pointer into ctx.data.
    for (const LevelDefinition& row : ctx.data.playerLevels)
        levels->playerLevels.push_back({row.levelNo, row.MaxRange});
    levels->levelNo_Text = top.levelNo;
    levels->levelVal_Text = top.levelValue;
    // This is the hidden image with the exact fill, not the one the player sees.
    levels->levelVal_Image = top.levelFill;
    levels->LevelNoObject = top.levelBadge;

    auto* shop = scene.CreateObject("ShopManager", ctx.managers)->AddComponent<ShopManager>();
    // The offer buttons belong to the main screen's bottom bar; absent ones are skipped.
    auto offer = [&ctx](const char* name) -> lm::GameObject* {
        // The context's own lookup comes first; the bottom bar is searched only when that finds
        // nothing.
        if (lm::GameObject* o = ctx.Get(name)) return o;
        return ctx.bottomBar ? ctx.bottomBar->FindDescendant(name) : nullptr;
    };
    // GameScene runs BottomBarBuilder before this builder, so the bar's buttons can already be
    // found.
    shop->shopButton = offer("Button_Shop");
    shop->landFillButton = offer("Button_LandFill");
    shop->autoFillWatch = offer("Button_AutoFillWatch");
    shop->doubleCoinButton = offer("Button_DoubleCoins");

    BuildAudio(ctx);
    // Relies on the item template, which is why GameScene builds the board earlier.
    BuildCoinPopUp(ctx);
    BuildLevelUpContent(ctx);
    BuildRateUsContent(ctx);
}

}  // namespace landmark
