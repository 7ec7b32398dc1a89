// Drawing of the widget kinds through the offscreen software renderer: where pixels land for
// images, fills, masks, canvas groups, rotation and letterboxing; texts by alignment, best fit,
// wrapping, outline and script; missing or broken art.
#include <fstream>

#include "RenderFixture.h"
#include "platform/CanvasGroup.h"
#include "platform/RectMask2D.h"
#include "platform/SpriteCatalog.h"
#include "platform/Text.h"
#include "support/TempDirectory.h"

namespace lm::testing {
namespace {

// Puts plain coloured boxes, sprites and labels at known canvas positions, draws a frame offscreen
// and reads pixels back. Scene positions are in world units with y growing upwards, and At takes
// such a point; AtPixel takes a window pixel, with y growing downwards. Most shape tests compare
// single pixels with the colours below, while the text tests count the pixels that stand out from
// a grey backdrop, since glyph edges are not known exactly. A change to the scene needs another
// Draw before the pixels show it. SpriteRenderTest adds temporary art files to the base fixture,
// TextRenderTest adds labels and ink measuring.
const Rgb kClear{0x10, 0x15, 0x2a};  // the renderer's letterbox colour, also the empty canvas
const Rgb kRed{255, 0, 0};
const Rgb kGreen{0, 255, 0};
const Rgb kBlue{0, 0, 255};

// The rect spans x 100 to 500 and y 200 to 500. The inner points lie 4 units inside its corners
// and the outer ones 6 units beyond each side, which leaves room for rounding at the edges.
TEST_F(RenderTest, FlatImageCoversExactlyItsWorldRect) {
    Fill("Red", {100, 200, 400, 300}, {1, 0, 0});
    Draw();
    for (Vec2 p : {Vec2{300, 350}, Vec2{104, 204}, Vec2{496, 496}})
        EXPECT_EQ(At(p), kRed) << p.x << "," << p.y;
    for (Vec2 p : {Vec2{94, 350}, Vec2{506, 350}, Vec2{300, 194}, Vec2{300, 506}})
        EXPECT_EQ(At(p), kClear) << p.x << "," << p.y;
}

// Blue covers 0 to 600 and green 300 to 900 on both axes, so (450, 450) lies in both and must show
// the later sibling. Red covers the whole canvas and was added last, yet it may show only where
// neither of the others lies, as at (1000, 1800).
TEST_F(RenderTest, SiblingOrderThenCanvasSortOrderDecideWhatIsOnTop) {
    Fill("Under", {0, 0, 600, 600}, {0, 0, 1});
    Fill("Over", {300, 300, 600, 600}, {0, 1, 0});
    // A canvas later in the tree but with a lower sort order is drawn first, below.
    GameObject* low = scene().CreateObject("LowCanvas");
    low->rect().Stretch();
    low->AddComponent<Canvas>()->sortOrder = -1;
    Fill("Behind", {0, 0, 1080, 1920}, {1, 0, 0}, low);
    Draw();
    EXPECT_EQ(At({100, 100}), kBlue);
    EXPECT_EQ(At({450, 450}), kGreen);
    EXPECT_EQ(At({1000, 1800}), kRed);
}

// Alpha from a group and alpha from the image's own colour must give the same blend. The group
// with alpha 0 must leave the background exactly as it was, so that check has no tolerance.
TEST_F(RenderTest, CanvasGroupAlphaAndColourAlphaBlendWithWhatIsBelow) {
    GameObject* group = Box("Group", {0, 0, 1080, 1920});
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Fill("HalfByGroup", {100, 100, 300, 300}, Color::White(), group);
    Fill("HalfByColour", {600, 100, 300, 300}, {1, 1, 1, 0.5f});
    GameObject* hidden = Box("Hidden", {0, 1000, 1080, 900});
    hidden->AddComponent<CanvasGroup>()->alpha = 0;
    Fill("Invisible", {100, 1100, 300, 300}, Color::White(), hidden);
    Draw();
    // White at half alpha over the clear colour gives (255 + 16) / 2 = 135, (255 + 21) / 2 = 138
    // and (255 + 42) / 2 = 148; the tolerance of 2 takes up rounding in the blend.
    const Rgb half{(255 + kClear.r) / 2, (255 + kClear.g) / 2, (255 + kClear.b) / 2};
    EXPECT_TRUE(At({250, 250}).Near(half, 2)) << At({250, 250});
    EXPECT_TRUE(At({750, 250}).Near(half, 2)) << At({750, 250});
    EXPECT_EQ(At({250, 1250}), kClear);
}

// Both fills are as large as the canvas, so only the masks limit what shows. Outer spans 200 to
// 800 and Inner 700 to 1000 on both axes, which leaves green only the square from 700 to 800. A
// mask that replaced its parent's instead of intersecting with it would show green at (900, 900).
TEST_F(RenderTest, RectMaskClipsItsSubtreeAndNestedMasksIntersect) {
    GameObject* outer = Box("Outer", {200, 200, 600, 600});
    outer->AddComponent<RectMask2D>();
    Fill("Everything", {0, 0, 1080, 1920}, {1, 0, 0}, outer);
    GameObject* inner = Box("Inner", {700, 700, 300, 300}, outer);  // reaches out of outer
    inner->AddComponent<RectMask2D>();
    Fill("InnerContent", {0, 0, 1080, 1920}, {0, 1, 0}, inner);
    Draw();
    EXPECT_EQ(At({300, 300}), kRed);
    EXPECT_EQ(At({150, 300}), kClear);
    EXPECT_EQ(At({300, 850}), kClear);
    EXPECT_EQ(At({750, 750}), kGreen);  // inside both masks
    EXPECT_EQ(At({900, 900}), kClear);  // inside the inner mask only
}

// Upright, the bar spans x 490 to 590 and y 760 to 1160, so (540, 1140) is newly covered and (700,
// 960), covered before the turn, is free. The tile grows from 100..200 by 1500..1600 to 50..250 by
// 1450..1650, which puts the two green checks 10 units inside and 10 units outside its corner.
TEST_F(RenderTest, RotationTurnsAboutThePivotAndScaleGrowsFromIt) {
    Image* bar = Fill("Bar", {340, 910, 400, 100}, {1, 0, 0});  // centre (540, 960)
    bar->rect().localRotation = 90;
    Image* tile = Fill("Tile", {100, 1500, 100, 100}, {0, 1, 0});  // centre (150, 1550)
    tile->rect().localScale = {2, 2};
    Draw();
    EXPECT_EQ(At({540, 1140}), kRed);  // the bar now stands upright
    EXPECT_EQ(At({700, 960}), kClear);
    EXPECT_EQ(At({60, 1460}), kGreen);  // 100 x 100 grown to 200 x 200 around its centre
    EXPECT_EQ(At({40, 1440}), kClear);
}

// What origin means depends on method: 0 is left, bottom and bottom for Horizontal, Vertical and
// Radial360, 1 is right or top for the two straight fills, and 2 is the top for the radial one.
// The points are world positions that must show the image or the background.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> inside, outside;
};

// The image spans x 340 to 740 and y 760 to 1160. A quarter from the right therefore covers x 640
// to 740, which holds 720 but not 500, and 0.3 from the top covers y 1040 to 1160. The radial
// cases probe the quadrants around the centre: clockwise from the top, the first quarter is the
// upper right one and the last the upper left.
TEST_F(RenderTest, FilledImagesShowTheirFractionFromTheirOrigin) {
    // A 400 x 400 image centred at (540, 960).
    const FillCase cases[] = {
        {"horizontal from the left",
         Image::FillMethod::Horizontal,
         0,
         true,
         0.5f,
         {{400, 960}},
         {{680, 960}}},
        {"horizontal from the right",
         Image::FillMethod::Horizontal,
         1,
         true,
         0.25f,
         {{720, 960}},
         {{500, 960}}},
        {"vertical from the bottom",
         Image::FillMethod::Vertical,
         0,
         true,
         0.5f,
         {{540, 800}},
         {{540, 1120}}},
        {"vertical from the top",
         Image::FillMethod::Vertical,
         1,
         true,
         0.3f,
         {{540, 1140}},
         {{540, 900}}},
        {"radial quarter from the top, clockwise",
         Image::FillMethod::Radial360,
         2,
         true,
         0.25f,
         {{640, 1060}},
         {{440, 1060}, {640, 860}, {440, 860}}},
        {"radial half from the bottom, counter-clockwise",
         Image::FillMethod::Radial360,
         0,
         false,
         0.5f,
         {{700, 960}, {700, 1100}},
         {{380, 960}, {380, 800}}},
        {"radial three quarters from the top, clockwise",
         Image::FillMethod::Radial360,
         2,
         true,
         0.75f,
         {{440, 860}, {640, 860}, {640, 1060}},
         {{440, 1060}}},
        {"nothing", Image::FillMethod::Radial360, 0, true, 0, {}, {{540, 960}, {400, 800}}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The image of the case before has to go first, or its red would show at points that must
        // be empty now. The first round finds none, hence the null check. The frame of zero length
        // runs between removal and the new image without moving time on.
        GameObject* old = scene().Find("Fill");
        if (old) scene().Destroy(old);
        engine->Frame(0);
        Image* img = Fill("Fill", {340, 760, 400, 400}, {1, 0, 0});
        img->type = Image::Type::Filled;
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        Draw();
        for (Vec2 p : c.inside) EXPECT_EQ(At(p), kRed) << p.x << "," << p.y;
        for (Vec2 p : c.outside) EXPECT_EQ(At(p), kClear) << p.x << "," << p.y;
    }
}

TEST_F(RenderTest, CanvasIsLetterboxedIntoAWindowOfAnotherShape) {
    // The fixture's size and renderer are replaced together, because both must describe the same
    // square window before Draw.
    width = height = 1000;
    renderer = std::make_unique<OffscreenRenderer>(width, height);
    // A square is wider than 4:3: the canvas grows to 4:3 (1440 x 1920) and the rest is bars.
    Fill("Everything", {0, 0, 1440, 1920}, Color::White());
    // Without clipping to the canvas, this strip would land on window x -187.5 to 125 and turn the
    // left bar red; pixel 100 is world x -48, well within it.
    Fill("OffCanvas", {-600, 0, 600, 1920}, {1, 0, 0});  // left of the canvas: must not show
    Draw();
    // 1440 x 1920 scaled by 1000/1920 is 750 wide, centred: bars of 125 px each side.
    EXPECT_EQ(AtPixel(100, 500), kClear);
    EXPECT_EQ(AtPixel(900, 500), kClear);
    EXPECT_EQ(AtPixel(500, 500), (Rgb{255, 255, 255}));
    // Five pixels right of the left bar and ten below the top: the canvas starts at 125 and fills
    // the whole height, with no bar above it.
    EXPECT_EQ(AtPixel(130, 10), (Rgb{255, 255, 255}));
    // Pointer input maps through the same letterbox.
    Vec2 w = engine->viewport().ScreenToWorld({500, 500});
    // The window's centre must map to the canvas's centre, half of 1440 x 1920. One pixel is 1.92
    // units here, so the tolerance is about one pixel.
    EXPECT_NEAR(w.x, 720, 2);
    EXPECT_NEAR(w.y, 960, 2);
}

// Registers sprites backed by files in a temporary directory. The catalog is shared static state,
// so it is cleared after each test; otherwise ids would stay registered with paths into a
// directory that goes away with the fixture.
class SpriteRenderTest : public RenderTest {
  protected:
    void TearDown() override {
        SpriteCatalog::Clear();
        RenderTest::TearDown();
    }
    std::string WriteFile(const std::string& name, const std::string& content) {
        std::string path = dir.File(name);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a caller registers the path.
        std::ofstream(path) << content;
        return path;
    }
    test::TempDirectory dir;
};

// The art is white, so the tint alone decides the colour. Kept has a square rect from y 100 to
// 500, but 200 x 100 art at width 400 is only 200 high, which leaves y 200 to 400 drawn and the
// points at 150 and 450 empty.
TEST_F(SpriteRenderTest, SvgSpriteIsDrawnTintedAndKeepsItsAspectWhenAsked) {
    SpriteCatalog::Register(
        "white_wide", {200, 100},
        WriteFile("white_wide.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                  "<rect width=\"200\" height=\"100\" fill=\"#ffffff\"/></svg>"));
    Image* tinted = Fill("Tinted", {100, 100, 400, 400}, {0, 0, 1});
    tinted->sprite = "white_wide";  // stretched over the square
    Image* kept = Fill("Kept", {600, 100, 400, 400}, {0, 1, 0});
    kept->sprite = "white_wide";
    kept->preserveAspect = true;  // 400 x 200, centred
    Draw();
    EXPECT_EQ(At({120, 480}), kBlue);
    EXPECT_EQ(At({800, 300}), kGreen);
    EXPECT_EQ(At({800, 450}), kClear);
    EXPECT_EQ(At({800, 150}), kClear);
}

// Nine slices show the picture's detail only in the borders, at the picture's own scale on
// screen: a large frame does not rasterise the picture at the frame's size.
TEST_F(SpriteRenderTest, ALargeSlicedFrameIsRasterisedAtThePicturesScaleNotTheFrames) {
    SpriteCatalog::Register(
        "frame", {100, 100},
        WriteFile("frame.svg",
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                  "<rect width=\"100\" height=\"100\" rx=\"30\" fill=\"#ffffff\"/></svg>"));
    Image* frame = Fill("Frame", {40, 200, 1000, 1400}, {0, 0, 1});
    // A first frame without the sprite gives the texture total to subtract, so the limit below
    // counts only what the picture adds: 64 x 64 pixels at 4 bytes, 16384 bytes.
    Draw();
    const size_t withoutPicture = renderer->spriteTextureBytes();
    frame->sprite = "frame";
    frame->type = Image::Type::Sliced;
    // The border equals the corner radius of the art, so the whole rounding falls into the corner
    // slices and the middle slice is plain.
    frame->sliceBorder = 30;
    Draw();
    EXPECT_EQ(At({540, 900}), kBlue) << "the middle, stretched";
    EXPECT_EQ(At({44, 204}), kClear) << "the rounded corner";
    // The window shows the canvas at half size: the picture at 50 x 50 (a size step of 64 at
    // most), not at the frame's 700 x 700.
    EXPECT_LE(renderer->spriteTextureBytes() - withoutPicture, size_t{64 * 64 * 4});
}

// Three ways for art to fail: an id that was never registered, a file that does not parse and a
// registered path with no file behind it. All must end in the same placeholder, drawn in the
// image's own colour.
TEST_F(SpriteRenderTest, MissingOrBrokenArtDrawsARoundedPlaceholderInTheImageColour) {
    SpriteCatalog::Register("broken", {100, 100}, WriteFile("broken.svg", "this is not an svg"));
    SpriteCatalog::Register("gone", {100, 100}, dir.File("deleted.svg"));
    const char* ids[] = {"no_such_sprite", "broken", "gone"};
    for (int i = 0; i < 3; ++i) {
        Image* img = Fill(ids[i], {100.0f + 320 * i, 800, 300, 300}, {0, 0, 1});
        img->sprite = ids[i];
    }
    Draw();
    Draw();  // a second frame retries nothing and still draws
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(ids[i]);
        const float x = 100.0f + 320 * i;
        EXPECT_EQ(At({x + 150, 950}), kBlue);
        EXPECT_EQ(At({x + 2, 802}), kClear);  // the corner is rounded off
    }
}

// Pixels of a world rect that differ clearly from the given background.
struct Ink {
    // The bounds start beyond any pixel, so the first one counted sets all four. With no ink they
    // keep these values and mean nothing, so check count before using them.
    int count = 0, minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

// Labels are white on a backdrop of exactly their own rect, so InkIn can tell glyph pixels from
// the ground by their distance from grey.
class TextRenderTest : public RenderTest {
  protected:
    Text* Label(const char* name, Rect world, const std::string& s,
                TextAnchor anchor = TextAnchor::MiddleCenter) {
        // The backdrop is made first so that, as the earlier sibling, it is drawn below the text.
        // Each label adds its own object named Backdrop.
        Fill("Backdrop", world, {0.5f, 0.5f, 0.5f});
        Text* t = Box(name, world)->AddComponent<Text>();
        t->text = s;
        t->fontSize = 80;
        t->color = Color::White();
        t->alignment = anchor;
        return t;
    }
    Ink InkIn(Rect world) {
        Ink ink;
        // Takes the top left and bottom right corners, because world y grows upwards and window y
        // downwards. The loops then skip the pixels on the rim, where the backdrop may blend with
        // what lies around it and would count as ink.
        Vec2 a = engine->viewport().WorldToScreen({world.x, world.y + world.height});
        Vec2 b = engine->viewport().WorldToScreen({world.x + world.width, world.y});
        const Rgb grey{128, 128, 128};
        for (int y = static_cast<int>(a.y) + 1; y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x) + 1; x < static_cast<int>(b.x); ++x)
                if (AtPixel(x, y).DistanceTo(grey) > 60) {
                    ++ink.count;
                    ink.minX = std::min(ink.minX, x);
                    ink.maxX = std::max(ink.maxX, x);
                    ink.minY = std::min(ink.minY, y);
                    ink.maxY = std::max(ink.maxY, y);
                }
        return ink;
    }
    bool HasFace(const char* word) const {
        // A face counts as present unless one of the renderer's font problems mentions the word.
        for (const std::string& p : renderer->fontProblems())
            if (p.find(word) != std::string::npos) return false;
        return true;
    }
};

TEST_F(TextRenderTest, AlignmentPlacesTheTextInsideItsRect) {
    const Rect r{100, 900, 880, 120};  // pixels 50..490 across
    struct Case {
        TextAnchor anchor;
        int expectLeft, expectRight;  // -1: no expectation
    } cases[] = {{TextAnchor::MiddleLeft, 50, -1},
                 {TextAnchor::MiddleRight, -1, 490},
                 {TextAnchor::MiddleCenter, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        // Label makes two objects per case, so both are removed; a text left from the case before
        // would widen the measured bounds.
        for (const char* n : {"Label", "Backdrop"}) {
            if (GameObject* o = scene().Find(n)) scene().Destroy(o);
        }
        engine->Frame(0);
        Label("Label", r, "HELLO", c.anchor);
        Draw();
        Ink ink = InkIn(r);
        // Stops here if there is hardly any ink, since the bounds checked below would have no
        // meaning.
        ASSERT_GT(ink.count, 200);
        if (c.expectLeft >= 0) {
            EXPECT_NEAR(ink.minX, c.expectLeft, 8);
        }
        if (c.expectRight >= 0) {
            EXPECT_NEAR(ink.maxX, c.expectRight, 8);
        }
        if (c.anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 270, 6);
        }
        // Caps sit in the vertical middle of the line.
        Vec2 mid = engine->viewport().WorldToScreen(r.center());
        EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, mid.y, 4);
    }
}

