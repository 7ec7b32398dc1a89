#include "game/state/GameData.h"

#include "platform/Engine.h"

namespace landmark {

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
    }
    return keys_;
}

float GameData::playerCoins() const {
    return lm::PlayerPrefs::GetFloat(keys().playerCoins, _playerCoins);
}
void GameData::SetPlayerCoins(float value) {
    lm::PlayerPrefs::SetFloat(keys().playerCoins, value);
}

int GameData::playerCoinsMultiplier() const {
    return lm::PlayerPrefs::GetInt(keys().playerCoinsMultiplier, _playerCoinsMultiplier);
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
    return lm::PlayerPrefs::GetInt(keys().maxGridSlots, _maxGridSlots);
}
void GameData::SetMaxGridSlots(int value) {
    lm::PlayerPrefs::SetInt(keys().maxGridSlots, value);
}

}  // namespace landmark
