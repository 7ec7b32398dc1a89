#include "scene/BottomBarBuilder.h"

// The main screen's buttons along the bottom bar, each a round button in the board's style with
// its icon and a label under it, at fixed places (a button that is not shown yet leaves its
// place empty rather than moving the others about):
//   "Button_Store" (marker "StoreMarker")  opens the store; the marker goes off
//   "Button_Shop"                          opens the shop (from level 5)
//   "Button_LandFill" ("FillsBadge/Text_Fills", the stock)  spends a land fill (from level 9)
//   "Button_AutoFillWatch"                 opens the land-fill offer (from level 9)
//   "Button_DoubleCoins"                   opens the double-coins offer (after the tutorials)
//   "Button_Achievements", "Button_Settings" open their screens
// Which of them show is decided by the shop and the tutorials, not here.
#include <functional>
#include <string>

#include "game/board/LandFillManager.h"
#include "platform/Button.h"
#include "scene/ScreenWidgets.h"
#include "scene/ThemeSceneBuilder.h"
#include "screens/ScreenName.h"
#include "ui/ShopManager.h"
#include "ui/StoreChangeIcon.h"

namespace landmark {
namespace {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;
using Pexlund::UI::ScreenName;

// Labels as the player reads them (text keys of the string table).
constexpr const char* kStoreLabel = "STORE";
constexpr const char* kShopLabel = "SHOP";
constexpr const char* kLandFillLabel = "LAND FILL";
constexpr const char* kDoubleCoinsLabel = "2X COINS";
constexpr const char* kAchievementsLabel = "ACHIEVEMENTS";  // the name its screen carries
constexpr const char* kSettingsLabel = "SETTINGS";

constexpr float kButtonSize = 150;
constexpr int kPlaces = 6;
constexpr float kPitch = 1080.0f / kPlaces;  // on the reference width; wider bars spread them
constexpr float kSideMargin = 24;            // labels keep clear of the screen's edges
constexpr float kButtonY = 140;              // centre of the round buttons in the bar
constexpr float kLabelY = 38;                // a label's middle; it may take two lines

// Place `index` (0..5) spread over the bar's width less the side margins: an anchor along the
// bar and an offset from it that together keep the margins at any width.
lm::Vec2 PlaceAnchor(float index) {
    return {(index + 0.5f) / kPlaces, 0};
}
float PlaceOffset(float index) {
    return kSideMargin * (1 - 2 * (index + 0.5f) / kPlaces);
}

// A round button at place `index` (0..5) with its label below, both children of one holder so
// that the label hides with its button.
lm::GameObject* BarButton(SceneContext& ctx, int index, const std::string& name,
                          const std::string& icon, const std::string& label) {
    const float i = static_cast<float>(index);
    lm::GameObject* button = W::IconButton(ctx, name, ctx.bottomBar, icon, PlaceAnchor(i),
                                           {PlaceOffset(i), kButtonY}, kButtonSize);
    // The icon fills more of the round button than on a window's close control.
    if (lm::GameObject* i = button->FindChild("Icon")) i->rect().Stretch(18, 24, 18, 14);
    lm::GameObject* text =
        W::Place(ctx, "Text_Label", button, {0.5f, 0}, {0, kLabelY - (kButtonY - kButtonSize / 2)},
                 {kPitch - 2 * kSideMargin / kPlaces - 6, 76});
    ThemeSceneBuilder::Fixed(W::AddLabel(text, label, TS::Caption),
                             QorDefaultText::textColorType::TEXT_BUTTON);
    return button;
}

}  // namespace

void BottomBarBuilder::Build(SceneContext& ctx) {
    if (!ctx.bottomBar) return;

    lm::GameObject* store = BarButton(ctx, 0, "Button_Store", "icon_store", kStoreLabel);
    lm::GameObject* marker = W::Place(ctx, "StoreMarker", store, {1, 1}, {-14, -14}, {56, 56});
    W::AddImage(marker, "badge_dot");
    marker->SetActive(false);
    W::OnClick(store, [] {
        // The store refreshes as it opens, showing its new items; then the marker goes off.
        W::OpenScreen(ScreenName::Store);
        if (StoreChangeIcon* icon = StoreChangeIcon::Instance) icon->ShowStoreChangeIcon(false);
    });

    lm::GameObject* shop = BarButton(ctx, 1, "Button_Shop", "icon_shop", kShopLabel);
    W::OnClick(shop, [] {
        if (ShopManager* manager = ShopManager::instance) manager->Button_OpenShop();
    });

    // The land fill: its stock on a badge, and on its upper right corner the offer of more fills
    // for a video, far enough out that its finger-sized hit area leaves the fill's middle free.
    lm::GameObject* landFill =
        BarButton(ctx, 2, "Button_LandFill", "icon_landfill", kLandFillLabel);
    lm::GameObject* badge = W::Place(ctx, "FillsBadge", landFill, {0, 1}, {14, -14}, {64, 64});
    W::AddImage(badge, "badge_dot");
    W::AddLabel(W::Fill(ctx, "Text_Fills", badge, 6, 8, 6, 8), "", TS::Caption);
    badge->SetActive(false);  // shown by the land-fill stock, which fills the label
    W::OnClick(landFill, [] {
        // A fill on the free slots; with none in stock, the offer of more.
        if (LandFillManager* fills = LandFillManager::Instance) fills->FillLand();
    });
    lm::GameObject* watch = W::IconButton(ctx, "Button_AutoFillWatch", ctx.bottomBar, "icon_video",
                                          PlaceAnchor(2), {PlaceOffset(2) + 84, kButtonY + 84}, 96);
    W::OnClick(watch, [] { W::OpenScreen(ScreenName::AutoLandFill); });

    lm::GameObject* doubleCoins =
        BarButton(ctx, 3, "Button_DoubleCoins", "icon_double_coins", kDoubleCoinsLabel);
    W::OnClick(doubleCoins, [] { W::OpenScreen(ScreenName::DoubleCoin); });
    lm::GameObject* achievements =
        BarButton(ctx, 4, "Button_Achievements", "icon_achievements", kAchievementsLabel);
    W::OnClick(achievements, [] { W::OpenScreen(ScreenName::Achievements); });
    lm::GameObject* settings =
        BarButton(ctx, 5, "Button_Settings", "icon_settings", kSettingsLabel);
    W::OnClick(settings, [] { W::OpenScreen(ScreenName::Settings); });

    for (lm::GameObject* o : {store, shop, landFill, watch, doubleCoins, achievements, settings})
        ctx.Put(o->name, o);
}

}  // namespace landmark