// The 53 letters and spaces share a width of 600 units, about 11 each, so one line is possible
// only at a small size. Fit must shrink to it, Wrapped must keep its size of 50 and break the
// text, and Single must stay on one line although it is too long.
TEST_F(TextRenderTest, BestFitShrinksLongTextsAndWrapBreaksThemIntoLines) {
    const std::string sentence = "THE EIFFEL TOWER WAS BUILT FOR THE WORLD FAIR OF 1889";
    Text* fit = Label("Fit", {100, 1400, 600, 100}, sentence);
    fit->bestFit = true;
    fit->minSize = 10;
    fit->maxSize = 90;
    fit->wrap = false;
    Text* wrapped = Label("Wrapped", {100, 800, 600, 400}, sentence);
    wrapped->fontSize = 50;
    Text* single = Label("Single", {100, 300, 600, 100}, sentence);
    single->fontSize = 50;
    single->wrap = false;
    Draw();
    EXPECT_LT(renderer->FontSizeOf(*fit), 40);
    EXPECT_GE(renderer->FontSizeOf(*fit), 10);
    Ink ink = InkIn({100, 1400, 600, 100});
    EXPECT_GT(ink.count, 100);
    EXPECT_EQ(renderer->LineCountOf(*fit), 1);
    EXPECT_GE(renderer->LineCountOf(*wrapped), 3);
    EXPECT_EQ(renderer->FontSizeOf(*wrapped), 50);
    EXPECT_EQ(renderer->LineCountOf(*single), 1);

    // A short text grows as far as the rect's height lets its line grow.
    fit->text = "OK";
    // The same label is drawn again with a short text: its size must be worked out anew and not
    // stay at the small one.
    Draw();
    EXPECT_GE(renderer->FontSizeOf(*fit), 70);
    EXPECT_LE(renderer->FontSizeOf(*fit), 90);
}

