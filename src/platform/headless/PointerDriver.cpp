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

GameObject* PointerDriver::Tap(Vec2 world) {
    Down(world);
    GameObject* hit = engine_.events().current().rawPointerPress.get();
    Up(world);
    return hit;
}

GameObject* PointerDriver::Press(Vec2 world, double seconds) {
    Down(world);
    GameObject* hit = engine_.events().current().rawPointerPress.get();
    for (double t = 0; t < seconds; t += dt_) Frame();
    Up(world);
    return hit;
}

GameObject* PointerDriver::Drag(Vec2 from, Vec2 to, int steps, bool release) {
    if (steps < 1) steps = 1;
    Down(from);
    GameObject* hit = engine_.events().current().rawPointerPress.get();
    // A first move just past the threshold, so the drag starts near where the finger went down.
    float threshold = engine_.events().dragThresholdPixels / engine_.viewport().scale() * 1.5f;
    Vec2 dir = to - from;
    float len = dir.Length();
    if (len > 0) Move(from + dir * (std::min(threshold, len) / len));
    for (int i = 1; i <= steps; ++i) Move(Vec2::Lerp(from, to, static_cast<float>(i) / steps));
    if (release) Up(to);
    return hit;
}

}  // namespace lm
