#pragma once
// The background music: a calm C major loop (pad, marimba melody, plucked arpeggios, soft bass
// and light percussion), stereo, exactly 16 bars at 90 BPM. Notes and reverb that ring past the
// last bar are folded back onto the first, so the clip loops without a seam; it peaks at -6 dBFS.

#include "Clip.h"

namespace lm::sfx {

Clip RenderMusic();

}  // namespace lm::sfx
