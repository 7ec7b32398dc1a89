/*
 * Lays out labels and draws them as textured quads, caching the result per Text object. Draw
 * compares the label with its cached entry, calls Layout when something that affects line breaks
 * has changed, and calls Render when the pixel size or outline has changed; the painter then tints
 * white glyph textures. Layout works on words measured once at a reference size and scales their
 * widths arithmetically. The decoded characters, faces and words live in scratch members shared by
 * all labels, so Prepare, or Decode and AssignFaces, must run for a label before code that reads
 * them. EndFrame discards labels that have not been drawn lately.
 */
#include "platform/sdl/SdlTextRenderer.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cmath>

#include "platform/Text.h"
#include "platform/sdl/SdlFontLibrary.h"
#include "platform/sdl/SdlQuadPainter.h"

namespace lm {
namespace {

using Fonts = SdlFontLibrary;
// Widths are measured at this size and multiplied by size / kRef, so trying another size needs no
// font calls.
constexpr float kRef = static_cast<float>(SdlFontLibrary::kReferenceSize);
// Hinted glyphs come out a little wider than the unhinted measure; keep a margin when fitting.
constexpr float kFitMargin = 1.03f;
// Checked every 60 frames, so an undrawn label is dropped 181 to 240 frames after its last draw.
constexpr uint64_t kKeepFrames = 180;

// Includes the ideographic space (0x3000) and the no-break space (0xA0). The newline is left out,
// because it ends a paragraph and is handled separately.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0xA0;
}
bool IsCjk(char32_t c) {
    return Fonts::ScriptOf(c) == Fonts::Script::Cjk;
}
bool IsBold(const Text& t) {
    return t.font.find("bold") != std::string::npos;
}

// Line height per unit of font size: tighter than the fonts' own line gap for Latin, roomier
// where marks stack (Arabic) or glyphs are square (Chinese).
float LineFactor(int face) {
    switch (face) {
        case Fonts::kCjk:
        case Fonts::kCjkBold:
            return 1.3f;
        case Fonts::kArabic:
        case Fonts::kArabicBold:
            return 1.55f;
        default:
            return 1.18f;
    }
}

}  // namespace

SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer, SdlFontLibrary& fonts)
    : renderer_(renderer), fonts_(fonts) {}

SdlTextRenderer::~SdlTextRenderer() {
    // Needs the renderer to exist still, since SDL textures belong to it. The entry used by
    // Measure is laid out but not rendered, so it has no textures to free.
    for (auto& [t, e] : entries_) FreeTextures(e);
}

// Indexes used from here on count entries of chars_, not bytes of the string, and differ from both
// when a carriage return was dropped.
void SdlTextRenderer::Decode(const std::string& s) {
    chars_.clear();
    rtl_ = false;
    for (size_t i = 0; i < s.size();) {
        // A broken sequence shows one replacement mark per byte.
        char32_t c = 0xFFFD;
        size_t n = lm::DecodeUtf8(s, i, c);
        if (n == 0) {
            c = 0xFFFD;
            n = 1;
        }
        // At least 1 by now, so the loop advances even over broken input.
        i += n;
        if (c == '\r') continue;
        if (c == '\t') c = ' ';
        if (Fonts::IsRightToLeft(c)) rtl_ = true;
        chars_.push_back(c);
    }
}

// Chooses a font face per character in three steps: by script, then from the neighbours, then
// through the font library. A themeFace of 0 or more replaces the Latin face only; -1 means none.
void SdlTextRenderer::AssignFaces(bool bold, int themeFace) {
    const size_t n = chars_.size();
    faces_.assign(n, -1);
    for (size_t i = 0; i < n; ++i) {
        auto script = Fonts::ScriptOf(chars_[i]);
        if (script == Fonts::Script::Latin && themeFace >= 0)
            faces_[i] = themeFace;
        else if (script != Fonts::Script::Common)
            faces_[i] = Fonts::PreferredFace(script, bold);
    }
    // Spaces, digits and punctuation take the face of the text around them.
    int last = -1;
    for (size_t i = 0; i < n; ++i) {
        // Forgets the previous paragraph, so that punctuation opening a new one looks ahead to its
        // own text.
        if (chars_[i] == '\n') last = -1;
        if (faces_[i] >= 0)
            last = faces_[i];
        else if (last >= 0)
            faces_[i] = last;
    }
    int next = themeFace >= 0 ? themeFace : bold ? Fonts::kLatinBold : Fonts::kLatin;
    // The backward pass serves characters with no text before them in their paragraph: the digits
    // of "12 漢字" take the Chinese face. With no text after them either, they get the theme face or
    // the plain Latin one.
    for (size_t i = n; i-- > 0;) {
        if (faces_[i] >= 0 && chars_[i] != '\n')
            next = faces_[i];
        else if (faces_[i] < 0)
            faces_[i] = next;
    }
    for (size_t i = 0; i < n; ++i)
        if (chars_[i] != '\n') faces_[i] = fonts_.FaceFor(chars_[i], faces_[i]);
}

