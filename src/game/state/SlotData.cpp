/*
 * Keeps one board slot's state in PlayerPrefs, converting between the enumerations and their
 * stored numbers and names. Type and item id pass through a small cache, known_, stamped with the
 * store's integer revision: reads fill it, writes refresh it, and Recheck decides after each store
 * access whether the other cached value survives. Crate kind and level go to the store on every
 * call. Item ids become Unit pointers only in LookUp, which checks them against the catalogue.
 */
#include "game/state/SlotData.h"

#include <limits>
#include <string>

#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/Unit.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace landmark {

const SlotData::Keys& SlotData::keys() const {
    // keysBuilt_ covers the first call, when forName still has its default and could already equal
    // name. Later calls cost one string comparison.
    if (!keysBuilt_ || keys_.forName != name) {
        known_ = Known{};  // what was known belongs to the old keys
        keys_.forName = name;
        keys_.type = "slotType" + name;
        keys_.box = "slotBox" + name;
        keys_.boxLevel = "boxLevel" + name;
        keys_.unit = "slotUnitID" + name;
        keysBuilt_ = true;
    }
    return keys_;
}

// A cast would not do: SlotType::Unit is 2 in the enumeration but 1 in the store, and Box is the
// reverse.
int SlotData::StoredTypeValue(SlotType t) {
    switch (t) {
        case SlotType::Empty:
            return 0;
        case SlotType::Unit:
            return 1;
        default:
            return 2;
    }
}

// Any number other than 0 and 1 reads as Box, so a stored 7 gives a crate.
SlotType SlotData::TypeFromStored(int v) {
    if (v == 1) return SlotType::Unit;
    if (v == 0) return SlotType::Empty;
    return SlotType::Box;
}

const char* SlotData::BoxTypeName(BoxType t) {
    switch (t) {
        case BoxType::Normal:
            return "Normal";
        case BoxType::Mystry:
            return "Mystry";
        case BoxType::FreeVideo:
            return "FreeVideo";
        case BoxType::UnitSpawner:
            return "UnitSpawner";
        default:
            return "Gift";
    }
}

// The spellings must match BoxTypeName exactly; a name that differs falls through to Gift.
BoxType SlotData::BoxTypeFromName(const std::string& s) {
    if (s == "Normal") return BoxType::Normal;
    if (s == "Mystry") return BoxType::Mystry;
    if (s == "FreeVideo") return BoxType::FreeVideo;
    if (s == "UnitSpawner") return BoxType::UnitSpawner;
    return BoxType::Gift;
}

namespace {

// Reads an int key: false when the key is absent. `exact` tells whether the key holds an int (a
// key of another type reads as 0, as GetInt gives it, and is not worth remembering).
bool ReadStoredInt(const std::string& key, int* value, bool* exact) {
    // Passed as the default so that one GetInt usually tells both the value and that the key
    // exists.
    constexpr int kProbe = std::numeric_limits<int>::min();
    *value = lm::PlayerPrefs::GetInt(key, kProbe);
    *exact = *value != kProbe;
    if (*exact) return true;
    // The probe came back, which alone does not prove absence: the key may hold another type or
    // that very number.
    if (!lm::PlayerPrefs::HasKey(key)) return false;
    *value = lm::PlayerPrefs::GetInt(key);
    return true;
}

}  // namespace

bool SlotData::KnownNow() const {
    // Revision 0 marks an empty cache, so it must not match even a store whose own revision is 0.
    return known_.revision != 0 && known_.revision == lm::PlayerPrefs::IntRevision();
}

// The caller takes revisionBefore ahead of its store access. If the cache was stamped 7 and the
// caller's write moves the store from 7 to 8, the other value is kept and stamped 8; had the store
// already been at 8 before that write, both are forgotten.
void SlotData::Recheck(uint64_t revisionBefore) const {
    if (known_.revision != revisionBefore) known_ = Known{};
    known_.revision = lm::PlayerPrefs::IntRevision();
}

SlotType SlotData::type() {
    if (KnownNow() && known_.type) {
        _type = TypeFromStored(known_.storedType);
        return _type;
    }
    const uint64_t before = lm::PlayerPrefs::IntRevision();
    int stored = 0;
    bool exact = false;
    if (ReadStoredInt(keys().type, &stored, &exact)) {
        Recheck(before);
        known_.type = exact;
        known_.storedType = stored;
        _type = TypeFromStored(stored);
        return _type;
    }
    // Storing the preset makes later reads find the key, so changing TUT_Type afterwards no longer
    // affects this slot.
    SetType(TUT_Type);
    return TUT_Type;
}

