// The type scale as the renderer lays texts out: a styled text takes its style's size, wraps
// into its lines, takes its short form, shrinks only as the last resort and never below the
// caption size; and every styled text follows the screen's class as the window changes shape.
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Text.h"
#include "screens/ScreenTypeScale.h"
#include "screens/StyledText.h"
#include "screens/TypeScale.h"
#include "sdl/RenderFixture.h"

namespace lm::testing {
namespace {

using Pexlund::UI::ScreenClass;
using Pexlund::UI::TextStyle;
using Pexlund::UI::TypeScale;

// Asks the renderer how it would lay out a styled label and compares size, line count, use of the
// short form and fit with a table, then checks that the sizes follow the window's shape. The first
// test goes through FitOf, which measures a label against a box it is handed without drawing a
// frame. The second keeps one styled label and one ScreenTypeScale in the scene and, for each
// shape, sets the window size and runs a frame before reading, because the new sizes are expected
// only after that frame.
class TextFitTest : public RenderTest {
  protected:
    OffscreenRenderer::TextFit FitOf(const std::string& text, const std::string& shortText,
                                     Vec2 box) {
        // The same box goes into the object's rect and into Measure, so both agree on the space.
        // Each call adds another object named Label and leaves the earlier ones in the scene;
        // Measure is given the new text directly, so they don't enter the result.
        Text* t = Box("Label", {0, 0, box.x, box.y})->AddComponent<Text>();
        t->text = text;
        t->shortText = shortText;
        t->font = "bold";
        TypeScale::Apply(*t, TextStyle::Label, ScreenClass::Phone);
        return renderer->Measure(*t, box.x, box.y);
    }
};

// Neighbouring cases differ in one input, so a failure points at one step of the order. RELLENAR
// TERRENO in 240 x 100 wraps even when a short form is given; cut the height to 50 and the second
// line has no room, so the short form is taken. EINSTELLUNGEN without a short form shrinks at
// width 300, and at width 100 stops at the caption size with fits false.
TEST_F(TextFitTest, ALabelFitsWrapsTakesItsShortFormShrinksAndStopsAtTheCaptionSize) {
    const float label = static_cast<float>(TypeScale::SizeOf(TextStyle::Label, ScreenClass::Phone));
    const float caption = static_cast<float>(TypeScale::CaptionSize(ScreenClass::Phone));
    constexpr float kSmaller = -1;  // a size between the caption's and the label's
    struct Case {
        const char* what;
        std::string text, shortText;
        Vec2 box;
        float size;
        int lines;
        bool usedShort, fits;
    } cases[] = {
        {"fits as it is", "SHOP", "", {400, 50}, label, 1, false, true},
        {"wraps into two lines", "RELLENAR TERRENO", "", {240, 100}, label, 2, false, true},
        {"wraps after the hyphen of a compound",
         "EINSTEIGER-K\xC3\x84UFER",
         "",
         {300, 100},
         label,
         2,
         false,
         true},
        {"wraps before it takes its short form",
         "RELLENAR TERRENO",
         "RELLENAR",
         {240, 100},
         label,
         2,
         false,
         true},
        {"takes its short form where two lines do not fit",
         "RELLENAR TERRENO",
         "RELLENAR",
         {240, 50},
         label,
         1,
         true,
         true},
        {"takes its short form for a word too long to wrap",
         "EINSTELLUNGEN",
         "OPTION",
         {200, 50},
         label,
         1,
         true,
         true},
        {"shrinks only with nothing else left",
         "EINSTELLUNGEN",
         "",
         {300, 50},
         kSmaller,
         1,
         false,
         true},
        {"stops at the caption size, past its box",
         "EINSTELLUNGEN",
         "",
         {100, 50},
         caption,
         1,
         false,
         false},
        {"stops at the caption size in its short form",
         "EINSTELLUNGEN",
         "OPTIONEN",
         {60, 50},
         caption,
         1,
         true,
         false},
    };
    for (const Case& c : cases) {
        const OffscreenRenderer::TextFit fit = FitOf(c.text, c.shortText, c.box);
        // The -1 of kSmaller selects a range check, strictly between caption and label, because
        // the exact shrunk size depends on the font's glyph widths.
        if (c.size == kSmaller) {
            EXPECT_GT(fit.fontSize, caption) << c.what;
            EXPECT_LT(fit.fontSize, label) << c.what;
        } else {
            EXPECT_EQ(fit.fontSize, c.size) << c.what;
        }
        EXPECT_EQ(fit.lines, c.lines) << c.what;
        EXPECT_EQ(fit.usedShort, c.usedShort) << c.what;
        EXPECT_EQ(fit.fits, c.fits) << c.what;
    }
}

// Each style is largest for titles and smallest for captions on every class of screen, the
// class follows the canvas's shape, and a styled text is resized when the window changes shape.
TEST_F(TextFitTest, StyledTextsFollowTheClassOfTheScreen) {
    // Height over width is 1.78 and 2.0 for Phone, 2.22 and 2.16 for TallPhone and 1.33 for
    // Tablet, so the step from Phone to TallPhone has to lie between 2.0 and 2.16.
    struct Shape {
        int width, height;
        ScreenClass expected;
    } shapes[] = {{1080, 1920, ScreenClass::Phone},
                  {1080, 2160, ScreenClass::Phone},
                  {1080, 2400, ScreenClass::TallPhone},
                  {1170, 2532, ScreenClass::TallPhone},
                  {1536, 2048, ScreenClass::Tablet}};
    Text* label = Box("Styled", {100, 100, 600, 100})->AddComponent<Text>();
    label->text = "SETTINGS";
    label->gameObject()->AddComponent<Pexlund::UI::StyledText>()->style = TextStyle::Label;
    // Gives the label the Phone sizes to start with, so the TallPhone and Tablet rounds pass only
    // if the frame applies the new class.
    TypeScale::Apply(*label, TextStyle::Label, ScreenClass::Phone);
    scene().CreateObject("TypeScale")->AddComponent<Pexlund::UI::ScreenTypeScale>();
    for (const Shape& s : shapes) {
        engine->viewport().SetWindowSize(s.width, s.height);
        engine->Frame(1.0 / 60);
        const std::string name = std::to_string(s.width) + "x" + std::to_string(s.height);
        EXPECT_EQ(TypeScale::ClassOf(scene().canvasRect()), s.expected) << name;
        EXPECT_EQ(label->fontSize, TypeScale::SizeOf(TextStyle::Label, s.expected)) << name;
        EXPECT_EQ(label->minSize, TypeScale::CaptionSize(s.expected)) << name;
        // Compares the first style with each of the others, so kAllStyles has to keep its largest
        // style at index 0; equal sizes pass.
        for (int i = 1; i < TypeScale::kStyles; ++i)
            EXPECT_GE(TypeScale::SizeOf(TypeScale::kAllStyles[0], s.expected),
                      TypeScale::SizeOf(TypeScale::kAllStyles[i], s.expected))
                << name;
        for (TextStyle style : TypeScale::kAllStyles)
            EXPECT_GE(TypeScale::SizeOf(style, s.expected), TypeScale::CaptionSize(s.expected))
                << name << " " << TypeScale::NameOf(style);
    }
}

}  // namespace
}  // namespace lm::testing
