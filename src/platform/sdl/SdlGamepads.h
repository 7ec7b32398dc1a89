#pragma once
// Game pads through SDL's game-controller API, handed to the engine as the key names of
// KeyEvents.h ("PadUp" ... "PadA", "PadB", "PadX", "PadY"): the D-pad's buttons, the left
// stick past half-way (once per push; held, it repeats after a short wait like a held key),
// and the four face buttons. Pads plugged in while the game runs are opened, pads pulled out
// are closed (hot-plugging). Main thread only, fed the window's events.
#include <cstddef>
#include <cstdint>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace lm {

class EventSystem;

class SdlGamepads {
  public:
    static constexpr int16_t kStickThreshold = 16384;  // half-way
    static constexpr double kRepeatAfter = 0.4, kRepeatEvery = 0.15;

    SdlGamepads();
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    bool started() const { return started_; }
    size_t open() const { return pads_.size(); }
    // Handles a game-controller event (returns false for any other event).
    bool Handle(const SDL_Event& e, EventSystem& events, double now);
    // A stick held past half-way repeats its direction; call once per frame.
    void Repeat(EventSystem& events, double now);

  private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        int32_t id = -1;  // SDL's joystick instance id
        int stickX = 0, stickY = 0;  // -1, 0, 1
        double nextRepeat = 0;
    };
    Pad* Find(int32_t id);
    void OpenDevice(int index);
    void CloseInstance(int32_t id);
    bool started_ = false;
    std::vector<Pad> pads_;
};

}  // namespace lm
