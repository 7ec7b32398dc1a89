#pragma once
// A text label, laid out by one rule in every renderer:
//   1. the text at its size (maxSize with best fit, else fontSize), wrapped when wrap is on into
//      at most maxLines lines;
//   2. else shortText (a shorter form, when there is one) at that size, wrapped alike;
//   3. else, with best fit only, the largest size down to minSize at which either fits;
//   4. else the smaller of the two forms at the smallest size, even though it does not fit.
// So a text is never drawn below minSize, and shrinks only when wrapping and its short form
// have not made it fit.
#include <string>

#include "platform/Graphic.h"

namespace lm {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The same anchor seen in a mirror: left and right swap, the centre stays.
constexpr TextAnchor MirroredHorizontally(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperLeft:
            return TextAnchor::UpperRight;
        case TextAnchor::UpperRight:
            return TextAnchor::UpperLeft;
        case TextAnchor::MiddleLeft:
            return TextAnchor::MiddleRight;
        case TextAnchor::MiddleRight:
            return TextAnchor::MiddleLeft;
        case TextAnchor::LowerLeft:
            return TextAnchor::LowerRight;
        case TextAnchor::LowerRight:
            return TextAnchor::LowerLeft;
        default:
            return a;
    }
}

class Text : public Behaviour<Text, Graphic> {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    std::string font = "regular";  // "regular", "bold"; the renderer picks a face per script
    // A font file for the Latin and symbol characters (a theme's font); empty: the built-in face.
    std::string fontFile;
    // A shorter form of `text` (a translation's abbreviation); empty when it has none.
    std::string shortText;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    bool wrap = true;
    int maxLines = 0;  // with wrap: the most lines the text may take (0: as many as fit)
    float lineSpacing = 1;
    Color outlineColor = Color::Clear();  // alpha 0: no outline
    float outlineWidth = 0;
    Color shadowColor = Color::Clear();
};

}  // namespace lm
