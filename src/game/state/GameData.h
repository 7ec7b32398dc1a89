#pragma once
// The player record: coins, coin multiplier, crate level, highest unlocked item, player level
// and the number of open board slots.
//
// A data asset: its configured fields are only the defaults. Every property reads and writes the
// preference store on each access (key = literal + the asset's `name`, no separator), so there
// is no load or save step; a write never touches the field. Keys are built once per name.
#include <string>

namespace landmark {

class GameData {
  public:
    std::string name;  // the asset name: the suffix of every key

    // Configured defaults (a freshly created record), read while a key is absent.
    float _playerCoins = 0;
    int _playerCoinsMultiplier = 1;
    int _currentBoxLevel = 0;
    int _highestUnitUnlocked = 0;
    int _currentPlayerLevelIndex = 0;
    int _playerLevelValue = 1;
    int _maxGridSlots = 6;

    float playerCoins() const;
    void SetPlayerCoins(float value);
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
    mutable Keys keys_;
    mutable bool keysBuilt_ = false;
};

}  // namespace landmark
