#include "scene/BoardSceneBuilder.h"

// Builds the board: the game-state holder with its records, the 40 slots with their markers
// under "BoardGrid" (laid out by the crates' grid layout; a provisional grid until then), the
// item spawner with the item template ("ItemTemplate": picture, merge shine, bump, canvas group,
// the "CoinPopUp" child filled by the effects), the board manager, the trash can, the first
// tutorial's hint ("Tutorial_HintSlot"), the counters of the achievements, and the parts of the
// item store and the item information screen the board calls.
#include <algorithm>
#include <string>

#include "game/board/DeleteItemManager.h"
#include "game/board/DragableUnit.h"
#include "game/board/GridManager.h"
#include "game/board/PosTempGridSlot.h"
#include "game/board/Slot.h"
#include "game/board/UnitManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/Unit.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/FitToChildren.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "scene/BoardAssets.h"
#include "scene/ScreenWidgets.h"
#include "screens/KeepClearArea.h"
#include "screens/MirrorForRtl.h"
#include "screens/ScaleToFitContent.h"
#include "ui/Script_ItemInfo.h"
#include "ui/StoreChangeIcon.h"
#include "ui/UnitStore.h"

namespace landmark {
namespace {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;

constexpr int kHintSlotNumber = 5;  // the middle of the second row of the first board

lm::Vec2 FirstCell(const SceneContext& ctx) {
    const auto& classes = ctx.data.layout.layoutClass;
    return classes.empty() ? lm::Vec2{200, 200} : classes.front().cellSize;
}

// --- Records and the state holder ------------------------------------------------------------

DataProvider* BuildDataProvider(SceneContext& ctx, BoardAssets& assets) {
    lm::GameObject* o = ctx.scene.CreateObject("DataProvider", ctx.managers);
    auto* provider = o->AddComponent<DataProvider>();
    provider->gameData = assets.gameData.get();
    for (const auto& slot : assets.slots) provider->slots.push_back(slot.get());
    for (const auto& unit : assets.units) {
        provider->units.push_back(unit.get());
        provider->sprites.push_back(unit->sprite);
    }
    return provider;
}

// --- The slots -------------------------------------------------------------------------------

// Until the grid layout places them: the first layout class's grid, row by row from the top.
lm::Vec2 ProvisionalPosition(const SceneContext& ctx, int index) {
    const auto& classes = ctx.data.layout.layoutClass;
    const int columns = classes.empty() ? 3 : std::max(1, classes.front().constraintCount);
    const lm::Vec2 cell = FirstCell(ctx);
    const lm::Vec2 gap = classes.empty() ? lm::Vec2{20, 20} : classes.front().spacing;
    const int col = index % columns, row = index / columns;
    const float width = columns * cell.x + (columns - 1) * gap.x;
    return {-width * 0.5f + cell.x * 0.5f + col * (cell.x + gap.x),
            ctx.boardArea
                ? ctx.boardArea->rect().size().y * 0.5f - cell.y * 0.5f - row * (cell.y + gap.y)
                : 0};
}

Slot* BuildSlot(SceneContext& ctx, lm::GameObject* grid, int index, SlotData* record, bool shown) {
    lm::Scene& scene = ctx.scene;
    const lm::Vec2 cell = FirstCell(ctx);
    lm::GameObject* o = W::Place(ctx, "GridSlot - (" + std::to_string(index + 1) + ")", grid,
                                 {0.5f, 0.5f}, ProvisionalPosition(ctx, index), cell);
    lm::Image* tile = W::AddPicture(o, "slot_tile", false);
    tile->preserveAspect = false;

    lm::GameObject* destination = scene.CreateObject("Image_Destination", o);
    destination->rect().Stretch(-6, -6, -6, -6);
    W::AddPicture(destination, "slot_destination", false)->preserveAspect = false;
    destination->SetActive(false);

    lm::GameObject* highlight = scene.CreateObject("Image_Highlight", o);
    highlight->rect().Stretch(-4, -4, -4, -4);
    W::AddPicture(highlight, "slot_highlight", false)->preserveAspect = false;
    // A soft pulse while shown.
    ScreenWidgets::AddTween(highlight, lm::Tween::Kind::Alpha, {0.45f, 0}, {1, 0}, 0.6f,
                            lm::Tween::Ease::EaseInOut, lm::Tween::Style::PingPong, true);
    highlight->SetActive(false);

    auto* slot = o->AddComponent<Slot>();
    slot->slotData = record;
    o->AddComponent<Pexlund::UI::KeepClearArea>();  // no promotion lies over a slot
    o->SetActive(shown);
    return slot;
}

// --- The item template -----------------------------------------------------------------------

lm::GameObject* BuildItemTemplate(SceneContext& ctx, lm::GameObject* holder) {
    lm::Scene& scene = ctx.scene;
    const lm::Vec2 cell = FirstCell(ctx);
    const LayoutDefinition& layout = ctx.data.layout;
    const float imageScale = layout.designerTileSize.x > 0 ? cell.x / layout.designerTileSize.x : 1;
    const lm::Vec2 picture = layout.designerImageSize * imageScale;

    lm::GameObject* item = W::Place(ctx, "Unit", holder, {0.5f, 0.5f}, {0, 0}, cell);
    auto* group = item->AddComponent<lm::CanvasGroup>();
    group->blocksRaycasts = true;
    // The bump at each payment: a quick swell that settles back.
    lm::Tween* bump =
        ScreenWidgets::AddTween(item, lm::Tween::Kind::Scale, {1.12f, 1.12f}, {1, 1}, 0.25f,
                                lm::Tween::Ease::EaseOut, lm::Tween::Style::Once, false);

    // Child 0: the burst after a merge, behind the picture: it swells out of the item, turns
    // and fades away over three quarters of a second.
    lm::GameObject* shine = scene.CreateObject("MergeShine", item);
    shine->rect().Stretch(-cell.x * 0.15f, -cell.y * 0.15f, -cell.x * 0.15f, -cell.y * 0.15f);
    // Golden, so the pale sparkle stands out on the cream tiles.
    W::AddPicture(shine, "merge_shine", false)->color = lm::Color::Hex(0xffc83a);
    constexpr float kBurst = 0.75f;
    ScreenWidgets::AddTween(shine, lm::Tween::Kind::Rotation, {0, 0}, {150, 0}, kBurst,
                            lm::Tween::Ease::EaseOut, lm::Tween::Style::Once, false);
    ScreenWidgets::AddTween(shine, lm::Tween::Kind::Scale, {0.6f, 0.6f}, {1.6f, 1.6f}, kBurst,
                            lm::Tween::Ease::EaseOut, lm::Tween::Style::Once, false);
    ScreenWidgets::AddTween(shine, lm::Tween::Kind::Alpha, {1, 0}, {0, 0}, kBurst,
                            lm::Tween::Ease::EaseIn, lm::Tween::Style::Once, false);
    shine->SetActive(false);

    // Child 1: the picture, standing on the cell's bottom centre; the only hit target.
    lm::GameObject* image = W::Place(ctx, "Image_Unit", item, {0.5f, 0}, {0, 0}, picture);
    image->rect().pivot = {0.5f, 0};
    W::AddPicture(image, "monument_00", true);
    lm::Tween* updated =
        ScreenWidgets::AddTween(image, lm::Tween::Kind::Scale, {0.7f, 0.7f}, {1, 1}, 0.35f,
                                lm::Tween::Ease::BackOut, lm::Tween::Style::Once, false);

    // The coin pop-up's place; the effects give it its label and rise.
    lm::GameObject* popUp = W::Place(ctx, "CoinPopUp", item, {0.5f, 0.5f}, {0, 0}, {220, 70});
    (void)popUp;

    auto* unit = item->AddComponent<DragableUnit>();
    unit->canvasGroup = group;
    unit->bumpTween = bump;
    unit->unitUpdatedTween = updated;
    unit->mergeShine = shine;
    // Copies are woken by SpawnUnit once configured.
    item->SetActive(false);
    return item;
}

UnitManager* BuildUnitManager(SceneContext& ctx, BoardAssets& assets) {
    lm::GameObject* holder = ctx.scene.CreateObject("ItemTemplates", ctx.mainCanvas);
    holder->rect().SetAnchor({0.5f, 0.5f});
    holder->SetActive(false);
    lm::GameObject* templ = BuildItemTemplate(ctx, holder);
    ctx.Put("ItemTemplate", templ);

    lm::GameObject* o = ctx.scene.CreateObject("UnitManager", ctx.managers);
    auto* manager = o->AddComponent<UnitManager>();
    for (const auto& unit : assets.units) {
        manager->units.push_back(unit.get());
        manager->itemUnlockedSprites.push_back(unit->sprite);
    }
    manager->unitPrefab = templ;
    // Pictures stand slightly above the cell's bottom edge, in design units of a 200 cell.
    const lm::Vec2 cell = FirstCell(ctx);
    manager->offset = {0, cell.y * 0.06f};
    return manager;
}

// --- The trash can ---------------------------------------------------------------------------

void BuildTrashCan(SceneContext& ctx) {
    lm::GameObject* area = ctx.crateArea ? ctx.crateArea : ctx.mainCanvas;
    // The holder stays shown so that the manager receives the pointer over the trash can.
    // Both looks are shown at the picture's own size (256 x 256), from the first drag on; the
    // holder is as large, so the pointer over any part of the picture reaches the manager.
    lm::GameObject* holder = W::Place(ctx, "TrashCan", area, {1, 0.5f}, {-160, 0}, {256, 256});
    lm::GameObject* can = W::Place(ctx, "Image_TrashCan", holder, {0.5f, 0.5f}, {0, 0}, {});
    W::AddPicture(can, "trash_can", true)->SetNativeSize();
    auto* manager = holder->AddComponent<DeleteItemManager>();
    manager->deleteItemObject = can;
    manager->normalSprite = "trash_can";
    manager->hoverSprite = "trash_can_open";
    can->SetActive(false);
}

// --- The first tutorial's hint ---------------------------------------------------------------

void BuildHint(SceneContext& ctx, lm::GameObject* target) {
    lm::GameObject* parent = ctx.tutorialCanvas ? ctx.tutorialCanvas : ctx.mainCanvas;
    const lm::Vec2 cell = FirstCell(ctx);
    lm::GameObject* hint = W::Place(ctx, "Tutorial_HintSlot", parent, {0.5f, 0.5f}, {0, 0}, cell);
    // A clear hit area over the slot: the hint's button.
    auto* area = hint->AddComponent<lm::Image>();
    area->color = lm::Color::Clear();
    hint->AddComponent<lm::Button>();
    // First child: the crate look at the height crates sit (the real crate is made see-through).
    lm::GameObject* crate = W::Place(ctx, "Image_HintCrate", hint, {0.5f, 0.5f}, {0, 0},
                                     cell * (1 - 2 * SceneContext::kCrateInset));
    W::AddPicture(crate, "crate_level_0", false);
    ScreenWidgets::AddTween(crate, lm::Tween::Kind::Scale, {1, 1}, {1.06f, 1.06f}, 0.5f,
                            lm::Tween::Ease::EaseInOut, lm::Tween::Style::PingPong, true);
    lm::GameObject* hand = W::Place(ctx, "Image_Hand", hint, {0.5f, 0.5f},
                                    {cell.x * 0.35f, -cell.y * 0.3f}, {170, 170});
    W::AddPicture(hand, "hand_pointer", false);
    hand->AddComponent<Pexlund::UI::FlipInRtl>();  // comes from the other side in Arabic
    ScreenWidgets::AddTween(hand, lm::Tween::Kind::Position, {cell.x * 0.35f, -cell.y * 0.3f},
                            {cell.x * 0.25f, -cell.y * 0.2f}, 0.45f, lm::Tween::Ease::EaseInOut,
                            lm::Tween::Style::PingPong, true);
    auto* pos = hint->AddComponent<PosTempGridSlot>();
    pos->targetSlot = target;
    pos->handsOnly = false;
    hint->SetActive(false);
    ctx.Put("Tutorial_HintSlot", hint);
}

// --- Parts of the store and the information screen -------------------------------------------

void BuildStoreParts(SceneContext& ctx, DataProvider* provider) {
    lm::GameObject* store = ctx.Screen("Store");
    UnitStore* unitStore = nullptr;
    if (store) {
        unitStore = store->GetComponentInChildren<UnitStore>(true);
        if (!unitStore) unitStore = store->AddComponent<UnitStore>();
    } else {
        lm::Log::Warning(
            "BoardSceneBuilder: no Store screen; the store's refresh is not in the scene");
    }
    if (unitStore) {
        unitStore->storeItemSprites = provider->sprites;
        if (!unitStore->giftBoxItem) unitStore->giftBoxItem = store->FindDescendant("GiftBoxItem");
        if (!unitStore->cash4xBooster)
            unitStore->cash4xBooster = store->FindDescendant("Cash4xBooster");
    }

    // The marker on the store button, wherever the main screen put that button.
    lm::GameObject* icon = nullptr;
    lm::GameObject* mainMenu = ctx.Screen("MainMenu");
    lm::GameObject* storeButton = mainMenu ? mainMenu->FindDescendant("Button_Store") : nullptr;
    if (storeButton) {
        icon = storeButton->FindDescendant("StoreMarker");
        if (!icon) {
            icon = W::Place(ctx, "StoreMarker", storeButton, {1, 1}, {-18, -18}, {56, 56});
            W::AddPicture(icon, "badge_dot", false);
        }
        icon->SetActive(false);
    }
    lm::GameObject* o = ctx.scene.CreateObject("StoreChangeIcon", ctx.managers);
    o->AddComponent<StoreChangeIcon>()->storeChangeIcon = icon;
}

lm::Text* InfoText(SceneContext& ctx, const char* name, lm::GameObject* parent, lm::Vec2 offset,
                   lm::Vec2 size, Pexlund::UI::TextStyle style, bool bold, lm::TextAnchor align) {
    lm::GameObject* o = W::Place(ctx, name, parent, {0.5f, 0.5f}, offset, size);
    lm::Text* t = W::AddText(o, "", style, bold ? lm::Color::White() : W::kPlum, bold, align);
    t->raycastTarget = false;
    if (bold) {
        t->outlineColor = W::kPlum;
        t->outlineWidth = 4;
    }
    return t;
}

void BuildItemInformation(SceneContext& ctx, BoardAssets& assets) {
    lm::GameObject* screen = ctx.Screen("ItemInformation");
    if (!screen) {
        lm::Log::Warning("BoardSceneBuilder: no ItemInformation screen; long presses show nothing");
        return;
    }
    if (screen->GetComponentInChildren<Script_ItemInfo>(true)) return;
    lm::GameObject* content = screen->FindDescendant("Content");
    if (!content) content = screen;

    lm::GameObject* info = ctx.scene.CreateObject("Info", content);
    info->rect().Stretch();
    lm::GameObject* noInfo = ctx.scene.CreateObject("NoInfo", content);
    noInfo->rect().Stretch();

    // Laid out for the window's content area (about 780 x 950), below the title ribbon.
    auto* panel = content->AddComponent<Script_ItemInfo>();
    panel->info = info;
    panel->noInfo = noInfo;
    lm::GameObject* picture =
        W::Place(ctx, "Image_ItemInfo", info, {0.5f, 0.5f}, {0, 210}, {270, 270});
    panel->image_itemInfo = W::AddPicture(picture, "", false);
    panel->text_label_itemNameInfo = InfoText(ctx, "Text_ItemName", info, {0, 395}, {760, 100},
                                              TS::Heading, true, lm::TextAnchor::MiddleCenter);
    panel->text_label_itemCountry = InfoText(ctx, "Text_Country", info, {0, 30}, {760, 70},
                                             TS::Body, false, lm::TextAnchor::MiddleCenter);
    panel->text_label_itemBuiltYear = InfoText(ctx, "Text_BuiltYear", info, {0, -36}, {760, 62},
                                               TS::Label, false, lm::TextAnchor::MiddleCenter);
    lm::Text* about = InfoText(ctx, "Text_Information", info, {0, -275}, {740, 400}, TS::Caption,
                               false, lm::TextAnchor::UpperCenter);
    panel->text_label_itemInformation = about;

    lm::GameObject* shortPicture =
        W::Place(ctx, "Image_ItemNoInfo", noInfo, {0.5f, 0.5f}, {0, 80}, {480, 480});
    panel->image_itemNoInfo = W::AddPicture(shortPicture, "", false);
    panel->text_label_itemNameNoInfo =
        InfoText(ctx, "Text_ItemNameShort", noInfo, {0, -300}, {760, 110}, TS::Heading, true,
                 lm::TextAnchor::MiddleCenter);

    for (const auto& unit : assets.units) panel->itemInformationSprites.push_back(unit->sprite);
    panel->showItemInformation = true;
    info->SetActive(false);
    noInfo->SetActive(false);
}

}  // namespace

void BoardSceneBuilder::Build(SceneContext& ctx) {
    BoardAssets& assets = BoardAssets::Obtain(ctx.scene, ctx.data);
    DataProvider* provider = BuildDataProvider(ctx, assets);

    lm::GameObject* area = ctx.boardArea ? ctx.boardArea : ctx.mainCanvas;
    lm::GameObject* grid = ctx.scene.CreateObject("BoardGrid", area);
    grid->rect().Stretch();
    // The board grows into the room a tablet leaves, to a comfortable size (phones are as
    // narrow as the reference canvas: there the board is centred in the taller room).
    auto* grow = grid->AddComponent<Pexlund::UI::ScaleToFitContent>();
    grow->maxScale = 1.25f;
    grow->minScale = 0.75f;
    grow->designedRoom = SceneContext::kBoardAreaOnReference;
    ctx.Put("BoardGrid", grid);
    // The plot behind the slots wraps the rows that are open, not the whole area.
    if (lm::GameObject* frame = area->FindDescendant("Decor_BoardFrame"))
        if (auto* fit = frame->GetComponent<lm::FitToChildren>()) fit->target = grid;

    lm::GameObject* gridObject = ctx.scene.CreateObject("GridManager", ctx.managers);
    auto* manager = gridObject->AddComponent<GridManager>();
    // Slots beyond the open count start hidden; the board opens them one per player level.
    const int open = assets.gameData->maxGridSlots();
    for (size_t i = 0; i < assets.slots.size() && i < static_cast<size_t>(GridManager::kBoardSlots);
         ++i) {
        Slot* slot = BuildSlot(ctx, grid, static_cast<int>(i), assets.slots[i].get(),
                               static_cast<int>(i) < open);
        manager->gridSlots.emplace_back(slot);
    }
    if (manager->gridSlots.size() != static_cast<size_t>(GridManager::kBoardSlots))
        lm::Log::Error("BoardSceneBuilder: the board has " +
                       std::to_string(manager->gridSlots.size()) + " slot records instead of 40");
    manager->arrayCounter.assign(assets.units.size(), 0);

    BuildUnitManager(ctx, assets);
    BuildTrashCan(ctx);

    lm::GameObject* hintTarget = nullptr;
    if (manager->gridSlots.size() >= static_cast<size_t>(kHintSlotNumber))
        hintTarget = manager->gridSlots[kHintSlotNumber - 1]->gameObject();
    BuildHint(ctx, hintTarget);

    BuildStoreParts(ctx, provider);
    BuildItemInformation(ctx, assets);
}

}  // namespace landmark
