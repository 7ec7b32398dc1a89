#pragma once
// The game's type scale: six text styles, each with one size per class of screen, so that the
// same kind of text has the same size on every screen (every row title of a list alike) and a
// text that does not fit wraps or takes its short form before it shrinks. No text is drawn
// below the caption size.
//
// Sizes are in canvas units. Phones and tall phones share the canvas's width (1080), so their
// sizes differ only where a tall phone has room to spare; a tablet's canvas unit is about 1.4
// times larger on the glass than a phone's, so its sizes are a little smaller in units and
// still larger to the eye.
#include "platform/Math.h"

namespace lm {
class Text;
}

namespace Pexlund::UI {

enum class TextStyle {
    Title,    // window titles on their ribbons
    Heading,  // a window's main message, item names
    Body,     // running text
    Label,    // buttons, bars, row titles
    Caption,  // notes and small print; the floor of every other style
    Number    // counters, amounts, timers
};

enum class ScreenClass { Phone, TallPhone, Tablet };

class TypeScale {
  public:
    static constexpr int kStyles = 6;
    static constexpr TextStyle kAllStyles[kStyles] = {TextStyle::Title,   TextStyle::Heading,
                                                      TextStyle::Body,    TextStyle::Label,
                                                      TextStyle::Caption, TextStyle::Number};

    // The class of the screen whose canvas (world units, see lm::Viewport) this is: wider than
    // a phone's is a tablet; taller than 18:9 a tall phone.
    static ScreenClass ClassOf(const lm::Rect& canvas);
    static int SizeOf(TextStyle style, ScreenClass screen);
    static int CaptionSize(ScreenClass screen) { return SizeOf(TextStyle::Caption, screen); }
    // The most lines a text of the style may wrap into (0: as many as its box holds).
    static int MaxLinesOf(TextStyle style);
    static const char* NameOf(TextStyle style);

    // Sets the text's sizes and wrapping to the style on this class of screen: the style's size,
    // best fit only down to the caption size. `phoneSize`, when above 0, stands in for the
    // style's phone size (a theme's title size) and is scaled alike for the other classes.
    static void Apply(lm::Text& text, TextStyle style, ScreenClass screen, int phoneSize = 0);
};

}  // namespace Pexlund::UI