// A theme's font file draws the Latin text; a file that is not there leaves the game's font.
TEST_F(TextRenderTest, AThemeFontFileDrawsTheTextAndAMissingOneFallsBack) {
    const std::string words = "THE EIFFEL TOWER";
    const Rect a{60, 1300, 960, 120}, b{60, 900, 960, 120}, c{60, 500, 960, 120};
    Text* builtIn = Label("BuiltIn", a, words);
    Text* light = Label("Light", b, words);
    // This test needs the font at this path; without it the label would fall back like the one
    // below, and its ink would not be thinner.
    light->fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-ExtraLight.ttf";
    Text* missing = Label("Missing", c, words);
    missing->fontFile = "/nowhere/Theme.ttf";
    for (Text* t : {builtIn, light, missing}) {
        t->fontSize = 60;
        t->wrap = false;
        t->alignment = TextAnchor::MiddleLeft;
    }
    Draw();
    const Ink plain = InkIn(a), theme = InkIn(b), fallback = InkIn(c);
    ASSERT_GT(plain.count, 100);
    ASSERT_GT(theme.count, 100);
    // DejaVu Sans ExtraLight has far thinner strokes than the game's Noto Sans.
    EXPECT_LT(theme.count, plain.count * 0.7);
    // Same words, size and alignment, so the fallback must match the built-in label in width to 2
    // pixels and in ink to 2 percent.
    EXPECT_NEAR(fallback.maxX - fallback.minX, plain.maxX - plain.minX, 2);
    EXPECT_NEAR(fallback.count, plain.count, plain.count * 0.02);
}

