#pragma once
// A text label. With best fit, the renderer chooses the largest size between minSize and maxSize
// at which the text fits the rect; otherwise fontSize is used and the text wraps when wrap is on.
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

class Text : public Behaviour<Text, Graphic> {
  public:
    Text() { raycastTarget = false; }
    std::string text;
    std::string font = "regular";  // "regular", "bold"; the renderer picks a face per script
    // A font file for the Latin and symbol characters (a theme's font); empty: the built-in face.
    std::string fontFile;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    bool wrap = true;
    float lineSpacing = 1;
    Color outlineColor = Color::Clear();  // alpha 0: no outline
    float outlineWidth = 0;
    Color shadowColor = Color::Clear();
};

}  // namespace lm
