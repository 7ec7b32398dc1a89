/*
 * Turns SDL controller events into named key presses on the event queue and keeps a list of the
 * open pads. Handle opens a pad on its added event, closes it on its removed event, queues a key
 * for a mapped button, and reduces left stick motion to a direction kept per pad and axis. Repeat
 * reads those stored directions and queues them again while the stick stays pushed. Handle sets
 * the time of the next repeat and Repeat compares against it, so both need `now` from the same
 * clock.
 */
#include "platform/sdl/SdlGamepads.h"

#include <SDL.h>

#include "platform/EventSystem.h"
#include "platform/Log.h"

namespace lm {

namespace {

const char* ButtonName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return "PadUp";
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return "PadDown";
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return "PadLeft";
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return "PadRight";
        case SDL_CONTROLLER_BUTTON_A:
            return "PadA";
        case SDL_CONTROLLER_BUTTON_B:
            return "PadB";
        case SDL_CONTROLLER_BUTTON_X:
            return "PadX";
        case SDL_CONTROLLER_BUTTON_Y:
            return "PadY";
        // Buttons without a name, such as the shoulders, give null; Handle then queues nothing but
        // still counts the event as its own.
        default:
            return nullptr;
    }
}

// The threshold itself counts as pushed: -16384 gives -1 and 16384 gives 1, while 16383 is still
// 0.
int Direction(int16_t value) {
    if (value <= -SdlGamepads::kStickThreshold) return -1;
    if (value >= SdlGamepads::kStickThreshold) return 1;
    return 0;
}

// SDL's stick y grows downwards, so a negative y is up. With both axes set, as Repeat can pass
// them, two keys are queued, the vertical one first.
void QueueStick(EventSystem& events, int x, int y) {
    if (y < 0) events.QueueKey("PadUp", false, InputSource::Gamepad);
    if (y > 0) events.QueueKey("PadDown", false, InputSource::Gamepad);
    if (x < 0) events.QueueKey("PadLeft", false, InputSource::Gamepad);
    if (x > 0) events.QueueKey("PadRight", false, InputSource::Gamepad);
}

}  // namespace

SdlGamepads::SdlGamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Game pads are not available: ") + SDL_GetError());
        return;
    }
    started_ = true;
    // Pads already plugged in arrive as "added" events too; opening them here as well would
    // open them twice, so only the events open pads.
}

SdlGamepads::~SdlGamepads() {
    for (Pad& p : pads_) SDL_GameControllerClose(p.controller);
    pads_.clear();
    // SDL counts subsystem starts, so only a start that succeeded is undone, and only after the
    // pads are closed.
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlGamepads::Pad* SdlGamepads::Find(int32_t id) {
    for (Pad& p : pads_)
        if (p.id == id) return &p;
    return nullptr;
}

// Takes SDL's device index, which can change as devices come and go. The pad is stored under its
// instance id instead, which stays the same while it is connected and is what the later events
// carry.
void SdlGamepads::OpenDevice(int index) {
    if (!SDL_IsGameController(index)) return;
    SDL_GameController* c = SDL_GameControllerOpen(index);
    if (!c) {
        Log::Warning(std::string("A game pad could not be opened: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (Find(id)) {
        SDL_GameControllerClose(c);  // already open (opened twice: SDL counts the opens)
        return;
    }
    pads_.push_back({c, id});
    const char* name = SDL_GameControllerName(c);
    Log::Debug(std::string("Game pad connected: ") + (name ? name : "unnamed"));
}

void SdlGamepads::CloseInstance(int32_t id) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it)
        if (it->id == id) {
            SDL_GameControllerClose(it->controller);
            pads_.erase(it);
            Log::Debug("Game pad disconnected");
            return;
        }
}

bool SdlGamepads::Handle(const SDL_Event& e, EventSystem& events, double now) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            OpenDevice(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseInstance(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            if (const char* name = ButtonName(e.cbutton.button))
                events.QueueKey(name, false, InputSource::Gamepad);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            Pad* p = Find(e.caxis.which);
            if (!p) return true;
            const bool horizontal = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX;
            if (!horizontal && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return true;
            int& at = horizontal ? p->stickX : p->stickY;
            const int now_dir = Direction(e.caxis.value);
            // Motion within one zone queues nothing, so a slow push gives one key however many
            // motion events it sends.
            if (now_dir == at) return true;
            at = now_dir;
            if (now_dir != 0) {
                QueueStick(events, horizontal ? now_dir : 0, horizontal ? 0 : now_dir);
                // Both axes share this time, so pushing the second axis also delays the repeat of
                // the first.
                p->nextRepeat = now + kRepeatAfter;
            }
            return true;
        }
        default:
            return false;
    }
}

void SdlGamepads::Repeat(EventSystem& events, double now) {
    for (Pad& p : pads_) {
        if ((p.stickX == 0 && p.stickY == 0) || now < p.nextRepeat) continue;
        QueueStick(events, p.stickX, p.stickY);
        // Counted from now and not from the missed time, so a long frame gives one repeat and no
        // burst. A push at 1.0 repeats at 1.4 at the earliest, then at 1.55.
        p.nextRepeat = now + kRepeatEvery;
    }
}

}  // namespace lm
