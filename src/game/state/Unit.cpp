/*
 * Keeps an item's status and price in the preference store under keys built from its id, and
 * derives its payment from the player's multiplier. The configured fields serve as defaults for
 * absent keys.
 */
#include "game/state/Unit.h"

#include <string>

#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/Engine.h"

namespace landmark {

void Unit::BuildKeys() const {
    if (keysForId_ == id) return;
    keysForId_ = id;
    statusKey_ = "unitStatus" + std::to_string(id);
    priceKey_ = "unitPrice" + std::to_string(id);
    // The remembered price belongs to the old id's key and would otherwise answer for the new one.
    priceRead_ = PriceRead{};
}

const std::string& Unit::statusKey() const {
    BuildKeys();
    return statusKey_;
}

const std::string& Unit::priceKey() const {
    BuildKeys();
    return priceKey_;
}

UnitStatus Unit::status() {
    _status =
        static_cast<UnitStatus>(lm::PlayerPrefs::GetInt(statusKey(), static_cast<int>(_status)));
    return _status;
}

void Unit::SetStatus(UnitStatus value) {
    _status = value;
    lm::PlayerPrefs::SetInt(statusKey(), static_cast<int>(value));
}

float Unit::price() const {
    const std::string& key = priceKey();
    const uint64_t revision = lm::PlayerPrefs::Revision();
    // The default is compared as well, because an absent key reads as _price and that field can
    // change without a new store revision.
    if (priceRead_.revision != revision || priceRead_.fallback != _price)
        priceRead_ = {revision, _price, lm::PlayerPrefs::GetFloat(key, _price)};
    return priceRead_.price;
}

void Unit::SetPrice(float value) {
    lm::PlayerPrefs::SetFloat(priceKey(), value);
}

int Unit::coinsMultiplier() {
    const DataProvider* provider = DataProvider::instance;
    return provider && provider->gameData ? provider->gameData->playerCoinsMultiplier() : 1;
}

float Unit::rewardCoins() const {
    return rewardCoins(coinsMultiplier());
}

// A price of 100 becomes 518000, then about 115.11.
void Unit::BuyUnit() {
    // Kept in single precision, multiplication first: stored prices depend on this rounding.
    const float grown = price() * 5180.0f;
    SetPrice(grown / 4500.0f);
}

void Unit::Reset() {
    if (id > 0) SetStatus(UnitStatus::locked);
}

}  // namespace landmark
