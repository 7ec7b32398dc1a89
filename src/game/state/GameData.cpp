/*
 * Reads and writes the player record through PlayerPrefs under keys that follow the asset's name.
 * Coins and multiplier are answered from a cached reading while the store's revision stands, so
 * the setters only write and leave the cache alone. Coins, multiplier and slot count are checked
 * on reading, and a refused value is replaced in the answer only; the other properties come back
 * as stored. The keys, caches and last refused values are mutable, so the const getters update
 * them.
 */
#include "game/state/GameData.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace landmark {

// Rebuilds all the keys when the name has changed: with the name "A" the coins are stored under
// "playerCoinsA". keysBuilt_ forces the first build even while the name is empty, when the
// comparison alone would see no difference. The cached answers are dropped too, because they were
// read under the old keys and renaming the asset does not change the store.
const GameData::Keys& GameData::keys() const {
    if (!keysBuilt_ || keys_.forName != name) {
        keys_.forName = name;
        keys_.playerCoins = KeyFor("playerCoins");
        keys_.playerCoinsMultiplier = KeyFor("playerCoinsMultiplier");
        keys_.currentBoxLevel = KeyFor("currentBoxLevel");
        keys_.highestUnitUnlocked = KeyFor("highestUnitUnlocked");
        keys_.currentPlayerLevelIndex = KeyFor("currentPlayerLevelIndex");
        keys_.playerLevelValue = KeyFor("playerLevelValue");
        keys_.maxGridSlots = KeyFor("maxGridSlots");
        keysBuilt_ = true;
        coinsRead_ = CoinsRead{};
        multiplierRead_ = MultiplierRead{};
    }
    return keys_;
}

// Only the latest refusal is remembered: 3, 3, 5, 3 gives true, false, true, true. An empty
// optional equals no value, so the first refusal counts as new.
bool GameData::NewlyRefused(std::optional<int64_t>& lastRefused, int64_t identity) {
    if (lastRefused == identity) return false;
    lastRefused = identity;
    return true;
}

void GameData::LogRefused(const char* literal, const std::string& stored,
                          const std::string& readAs) const {
    lm::Log::Error("Player record " + name + ": the stored " + literal + " (" + stored +
                   ") cannot be right; it reads as " + readAs);
}

float GameData::playerCoins() const {
    // Must come before the cache test, since keys() clears coinsRead_ after a change of name.
    const std::string& key = keys().playerCoins;
    const uint64_t revision = lm::PlayerPrefs::Revision();
    // The default is compared as well, because changing _playerCoins leaves the store's revision
    // as it was.
    if (coinsRead_.revision == revision && coinsRead_.fallback == _playerCoins)
        return coinsRead_.coins;
    const float coins = ReadPlayerCoins(key);
    coinsRead_ = {revision, _playerCoins, coins};
    return coins;
}

float GameData::ReadPlayerCoins(const std::string& key) const {
    const float coins = lm::PlayerPrefs::GetFloat(key, _playerCoins);
    if (std::isfinite(coins)) return coins;
    uint32_t bits = 0;  // NaN compares unequal to itself: its bits tell one stored value
    std::memcpy(&bits, &coins, sizeof bits);
    if (NewlyRefused(refusedCoins_, bits)) {
        char shown[32];
        std::snprintf(shown, sizeof shown, "%g", static_cast<double>(coins));
        LogRefused("playerCoins", shown, "0");
    }
    return 0;
}
void GameData::SetPlayerCoins(float value) {
    lm::PlayerPrefs::SetFloat(keys().playerCoins, value);
}

// Adds to the checked reading: with a stored NaN, adding 50 starts from 0 and stores 50.
void GameData::AddPlayerCoins(float amount) {
    SetPlayerCoins(playerCoins() + amount);
}

bool GameData::SpendPlayerCoins(float price) {
    const float coins = playerCoins();
    // A price equal to the balance is accepted: 100 coins at a price of 100 leave 0.
    if (price > coins) return false;
    SetPlayerCoins(coins - price);
    return true;
}

