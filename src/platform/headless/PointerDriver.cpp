/*
 * Queues pointer input in window pixels and runs one engine frame per event, so each event is
 * handled before the next is queued. Gestures note the pressed object between down and up, while
 * the press is current.
 */
#include "platform/headless/PointerDriver.h"

namespace lm {

void PointerDriver::Down(Vec2 world) {
    engine_.events().QueuePointerDown(Px(world));
    Frame();
}

void PointerDriver::Move(Vec2 world) {
    engine_.events().QueuePointerMove(Px(world));
    Frame();
}

void PointerDriver::Up(Vec2 world) {
    engine_.events().QueuePointerUp(Px(world));
    Frame();
}

GameObject* PointerDriver::NoteHit() {
    GameObject* hit = engine_.events().current().rawPointerPress.get();
    lastHit_ = hit;
    lastHitPath_ = hit ? hit->Path() : std::string();
    return hit;
}

GameObject* PointerDriver::Tap(Vec2 world) {
    Down(world);
    NoteHit();
    Up(world);
    return lastHit_.get();
}

GameObject* PointerDriver::Press(Vec2 world, double seconds) {
    Down(world);
    NoteHit();
    for (double t = 0; t < seconds; t += dt_) Frame();
    Up(world);
    return lastHit_.get();
}

GameObject* PointerDriver::Drag(Vec2 from, Vec2 to, int steps, bool release) {
    if (steps < 1) steps = 1;
    Down(from);
    NoteHit();
    // A first move just past the threshold, so the drag starts near where the finger went down.
    float threshold = engine_.events().dragThresholdPixels / engine_.viewport().scale() * 1.5f;
    Vec2 dir = to - from;
    float len = dir.Length();
    // With a threshold of 7.5 and a length of 30 this moves a quarter of the way. The minimum
    // keeps short drags from overshooting, and a zero length must not be divided by.
    if (len > 0) Move(from + dir * (std::min(threshold, len) / len));
    for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
    if (release) Up(to);
    return lastHit_.get();
}

}  // namespace lm
