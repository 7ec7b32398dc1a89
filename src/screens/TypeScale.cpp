/*
 * Holds the size table and turns a style and a class of screen into the size, shrink limit and
 * wrapping of a text. ClassOf picks the column, the style picks the row, and Apply writes the
 * result into the text.
 */
#include "screens/TypeScale.h"

#include <algorithm>
#include <cmath>

#include "platform/Text.h"

namespace Pexlund::UI {
namespace {

// Rows: Title, Heading, Body, Label, Caption, Number; columns: Phone, TallPhone, Tablet.
constexpr int kSizes[TypeScale::kStyles][3] = {
    {64, 64, 60},  // Title
    {52, 52, 50},  // Heading
    {44, 44, 42},  // Body
    {38, 38, 36},  // Label
    {30, 30, 28},  // Caption
    {48, 52, 46},  // Number
};

}  // namespace

ScreenClass TypeScale::ClassOf(const lm::Rect& canvas) {
    // Width is tested first, so a wide canvas is a tablet however tall it is. At a width of 1080,
    // a height of 2160 is still Phone and 2161 is TallPhone.
    if (canvas.width > lm::kReferenceWidth * 1.1f) return ScreenClass::Tablet;
    if (canvas.height > canvas.width * 2.0f) return ScreenClass::TallPhone;
    return ScreenClass::Phone;
}

int TypeScale::SizeOf(TextStyle style, ScreenClass screen) {
    // Enumerator values serve as indexes, so the order of both enumerations must match the table's
    // rows and columns.
    return kSizes[static_cast<int>(style)][static_cast<int>(screen)];
}

int TypeScale::MaxLinesOf(TextStyle style) {
    switch (style) {
        case TextStyle::Title:
        case TextStyle::Number:
            return 1;
        case TextStyle::Heading:
        case TextStyle::Label:
            return 2;
        case TextStyle::Body:
        case TextStyle::Caption:
            return 0;
    }
    return 0;
}

const char* TypeScale::NameOf(TextStyle style) {
    switch (style) {
        case TextStyle::Title:
            return "title";
        case TextStyle::Heading:
            return "heading";
        case TextStyle::Body:
            return "body";
        case TextStyle::Label:
            return "label";
        case TextStyle::Caption:
            return "caption";
        case TextStyle::Number:
            return "number";
    }
    return "";
}

void TypeScale::Apply(lm::Text& text, TextStyle style, ScreenClass screen, int phoneSize) {
    int size = SizeOf(style, screen);
    // The style's own ratio scales the theme's size: a Title of 70 on a tablet gives 70 * 60 / 64
    // = 65.6, rounded to 66.
    if (phoneSize > 0)
        size = static_cast<int>(
            std::lround(static_cast<double>(phoneSize) * size / SizeOf(style, ScreenClass::Phone)));
    // A theme size below the caption size becomes its own floor, which keeps minSize from
    // exceeding maxSize and turns best fit off.
    const int floor = std::min(size, CaptionSize(screen));
    text.fontSize = size;
    text.maxSize = size;
    text.minSize = floor;
    text.bestFit = floor < size;
    const int lines = MaxLinesOf(style);
    text.wrap = lines != 1;
    text.maxLines = lines;
}

}  // namespace Pexlund::UI
