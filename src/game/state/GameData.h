#pragma once
// The player record: coins, coin multiplier, crate level, highest unlocked item, player level
// and the number of open board slots.
//
// A data asset: its configured fields are only the defaults. Every property reads and writes the
// preference store on each access (key = literal + the asset's `name`, no separator), so there
// is no load or save step; a write never touches the field. Keys are built once per name.
//
// A stored value that cannot be right (a damaged or hand-edited store) is read as its default
// and never used: coins that are not a finite number read as 0, a multiplier other than 1, 2
// or 4 as the configured one, a slot count below the smallest board as the configured one and
// above the whole board as the whole board. Each is logged once per stored value (some are read
// every frame); the stored value itself is left as it is.
#include <cstdint>
#include <optional>
#include <string>

namespace landmark {

class GameData {
  public:
    static constexpr int kFewestGridSlots = 6;  // the smallest board layout
    static constexpr int kMostGridSlots = 40;   // the whole board

    std::string name;  // the asset name: the suffix of every key

    // Configured defaults (a freshly created record), read while a key is absent.
    float _playerCoins = 0;
    int _playerCoinsMultiplier = 1;
    int _currentBoxLevel = 0;
    int _highestUnitUnlocked = 0;
    int _currentPlayerLevelIndex = 0;
    int _playerLevelValue = 1;
    int _maxGridSlots = 6;

    // The one owner of the coins: every payment, purchase and grant goes through these.
    float playerCoins() const;
    void SetPlayerCoins(float value);
    // coins <- coins + amount.
    void AddPlayerCoins(float amount);
    // coins <- coins - price when they cover it; false, changing nothing, when they do not.
    bool SpendPlayerCoins(float price);
    int playerCoinsMultiplier() const;
    void SetPlayerCoinsMultiplier(int value);
    int currentBoxLevel() const;
    void SetCurrentBoxLevel(int value);
    int highestUnitUnlocked() const;
    void SetHighestUnitUnlocked(int value);
    int currentPlayerLevelIndex() const;
    void SetCurrentPlayerLevelIndex(int value);
    int playerLevelValue() const;
    void SetPlayerLevelValue(int value);
    int maxGridSlots() const;
    void SetMaxGridSlots(int value);

    // The store key of a property literal ("playerCoins" ...) for this record.
    std::string KeyFor(const char* literal) const { return literal + name; }

  private:
    struct Keys {
        std::string forName;  // the name the keys were built for
        std::string playerCoins, playerCoinsMultiplier, currentBoxLevel, highestUnitUnlocked,
            currentPlayerLevelIndex, playerLevelValue, maxGridSlots;
    };
    const Keys& keys() const;
    float ReadPlayerCoins(const std::string& key) const;
    int ReadPlayerCoinsMultiplier(const std::string& key) const;
    // True unless `identity` is the stored value refused last for that property (the message
    // is only built for a new one: the reads must stay cheap).
    static bool NewlyRefused(std::optional<int64_t>& lastRefused, int64_t identity);
    void LogRefused(const char* literal, const std::string& stored,
                    const std::string& readAs) const;
    mutable Keys keys_;
    mutable bool keysBuilt_ = false;
    // The coins are read many times a frame (labels, store rows): the last answer holds while
    // the store's revision, the keys and the default stand.
    struct CoinsRead {
        uint64_t revision = 0;
        float fallback = 0;
        float coins = 0;
    };
    mutable CoinsRead coinsRead_;
    // So is the multiplier (the board's coins per second and its label, every frame), while the
    // store's integer revision and the default stand.
    struct MultiplierRead {
        uint64_t revision = 0;
        int fallback = 0;
        int multiplier = 0;
    };
    mutable MultiplierRead multiplierRead_;
    mutable std::optional<int64_t> refusedCoins_, refusedMultiplier_, refusedGridSlots_;
};

}  // namespace landmark
