#include "game/progression/Coin2XManager.h"

namespace landmark {

Coin2XManager* Coin2XManager::instance = nullptr;

void Coin2XManager::Awake() {
    instance = this;
}

void Coin2XManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace landmark
