// What the board tells of a drop: one event per merge, move, swap and freed slot with the slots
// involved, the free-slot check after every drop, and the achievements' counts that GameWiring
// connects to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/board/Box.h"
#include "platform/Image.h"
#include "tests/game/board/BoardFixture.h"

namespace landmark {
namespace {

// Turns the board's events into lines of text and compares them, in order, with what a drop should
// raise. Record connects the listeners to the grid that Build creates, so it has to come after
// Build. The table test then plays its cases on one board, clearing the slots between them while
// unlocked levels and achievement counts carry over. The last test follows a deletion, which frees
// the slot at once but reports the free slots later.
class BoardEventsTest : public testing::BoardTest {
  protected:
    // Every board event as a line ("merged S1 S2"), in the order raised.
    void Record() {
        // The listeners capture this by value because they outlive the call to Record; a reference
        // to it would dangle.
        auto name = [](Slot& s) { return s.slotData ? s.slotData->name : std::string("?"); };
        grid->onItemsMerged.AddListener([this, name](Slot& from, Slot& into) {
            events.push_back("merged " + name(from) + " " + name(into));
        });
        grid->onItemDropped.AddListener([this, name](Slot& from, Slot& to) {
            events.push_back("dropped " + name(from) + " " + name(to));
        });
        grid->onItemsSwapped.AddListener([this, name](Slot& from, Slot& to) {
            events.push_back("swapped " + name(from) + " " + name(to));
        });
        grid->onSlotFreed.AddListener(
            [this, name](Slot& s) { events.push_back("freed " + name(s)); });
        grid->onFreeSlotsChanged.AddListener([this] { events.push_back("free slots"); });
    }
    // Puts a crate straight into the slot without going through UnitManager, which is why the
    // slot's SaveData is called by hand.
    void PutCrate(int index) {
        lm::GameObject* o = scene().CreateObject("Crate", SlotAt(index)->gameObject());
        o->rect().sizeDelta = {kCell, kCell};
        o->AddComponent<lm::Image>();
        o->AddComponent<Box>();
        SlotAt(index)->SaveData();
    }
    std::vector<std::string> events;
};

TEST_F(BoardEventsTest, EachDropRaisesItsOutcomeOnceWithTheSlotsItMoved) {
    struct Item {
        int slot, id;  // id -1: a crate
    };
    // Slots here are zero-based indexes while the events use record names that count from one, so
    // a drag from 2 to 3 reads "merged S3 S4".
    struct Case {
        const char* what;
        std::vector<Item> board;
        int from, to;
        std::vector<std::string> events;
        int merges, unlocks;  // the achievements' counts that follow
    };
    // The order matters: the first merge unlocks a level, so the second, making the same one,
    // expects 0 unlocks. Id 5 is the highest because the fixture's catalogue holds ids 0 to 5.
    const std::vector<Case> cases = {
        {"two equal items merge",
         {{0, 1}, {1, 1}},
         0,
         1,
         {"merged S1 S2", "freed S1", "free slots"},
         1,
         1},
        {"a merge into the level the case above unlocked",
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}},
         2,
         3,
         {"merged S3 S4", "freed S3", "free slots"},
         1,
         0},
        {"a move into an empty slot",
         {{0, 2}},
         0,
         4,
         {"dropped S1 S5", "freed S1", "free slots"},
         0,
         0},
        {"two different items swap", {{0, 1}, {1, 2}}, 0, 1, {"swapped S1 S2", "free slots"}, 0, 0},
        {"the highest level never merges: they swap",
         {{0, 5}, {1, 5}},
         0,
         1,
         {"swapped S1 S2", "free slots"},
         0,
         0},
        {"an item and a crate swap",
         {{0, 1}, {1, -1}},
         0,
         1,
         {"swapped S1 S2", "free slots"},
         0,
         0},
        {"put back where it was lifted", {{0, 1}}, 0, 0, {"free slots"}, 0, 0},
    };
    // The flags go into the store before Build, which starts the board.
    CompleteTutorials();
    Build();
    Seconds(5.2);  // past the start, when drags are taken
    Record();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < slotCount; ++i)
            if (lm::GameObject* content = SlotAt(i)->item()) content->scene()->Destroy(content);
        // A frame passes so that the destroyed contents are gone before the slots are filled
        // again.
        Frames(1);
        for (const Item& item : c.board) {
            if (item.id < 0)
                PutCrate(item.slot);
            else
                Spawn(item.slot, item.id);
        }
        // The counters keep running from case to case, so each case compares the difference from
        // these starting values.
        const int merges = AchievementsManager::Counter(AchievementType::MERGE);
        const int unlocks = AchievementsManager::Counter(AchievementType::UNLOCK);
        // Drops whatever clearing and filling the slots raised, leaving only the events of the
        // drag itself.
        events.clear();
        DragSlotToSlot(c.from, c.to);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(AchievementsManager::Counter(AchievementType::MERGE) - merges, c.merges);
        EXPECT_EQ(AchievementsManager::Counter(AchievementType::UNLOCK) - unlocks, c.unlocks);
    }
}

TEST_F(BoardEventsTest, ADeletionFreesItsSlotAtOnceAndChecksTheFreeSlotsAfterwards) {
    Build();
    Record();
    Spawn(2, 1);
    // DeleteItemFromGrid counts slots from one: the item spawned at index 2 is in slot 3, whose
    // record is S3.
    grid->DeleteItemFromGrid(3);
    EXPECT_EQ(events, (std::vector<std::string>{"freed S3"}));
    // The free-slot check is not yet in the list right after the call; it has to arrive within
    // this 0.2 seconds, and only once.
    Seconds(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"freed S3", "free slots"}));
}

}  // namespace
}  // namespace landmark
