/*
 * Opens a crate according to boxType. Normal and item crates spawn their item at once and destroy
 * themselves. Mystery and gift crates draw an item id and enter a loop: ShowDialog offers it,
 * TakeItem spawns it and destroys the crate, while WatchVideo draws a higher id and calls
 * ShowDialog again. A counter per kind bounds the loop: the tap resets it and each show raises it.
 * The crate finds its slot through its parents, so it must stand in one before a tap can open it.
 */
#include "game/board/Box.h"

#include <string>

#include "game/board/BoardCrates.h"
#include "game/board/CustomGridLayout.h"
#include "game/board/GridManager.h"
#include "game/board/ParticleManager.h"
#include "game/board/SFXManager.h"
#include "game/board/Slot.h"
#include "game/board/UnitManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/SlotData.h"
#include "game/state/Unit.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "screens/GUIManager.h"
#include "screens/MessagePanel.h"
#include "screens/ScreenLookup.h"

namespace landmark {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

namespace {
// Tells the Parts above of an opening: its analytics name, then its kind.
void TellOpened(const std::string& type, BoxType kind) {
    if (BoardCrates* crates = BoardCrates::instance) {
        crates->onBoxOpened.Invoke(type);
        crates->onCrateOpened.Invoke(kind);
    }
}
void OpenScreen(ScreenName name) {
    if (GUIManager::Instance) GUIManager::Instance->OpenScreenExplicitly(name);
}
// Closes the item dialog when it is the screen on top (and only then).
void CloseDialog() {
    GUIManager* gui = GUIManager::Instance;
    if (gui && gui->CURRENTPANEL() && gui->CURRENTSCREENNAME() == ScreenName::MystryGiftBox)
        gui->Back();
}
}  // namespace

void Box::Awake() {
    // A copy keeps its template's listeners; a crate answers only to its own taps.
    if (auto* button = GetComponent<lm::Button>()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { BoxClick_Button(); });
    }
}

void Box::OnEnable() {
    animator = GetComponent<lm::Animator>();
    // A wobble cut off by disabling could leave the crate tilted; each enable starts it upright.
    rect().localRotation = 0;
    StartCoroutine(Wobble());
}

// Waits before it plays, so the first wobble comes one full period after enabling. The animator is
// read anew each round because the handle may have emptied during the wait.
lm::Routine Box::Wobble() {
    static const std::string state(kWobbleState);  // built once, not at every wobble
    for (;;) {
        co_await lm::WaitForSeconds(kWobblePeriod);
        if (lm::Animator* a = animator.get()) a->Play(state);
    }
}

// BoardCrates runs its setup once the copy is a child of the slot, so a newly placed item crate
// writes its unit into the record here, ahead of the slot's SaveData.
void Box::SetUnit(Unit* value) {
    _unit = value;
    if (Slot* s = slot(); s && s->slotData) s->slotData->SetUnit(value);
}

Slot* Box::slot() const {
    lm::GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    return parent ? parent->GetComponentInParent<Slot>() : nullptr;
}

// With 10 as the highest unlocked unit this gives 6, so ids up to 5 can be offered an upgrade.
// Without game data it gives -4, and no id from 0 up qualifies.
int Box::HighestItemInStore() const {
    DataProvider* dp = DataProvider::instance;
    return (dp && dp->gameData ? dp->gameData->highestUnitUnlocked() : 0) - 4;
}

void Box::AdjustSize() {
    lm::RectTransform& r = rect();
    r.sizeDelta = CustomGridLayout::CURRENT_BOXSIZE();
    const lm::Vec2 rest = CustomGridLayout::CrateAnchoredPosition();
    r.anchoredPosition = rest;
    // A crate still falling lands at the new height.
    for (const auto& c : gameObject()->components())
        if (auto* t = dynamic_cast<lm::Tween*>(c.get());
            t && t->kind == lm::Tween::Kind::Position) {
            // Both ends move together, so the fall keeps its length: a rest at y 30 starts from
            // 270.
            t->to = rest;
            t->from = {rest.x, rest.y + BoardCrates::kDropDistance};
        }
}

void Box::OpenEffect() const {
    if (ParticleManager::instance)
        ParticleManager::instance->ShowBoxOpenedParticle(rect().position());
}

int Box::DrawSurpriseItem(int from, int toExcluded) const {
    // The engine's integer range returns `from` when the range is empty.
    return lm::Random::Range(from, toExcluded);
}