// Returns a shared buffer that the next call overwrites, so use the result before calling again.
const std::string& SdlTextRenderer::Utf8Of(uint32_t begin, uint32_t end) {
    utf8_.clear();
    for (uint32_t i = begin; i < end; ++i) lm::AppendUtf8(utf8_, chars_[i]);
    return utf8_;
}

// Adds up stretches of equal face, in pixels at the reference size. An empty range gives 0, and a
// stretch whose font is missing adds nothing.
float SdlTextRenderer::MeasureReference(uint32_t begin, uint32_t end) {
    float total = 0;
    for (uint32_t i = begin; i < end;) {
        uint32_t j = i + 1;
        while (j < end && faces_[j] == faces_[i]) ++j;
        TTF_Font* f = fonts_.Reference(faces_[i]);
        if (f) {
            // The first character or an Arabic face decides the direction of the whole stretch, so
            // digits set in the Arabic face are prepared as right to left too.
            bool rtl = Fonts::IsRightToLeft(chars_[i]) || faces_[i] == Fonts::kArabic ||
                       faces_[i] == Fonts::kArabicBold;
            Fonts::PrepareRun(f, faces_[i], rtl);
            int w = 0, h = 0;
            if (TTF_SizeUTF8(f, Utf8Of(i, j).c_str(), &w, &h) == 0) total += static_cast<float>(w);
        }
        i = j;
    }
    return total;
}

// Splits the text into units a line may break between, each with the width of the spaces after it
// kept apart. "Hi all" gives Hi (0 to 2) and all (3 to 6), with the space stored on Hi.
void SdlTextRenderer::CollectWords() {
    words_.clear();
    const auto n = static_cast<uint32_t>(chars_.size());
    bool paragraphStart = true;
    for (uint32_t i = 0; i < n;) {
        if (chars_[i] == '\n') {
            // An empty word keeps a blank line: "a\n\nb" makes three lines. A single newline at
            // the end of the text adds none.
            if (paragraphStart) words_.push_back({i, i, i, 0, 0, true});
            paragraphStart = true;
            ++i;
            continue;
        }
        uint32_t b = i;
        // Each Chinese character is a word of its own, so a line can break on either side of it.
        // The ideographic space must go to the other branch, to be counted as a space.
        if (IsCjk(chars_[i]) && !IsSpace(chars_[i])) {
            ++i;
        } else {
            // Stops at once on a leading space, leaving an empty word that carries the spaces; the
            // loop below consumes them, so i still moves on.
            while (i < n && chars_[i] != '\n' && !IsSpace(chars_[i]) && !IsCjk(chars_[i])) {
                ++i;
                // A line may also break after a hyphen inside a word ("EINSTEIGER-" "KÄUFER").
                if (i - 1 > b && chars_[i - 1] == '-' && i < n && chars_[i] != '-' &&
                    chars_[i] != '\n' && !IsSpace(chars_[i]))
                    break;
            }
        }
        uint32_t e = i;
        while (i < n && IsSpace(chars_[i])) ++i;
        words_.push_back({b, e, i, MeasureReference(b, e), MeasureReference(e, i), paragraphStart});
        paragraphStart = false;
    }
}

