#pragma once
// Runs an engine in the page: one frame per animation frame of the browser, input from the
// page's pointer events (mouse, touch and pen with the window's semantics: one pointer at a
// time), the canvas kept at the size of the page times the device pixel ratio, and the
// application paused while the page is hidden (another tab, the phone's home screen), so that
// the time away counts as on a phone. A frame that would look like the one shown is not drawn.
#include <functional>
#include <string>
#include <string_view>

#include "platform/FrameFingerprint.h"
#include "platform/web/WebCanvasRenderer.h"

namespace lm {

class Engine;

class WebPageLoop {
  public:
    struct Options {
        std::function<void()> onBack;  // a phone's back button
        // After every frame, with the page's clock in milliseconds and whether the frame was
        // drawn (the screen-reader layer: what it mirrors changes only with the look).
        std::function<void(double, bool)> afterFrame;
    };
    WebPageLoop(Engine& engine, Options options);
    ~WebPageLoop();
    WebPageLoop(const WebPageLoop&) = delete;

    // Hands the loop to the browser; returns at once (the page keeps calling it).
    void Start();

    // From the page (see the exported functions in WebPageLoop.cpp).
    enum class PointerKind { Down = 0, Move = 1, Up = 2 };
    void Pointer(PointerKind kind, float x, float y);
    void SetHidden(bool hidden);
    // A key or game-pad control (KeyEvents.h names; "Pad..." ones come from a game pad).
    void Key(std::string_view name, bool shift);
    void Back();
    // An object's drawn rect (canvas pixels) and active children, as JSON; "null" if absent.
    std::string Describe(std::string_view nameOrPath) const;

    // Frames run and frames drawn since the start (measurements of the page's frame cost).
    struct Counts {
        double frames = 0, drawn = 0;
    };
    const Counts& counts() const { return counts_; }

  private:
    static void StepThunk(void* self);
    void Step();
    void UpdateViewport();

    Engine& engine_;
    Options options_;
    WebCanvasRenderer renderer_;
    FrameFingerprint look_;
    uint64_t shown_ = 0;
    bool mustDraw_ = true;
    bool hidden_ = false, pausedAudio_ = false;
    bool firstFrameTold_ = false;
    double last_ = 0;
    Counts counts_;
};

}  // namespace lm