void Box::BoxClick_Button() {
    if (SFXManager::instance) SFXManager::instance->PlaySound(Sound::BoxTap);
    Slot* s = slot();
    UnitManager* units = UnitManager::instance;
    GridManager* grid = GridManager::instance;
    // The grid is not required: without it only the check for unique items is left out.
    if (!s || !units) {
        lm::Log::Error("Box: a crate was tapped outside a slot or without an item spawner");
        return;
    }
    switch (boxType) {
        case BoxType::Normal: {
            // The reported name takes the level from the slot record, 2 giving NormalBox2, and
            // falls back on the crate's own boxlevel when there is no record.
            const int stored = s->slotData ? s->slotData->boxLevel() : boxlevel;
            TellOpened("NormalBox" + std::to_string(stored), boxType);
            OpenEffect();
            // The crate level serves as the item id: a crate of level 2 yields the item with id 2.
            units->SpawnUnit(s, boxlevel);
            if (boxlevel >= 1 && ParticleManager::instance)
                ParticleManager::instance->LevelIncShowParticle(rect().position(), boxlevel);
            if (grid) grid->CheckForUniqueItemsAfterDelay(0.1f);
            // Destroyed last, since the effects above still read the crate's position.
            gameObject()->scene()->Destroy(gameObject());
            break;
        }
        case BoxType::Mystry: {
            TellOpened("MysteryBox", boxType);
            OpenScreen(ScreenName::MystryGiftBox);
            // MaxItemID is the excluded end, so the first draw stays below it unless the range is
            // empty.
            const int id = DrawSurpriseItem(units->MinItemID(), units->MaxItemID());
            // Reset at each tap, so a crate left closed and tapped again gets its full number of
            // offers. It must come before ShowMystryBox, which counts the first show.
            mystryBoxDLGCount = 0;
            ShowMystryBox(id);
            break;
        }
        case BoxType::Gift: {
            TellOpened("GiftBox", boxType);
            OpenScreen(ScreenName::MystryGiftBox);
            const int id = DrawSurpriseItem(units->MinItemID(), units->MaxItemID());
            giftBoxDLGCount = 0;
            ShowGiftBox(id);
            break;
        }
        case BoxType::UnitSpawner:
        case BoxType::FreeVideo: {
            const bool video = boxType == BoxType::FreeVideo;
            TellOpened(video ? "VideoBox" : "NormalBox0", boxType);
            if (!_unit) {
                // Nothing to open into; the crate stays rather than vanish with nothing.
                lm::Log::Error("Box: an item crate without an item was tapped");
                return;
            }
            units->SpawnUnit(s, _unit->id);
            OpenEffect();
            if (!video && grid) grid->CheckForUniqueItemsAfterDelay(0.1f);
            gameObject()->scene()->Destroy(gameObject());
            break;
        }
    }
}

void Box::ShowGiftBox(int id) {
    ShowDialog(id, false);
}
void Box::ShowMystryBox(int id) {
    ShowDialog(id, true);
}

// The opening's own show is number 1 and each upgrade adds one. Shows 1 to 4 can offer a video;
// show 5, after the fourth upgrade, gives MaxItemID with no further offer. An id at or above
// HighestItemInStore gets the plain confirmation whatever the count.
void Box::ShowDialog(int id, bool mystery) {
    int& shows = mystery ? mystryBoxDLGCount : giftBoxDLGCount;
    ++shows;
    lm::WeakRef<Box> self(this);
    BoardCrates::ItemDialog dialog;
    dialog.mystery = mystery;
    auto take = [self](int item) {
        return [self, item] {
            if (Box* b = self.get())
                b->TakeItem(item);
            else
                CloseDialog();
        };
    };
    if (id < HighestItemInStore() && shows <= kMaxDialogShows) {
        dialog.message = "WATCH A VIDEO TO UPGRADE IT";
        dialog.confirm = [self, id, mystery] {
            if (Box* b = self.get())
                b->WatchVideo(id, mystery);
            else
                CloseDialog();
        };
        dialog.cancel = take(id);
    } else {
        // Changed before take copies the id and before itemId is set, so the item shown is also
        // the item given.
        if (shows > kMaxDialogShows && UnitManager::instance)
            id = UnitManager::instance->MaxItemID();
        // With no offer to decline, both controls hand over the item.
        dialog.confirm = take(id);
        dialog.cancel = take(id);
    }
    dialog.itemId = id;
    // Stays false unless a listener sets it through the reference, so having no listener ends in
    // the error below.
    bool shown = false;
    if (BoardCrates* crates = BoardCrates::instance)
        crates->onItemDialogWanted.Invoke(dialog, shown);
    if (!shown)
        lm::Log::Error("Box: the item dialog is not the current screen; the crate stays closed");
}

// Runs when the player answers, so the slot is looked up now and not when the dialog was built.
// The spawn and the effect come before Destroy because they need the crate's slot and position.
void Box::TakeItem(int id) {
    Slot* s = slot();
    if (!s || !UnitManager::instance) {
        lm::Log::Error("Box: the dialog's item has no slot to go to");
        CloseDialog();
        return;
    }
    UnitManager::instance->SpawnUnit(s, id);
    OpenEffect();
    CloseDialog();
    gameObject()->scene()->Destroy(gameObject());
}

void Box::WatchVideo(int id, bool mystery) {
    BoardCrates* crates = BoardCrates::instance;
    if (crates) crates->onUpgradeButtonClicked.Invoke(mystery);
    lm::WeakRef<Box> self(this);
    auto completed = [self, id, mystery] {
        Box* b = self.get();
        // The crate went away during the video: no new dialog is shown and no upgrade is reported.
        if (!b) return;
        // Without an item spawner the range is empty and the draw gives id + 1.
        const int max = UnitManager::instance ? UnitManager::instance->MaxItemID() : id + 1;
        // Drawing from id + 1 makes each upgrade a real step up: id 7 with a maximum of 12 gives 8
        // to 11, and id 11 gives 12 through the empty range.
        b->ShowDialog(b->DrawSurpriseItem(id + 1, max), mystery);
        if (BoardCrates* c = BoardCrates::instance) c->onBoxUpgraded.Invoke(mystery);
    };
    // Needs only the crate's kind, so it also works after the crate is gone. The show count is
    // left as it was, so a failed video uses up no offer.
    auto notAvailable = [mystery] {
        if (auto* panel =
                Pexlund::UI::OpenScreenFor<Pexlund::UI::MessagePanel>(ScreenName::MessagePanel))
            panel->ShowMessage("VIDEO NOT AVAILABLE", "TRY AGAIN LATER !", "GOT IT", {}, {}, false);
        if (BoardCrates* c = BoardCrates::instance) c->onUpgradeVideoNotAvailable.Invoke(mystery);
    };
    // Invoking an event without listeners would call neither action, and the player would get no
    // answer.
    if (!crates || crates->onRewardedVideoRequested.empty()) {
        notAvailable();
        return;
    }
    crates->onRewardedVideoRequested.Invoke(completed, notAvailable);
}

}  // namespace landmark
