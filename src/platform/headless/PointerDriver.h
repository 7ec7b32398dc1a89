#pragma once
// Drives an engine with pointer input as a person's finger would, through the real hit test:
// the input is queued in window pixels and frames run while it is processed. For tests, the
// simulator and the balance bot.
#include <functional>
#include <string>

#include "platform/Engine.h"

namespace lm {

class PointerDriver {
  public:
    // frameSeconds: the duration of every frame this driver runs.
    PointerDriver(Engine& engine, double frameSeconds) : engine_(engine), dt_(frameSeconds) {}

    // Pointer down and up at a world position, one frame each. Returns the object that took the
    // press (the hit object before bubbling) if it still exists afterwards; lastHitPath() keeps its
    // path either way (a tapped crate is gone once it opens).
    GameObject* Tap(Vec2 world);
    // Down, held still for `seconds` while frames run, then up.
    GameObject* Press(Vec2 world, double seconds);
    // Down at `from`, past the drag threshold, then on in `steps` moves (one frame each) to `to`;
    // released there unless release is false.
    GameObject* Drag(Vec2 from, Vec2 to, int steps = 6, bool release = true);
    const std::string& lastHitPath() const { return lastHitPath_; }
    void Down(Vec2 world);
    void Move(Vec2 world);
    void Up(Vec2 world);

    // The centre of an object's world rect.
    static Vec2 CenterOf(const GameObject& o) { return o.rect().worldRect().center(); }

  private:
    void Frame() { engine_.Frame(dt_); }
    Vec2 Px(Vec2 world) const { return engine_.viewport().WorldToScreen(world); }
    GameObject* NoteHit();
    Engine& engine_;
    double dt_;
    WeakRef<GameObject> lastHit_;
    std::string lastHitPath_;
};

}  // namespace lm
