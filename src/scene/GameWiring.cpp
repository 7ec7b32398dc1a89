/*
 * Attaches listeners to the events of the scene's managers, so that a merge, a crate or a level-up
 * leads to counters, tutorial steps, screens, log events and videos. Connect() finds the Parts by
 * type and passes them to the function for their kind, which registers lambdas or the small
 * helpers at the top. The lambdas capture nothing: they look the reacting manager up through its
 * shared instance when the event comes and skip the step if there is none. A video request
 * differs, as missing services are answered through the request's own callback.
 */
#include "scene/GameWiring.h"

#include <string>

#include "game/board/BoardCrates.h"
#include "game/board/Box.h"
#include "game/board/DeleteItemManager.h"
#include "game/board/GridManager.h"
#include "game/board/LandFillManager.h"
#include "game/board/ParticleManager.h"
#include "game/board/PosTempGridSlot.h"
#include "game/board/Slot.h"
#include "game/progression/AchievementsManager.h"
#include "game/progression/BoxManager.h"
#include "game/progression/Coin2XManager.h"
#include "game/progression/GiftBoxTimer.h"
#include "game/progression/GiftboxPanel.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/TutorialFlags.h"
#include "game/state/Unit.h"
#include "platform/NumberText.h"
#include "platform/SaturatingAdd.h"
#include "platform/Scene.h"
#include "screens/GUIManager.h"
#include "screens/ScreenLookup.h"
#include "services/PXUtilities.h"
#include "ui/NewUnitMessage.h"
#include "ui/Script_ItemInfo.h"
#include "ui/ShopManager.h"
#include "ui/StoreChangeIcon.h"
#include "ui/TutorialManager.h"
#include "ui/UnitStore.h"

