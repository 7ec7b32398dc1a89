#pragma once
// Marks a full-width backdrop (sky, a dimming layer) whose edges lying on the reference canvas's
// border are carried out to the window's border when the window's shape differs from the canvas
// (a 20:9 phone, a tablet). A picture then covers the larger area, cropped at the centre, so only
// the playing area keeps its aspect; hit tests are not affected.
#include "platform/Component.h"

namespace lm {

class WindowBleed : public Behaviour<WindowBleed> {};

}  // namespace lm
