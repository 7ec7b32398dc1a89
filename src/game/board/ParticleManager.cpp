/*
 * Creates each effect as a copy of a template, places it by world position and removes it when it
 * is done. An experience particle is ended by its own position tween, which calls OnParticleEnd; a
 * burst is ended by a coroutine that waits kBurstSeconds.
 */
#include "game/board/ParticleManager.h"

#include "game/board/ScorePointsToAdd.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/Tween.h"

namespace landmark {

namespace {
// 16 slots still get the large burst; 17 get the small one.
constexpr int kSmallBurstAboveSlots = 16;

// An object may carry several tweens, so the kind is checked as well; null when none moves the
// position.
lm::Tween* PositionTweenOf(lm::GameObject* o) {
    for (const auto& c : o->components())
        if (auto* t = dynamic_cast<lm::Tween*>(c.get()); t && t->kind == lm::Tween::Kind::Position)
            return t;
    return nullptr;
}
}  // namespace

lm::GameObject* ParticleManager::LevelIncShowParticle(lm::Vec2 position, int _inc) {
    lm::GameObject* original = levelPointsAddParticle.get();
    if (!original) return nullptr;
    lm::Scene& scene = lm::Engine::Get().scene();
    lm::GameObject* particle = scene.Instantiate(*original, original->parent());
    particle->rect().localScale = {1, 1};
    // The tween moves the anchored position: start where `position` lies in the parent.
    particle->rect().SetPosition(position);
    if (lm::Tween* tween = PositionTweenOf(particle)) {
        // Only the start is set here; the end comes with the template. It must be set before
        // ResetToBeginning, which puts the particle back at `from`.
        tween->from = particle->rect().anchoredPosition;
        // Listeners are added to the copy, so every particle reports itself and no other.
        lm::WeakRef<lm::GameObject> self = particle;
        tween->onFinished.AddListener([self] {
            if (ParticleManager* pm = ParticleManager::instance; pm && self)
                pm->OnParticleEnd(self.get());
        });
        tween->ResetToBeginning();
        tween->SetEnabled(true);
    }
    // Stored on the particle itself, so flights that overlap keep their own amounts.
    if (auto* points = particle->GetComponent<ScorePointsToAdd>()) points->pointsToAdd = _inc;
    particle->SetActive(true);
    return particle;
}

void ParticleManager::OnParticleEnd(lm::GameObject* particle) {
    // A particle already destroyed is ignored, so it cannot credit its points a second time.
    if (!particle || particle->isDestroyed()) return;
    particle->SetActive(false);
    const auto* points = particle->GetComponent<ScorePointsToAdd>();
    // Without a ScorePointsToAdd the event is still raised, with 0.
    const int inc = points ? points->pointsToAdd : 0;
    onPointsArrived.Invoke(inc);
    lm::Engine::Get().scene().Destroy(particle);
}

lm::GameObject* ParticleManager::ShowBoxOpenedParticle(lm::Vec2 position) {
    const GameData* data = DataProvider::instance ? DataProvider::instance->gameData : nullptr;
    // Without game data the large burst is used.
    const bool small = data && data->maxGridSlots() > kSmallBurstAboveSlots;
    lm::GameObject* original = small ? boxOpenedParticle_Small.get() : boxOpenedParticle.get();
    if (!original) return nullptr;
    lm::GameObject* parent = particleParentTransform.get();
    if (!parent) parent = original->parent();
    lm::GameObject* burst = lm::Engine::Get().scene().Instantiate(*original, parent);
    burst->rect().SetPosition(position);
    burst->SetActive(true);
    StartCoroutine(DestroyParticle(burst));
    return burst;
}

// Holds the burst weakly, since it may be destroyed by something else during the wait.
lm::Routine ParticleManager::DestroyParticle(lm::WeakRef<lm::GameObject> particle) {
    co_await lm::WaitForSeconds(kBurstSeconds);
    if (lm::GameObject* p = particle.get()) lm::Engine::Get().scene().Destroy(p);
}

}  // namespace landmark