void SlotData::SetType(SlotType value) {
    _type = value;
    const int stored = StoredTypeValue(value);
    if (KnownNow() && known_.type && known_.storedType == stored) return;  // already stored
    const uint64_t before = lm::PlayerPrefs::IntRevision();
    lm::PlayerPrefs::SetInt(keys().type, stored);
    Recheck(before);
    known_.type = true;
    known_.storedType = stored;
}

BoxType SlotData::boxType() {
    const std::string& key = keys().box;
    if (lm::PlayerPrefs::HasKey(key)) {
        _boxType = BoxTypeFromName(lm::PlayerPrefs::GetString(key));
        return _boxType;
    }
    _boxType = BoxType::Normal;
    lm::PlayerPrefs::SetString(key, "Normal");
    return BoxType::Normal;
}

void SlotData::SetBoxType(BoxType value) {
    _boxType = value;
    lm::PlayerPrefs::SetString(keys().box, BoxTypeName(value));
}

// The fallback is not written, so an unstored level follows the player record until SetBoxLevel
// fixes it.
int SlotData::boxLevel() const {
    const std::string& key = keys().boxLevel;
    if (lm::PlayerPrefs::HasKey(key)) return lm::PlayerPrefs::GetInt(key);
    const DataProvider* provider = DataProvider::instance;
    return provider && provider->gameData ? provider->gameData->currentBoxLevel() : 0;
}

void SlotData::SetBoxLevel(int value) {
    lm::PlayerPrefs::SetInt(keys().boxLevel, value);
}

// When *present comes back false the returned number is meaningless, so callers must test the flag
// first.
int SlotData::StoredUnitId(bool* present) const {
    if (!(KnownNow() && known_.unit)) {
        const uint64_t before = lm::PlayerPrefs::IntRevision();
        int id = 0;
        bool exact = false;
        const bool has = ReadStoredInt(keys().unit, &id, &exact);
        Recheck(before);
        // Absence is remembered as well, sparing empty slots a store lookup on each read.
        known_.unit = !has || exact;
        known_.unitPresent = has;
        known_.storedUnit = id;
        if (!known_.unit) {
            *present = has;
            return id;
        }
    }
    *present = known_.unitPresent;
    return known_.storedUnit;
}

int SlotData::storedUnitId() const {
    bool present = false;
    const int id = StoredUnitId(&present);
    return present ? id : -1;
}

Unit* SlotData::LookUp(int id) {
    const std::vector<Unit*>* units = catalogue;
    if (!units)
        if (DataProvider* provider = DataProvider::instance) units = &provider->units;
    const size_t count = units ? units->size() : 0;
    // The sign is tested before the cast, which would turn a negative id into a huge index. With
    // 10 entries, ids 0 to 9 pass.
    if (id >= 0 && static_cast<size_t>(id) < count) return (*units)[static_cast<size_t>(id)];
    // A damaged or foreign record: the slot reads as holding none rather than indexing past
    // the catalogue. Reported once per id, since the board reads its records every frame.
    if (loggedBadId_ != id) {
        loggedBadId_ = id;
        lm::Log::Error("Slot record " + name + " holds item id " + std::to_string(id) +
                       ", which is not in the catalogue of " + std::to_string(count) +
                       " items; the slot reads as holding no item");
    }
    return nullptr;
}

Unit* SlotData::unit() {
    bool present = false;
    const int id = StoredUnitId(&present);
    if (present) return LookUp(id);
    // TUT_UID is tested first because type() can write the type key. The preset item itself is
    // never stored here.
    if (TUT_UID >= 0 && type() == SlotType::Unit) return LookUp(TUT_UID);
    return nullptr;
}

void SlotData::SetUnit(const Unit* value) {
    const bool present = value != nullptr;
    const int id = present ? value->id : 0;
    // For an absent item the cached id is ignored, since a read and a write leave different
    // numbers there.
    if (KnownNow() && known_.unit && known_.unitPresent == present &&
        (!present || known_.storedUnit == id))
        return;  // already stored
    const uint64_t before = lm::PlayerPrefs::IntRevision();
    if (present)
        lm::PlayerPrefs::SetInt(keys().unit, id);
    else
        lm::PlayerPrefs::DeleteKey(keys().unit);
    Recheck(before);
    known_.unit = true;
    known_.unitPresent = present;
    known_.storedUnit = id;
}

// The stored Empty also keeps the preset item from reappearing in unit() once the item key is
// gone. The crate level is left as it was.
void SlotData::Reset() {
    SetType(SlotType::Empty);
    SetUnit(nullptr);
    SetBoxType(BoxType::Normal);
}

}  // namespace landmark
