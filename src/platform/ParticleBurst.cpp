/*
 * Spawns a burst of image objects under the burst's own object and moves them by hand each frame
 * until they expire. Play() draws each particle's random start values and appends it to
 * particles_; Update() then ages, moves and fades that list and removes the finished entries.
 * Several Play() calls can overlap, as each only adds to the list.
 */
#include "platform/ParticleBurst.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

namespace lm {
namespace {

// A small generator over a state the burst keeps (splitmix64).
class BurstRandom final : public RandomSource {
  public:
    explicit BurstRandom(uint64_t& state) : state_(state) {}
    float Range(float min, float max) override {
        // The top 24 bits become a fraction below 1 that a float holds exactly: for 300 to 700, a
        // draw of half of 2^24 gives 500.
        return min + (max - min) * static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24);
    }
    int Range(int min, int max) override {
        // max itself is excluded, so Range(0, 2) gives 0 or 1; an empty range returns min without
        // advancing the state.
        if (max <= min) return min;
        return min + static_cast<int>(Next() % static_cast<uint64_t>(max - min));
    }
    void Seed(uint64_t seed) override { state_ = seed; }

  private:
    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Refers to the burst's own field, so a later Play() continues the sequence instead of
    // repeating it.
    uint64_t& state_;
};

}  // namespace

void ParticleBurst::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleBurst::Play() {
    Scene& scene = Engine::Get().scene();
    BurstRandom own(ownRandomState_);
    RandomSource& rnd = ownRandom ? static_cast<RandomSource&>(own) : Engine::Get().random();
    // Set even when count is 0, so that destroyWhenDone still takes effect at the next Update().
    played_ = true;
    for (int i = 0; i < count; ++i) {
        GameObject* p = scene.CreateObject("Particle", gameObject());
        // The order of draws (size, sprite, angle, speed, spin sign) is part of a seeded game's
        // sequence when the shared generator is used.
        float size = rnd.Range(sizeMin, sizeMax);
        p->rect().sizeDelta = {size, size};
        Image* img = p->AddComponent<Image>();
        img->sprite =
            sprites.empty()
                ? std::string()
                : sprites[static_cast<size_t>(rnd.Range(0, static_cast<int>(sprites.size())))];
        img->color = color;
        img->raycastTarget = false;
        float angle = rnd.Range(angleMin, angleMax) * 3.14159265f / 180.0f;
        float speed = rnd.Range(speedMin, speedMax);
        float s = rnd.Range(0, 2) == 0 ? -spin : spin;
        particles_.push_back({p, {std::cos(angle) * speed, std::sin(angle) * speed}, 0, s, size});
    }
}

void ParticleBurst::Update() {
    if (particles_.empty()) {
        if (played_ && destroyWhenDone) Engine::Get().scene().Destroy(gameObject());
        return;
    }
    float dt = Time::deltaTime();
    Scene& scene = Engine::Get().scene();
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        GameObject* o = p.object.get();
        p.age += dt;
        if (!o || p.age >= lifetime) {
            if (o) scene.Destroy(o);
            // The last entry fills the gap and i stays put, so the moved particle is still updated
            // this frame. List order is not kept.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y += gravity * dt;
        RectTransform& r = o->rect();
        r.anchoredPosition += p.velocity * dt;
        r.localRotation += p.spin * dt;
        // Expired particles have left the loop by here, so life is above 0. At age 0.6 of 0.8 it
        // is 0.25: scale 0.55 and half of the colour's alpha. Fading starts only in the second
        // half of the life.
        float life = 1 - p.age / lifetime;
        r.localScale = {0.4f + 0.6f * life, 0.4f + 0.6f * life};
        if (Image* img = o->GetComponent<Image>())
            img->color.a = color.a * std::min(1.0f, life * 2);
        ++i;
    }
}

}  // namespace lm