void SdlTextRenderer::BreakLines(float size, float maxWidth, bool wrap,
                                 std::vector<Line>& out) const {
    out.clear();
    // Turns the limit into reference units, so that word widths can be compared without scaling
    // each one.
    const float limit = size > 0 ? maxWidth * kRef / size : 0;
    Line cur{};
    bool open = false;
    // Space after the last word taken. It is added only when another word joins the line, so
    // spaces at a line's end do not count towards its width.
    float pendingSpace = 0;
    for (const Word& w : words_) {
        if (w.paragraphStart && open) {
            out.push_back(cur);
            open = false;
        }
        if (!open) {
            // The first word of a line is accepted whatever its width; Fits later rejects a size
            // at which it sticks out.
            cur = {w.begin, w.end, w.width};
            pendingSpace = w.spaceWidth;
            open = true;
            continue;
        }
        // With a limit of 100, words of 40 and spaces of 10, two words need 90 * 1.03 = 92.7 and
        // stay together; a third would need 144.2 and starts a new line.
        if (wrap && w.end > w.begin && (cur.width + pendingSpace + w.width) * kFitMargin > limit) {
            out.push_back(cur);
            cur = {w.begin, w.end, w.width};
            pendingSpace = w.spaceWidth;
            continue;
        }
        cur.end = w.end;
        cur.width += pendingSpace + w.width;
        pendingSpace = w.spaceWidth;
    }
    if (open) out.push_back(cur);
}

bool SdlTextRenderer::Fits(float size, const Entry& e, float maxWidth, float maxHeight, bool wrap,
                           std::vector<Line>& lines) const {
    BreakLines(size, maxWidth, wrap, lines);
    if (wrap && e.maxLines > 0 && static_cast<int>(lines.size()) > e.maxLines) return false;
    // Three lines at size 20 with a step of 1.18 and spacing 1 need 70.8. The factor 1.001 below
    // forgives float rounding.
    const float height = static_cast<float>(lines.size()) * e.lineStep * size * e.lineSpacing;
    if (height > maxHeight * 1.001f) return false;
    for (const Line& l : lines)
        if (l.width * kFitMargin * size / kRef > maxWidth * 1.001f) return false;
    return true;
}

// Compares the inputs that decide line breaks and size; a new one must be added both here and in
// Layout, or old layouts stay in use. Colours, alignment and shadow are read afresh by Draw, which
// also checks the outline itself.
bool SdlTextRenderer::Matches(const Entry& e, const Text& t, const Rect& r) const {
    return e.fontSize == t.fontSize && e.minSize == t.minSize && e.maxSize == t.maxSize &&
           e.bestFit == t.bestFit && e.wrap == t.wrap && e.maxLines == t.maxLines &&
           e.lineSpacing == t.lineSpacing && std::fabs(e.rectWidth - r.width) < 0.01f &&
           std::fabs(e.rectHeight - r.height) < 0.01f && e.bold == IsBold(t) && e.text == t.text &&
           e.shortText == t.shortText && e.fontFile == t.fontFile;
}

// Loads one form of the text into the shared scratch. Fits, LargestFitting and BreakLines work on
// whichever form was prepared last.
void SdlTextRenderer::Prepare(Entry& e, bool shortForm) {
    Decode(shortForm ? e.shortText : e.text);
    AssignFaces(e.bold, e.fontFile.empty() ? -1 : fonts_.ThemeFace(e.fontFile, e.bold));
    e.lineStep = 1.18f;
    // The tallest script sets the step for every line: one Chinese character raises it from 1.18
    // to 1.3 throughout.
    for (size_t i = 0; i < chars_.size(); ++i)
        e.lineStep = std::max(e.lineStep, LineFactor(faces_[i]));
    CollectWords();
}

