#pragma once
// Routes pointer input to scene objects: the top-most graphic under the pointer whose canvas
// groups let hits through takes it (canvases by sort order, then tree order; later is on top).
// Press, release, click, drag start/move/end past a drag threshold, drop, enter and exit.
// Backends queue input in window pixels at any time; the engine processes it at the start of
// each frame. Text input goes to the focused input field.
#include <string>
#include <vector>

#include "platform/PointerEvents.h"

namespace lm {

class Engine;
class Component;
class InputField;

class EventSystem {
  public:
    explicit EventSystem(Engine* engine) : engine_(engine) {}

    // Input in window pixels, queued until the next frame's input phase.
    void QueuePointerDown(Vec2 windowPx);
    void QueuePointerMove(Vec2 windowPx);
    void QueuePointerUp(Vec2 windowPx);
    void QueueText(const std::string& utf8);
    void QueueKeyBackspace();
    void QueueKeySubmit();
    // Processes the queued input now (the engine's input phase).
    void ProcessInput();

    // The same in world space, processed at once (tests and tools).
    void PointerDown(Vec2 world);
    void PointerMove(Vec2 world);
    void PointerUp(Vec2 world);

    // The top-most object under a world position that takes hits, or nullptr.
    GameObject* Raycast(Vec2 world) const;

    // In window pixels, as the usual engines measure it.
    float dragThresholdPixels = 10.0f;
    bool pointerIsDown() const { return down_; }
    // Real seconds since start at the last press (0 before the first): how long the player has
    // left the game alone, for hints that only show to an idle player.
    double lastPressTime() const { return lastPressTime_; }
    const PointerEventData& current() const { return data_; }

    InputField* focusedInput() const;
    void SetFocusedInput(InputField* field);

  private:
    struct Queued {
        enum class Kind { Down, Move, Up, Text, Backspace, Submit } kind;
        Vec2 px;
        std::string text;
    };
    void UpdateHover(GameObject* hit);

    Engine* engine_;
    std::vector<Queued> queue_;
    std::vector<Queued> processing_;
    PointerEventData data_;
    bool down_ = false;
    double lastPressTime_ = 0;
    WeakRef<GameObject> hovered_;
    WeakRef<InputField> focused_;
};

}  // namespace lm
