#pragma once
// Particles as simple timed objects: Play() spawns a number of small images under this object
// that fly out, fall, fade and shrink, and are destroyed when their life ends. With
// destroyWhenDone the burst destroys its own object once the last particle is gone.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace lm {

class GameObject;

class ParticleBurst : public Behaviour<ParticleBurst> {
  public:
    std::vector<std::string> sprites{"particle_star"};
    int count = 12;
    float lifetime = 0.8f;
    float speedMin = 300, speedMax = 700;  // world units per second
    float angleMin = 0, angleMax = 360;    // degrees, 90 is up
    float gravity = -900;
    float sizeMin = 30, sizeMax = 60;
    float spin = 180;  // degrees per second, random sign
    Color color = Color::White();
    bool playOnEnable = false;
    bool destroyWhenDone = false;
    // Draws its particles from a generator of its own instead of the game's random numbers: a
    // decoration shown after something the game did (a reward) then leaves the game's later
    // draws, and so a seeded game, as they were.
    bool ownRandom = false;

    void Play();
    bool playing() const { return !particles_.empty(); }
    size_t alive() const { return particles_.size(); }

    void OnEnable() override;
    void Update() override;

  private:
    struct Particle {
        WeakRef<GameObject> object;
        Vec2 velocity;
        float age;
        float spin;
        float size;
    };
    std::vector<Particle> particles_;
    bool played_ = false;
    uint64_t ownRandomState_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace lm
