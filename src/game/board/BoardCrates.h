#pragma once
// The crates as slot content: the crate templates (a normal crate per crate level, the mystery,
// gift and free-video crates), a copy of one placed into a slot and recorded there, and a crate
// restored from its slot record. When to drop a crate is the spawner's (BoxManager) decision.
//
// What the crates do that other Parts react to is raised as events, connected by the scene
// (GameWiring): a crate placed (the spawner re-checks its countdown), a crate opened (analytics,
// the achievements' counts), the item dialog of a gift or mystery crate, and its upgrade video.
// One instance, registered in `instance` at creation; main thread only.
#include <functional>
#include <string>
#include <vector>

#include "game/state/BoxType.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"

namespace landmark {

class Box;
class Slot;
class Unit;

class BoardCrates : public lm::SharedInstance<BoardCrates> {
  public:
    static constexpr lm::Shared<BoardCrates> instance{"BoardCrates"};
    static constexpr float kDropDistance = 240.0f;  // a new crate falls from this far above

    using VideoAction = std::function<void()>;
    using DialogAction = std::function<void()>;

    // The item dialog a gift or mystery crate asks for: the surprise item, the upgrade offer's
    // message (empty: a plain confirmation) and what its two controls do.
    struct ItemDialog {
        bool mystery = false;
        int itemId = 0;
        std::string message;
        DialogAction confirm;
        DialogAction cancel;
    };

    // Types are the crates' analytics names ("NormalBox2", "MysteryBox", "GiftBox", "VideoBox").
    lm::Event<Box&> onBoxPlaced;  // after the crate is in its slot and recorded
    lm::Event<const std::string&> onBoxOpened;
    lm::Event<BoxType> onCrateOpened;  // right after onBoxOpened, by the crate's kind
    // A listener shows the dialog on the MystryGiftBox screen (already opened by the crate) and
    // returns true; with none that does, the crate logs it and stays closed.
    lm::Event<const ItemDialog&, bool&> onItemDialogWanted;
    // The item dialog of a gift (false) or mystery (true) crate: upgrade asked, upgraded, or the
    // video for it not available.
    lm::Event<bool> onUpgradeButtonClicked;
    lm::Event<bool> onBoxUpgraded;
    lm::Event<bool> onUpgradeVideoNotAvailable;
    // A rewarded video for the upgrade: a listener shows it and calls exactly one of the two
    // actions. With no listener the video is not available.
    lm::Event<VideoAction, VideoAction> onRewardedVideoRequested;

    std::vector<lm::WeakRef<Box>> boxes;  // normal crate templates by crate level
    lm::WeakRef<Box> freeVideoBox;
    lm::WeakRef<Box> mystryBox;
    lm::WeakRef<Box> giftBox;

    // The normal template of a crate level; a level outside the templates gets the nearest one.
    Box* NormalTemplate(int level) const;
    // Places a copy of `templ` in `slot`: the drop from above, `setup` on the copy before it is
    // recorded in the slot, then onBoxPlaced. Returns the copy (null, logged, without either).
    Box* PlaceBox(Box* templ, Slot* slot, const std::function<void(Box&)>& setup = {});
    // An item crate (free from a video or not) carrying `unit`.
    Box* PlaceUnitBox(Slot* slot, Unit* unit, bool freeFromVideo);
    // The crate a slot record names: normal of its stored level, mystery, gift, or an item
    // crate of the record's item (without one: a normal crate of the stored level).
    void SpawnBox(Slot* slot, BoxType type);
};

}  // namespace landmark