int GameData::playerCoinsMultiplier() const {
    const std::string& key = keys().playerCoinsMultiplier;
    // The multiplier is stored as an int, so its cache follows the integer revision; the coins are
    // a float and follow the general one.
    const uint64_t revision = lm::PlayerPrefs::IntRevision();
    if (multiplierRead_.revision == revision && multiplierRead_.fallback == _playerCoinsMultiplier)
        return multiplierRead_.multiplier;
    const int multiplier = ReadPlayerCoinsMultiplier(key);
    multiplierRead_ = {revision, _playerCoinsMultiplier, multiplier};
    return multiplier;
}

int GameData::ReadPlayerCoinsMultiplier(const std::string& key) const {
    const auto valid = [](int m) { return m == 1 || m == 2 || m == 4; };
    const int multiplier = lm::PlayerPrefs::GetInt(key, _playerCoinsMultiplier);
    if (valid(multiplier)) return multiplier;
    // The configured multiplier has to pass the same test: a stored 3 reads as a configured 2, but
    // as 1 if 5 is configured.
    const int fallback = valid(_playerCoinsMultiplier) ? _playerCoinsMultiplier : 1;
    if (NewlyRefused(refusedMultiplier_, multiplier))
        LogRefused("playerCoinsMultiplier", std::to_string(multiplier), std::to_string(fallback));
    return fallback;
}
void GameData::SetPlayerCoinsMultiplier(int value) {
    lm::PlayerPrefs::SetInt(keys().playerCoinsMultiplier, value);
}

int GameData::currentBoxLevel() const {
    return lm::PlayerPrefs::GetInt(keys().currentBoxLevel, _currentBoxLevel);
}
void GameData::SetCurrentBoxLevel(int value) {
    lm::PlayerPrefs::SetInt(keys().currentBoxLevel, value);
}

int GameData::highestUnitUnlocked() const {
    return lm::PlayerPrefs::GetInt(keys().highestUnitUnlocked, _highestUnitUnlocked);
}
void GameData::SetHighestUnitUnlocked(int value) {
    lm::PlayerPrefs::SetInt(keys().highestUnitUnlocked, value);
}

int GameData::currentPlayerLevelIndex() const {
    // No range check here, as this record does not know the level table; LevelManager limits the
    // index to its rows.
    return lm::PlayerPrefs::GetInt(keys().currentPlayerLevelIndex, _currentPlayerLevelIndex);
}
void GameData::SetCurrentPlayerLevelIndex(int value) {
    lm::PlayerPrefs::SetInt(keys().currentPlayerLevelIndex, value);
}

int GameData::playerLevelValue() const {
    return lm::PlayerPrefs::GetInt(keys().playerLevelValue, _playerLevelValue);
}
void GameData::SetPlayerLevelValue(int value) {
    lm::PlayerPrefs::SetInt(keys().playerLevelValue, value);
}

int GameData::maxGridSlots() const {
    const int slots = lm::PlayerPrefs::GetInt(keys().maxGridSlots, _maxGridSlots);
    if (slots >= kFewestGridSlots && slots <= kMostGridSlots) return slots;
    // Too many reads as the whole board, so no stored item is hidden; too few as the default.
    int fallback = kMostGridSlots;
    // With the bounds 6 and 40, a stored 45 reads as 40, while a stored 3 reads as _maxGridSlots,
    // or as 6 when that default is itself out of range.
    if (slots < kFewestGridSlots)
        fallback = _maxGridSlots >= kFewestGridSlots && _maxGridSlots <= kMostGridSlots
                       ? _maxGridSlots
                       : kFewestGridSlots;
    if (NewlyRefused(refusedGridSlots_, slots))
        LogRefused("maxGridSlots", std::to_string(slots), std::to_string(fallback));
    return fallback;
}
void GameData::SetMaxGridSlots(int value) {
    lm::PlayerPrefs::SetInt(keys().maxGridSlots, value);
}

}  // namespace landmark
