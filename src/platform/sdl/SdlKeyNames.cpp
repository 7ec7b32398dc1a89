/*
 * Maps SDL key codes to the engine's key names, special keys through a switch and letters, digits
 * and function keys by arithmetic on their code ranges.
 */
#include "platform/sdl/SdlKeyNames.h"

namespace lm {

std::string SdlKeyNames::Of(SDL_Keycode key) {
    switch (key) {
        case SDLK_UP:
            return "ArrowUp";
        case SDLK_DOWN:
            return "ArrowDown";
        case SDLK_LEFT:
            return "ArrowLeft";
        case SDLK_RIGHT:
            return "ArrowRight";
        case SDLK_RETURN:
        // The keypad's Enter shares the name, so a binding cannot tell the two apart.
        case SDLK_KP_ENTER:
            return "Enter";
        case SDLK_SPACE:
            return "Space";
        case SDLK_ESCAPE:
            return "Escape";
        case SDLK_TAB:
            return "Tab";
        case SDLK_DELETE:
            return "Delete";
        case SDLK_BACKSPACE:
            return "Backspace";
        case SDLK_HOME:
            return "Home";
        case SDLK_END:
            return "End";
        case SDLK_PAGEUP:
            return "PageUp";
        case SDLK_PAGEDOWN:
            return "PageDown";
        case SDLK_INSERT:
            return "Insert";
        default:
            break;
    }
    // These codes are the consecutive lower-case ASCII values, so SDLK_c is 2 past SDLK_a and
    // gives "C".
    if (key >= SDLK_a && key <= SDLK_z)
        return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9)
        return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    // F1 to F12 are consecutive too: SDLK_F5 is 4 past SDLK_F1 and gives "F5".
    if (key >= SDLK_F1 && key <= SDLK_F12) return "F" + std::to_string(key - SDLK_F1 + 1);
    return {};
}

// Expects a name made by Of; the empty name does not repeat.
bool SdlKeyNames::Repeats(const std::string& name) {
    return name == "ArrowUp" || name == "ArrowDown" || name == "ArrowLeft" ||
           name == "ArrowRight" || name == "Tab";
}

}  // namespace lm
