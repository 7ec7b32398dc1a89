#pragma once
// Recipes for the game's sound effects. Every clip is mono, 0.1 to 1.5 s long, peaks at -3 dBFS
// and is built from the same C major palette as the music, so effects sit in key over it.

#include <vector>

#include "Clip.h"

namespace lm::sfx {

// The clips named after the `Sound` values come first, in enumeration order; the effect table's
// further entries and the scene's extra sounds follow.
std::vector<Clip> RenderEffects();

}  // namespace lm::sfx
