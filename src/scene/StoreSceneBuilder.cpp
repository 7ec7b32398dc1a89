#include "scene/StoreSceneBuilder.h"

// The Store screen's content: "Panel/Content/StoreList" is a scroll view whose "Content" stacks
// the free gift ("GiftBoxItem": "Button_FreeGiftBox" with the countdown "Text_GiftTimer",
// "Button_GiftBoxVideo"), the booster ("Cash4xBooster": "Button_Cash4x") and one row per
// catalogue item ("Row_<id>": "Button_ItemImage", "NewItemMarker", "Text_Name", "Button_Free",
// "Button_Buy" with "Text_Price", "Button_Locked"). The store's close control asks for an
// interstitial before it closes. The free gift's timer ("GiftBoxTimer" among the managers) meters
// "Button_FreeGiftBox". The Shop screen shows three offers: the free gift (opens the store), the
// four-fold coins for a video and the double-coins offer.
#include <functional>
#include <string>

#include "game/progression/GiftBoxTimer.h"
#include "game/state/Unit.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/VerticalLayoutGroup.h"
#include "scene/BoardAssets.h"
#include "scene/ScreenWidgets.h"
#include "scene/ThemeSceneBuilder.h"
#include "screens/ScreenName.h"
#include "ui/DisabledButtonTint.h"
#include "ui/Item_UnitStore.h"
#include "ui/Script_ShopScreenScript.h"
#include "ui/UnitStore.h"

