#pragma once
// Key and game-pad input as the engine hands it on: a key's name as the web names it
// ("ArrowUp", "Enter", "Space", "Escape", "Tab", "Delete", a letter in capitals such as "I"),
// or a game-pad control ("PadUp", "PadDown", "PadLeft", "PadRight", "PadA", "PadB", "PadX",
// "PadY"), whether Shift was held, and which kind of device it came from. Backends translate
// their own codes into these names, so the game, its key bindings and the simulator speak one
// language on every platform.
#include <string>

namespace lm {

// The kind of device the last press came from (a pointer, the keyboard or a game pad).
enum class InputSource { Pointer, Keyboard, Gamepad };

struct KeyEventData {
    std::string name;  // short names: held without a heap allocation
    bool shift = false;
    InputSource source = InputSource::Keyboard;
};

// One component of the scene takes the keys (the focus navigation).
struct IKeyHandler {
    virtual ~IKeyHandler() = default;
    virtual void OnKey(const KeyEventData& e) = 0;
};

}  // namespace lm