// Binary search over whole sizes, returning lo - 1 when none fits. From 10 to 39 with 22 the
// largest that fits, it tries 24, 16, 20, 22 and 23.
int SdlTextRenderer::LargestFitting(const Entry& e, int lo, int hi, float w, float h) {
    int best = lo - 1;
    // Fitting only gets harder as the size grows.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        if (Fits(static_cast<float>(mid), e, w, h, e.wrap, lineScratch_)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

void SdlTextRenderer::Layout(Entry& e, const Text& t, const Rect& r) {
    FreeTextures(e);
    e.text = t.text;
    e.shortText = t.shortText;
    e.fontFile = t.fontFile;
    e.bold = IsBold(t);
    e.fontSize = t.fontSize;
    e.minSize = t.minSize;
    e.maxSize = t.maxSize;
    e.maxLines = t.maxLines;
    e.bestFit = t.bestFit;
    e.wrap = t.wrap;
    e.lineSpacing = t.lineSpacing > 0 ? t.lineSpacing : 1;
    e.rectWidth = r.width;
    e.rectHeight = r.height;

    const float w = std::max(r.width, 1.0f), h = std::max(r.height, 1.0f);
    const int full = std::max(1, e.bestFit ? t.maxSize : t.fontSize);
    // The clamp is valid because full is at least 1; a minimum above the maximum becomes the
    // maximum. Without best fit just one size is tried.
    const int smallest = e.bestFit ? std::clamp(t.minSize, 1, full) : full;
    const int forms = !e.shortText.empty() && e.shortText != e.text ? 2 : 1;
    // The text, then its short form, at the full size; then the larger of their best fits.
    int size = -1;
    bool shortForm = false;
    for (int form = 0; form < forms && size < 0; ++form) {
        Prepare(e, form == 1);
        if (Fits(static_cast<float>(full), e, w, h, e.wrap, lineScratch_)) {
            size = full;
            shortForm = form == 1;
        }
    }
    for (int form = 0; size < 0 && smallest < full && form < forms; ++form) {
        Prepare(e, form == 1);
        const int fitting = LargestFitting(e, smallest, full - 1, w, h);
        // The short form has to be strictly larger to win: text fitting at 18 loses to a short
        // form at 24 but keeps its place against one at 18.
        if (fitting >= smallest && fitting > size) {
            size = fitting;
            shortForm = form == 1;
        }
    }
    e.fits = size > 0;
    if (!e.fits) {
        // Nothing fits, so the text will overflow; the smallest size and the short form, if there
        // is one, keep that to a minimum.
        size = smallest;
        shortForm = forms == 2;
    }
    e.usedShort = shortForm;
    // The searches may have left the other form in the scratch, and both the final lines and
    // lineStep must come from the chosen one.
    Prepare(e, shortForm);
    e.size = static_cast<float>(size);
    BreakLines(e.size, w, e.wrap, e.lines);
}

void SdlTextRenderer::FreeTextures(Entry& e) {
    for (RunTexture& r : e.runs) {
        if (r.fill) SDL_DestroyTexture(r.fill);
        if (r.outline) SDL_DestroyTexture(r.outline);
    }
    e.runs.clear();
    e.drawn.clear();
    // No real pixel size is -1, so the next Draw is sure to call Render.
    e.pixelSize = e.outlinePixels = -1;
}

void SdlTextRenderer::Render(Entry& e, int px, int outlinePx) {
    FreeTextures(e);
    e.pixelSize = px;
    e.outlinePixels = outlinePx;
    // The scratch may hold another label's text by now. The line indexes refer to this exact form,
    // so it must be decoded again before they are used.
    Decode(e.usedShort ? e.shortText : e.text);
    AssignFaces(e.bold, e.fontFile.empty() ? -1 : fonts_.ThemeFace(e.fontFile, e.bold));
    const SDL_Color white{255, 255, 255, 255};
    for (const Line& line : e.lines) {
        DrawnLine d;
        d.firstRun = e.runs.size();
        if (rtl_) {
            // Goes back to the start of the paragraph, because direction belongs to the paragraph:
            // a wrapped line that opens with a Latin word must not switch direction on its own.
            uint32_t p = line.begin;
            while (p > 0 && chars_[p - 1] != '\n') --p;
            bool rtlParagraph =
                BidiText::ParagraphIsRightToLeft(chars_.data() + p, chars_.size() - p);
            bidi_.VisualRuns(chars_.data(), faces_.data(), line.begin, line.end, rtlParagraph,
                             runs_);
        } else {
            runs_.clear();
            for (uint32_t i = line.begin; i < line.end;) {
                uint32_t j = i + 1;
                while (j < line.end && faces_[j] == faces_[i]) ++j;
                runs_.push_back({i, j, faces_[i], false});
                i = j;
            }
        }
        for (const BidiText::Run& run : runs_) {
            RunTexture rt;
            TTF_Font* font = fonts_.Get(run.face, px, 0);
            if (!font) continue;
            const std::string& text = Utf8Of(run.begin, run.end);
            Fonts::PrepareRun(font, run.face, run.rightToLeft);
            rt.ascent = TTF_FontAscent(font);
            d.ascent = std::max(d.ascent, rt.ascent);
            // SDL_ttf reports the descent as a negative number; it is kept positive here.
            d.descent = std::max(d.descent, -TTF_FontDescent(font));
            // A run of spaces needs no texture, but its width is still measured below so that the
            // following runs are placed correctly.
            bool blank = std::all_of(chars_.begin() + run.begin, chars_.begin() + run.end, IsSpace);
            if (SDL_Surface* s =
                    blank ? nullptr : TTF_RenderUTF8_Blended(font, text.c_str(), white)) {
                // Rendered in white so that the painter can tint it; a change of colour then needs
                // no new texture.
                rt.fill = SDL_CreateTextureFromSurface(renderer_, s);
                rt.width = s->w;
                rt.height = s->h;
                SDL_FreeSurface(s);
                if (rt.fill) SDL_SetTextureScaleMode(rt.fill, SDL_ScaleModeLinear);
                if (outlinePx > 0) {
                    if (TTF_Font* of = fonts_.Get(run.face, px, outlinePx)) {
                        Fonts::PrepareRun(of, run.face, run.rightToLeft);
                        if (SDL_Surface* os = TTF_RenderUTF8_Blended(of, text.c_str(), white)) {
                            rt.outline = SDL_CreateTextureFromSurface(renderer_, os);
                            rt.outlineWidth = os->w;
                            rt.outlineHeight = os->h;
                            SDL_FreeSurface(os);
                            if (rt.outline)
                                SDL_SetTextureScaleMode(rt.outline, SDL_ScaleModeLinear);
                        }
                    }
                }
            } else {
                int w = 0, h = 0;
                TTF_SizeUTF8(font, text.c_str(), &w, &h);
                rt.width = w;
                rt.height = h;
            }
            d.width += rt.width;
            e.runs.push_back(rt);
        }
        d.runCount = e.runs.size() - d.firstRun;
        e.drawn.push_back(d);
    }
}

void SdlTextRenderer::Draw(const Text& t, const Affine2D& m, const Rect& lr, float alpha,
                           SdlQuadPainter& painter) {
    if (t.text.empty() || !fonts_.canDrawText()) return;
    const float a = t.color.a * alpha;
    if (a <= 0.002f) return;
    // Keyed by the address of the Text. If another Text later takes the same address, Matches sees
    // the difference and the entry is laid out anew.
    Entry& e = entries_[&t];
    if (!Matches(e, t, lr)) Layout(e, t, lr);
    e.lastUsed = frame_;
    if (e.lines.empty()) return;

    // Render at the on-screen size; a scaled label (a pop animation) uses a few size steps.
    const Vec2 s = m.AxisScale();
    const float sy = std::max(s.y, 0.001f);
    // Rounds the scale up to eighths: 1.3 becomes 1.375, so the texture is shrunk slightly rather
    // than enlarged. Within 2 percent of 1 it counts as 1, which keeps ordinary labels at their
    // exact size.
    const float q = std::fabs(sy - 1) < 0.02f ? 1 : std::clamp(std::ceil(sy * 8) / 8, 0.125f, 8.0f);
    const float k = painter.scale();
    const int px = static_cast<int>(std::lround(e.size * k * q));
    if (px < 3) return;
    const bool outline = t.outlineWidth > 0 && t.outlineColor.a > 0;
    const int op = outline ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * k * q))) : 0;
    if (e.pixelSize != px || e.outlinePixels != op) Render(e, px, op);

    // With painter scale 2 and q = 1.375, size 20 is rendered at 55 pixels, and 55 * u is 20
    // again; the matrix then applies the real scale.
    const float u = 1 / (k * q);  // local units per texture pixel
    const float lineH = e.lineStep * e.size * e.lineSpacing;
    const float blockH = lineH * static_cast<float>(e.drawn.size());
    float top;
    // The y axis points up, so the top edge is y plus height and lines go downwards from there.
    switch (t.alignment) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            top = lr.y + lr.height;
            break;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            top = lr.y + blockH;
            break;
        default:
            top = lr.y + lr.height * 0.5f + blockH * 0.5f;
            break;
    }
    // Relies on TextAnchor listing left, centre and right in that order within each row of three.
    const int column = static_cast<int>(t.alignment) % 3;  // 0 left, 1 centre, 2 right
    const Color fill{t.color.r, t.color.g, t.color.b, a};
    // The text's own alpha is multiplied in, so outline and shadow fade together with the fill.
    const Color edge{t.outlineColor.r, t.outlineColor.g, t.outlineColor.b, t.outlineColor.a * a};
    const bool shadow = t.shadowColor.a > 0;
    const Color shade{t.shadowColor.r, t.shadowColor.g, t.shadowColor.b, t.shadowColor.a * a};
    // To the right and down: 2 and 3.5 units at size 50.
    const Vec2 shadowOffset{e.size * 0.04f, -e.size * 0.07f};
    const float o = static_cast<float>(op) * u;

    for (size_t li = 0; li < e.drawn.size(); ++li) {
        const DrawnLine& d = e.drawn[li];
        // The baseline lies 0.36 of the size below the middle of this box, which centres capitals
        // about 0.72 of the size tall.
        const float lineTop = top - lineH * static_cast<float>(li);
        // Caps and digits sit in the middle of the line box.
        const float baseline = lineTop - lineH * 0.5f - e.size * 0.36f;
        const float w = static_cast<float>(d.width) * u;
        float x = column == 0   ? lr.x
                  : column == 1 ? lr.x + (lr.width - w) * 0.5f
                                : lr.x + lr.width - w;
        for (size_t ri = 0; ri < d.runCount; ++ri) {
            const RunTexture& rt = e.runs[d.firstRun + ri];
            // Each run hangs from the shared baseline by its own ascent, so faces with different
            // metrics still line up.
            const float rtop = baseline + static_cast<float>(rt.ascent) * u;
            const Rect body{x, rtop - static_cast<float>(rt.height) * u,
                            static_cast<float>(rt.width) * u, static_cast<float>(rt.height) * u};
            const Rect ring{x - o, rtop + o - static_cast<float>(rt.outlineHeight) * u,
                            static_cast<float>(rt.outlineWidth) * u,
                            static_cast<float>(rt.outlineHeight) * u};
            // Shadow, outline and fill are drawn in that order, each covering the one before. With
            // an outline, the shadow uses the wider outlined shape.
            if (shadow) {
                const Rect& r = rt.outline ? ring : body;
                painter.Quad(rt.outline ? rt.outline : rt.fill, nullptr,
                             {r.x + shadowOffset.x, r.y + shadowOffset.y, r.width, r.height}, m,
                             shade);
            }
            if (rt.outline) painter.Quad(rt.outline, nullptr, ring, m, edge);
            if (rt.fill) painter.Quad(rt.fill, nullptr, body, m, fill);
            // Advances by the fill's width, so an outline does not change the spacing between
            // runs.
            x += static_cast<float>(rt.width) * u;
        }
    }
}

// Reports the layout of the last draw; a Text not yet drawn, or dropped by EndFrame, gives a
// default result.
SdlTextRenderer::LayoutInfo SdlTextRenderer::InfoOf(const Text& text) const {
    auto it = entries_.find(&text);
    if (it == entries_.end()) return {};
    const Entry& e = it->second;
    return {e.size, static_cast<int>(e.lines.size()), e.usedShort, e.fits};
}

// Lays out afresh on each call in an entry of its own, so cached labels and their textures stay
// untouched. It does overwrite the shared scratch.
SdlTextRenderer::LayoutInfo SdlTextRenderer::Measure(const Text& text, const Rect& localRect) {
    if (text.text.empty() || !fonts_.canDrawText()) return {};
    Layout(measured_, text, localRect);
    return {measured_.size, static_cast<int>(measured_.lines.size()), measured_.usedShort,
            measured_.fits};
}

void SdlTextRenderer::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            FreeTextures(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lm
