#pragma once
// SDL's key codes in the engine's key names (KeyEvents.h): the web's names for the keys the
// game binds ("ArrowUp", "Enter", "Space", "Escape", "Tab", "Delete" ...), a letter or digit as
// itself in capitals ("I", "7"), F1..F12, and "" for keys the game never binds (modifiers,
// media keys).
#include <SDL.h>

#include <string>

namespace lm {

class SdlKeyNames {
  public:
    static std::string Of(SDL_Keycode key);
    // Whether a held key is handed on again (the arrows and Tab move the focus on; a held
    // Enter or Escape acts once).
    static bool Repeats(const std::string& name);
};

}  // namespace lm