TEST_F(TextRenderTest, OutlineDrawsAroundTheGlyphsInItsColour) {
    Text* t = Label("Outlined", {100, 900, 880, 160}, "COINS");
    t->outlineColor = Color::Black();
    t->outlineWidth = 6;
    Draw();
    int dark = 0;
    Vec2 a = engine->viewport().WorldToScreen({100, 1060});
    Vec2 b = engine->viewport().WorldToScreen({980, 900});
    // Counts only nearly black pixels: glyphs are white, the backdrop is mid grey and the clear
    // colour's blue of 42 is more than 20 away from black, so only the outline can add to the
    // count.
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
        for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
            if (AtPixel(x, y).Near({0, 0, 0}, 20)) ++dark;
    EXPECT_GT(dark, 100);
}

TEST_F(TextRenderTest, ArabicAndChineseTextsAreDrawnWithTheirFaces) {
    struct Case {
        const char* face;
        const char* text;
    } cases[] = {
        {"Arabic", "مرحبا بالعالم 2024"}, {"Chinese", "你好世界"}, {"Latin", "Ünïcödé àçcents"}};
    float y = 1500;
    for (const Case& c : cases) {
        // Fonts differ between machines, so a script without its face is reported and skipped
        // instead of failing.
        if (!HasFace(c.face)) {
            std::printf("  (no %s font installed: not checked)\n", c.face);
            continue;
        }
        Label(c.face, {100, y, 880, 150}, c.text);
        Draw();
        // Only the amount of ink is checked, not the shapes or the order of the letters. Moving y
        // down by 400 keeps each label of 150 apart from the others, so one script's ink can't
        // count for another.
        EXPECT_GT(InkIn({100, y, 880, 150}).count, 300) << c.face;
        y -= 400;
    }
}

}  // namespace
}  // namespace lm::testing
