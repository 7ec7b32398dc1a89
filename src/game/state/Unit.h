#pragma once
// One catalogue entry: an item the player can own. Entry i of the catalogue has `id` i and its
// next level is entry i + 1.
//
// A data asset: the fields are configured defaults. `status` and `price` live in the preference
// store under "unitStatus<id>" and "unitPrice<id>"; `status` keeps a copy of the last value read
// in `_status` (so after the store is erased an item reads its last status until the
// application starts anew). Keys are built once per id.
#include <cstdint>
#include <string>

#include "game/state/UnitStatus.h"

namespace landmark {

class Unit {
  public:
    std::string name;  // the designer's label; the shown title is "ITEM<id>TITLE" in the strings
    int id = 1;
    UnitStatus _status = UnitStatus::unlocked;
    std::string country;
    std::string builtyear;
    std::string information;
    float rewardMoney = 1;    // coins per payment, before the multiplier
    float rewardTime = 2.5f;  // seconds between two payments
    float _price = 1;         // starting store price
    std::string sound;        // sound clip id; empty for none
    std::string sprite;       // sprite id of the picture

    UnitStatus status();
    void SetStatus(UnitStatus value);
    float price() const;
    void SetPrice(float value);
    // rewardMoney x the player's coin multiplier (1 when there is no player record).
    float rewardCoins() const;
    // The same with the multiplier given (a caller summing many items reads it once).
    float rewardCoins(int multiplier) const { return rewardMoney * static_cast<float>(multiplier); }
    // The player's coin multiplier; 1 when there is no player record.
    static int coinsMultiplier();
    float perSecondReward() const { return rewardCoins() / rewardTime; }

    // The store's price growth: price <- price * 5180 / 4500, multiplied first, in float.
    void BuyUnit();
    // Locks every item but item 0.
    void Reset();

    const std::string& statusKey() const;
    const std::string& priceKey() const;

  private:
    void BuildKeys() const;
    mutable int keysForId_ = -2147483647;
    mutable std::string statusKey_;
    mutable std::string priceKey_;
    // The last price read, while the store's revision, the key and the default stand (the
    // store's rows read it every frame).
    struct PriceRead {
        uint64_t revision = 0;
        float fallback = 0;
        float price = 0;
    };
    mutable PriceRead priceRead_;
};

}  // namespace landmark
