#include "game/state/SlotData.h"

#include <string>

#include "game/board/UnitManager.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/Unit.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace landmark {

const SlotData::Keys& SlotData::keys() const {
    if (!keysBuilt_ || keys_.forName != name) {
        keys_.forName = name;
        keys_.type = "slotType" + name;
        keys_.box = "slotBox" + name;
        keys_.boxLevel = "boxLevel" + name;
        keys_.unit = "slotUnitID" + name;
        keysBuilt_ = true;
    }
    return keys_;
}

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

BoxType SlotData::BoxTypeFromName(const std::string& s) {
    if (s == "Normal") return BoxType::Normal;
    if (s == "Mystry") return BoxType::Mystry;
    if (s == "FreeVideo") return BoxType::FreeVideo;
    if (s == "UnitSpawner") return BoxType::UnitSpawner;
    return BoxType::Gift;
}

SlotType SlotData::type() {
    const std::string& key = keys().type;
    if (lm::PlayerPrefs::HasKey(key)) {
        _type = TypeFromStored(lm::PlayerPrefs::GetInt(key));
        return _type;
    }
    SetType(TUT_Type);
    return TUT_Type;
}

void SlotData::SetType(SlotType value) {
    _type = value;
    lm::PlayerPrefs::SetInt(keys().type, StoredTypeValue(value));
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

int SlotData::boxLevel() const {
    const std::string& key = keys().boxLevel;
    if (lm::PlayerPrefs::HasKey(key)) return lm::PlayerPrefs::GetInt(key);
    const DataProvider* provider = DataProvider::instance;
    return provider && provider->gameData ? provider->gameData->currentBoxLevel() : 0;
}

void SlotData::SetBoxLevel(int value) {
    lm::PlayerPrefs::SetInt(keys().boxLevel, value);
}

int SlotData::storedUnitId() const {
    const std::string& key = keys().unit;
    return lm::PlayerPrefs::HasKey(key) ? lm::PlayerPrefs::GetInt(key) : -1;
}

Unit* SlotData::LookUp(int id) {
    const std::vector<Unit*>* catalogue = nullptr;
    if (UnitManager::instance)
        catalogue = &UnitManager::instance->units;
    else if (DataProvider::instance)
        catalogue = &DataProvider::instance->units;
    const size_t count = catalogue ? catalogue->size() : 0;
    if (id >= 0 && static_cast<size_t>(id) < count) return (*catalogue)[static_cast<size_t>(id)];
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
    const std::string& key = keys().unit;
    if (lm::PlayerPrefs::HasKey(key)) return LookUp(lm::PlayerPrefs::GetInt(key));
    if (TUT_UID >= 0 && type() == SlotType::Unit) return LookUp(TUT_UID);
    return nullptr;
}

void SlotData::SetUnit(const Unit* value) {
    if (value)
        lm::PlayerPrefs::SetInt(keys().unit, value->id);
    else
        lm::PlayerPrefs::DeleteKey(keys().unit);
}

void SlotData::Reset() {
    SetType(SlotType::Empty);
    SetUnit(nullptr);
    SetBoxType(BoxType::Normal);
}

}  // namespace landmark
