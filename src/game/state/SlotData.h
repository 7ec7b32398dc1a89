#pragma once
// The record of one board slot: what it holds, the kind and level of its crate and its item.
//
// A data asset; every slot has its own, with a distinct `name` (the suffix of its keys). Stored
// forms, fixed because saved games rely on them:
//   "slotType<N>"   int: 0 Empty, 1 Unit, 2 Box (not the enumeration's values)
//   "slotBox<N>"    text: "Normal", "Mystry", "Gift", "UnitSpawner", "FreeVideo"
//   "boxLevel<N>"   int
//   "slotUnitID<N>" int: the item id; absent for none
// A never-stored slot reads its tutorial presets `TUT_Type` / `TUT_UID`. Item ids are turned
// into entries of the catalogue the record is handed (`catalogue`; none handed: the player
// record's, DataProvider::instance->units); an id outside the catalogue reads as no item (logged
// once per slot and id) instead of indexing out of range.
//
// The board reads and rewrites every open slot's type and item each frame (the coins per
// second), nearly always with the values the store already holds. The record therefore
// remembers the stored type and item id together with the store's integer revision
// (PreferenceStore::IntRevision): while it stands, a read is answered and a write of the same
// value skipped without touching the store; any change of a key or an integer in the store, by
// anyone, makes it look again.
#include <cstdint>
#include <string>
#include <vector>

#include "game/state/BoxType.h"
#include "game/state/SlotType.h"

namespace landmark {

class Unit;

class SlotData {
  public:
    std::string name;  // the asset name: the suffix of every key; fixed once the record is read

    SlotType _type = SlotType::Empty;     // last type read or written
    BoxType _boxType = BoxType::Normal;   // last crate kind read or written
    int TUT_UID = -1;                     // preset item id of a never-stored slot; -1 none
    SlotType TUT_Type = SlotType::Empty;  // preset type of a never-stored slot
    // The items by id, handed by the scene that makes the board (outlives the record's reads).
    const std::vector<Unit*>* catalogue = nullptr;

    // Absent key: writes TUT_Type (so the key exists) and returns it.
    SlotType type();
    void SetType(SlotType value);
    // Absent key: stores "Normal". Unknown names read as Gift.
    BoxType boxType();
    void SetBoxType(BoxType value);
    // Absent key: the current crate level of the player record (not stored).
    int boxLevel() const;
    void SetBoxLevel(int value);
    // The stored item, else the preset item of a Unit-typed slot, else none.
    Unit* unit();
    // nullptr deletes the key.
    void SetUnit(const Unit* value);
    // The stored item id without the catalogue lookup; -1 when the key is absent.
    int storedUnitId() const;

    // type <- Empty, unit <- none, boxType <- Normal.
    void Reset();

    // Stored forms (also used by tests and tools).
    static int StoredTypeValue(SlotType t);
    static SlotType TypeFromStored(int v);
    static const char* BoxTypeName(BoxType t);
    static BoxType BoxTypeFromName(const std::string& s);

    const std::string& typeKey() const { return keys().type; }
    const std::string& boxKey() const { return keys().box; }
    const std::string& boxLevelKey() const { return keys().boxLevel; }
    const std::string& unitKey() const { return keys().unit; }

  private:
    struct Keys {
        std::string forName;
        std::string type, box, boxLevel, unit;
    };
    // What the store held for this record's type and item keys at `revision`.
    struct Known {
        uint64_t revision = 0;  // 0: nothing known
        bool type = false;      // storedType is known
        int storedType = 0;
        bool unit = false;  // unitPresent / storedUnit are known
        bool unitPresent = false;
        int storedUnit = 0;
    };
    const Keys& keys() const;
    Unit* LookUp(int id);
    bool KnownNow() const;
    // After this record wrote or read the store: keeps what it knew if nothing else changed the
    // store since, else forgets it; the caller then notes the value it just saw.
    void Recheck(uint64_t revisionBefore) const;
    int StoredUnitId(bool* present) const;
    mutable Known known_;
    mutable Keys keys_;
    mutable bool keysBuilt_ = false;
    int loggedBadId_ = -1;  // the last out-of-catalogue id reported, so a frame loop logs once
};

}  // namespace landmark
