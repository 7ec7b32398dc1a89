/*
 * Plays a burst of coins with its sound and counts it; without a burst there is neither sound nor
 * count.
 */
#include "ui/RewardCelebration.h"

#include "game/board/SFXManager.h"
#include "platform/GameObject.h"

namespace landmark {

void RewardCelebration::Celebrate() {
    lm::ParticleBurst* b = burst.get();
    if (!b) return;
    ++celebrations_;
    b->gameObject()->SetActive(true);
    b->Play();
    if (SFXManager* sfx = SFXManager::instance.find())
        sfx->PlaySound(SFXManager::kAchievementClaimed);
}

}  // namespace landmark
