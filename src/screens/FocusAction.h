#pragma once
// What a key or a game-pad control asks of the focus: move it, tap what it is on, go back, or
// one of the two actions of a board item that a pointer does by gesture (the trash can, the
// long press for the item's information).
#include <array>
#include <string_view>

namespace Pexlund::UI {

enum class FocusAction { Up, Down, Left, Right, Next, Previous, Activate, Back, Delete, Info };

// The actions a player can give a key of their own, in the order the settings list them
// (Previous is Shift with the key of Next).
inline constexpr std::array<FocusAction, 9> kBindableActions = {
    FocusAction::Up,       FocusAction::Down, FocusAction::Left,   FocusAction::Right,
    FocusAction::Next,     FocusAction::Activate, FocusAction::Back, FocusAction::Delete,
    FocusAction::Info};

// "Up", "Down" ... as stored and as the simulator names them.
std::string_view ToString(FocusAction action);

}  // namespace Pexlund::UI
