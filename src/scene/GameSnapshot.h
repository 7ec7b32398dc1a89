#pragma once
// What the running game shows of itself to reports (the simulator's `state`, the balance bot's
// timeline): plain values read in one go from the managers and the live board, so a report
// needs no manager's fields. Taking it writes nothing, the store least of all. A value whose
// manager the scene did not make is empty.
#include <optional>
#include <string>
#include <vector>

namespace landmark {

struct GameSnapshot {
    struct SlotView {
        enum class Content { Empty, Box, Unit, Unknown };
        int number = 0;                     // 1..40, the slot's place on the board
        std::optional<std::string> record;  // the slot record's name
        Content content = Content::Empty;
        const char* boxType = "";  // a crate's type (SlotData::BoxTypeName)
        int boxLevel = 0;          // a crate's level
        std::optional<int> unit;   // the item's id, or the crate's
        std::string objectName;    // content that is neither: its object's name
    };
    struct Level {
        int no = 0;   // the level shown to the player
        int max = 0;  // the experience that leaves it
    };
    struct CrateTimer {
        float remaining = 0;
        bool running = false;
    };
    struct Tutorial {
        bool tut1 = false, tut2 = false;
        std::optional<bool> tut1InProgress, tut2InProgress;
    };

    // The player record's values (empty without the game-state holder).
    std::optional<float> coins;
    std::optional<int> multiplier, boxLevel, highestUnitUnlocked, maxGridSlots;
    std::optional<int> levelIndex, levelValue;
    std::optional<std::string> playerRecord;
    std::optional<Level> level;
    std::optional<float> coinsPerSec;  // empty without the board
    std::vector<SlotView> slots;       // the open slots in board order
    int draggedFromSlot = 0;           // the slot an item is dragged from, 0 for none
    // The screen stack from the bottom: each screen's name (an object's name when it is none,
    // empty for one destroyed); empty without the screen manager.
    std::optional<std::vector<std::optional<std::string>>> screens;
    Tutorial tutorial;
    std::optional<CrateTimer> crateTimer;
    std::optional<std::string> language;

    static GameSnapshot Take();

    // The board's coins per second as GridManager::CoinsPerSec counts them (the items on the
    // open slots and the one being dragged), read from the live items. CoinsPerSec itself
    // writes each slot's derived type to its record, which a read must not do: before the
    // first frame it would overwrite the saved board with the still empty slots.
    static float CoinsPerSecond();
    // The slot number (1..40) of the board slot an item is being dragged from, or 0.
    static int DraggedFromSlot();
};

}  // namespace landmark