namespace landmark {
namespace {

using Pexlund::UI::OpenScreenFor;
using Pexlund::UI::ScreenName;

// Without the services the event is dropped, so callers need no check of their own.
void LogEvent(const char* name) {
    if (PXUtilities* services = PXUtilities::Instance) services->LogEvent(name);
}

void LogEvent(const char* name, const char* parameter, const std::string& value) {
    if (PXUtilities* services = PXUtilities::Instance) services->LogEvent(name, parameter, value);
}

// A step of the first tutorial is done; only while it is not complete.
void CompleteTutorialStep() {
    // The flag is asked first, so a merge after the tutorial leaves the TutorialManager alone even
    // while its instance still exists.
    if (!TutorialFlags::TUT_1_COMPLETE() && TutorialManager::instance)
        TutorialManager::instance->CompleteTask_TUT1();
}

void RefreshShop() {
    if (ShopManager* shop = ShopManager::instance) shop->UpdateShop();
}

// The rewarded video of a manager's request: the services' (none: not available).
template <class Action>
void ShowRewardedVideo(Action completed, Action notAvailable) {
    // Without services the refusal runs inside the request itself, before this function returns,
    // and `completed` is destroyed uncalled. notAvailable may be empty, hence the test before the
    // call.
    if (PXUtilities* services = PXUtilities::Instance)
        services->ShowVideoAd(std::move(completed), std::move(notAvailable));
    else if (notAvailable)
        notAvailable();
}

// A counter of the achievements moves on by one.
void Count(AchievementType type) {
    // Without an achievements manager the event passes uncounted; nothing is kept for later.
    if (AchievementsManager* achievements = AchievementsManager::instance)
        achievements->IncrementAchievementEvent(type);
}

// The crate spawner's countdown follows the board's free slots.
void CheckFreeSlots() {
    if (BoxManager* boxes = BoxManager::instance) boxes->FreeSlotCheck();
}

void ConnectBoard(GridManager& grid) {
    grid.onItemsMerged.AddListener([](Slot&, Slot&) { Count(AchievementType::MERGE); });
    grid.onFreeSlotsChanged.AddListener(CheckFreeSlots);
    grid.onMerge.AddListener(CompleteTutorialStep);
    grid.onUnlock.AddListener([](Unit&) { Count(AchievementType::UNLOCK); });
    // A second listener on onUnlock, kept apart from the count above. Its steps run in the order
    // log, announcement, store marker, store refresh, and a missing screen or manager skips just
    // its own step.
    grid.onUnlock.AddListener([](Unit& unit) {
        LogEvent("ItemUnlocked", "ItemID", std::to_string(unit.id));
        if (auto* message = OpenScreenFor<NewUnitMessage>(ScreenName::NewUnit))
            message->ShowMessage(unit);
        // An item far above the crates' level: the store has something new to show.
        const GameData* data = DataProvider::instance ? DataProvider::instance->gameData : nullptr;
        // With crates at level 3 the sum is 7, so item 8 is the first to raise the marker and item
        // 7 does not. SaturatingAdd keeps a level near the top of int from overflowing, which
        // could otherwise turn the limit negative and let ordinary items pass.
        if (data && unit.id > lm::SaturatingAdd(data->currentBoxLevel(), 4) &&
            StoreChangeIcon::Instance)
            StoreChangeIcon::Instance->ShowStoreChangeIcon(true);
        if (UnitStore::instance) UnitStore::instance->CallOnEnable();
    });
    grid.onMergeWithoutUnlock.AddListener([] {
        // The tutorial's merge waits for an announcement; none comes for a known level.
        if (!TutorialFlags::TUT_1_COMPLETE() && TutorialManager::instance)
            TutorialManager::instance->CloseNewUnitDLG();
    });
    grid.onItemInformation.AddListener([](Unit* unit) {
        // A null result means there is no dialog to fill, and the information is dropped.
        if (auto* info = OpenScreenFor<Script_ItemInfo>(ScreenName::ItemInformation))
            info->SetInformation(unit);
    });
    grid.onStuckBoardRescued.AddListener([] { LogEvent("GameStuckUniqueItemsCatered"); });
}

void ConnectCrates(BoxManager& boxes) {
    boxes.onBoxDropped.AddListener(
        [](const std::string& type) { LogEvent("BoxDropped", "Type", type); });
    boxes.onBoxButtonTapped.AddListener([] {
        LogEvent("BoxButtonTapped");
        // During the first tutorial the button drops a crate at once and is a step.
        TutorialManager* tutorial = TutorialManager::instance;
        // Outside the first tutorial the tap is logged and no more; the crate made below belongs
        // to the tutorial.
        if (!tutorial || !tutorial->TUT_1_Inprogress) return;
        // The crate is asked for before the step is completed, so the tutorial moves on after the
        // request and not ahead of it.
        if (BoxManager::instance) BoxManager::instance->CreateBox();
        tutorial->CompleteTask_TUT1();
    });
}

// The item dialog a crate asks for, on the screen on top when it is the dialog's.
void ShowItemDialog(const BoardCrates::ItemDialog& dialog, bool& shown) {
    // Looks for the panel on the top screen alone. `shown` is set after the panel has been filled
    // and is left as it was on the early return, so the caller can tell whether the dialog was
    // handled.
    Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance;
    lm::GameObject* screen = gui ? gui->CURRENTPANEL() : nullptr;
    GiftboxPanel* panel = screen ? screen->GetComponentInChildren<GiftboxPanel>(true) : nullptr;
    if (!panel) return;
    // Just the title depends on the kind of crate; item, message and both actions are passed on
    // from the request unchanged.
    panel->ShowGift(dialog.mystery ? "MYSTERY BOX" : GiftboxPanel::kGiftTitle, dialog.itemId,
                    dialog.message, dialog.confirm, dialog.cancel);
    shown = true;
}

void ConnectBoardCrates(BoardCrates& crates) {
    // A placed crate may have taken the last free slot.
    crates.onBoxPlaced.AddListener([](Box&) { CheckFreeSlots(); });
    crates.onBoxOpened.AddListener(
        [](const std::string& type) { LogEvent("BoxOpened", "Type", type); });
    // Kinds other than these two move no achievement counter.
    crates.onCrateOpened.AddListener([](BoxType kind) {
        if (kind == BoxType::Normal) Count(AchievementType::OPENCRATE);
        if (kind == BoxType::Mystry) Count(AchievementType::OPENMYSTERY);
    });
    crates.onItemDialogWanted.AddListener(ShowItemDialog);
    crates.onUpgradeButtonClicked.AddListener([](bool mystery) {
        LogEvent(mystery ? "MysteryBoxUpgradeButtonClicked" : "GiftBoxUpgradeButtonClicked");
    });
    crates.onBoxUpgraded.AddListener(
        [](bool mystery) { LogEvent(mystery ? "MysteryBoxUpgraded" : "GiftBoxUpgraded"); });
    crates.onUpgradeVideoNotAvailable.AddListener([](bool mystery) {
        LogEvent(mystery ? "VideoNotAvailableMysteryBoxUpgrade"
                         : "VideoNotAvailableGiftBoxUpgrade");
    });
    // Naming VideoAction picks the instance of the template that fits this event; both callbacks
    // of a request have that type.
    crates.onRewardedVideoRequested.AddListener(ShowRewardedVideo<BoardCrates::VideoAction>);
}

// Double coins and double reward have separate events for the click, the payout and the missing
// video, so the log tells the two offers apart.
void ConnectBoosts(Coin2XManager& boost) {
    boost.onRewardedVideoRequested.AddListener(ShowRewardedVideo<Coin2XManager::VideoAction>);
    boost.onDoubleCoinsClicked.AddListener([] { LogEvent("CoinDoublerButtonClicked"); });
    boost.onDoubleCoinsEarned.AddListener([] { LogEvent("CoinDoublerEarned"); });
    boost.onDoubleCoinsVideoNotAvailable.AddListener(
        [] { LogEvent("VideoNotAvailableCoinDoubler"); });
    boost.onDoubleRewardClicked.AddListener([] { LogEvent("DoubleRewardButtonClicked"); });
    // The amount is narrowed to float for the number text, so large sums can lose their last
    // digits: 16777217 becomes 16777216.
    boost.onDoubleRewardEarned.AddListener([](double paid) {
        LogEvent("DoubleRewardEarned", "AmmountEarned",
                 lm::DefaultNumberText(static_cast<float>(paid)));
    });
    boost.onDoubleRewardVideoNotAvailable.AddListener(
        [] { LogEvent("VideoNotAvailableDoubleReward"); });
}

void ConnectAchievements(AchievementsManager& achievements) {
    achievements.onAchievementReported.AddListener(
        [](const std::string& name) { LogEvent("Achievements", "AchivementReported", name); });
    achievements.onRewardClaimed.AddListener(
        [](const std::string& name) { LogEvent("Achievements", "AchivementRewardClaimed", name); });
}

void ConnectLandFill(LandFillManager& fills) {
    fills.onRewardedVideoRequested.AddListener(ShowRewardedVideo<LandFillManager::VideoAction>);
    // The spawn is asked for before the event is logged; without a BoxManager the fill is still
    // logged.
    fills.onLandAutoFilled.AddListener([] {
        if (BoxManager* boxes = BoxManager::instance) boxes->Button_TestSpawn();
        LogEvent("LandAutoFilled");
    });
    fills.onLandFillsAdded.AddListener(
        [](int fills) { LogEvent("AddedLandFills", "Amount", std::to_string(fills)); });
    fills.onVideoWatchedToGetLandFill.AddListener([] { LogEvent("VideoWatchedToGetLandFill"); });
    fills.onVideoNotAvailableLandFill.AddListener([] { LogEvent("VideoNotAvailableLandFill"); });
}

void ConnectLevels(LevelManager& levels) {
    // The shop is refreshed on two occasions, a level-up and the opening of the land-fill
    // tutorial, through the same helper.
    levels.onLevelUp.AddListener(RefreshShop);
    // The value logged is the index the event carries, not the levelNo of the level's row.
    levels.onLevelUpShown.AddListener(
        [](int levelIndex) { LogEvent("LevelUp", "LevelNumber", std::to_string(levelIndex)); });
    levels.onAskedToRate.AddListener([] { LogEvent("AskedToRate"); });
    levels.onLandFillTutorialOpened.AddListener(RefreshShop);
}

// The experience of a merge or a crate counts once its particle reaches the level bar.
void ConnectLevelPoints(ParticleManager& particles) {
    particles.onPointsArrived.AddListener([](int points) {
        // One check covers both calls, so without a LevelManager the points are lost and not kept
        // for later. The animation is started before the points go in.
        if (LevelManager* levels = LevelManager::instance) {
            levels->AnimateLevelNo();
            levels->IncLevelValue(points);
        }
    });
}

// The trash can is offered from a player level on.
void ConnectTrashCan(DeleteItemManager& trash) {
    // Assigned as a function, not added as a listener: it is a question the trash can asks, and
    // the level is read afresh at each call, so a level-up needs no notice here. Without a
    // LevelManager the answer is 1.
    trash.playerLevelNo = [] {
        LevelManager* levels = LevelManager::instance;
        return levels ? levels->currentLevel().levelNo : 1;
    };
}

void ConnectGiftBoxTimer(GiftBoxTimer& timer) {
    // The store marker tells of a gift that has become available.
    timer.onGiftAvailable.AddListener([] {
        StoreChangeIcon* icon = StoreChangeIcon::Instance;
        // The static status is asked first, so a marker that is already set is not shown again for
        // a further gift.
        if (icon && !StoreChangeIcon::storeItemStatus()) icon->ShowStoreChangeIcon(true);
    });
}

}  // namespace

// The Parts must exist by now, since one added later is not found and gets no listeners. Listeners
// add up: a second call on the same scene would register them again, and one merge would then
// count twice. A type the scene does not hold gives an empty loop.
void GameWiring::Connect(lm::Scene& scene) {
    for (GridManager* grid : scene.FindObjectsOfType<GridManager>(true)) ConnectBoard(*grid);
    // A tap on the hint is a tutorial step by itself, so it goes straight to the TutorialManager.
    for (PosTempGridSlot* hint : scene.FindObjectsOfType<PosTempGridSlot>(true))
        hint->onTapped.AddListener([] {
            if (TutorialManager::instance) TutorialManager::instance->CompleteTask_TUT1();
        });
    for (BoxManager* boxes : scene.FindObjectsOfType<BoxManager>(true)) ConnectCrates(*boxes);
    for (BoardCrates* crates : scene.FindObjectsOfType<BoardCrates>(true))
        ConnectBoardCrates(*crates);
    for (Coin2XManager* boost : scene.FindObjectsOfType<Coin2XManager>(true)) ConnectBoosts(*boost);
    for (LevelManager* levels : scene.FindObjectsOfType<LevelManager>(true)) ConnectLevels(*levels);
    for (GiftBoxTimer* timer : scene.FindObjectsOfType<GiftBoxTimer>(true))
        ConnectGiftBoxTimer(*timer);
    for (AchievementsManager* a : scene.FindObjectsOfType<AchievementsManager>(true))
        ConnectAchievements(*a);
    for (LandFillManager* fills : scene.FindObjectsOfType<LandFillManager>(true))
        ConnectLandFill(*fills);
    for (ParticleManager* particles : scene.FindObjectsOfType<ParticleManager>(true))
        ConnectLevelPoints(*particles);
    for (DeleteItemManager* trash : scene.FindObjectsOfType<DeleteItemManager>(true))
        ConnectTrashCan(*trash);
}

}  // namespace landmark