namespace landmark {
namespace {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;
using Theme = ThemeSceneBuilder;
using Role = QorDefaultText::textColorType;
using Pexlund::UI::ScreenName;

// The texts of the store and the shop (text keys of the string table).
constexpr const char* kLockedLabel = "LOCKED";
constexpr const char* kFreeLabel = "FREE";
constexpr const char* kNewLabel = "NEW";
// BuildRow appends the level number to this one, so the finished text is not a key and does not go
// through Theme::Fixed as the other labels do.
constexpr const char* kLevelLabel = "LEVEL";
constexpr const char* kGiftTitle = "FREE GIFT";
constexpr const char* kGiftAdLabel = "WATCH AD";
constexpr const char* kCash4xTitle = "4X COINS";
constexpr const char* kCash4xText = "FOR A VIDEO";
constexpr const char* kWatchLabel = "WATCH";
constexpr const char* kShopGiftText = "A SURPRISE MONUMENT EVERY HOUR";
constexpr const char* kShopCash4xText = "FOUR TIMES THE COINS FOR A WHILE";
constexpr const char* kShopDoubleTitle = "DOUBLE COINS";
constexpr const char* kShopDoubleText = "TWICE THE COINS FOR AN HOUR";
constexpr const char* kOpenLabel = "OPEN";

constexpr float kRowWidth = 860;
constexpr float kRowHeight = 180;
constexpr float kGiftRowHeight = 220;
constexpr float kButtonWidth = 270;
constexpr lm::Color kUnaffordable = lm::Color::White();  // on the dark grey control

// A row of the list: a pale card of the list's width.
lm::GameObject* Card(SceneContext& ctx, const std::string& name, lm::GameObject* parent,
                     float height) {
    // Anchor and pivot are both the top centre, so the card hangs down from its anchor point by
    // its height.
    lm::GameObject* row =
        W::Place(ctx, name, parent, {0.5f, 1}, {0, 0}, {kRowWidth, height}, {0.5f, 1});
    lm::Image* back = W::AddSlicedImage(row, "slot_tile", 64);
    back->color = lm::Color(1, 1, 1, 0.92f);
    return row;
}

lm::Text* CardText(SceneContext& ctx, const std::string& name, lm::GameObject* card,
                   const std::string& text, float y, float width, float height,
                   Pexlund::UI::TextStyle style, bool bold) {
    lm::GameObject* o = W::Place(ctx, name, card, {0, 0.5f}, {190, y}, {width, height}, {0, 0.5f});
    return W::AddText(o, text, style, W::kPlum, bold, lm::TextAnchor::MiddleLeft);
}

// A pill button on the right of a card with an icon before its label.
lm::GameObject* CardButton(SceneContext& ctx, const std::string& name, lm::GameObject* card,
                           const std::string& sprite, const std::string& labelName,
                           const std::string& label, const std::string& icon, float y,
                           float height) {
    lm::GameObject* b = W::PillButton(ctx, name, card, sprite, labelName, label, {1, 0.5f},
                                      {-kButtonWidth / 2 - 16, y}, {kButtonWidth, height});
    if (icon.empty()) return b;
    const float iconSize = height * 0.56f;
    lm::GameObject* i = W::Place(ctx, "Icon", b, {0, 0.5f}, {24 + iconSize / 2, height * 0.05f},
                                 {iconSize, iconSize});
    W::AddImage(i, icon);
    if (lm::GameObject* text = b->FindChild(labelName))
        text->rect().Stretch(28 + iconSize, height * 0.16f, 12, height * 0.08f);
    return b;
}

lm::GameObject* CardPicture(SceneContext& ctx, lm::GameObject* card, const std::string& sprite) {
    lm::GameObject* frame = W::Place(ctx, "Image_Picture", card, {0, 0.5f}, {95, 0}, {150, 150});
    W::AddImage(frame, sprite);
    return frame;
}

Item_UnitStore* BuildRow(SceneContext& ctx, lm::GameObject* list, Unit* unit) {
    lm::GameObject* row = Card(ctx, "Row_" + std::to_string(unit->id), list, kRowHeight);
    auto* item = row->AddComponent<Item_UnitStore>();
    item->unit = unit;

    // The picture, framed, or while undiscovered the monument's dark outline with a question.
    lm::GameObject* picture =
        W::Place(ctx, "Button_ItemImage", row, {0, 0.5f}, {95, 0}, {156, 156});
    W::AddImage(picture, "", lm::Color::Clear(), true);
    picture->AddComponent<lm::Button>();
    lm::GameObject* frame = W::Fill(ctx, "ItemImageBG", picture);
    W::AddSlicedImage(frame, "slot_tile", 48)->raycastTarget = false;
    lm::GameObject* image = W::Fill(ctx, "Image_Item", frame, 10, 10, 10, 10);
    item->item_Image = W::AddImage(image, unit->sprite);
    item->item_ImageBG = frame;
    lm::GameObject* unknown = W::Fill(ctx, "Image_Undiscovered", picture, 10, 10, 10, 10);
    // A faint silhouette under a dark question mark, which reads on the whole of it.
    W::AddImage(unknown, unit->sprite, lm::Color::Hex(0x3b2c4f, 0.3f));
    W::AddFigure(W::Fill(ctx, "Text_Question", unknown, 20, 20, 20, 20), "?", 90)->color = W::kPlum;
    item->default_Image = unknown;
    lm::GameObject* marker = W::Place(ctx, "NewItemMarker", picture, {0, 1}, {56, -6}, {130, 58});
    W::AddImage(marker, "button_red")->preserveAspect = false;
    Theme::Fixed(W::AddLabel(W::Fill(ctx, "Text_New", marker, 6, 4, 6, 4), kNewLabel, TS::Caption),
                 Role::TEXT_BUTTON);
    item->new_Item = marker;

    item->itemName_Text = CardText(ctx, "Text_Name", row, "", 38, 370, 96, TS::Label, true);
    item->level_Text = CardText(ctx, "Text_Level", row,
                                W::T(ctx, kLevelLabel) + " " + std::to_string(unit->id + 1), -50,
                                150, 50, TS::Caption, false);

    // The video offer sits beside the level, left of the buy control.
    lm::GameObject* free = Theme::FixedLabel(CardButton(
        ctx, "Button_Free", row, "button_green", "Text_Free", kFreeLabel, "icon_video", 0, 84));
    free->rect().anchorMin = free->rect().anchorMax = {0, 0.5f};
    free->rect().anchoredPosition = {350 + 110, -34};
    free->rect().sizeDelta = {220, 84};
    item->free_Button = free;

    lm::GameObject* buy =
        CardButton(ctx, "Button_Buy", row, "button_orange", "Text_Price", "", "coin", 0, 120);
    item->price_Text = buy->FindChild("Text_Price")->GetComponent<lm::Text>();
    // The price while it cannot be afforded: in the same place, in a warning tone.
    lm::GameObject* low = W::Fill(ctx, "Text_PriceUnaffordable", buy);
    low->rect() = buy->FindChild("Text_Price")->rect();
    lm::Text* lowText = W::AddLabel(low, "", TS::Label);
    lowText->color = kUnaffordable;
    // Not by colour alone: a lock over the coin says that the price is out of reach.
    lm::GameObject* lock = W::Place(ctx, "Image_CannotAfford", low, {0, 0.5f}, {-41, 6}, {64, 64});
    W::AddImage(lock, "icon_lock");
    low->SetActive(false);
    item->buyText = lowText;
    item->buy_Button = buy;
    item->buySprites = {"button_orange", "button_orange", "button_grey"};

    lm::GameObject* locked =
        Theme::FixedLabel(CardButton(ctx, "Button_Locked", row, "button_grey", "Text_Locked",
                                     kLockedLabel, "icon_lock", 0, 120));
    locked->GetComponent<lm::Button>()->interactable = false;
    item->locked_Button = locked;

    W::OnClick(buy, [item] { item->BuyItem_Unit(); });
    W::OnClick(free, [item] { item->FreeItem_Unit(); });
    W::OnClick(picture, [item] { item->Button_ItemImageClicked(); });
    item->SetItem(false, false, false);
    return item;
}

lm::GameObject* BuildGiftEntry(SceneContext& ctx, lm::GameObject* list, UnitStore* store) {
    lm::GameObject* gift = Card(ctx, "GiftBoxItem", list, kGiftRowHeight);
    CardPicture(ctx, gift, "gift_box");
    Theme::Fixed(CardText(ctx, "Text_Name", gift, kGiftTitle, 40, 300, 64, TS::Label, true),
                 Role::TEXT_DEFAULT);
    lm::Text* countdown = CardText(ctx, "Text_GiftTimer", gift, "", -30, 300, 56, TS::Label, false);

    lm::GameObject* free = Theme::FixedLabel(CardButton(
        ctx, "Button_FreeGiftBox", gift, "button_green", "Text_Free", kFreeLabel, "", 48, 104));
    free->AddComponent<DisabledButtonTint>();
    lm::GameObject* video =
        Theme::FixedLabel(CardButton(ctx, "Button_GiftBoxVideo", gift, "button_blue", "Text_Watch",
                                     kGiftAdLabel, "icon_video", -56, 92));
    // The theme's crate-button spacing moves every "Button_Gift..." to its height: a layout
    // holder keeps this one in its place (it places its child at every layout pass).
    lm::GameObject* holder = W::Place(ctx, "GiftBoxVideoHolder", gift, video->rect().anchorMin,
                                      video->rect().anchoredPosition, video->rect().sizeDelta);
    holder->AddComponent<lm::VerticalLayoutGroup>();
    video->SetParent(holder);

    auto* timer =
        ctx.scene.CreateObject("GiftBoxTimer", ctx.managers)->AddComponent<GiftBoxTimer>();
    timer->giftBoxText = countdown;
    timer->giftBoxButton = free->GetComponent<lm::Button>();

    // A claim hides the control (the store's part); it comes back at once, waiting for the next
    // hour with its countdown.
    lm::WeakRef<lm::GameObject> freeRef(free);
    W::OnClick(free, [store, freeRef] {
        store->Button_giftBoxFreeClicked();
        lm::GameObject* button = freeRef.get();
        if (!button || button->activeSelf()) return;  // nothing was claimed
        if (GiftBoxTimer* t = GiftBoxTimer::instance) t->ResetTimer();
        button->SetActive(true);
    });
    W::OnClick(video, [store] { store->Button_giftBoxVideoClicked(); });
    return gift;
}

lm::GameObject* BuildCash4xEntry(SceneContext& ctx, lm::GameObject* list, UnitStore* store) {
    lm::GameObject* booster = Card(ctx, "Cash4xBooster", list, kRowHeight);
    CardPicture(ctx, booster, "coin_stack");
    Theme::Fixed(CardText(ctx, "Text_Name", booster, kCash4xTitle, 30, 300, 64, TS::Label, true),
                 Role::TEXT_DEFAULT);
    Theme::Fixed(CardText(ctx, "Text_Info", booster, kCash4xText, -34, 300, 52, TS::Caption, false),
                 Role::TEXT_DEFAULT);
    lm::GameObject* watch =
        Theme::FixedLabel(CardButton(ctx, "Button_Cash4x", booster, "button_orange", "Text_Watch",
                                     kWatchLabel, "icon_video", 0, 120));
    W::OnClick(watch, [store] { store->Button_FreeCash4xAdClicked(); });
    return booster;
}

// Without a store or a content object nothing is created. Otherwise the entries are added in the
// order they should appear: gift, booster, then the units in the order of assets.units.
void BuildStore(SceneContext& ctx, BoardAssets& assets) {
    lm::GameObject* screen = ctx.Screen("Store");
    UnitStore* store = screen ? screen->GetComponent<UnitStore>() : nullptr;
    lm::GameObject* content = screen ? screen->FindDescendant("Content") : nullptr;
    if (!store || !content) {
        lm::Log::Error("StoreSceneBuilder: the Store screen has no store; it shows nothing");
        return;
    }
    lm::GameObject* list = W::ScrollingList(ctx, "StoreList", content);
    store->giftBoxItem = BuildGiftEntry(ctx, list, store);
    store->cash4xBooster = BuildCash4xEntry(ctx, list, store);
    // Cleared first so that the list holds exactly the rows built here.
    store->lockedItems.clear();
    for (const auto& unit : assets.units)
        store->lockedItems.emplace_back(BuildRow(ctx, list, unit.get()));

    if (lm::GameObject* close = screen->FindDescendant("Button_Close"))
        if (auto* button = close->GetComponent<lm::Button>()) {
            // Listeners add up, so those already on the close button are removed; otherwise a tap
            // would run them as well as the store's own handler.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([store] { store->Button_CrossClicked(); });
        }
}

// One offer of the shop: picture, title, a line of text and its button.
void ShopOffer(SceneContext& ctx, lm::GameObject* list, const std::string& name,
               const std::string& picture, const std::string& title, const std::string& text,
               const std::string& buttonLabel, const std::string& icon,
               std::function<void()> action) {
    lm::GameObject* card = Card(ctx, name, list, kGiftRowHeight);
    CardPicture(ctx, card, picture);
    Theme::Fixed(CardText(ctx, "Text_Name", card, title, 40, 380, 64, TS::Label, true),
                 Role::TEXT_DEFAULT);
    Theme::Fixed(CardText(ctx, "Text_Info", card, text, -34, 380, 94, TS::Caption, false),
                 Role::TEXT_DEFAULT);
    lm::GameObject* button = Theme::FixedLabel(CardButton(
        ctx, "Button_" + name, card, "button_orange", "Text_Button", buttonLabel, icon, 0, 120));
    W::OnClick(button, std::move(action));
}

void BuildShop(SceneContext& ctx) {
    lm::GameObject* screen = ctx.Screen("Shop");
    lm::GameObject* content = screen ? screen->FindDescendant("Content") : nullptr;
    if (!content) {
        lm::Log::Error("StoreSceneBuilder: no Shop screen; the shop shows nothing");
        return;
    }
    screen->AddComponent<Script_ShopScreenScript>();
    // The window is as tall as its three offers.
    if (lm::GameObject* panel = screen->FindChild("Panel")) panel->rect().sizeDelta.y = 1060;
    // The negative side insets widen the list by 20 on each side, and the layout's side padding of
    // 20 brings the cards back in by the same amount.
    lm::GameObject* list = W::Fill(ctx, "Offers", content, -20, 0, -20, 10);
    auto* layout = list->AddComponent<lm::VerticalLayoutGroup>();
    // Three cards of 220, two gaps of 24 and a padding of 10 at top and bottom take 728 of the
    // panel's 1060. A fourth offer would need 244 more, so the panel's height has to change with
    // the number of offers.
    layout->spacing = 24;
    layout->padding = {20, 20, 10, 10};
    ShopOffer(ctx, list, "OfferGift", "gift_box", kGiftTitle, kShopGiftText, kOpenLabel, "",
              [] { W::OpenScreen(ScreenName::Store); });
    ShopOffer(ctx, list, "OfferCash4x", "coin_stack", kCash4xTitle, kShopCash4xText, kWatchLabel,
              "icon_video", [] {
                  // The store is looked up at the time of the tap, not captured while building, so
                  // the offer does nothing when there is no store.
                  if (UnitStore* store = UnitStore::instance) store->Button_FreeCash4xAdClicked();
              });
    ShopOffer(ctx, list, "OfferDoubleCoins", "icon_double_coins", kShopDoubleTitle, kShopDoubleText,
              kOpenLabel, "", [] { W::OpenScreen(ScreenName::DoubleCoin); });
}

}  // namespace

// The rows point into the units of the assets obtained here, so those must stay alive as long as
// the Store screen does.
void StoreSceneBuilder::Build(SceneContext& ctx) {
    BuildStore(ctx, BoardAssets::Obtain(ctx.scene, ctx.data));
    BuildShop(ctx);
}

}  // namespace landmark
