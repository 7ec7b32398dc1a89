#pragma once
// Draws Text widgets: lays a text out in world units by the rule of platform/Text.h (its size,
// wrapped into its lines, else its short form, else best fit down to its smallest size; word
// wrap, alignment, line spacing), picks a font face per run of characters by
// script (Latin, Chinese, Arabic, symbols), orders mixed right-to-left lines with FriBidi, and
// renders each run once into a texture at the pixel size on screen, with its outline.
//
// Layouts and textures are cached per Text widget and reused while its text, settings, rect
// and on-screen size stay the same, so a frame of unchanged labels allocates nothing. Entries
// of widgets not drawn for a while are freed.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/BidiText.h"

namespace lm {

class Text;
class SdlFontLibrary;
class SdlQuadPainter;

class SdlTextRenderer {
  public:
    SdlTextRenderer(SDL_Renderer* renderer, SdlFontLibrary& fonts);
    ~SdlTextRenderer();
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    // Draws the text into its object's rect; alpha is the enclosing canvas groups' alpha.
    void Draw(const Text& text, const Affine2D& world, const Rect& localRect, float alpha,
              SdlQuadPainter& painter);

    // What a layout chose: its font size, its lines, whether it took the short form, and
    // whether it fits its rect (false: drawn at the smallest size past its rect or lines).
    struct LayoutInfo {
        float fontSize = 0;
        int lines = 0;
        bool usedShort = false;
        bool fits = true;
    };
    // The last layout of this widget when it was drawn (tests).
    LayoutInfo InfoOf(const Text& text) const;
    // Lays the text out in a rect of this size (world units) without drawing it.
    LayoutInfo Measure(const Text& text, const Rect& localRect);

    void EndFrame();
    size_t entryCount() const { return entries_.size(); }

  private:
    struct Word {
        uint32_t begin, end, spaceEnd;  // [begin, end) the word, [end, spaceEnd) its spaces
        float width, spaceWidth;        // at the reference size
        bool paragraphStart;            // the first word after a newline (or of the text)
    };
    struct Line {
        uint32_t begin, end;
        float width;  // at the reference size
    };
    struct RunTexture {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int width = 0, height = 0, ascent = 0;
        int outlineWidth = 0, outlineHeight = 0;
    };
    struct DrawnLine {
        size_t firstRun = 0, runCount = 0;
        int width = 0, ascent = 0, descent = 0;
    };
    struct Entry {
        // Inputs the layout was made from.
        std::string text, shortText;
        std::string fontFile;
        bool bold = false, bestFit = false, wrap = true;
        int fontSize = 0, minSize = 0, maxSize = 0, maxLines = 0;
        float lineSpacing = 1, rectWidth = 0, rectHeight = 0;
        // The layout, in world units.
        float size = 0;
        float lineStep = 0;  // per unit of font size
        bool usedShort = false, fits = true;
        std::vector<Line> lines;
        // Textures, for this pixel size and outline.
        int pixelSize = -1, outlinePixels = -1;
        std::vector<RunTexture> runs;
        std::vector<DrawnLine> drawn;
        uint64_t lastUsed = 0;
    };

    bool Matches(const Entry& e, const Text& t, const Rect& r) const;
    void Layout(Entry& e, const Text& t, const Rect& r);
    // Decodes one form of the entry's text, picks its faces and measures its words.
    void Prepare(Entry& e, bool shortForm);
    // The largest size in [lo, hi] at which the prepared form fits; lo - 1 when none does.
    int LargestFitting(const Entry& e, int lo, int hi, float maxWidth, float maxHeight);
    void Decode(const std::string& utf8);
    // themeFace: the face for Latin text and symbols (a theme font), -1 for the built-in one.
    void AssignFaces(bool bold, int themeFace);
    float MeasureReference(uint32_t begin, uint32_t end);
    void CollectWords();
    void BreakLines(float size, float maxWidth, bool wrap, std::vector<Line>& out) const;
    bool Fits(float size, const Entry& e, float maxWidth, float maxHeight, bool wrap,
              std::vector<Line>& scratch) const;
    void Render(Entry& e, int pixelSize, int outlinePixels);
    void FreeTextures(Entry& e);
    const std::string& Utf8Of(uint32_t begin, uint32_t end);

    SDL_Renderer* renderer_;
    SdlFontLibrary& fonts_;
    BidiText bidi_;
    std::unordered_map<const Text*, Entry> entries_;
    Entry measured_;  // scratch of Measure
    uint64_t frame_ = 0;
    // Scratch of one layout or render.
    std::u32string chars_;
    std::vector<int> faces_;
    std::vector<Word> words_;
    std::vector<Line> lineScratch_;
    std::vector<BidiText::Run> runs_;
    std::string utf8_;
    bool rtl_ = false;
};

}  // namespace lm
