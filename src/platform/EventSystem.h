#pragma once
// Routes pointer input to scene objects: the top-most graphic under the pointer whose canvas
// groups let hits through takes it (canvases by sort order, then tree order; later is on top).
// Press, release, click, drag start/move/end past a drag threshold, drop, enter and exit.
// Backends queue input in window pixels at any time; the engine processes it at the start of
// each frame. Text input goes to the focused input field; keys and game-pad controls go to the
// one key handler (the focus navigation), after the input field has had what it types.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyEvents.h"
#include "platform/PointerEvents.h"

namespace lm {

class Engine;
class Component;
class InputField;
class CanvasWalker;

class EventSystem {
  public:
    explicit EventSystem(Engine* engine);
    ~EventSystem();

    // Input in window pixels, queued until the next frame's input phase.
    void QueuePointerDown(Vec2 windowPx);
    void QueuePointerMove(Vec2 windowPx);
    void QueuePointerUp(Vec2 windowPx);
    void QueueText(const std::string& utf8);
    void QueueKeyBackspace();
    void QueueKeySubmit();
    // A key or game-pad control by its name (see KeyEvents.h).
    void QueueKey(std::string_view name, bool shift = false,
                  InputSource source = InputSource::Keyboard);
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

    // The component that takes keys (it must implement IKeyHandler); none: keys are dropped.
    void SetKeyHandler(Component* handler);
    // Where the last press came from: a pointer press, a key or a game-pad control.
    InputSource lastInputSource() const { return lastSource_; }
    // Moves with every change of lastInputSource (texts that name the controls follow it).
    uint64_t inputSourceRevision() const { return sourceRevision_; }

  private:
    struct Queued {
        enum class Kind { Down, Move, Up, Text, Backspace, Submit, Key } kind;
        Vec2 px;
        std::string text;
        bool shift = false;
        InputSource source = InputSource::Keyboard;
    };
    void UpdateHover(GameObject* hit);
    void DeliverKey(const Queued& q);
    void NoteSource(InputSource source);

    Engine* engine_;
    std::unique_ptr<CanvasWalker> walker_;  // the hit test's scratch space, kept between frames
    std::vector<Queued> queue_;
    std::vector<Queued> processing_;
    PointerEventData data_;
    bool down_ = false;
    double lastPressTime_ = 0;
    WeakRef<GameObject> hovered_;
    WeakRef<InputField> focused_;
    WeakRef<Component> keyHandler_;
    KeyEventData key_;  // reused: a key press allocates nothing
    InputSource lastSource_ = InputSource::Pointer;
    uint64_t sourceRevision_ = 0;
};

}  // namespace lm
