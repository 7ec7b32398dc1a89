/*
 * Finds a font file for each face at start-up and then hands out opened SDL_ttf fonts on request.
 * The constructor probes fixed paths and records in resolved_ which face really serves each slot,
 * so Get and Reference need one lookup to reach a usable file. Both open fonts lazily and keep
 * them: Reference holds one measuring font per face, Get one font per face, size and outline.
 * ThemeFace rewires the two theme slots at run time, and EndFrame advances the frame count by
 * which idle fonts from Get are aged out. The library owns the fonts it returns.
 */
#include "platform/sdl/SdlFontLibrary.h"

#include <sys/stat.h>

#include "platform/Log.h"

namespace lm {
namespace {

struct Candidate {
    const char* path;
    int index;
};
struct FaceSpec {
    const char* name;
    const char* package;
    std::vector<Candidate> candidates;
};

// In order of preference. Noto Sans CJK: index 2 of the collection is the Simplified Chinese face.
const FaceSpec& Spec(int face) {
    // Indexed by the Face enum, so the entries must stay in the enum's order.
    static const FaceSpec specs[SdlFontLibrary::kFaceCount] = {
        {"Latin",
         "fonts-noto-core or fonts-dejavu-core",
         {{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 0},
          {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}}},
        {"Latin bold",
         "fonts-noto-core or fonts-dejavu-core",
         {{"/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 0},
          {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0}}},
        {"Chinese",
         "fonts-noto-cjk",
         {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2}}},
        {"Chinese bold",
         "fonts-noto-cjk",
         {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2}}},
        {"Arabic",
         "fonts-noto-core",
         {{"/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf", 0},
          {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf", 0}}},
        {"Arabic bold",
         "fonts-noto-core",
         {{"/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf", 0},
          {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Bold.ttf", 0}}},
        {"symbols", "fonts-dejavu-core", {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0}}},
        {"symbols bold",
         "fonts-dejavu-core",
         {{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 0}}},
        {"theme", "", {}},  // set at run time (ThemeFace)
        {"theme bold", "", {}},
    };
    return specs[face];
}

// stat follows symbolic links, so a link to a font counts; a directory does not.
bool IsFile(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Stand-ins for a missing face, in order.
std::vector<int> StandIns(int face) {
    using L = SdlFontLibrary;
    // The same script in the other weight comes first, then another face, starting with the wanted
    // weight. The theme faces go straight to Latin. The default case serves kSymbolsBold.
    switch (face) {
        case L::kLatin:
            return {L::kLatinBold, L::kSymbols, L::kSymbolsBold};
        case L::kLatinBold:
            return {L::kLatin, L::kSymbolsBold, L::kSymbols};
        case L::kCjk:
            return {L::kCjkBold, L::kLatin};
        case L::kCjkBold:
            return {L::kCjk, L::kLatinBold};
        case L::kArabic:
            return {L::kArabicBold, L::kLatin};
        case L::kArabicBold:
            return {L::kArabic, L::kLatinBold};
        case L::kSymbols:
            return {L::kSymbolsBold, L::kLatin};
        case L::kTheme:
            return {L::kLatin, L::kLatinBold};
        case L::kThemeBold:
            return {L::kLatinBold, L::kLatin};
        default:
            return {L::kSymbols, L::kLatinBold};
    }
}

// Packs the face into bits 0-3, the size into bits 4-15 and the outline from bit 16 up. Face 2 at
// 24 pixels with outline 3 gives 2 + 384 + 196608 = 196994. The fields cannot overlap while there
// are at most 16 faces and Get limits sizes to 1000.
uint32_t Key(int face, int px, int outline) {
    return static_cast<uint32_t>(face) | (static_cast<uint32_t>(px) << 4) |
           (static_cast<uint32_t>(outline) << 16);
}

}  // namespace

SdlFontLibrary::SdlFontLibrary() {
    for (int f = 0; f < kFaceCount; ++f) {
        for (const Candidate& c : Spec(f).candidates) {
            if (IsFile(c.path)) {
                files_[f] = {c.path, c.index};
                available_[f] = true;
                break;
            }
        }
    }
    for (int f = 0; f < kFaceCount; ++f) {
        resolved_[f] = -1;
        if (available_[f]) {
            resolved_[f] = f;
            continue;
        }
        for (int s : StandIns(f))
            if (available_[s]) {
                resolved_[f] = s;
                break;
            }
        // The bold faces and the symbols are stand-ins themselves; only report whole scripts.
        if (f == kLatin || f == kCjk || f == kArabic || (f == kSymbols && available_[kLatin])) {
            // front() needs a non-empty candidate list; the condition above admits only faces that
            // have one, which the theme faces do not.
            std::string line = std::string("No ") + Spec(f).name + " font found (looked for " +
                               Spec(f).candidates.front().path + "); install the Debian package " +
                               Spec(f).package;
            problems_.push_back(line);
            Log::Warning(line);
        }
    }
    if (!canDrawText()) Log::Error("No Latin font: texts will not be drawn");
}

// A new path closes the old theme's fonts, so pointers obtained earlier for a theme face must not
// be used after this call. The same path again only picks the weight.
int SdlFontLibrary::ThemeFace(const std::string& path, bool bold) {
    if (path != themePath_) {
        themePath_ = path;
        // Fonts of the previous theme file go.
        for (auto it = open_.begin(); it != open_.end();) {
            // The low four bits of the key are the face, as packed by Key.
            const int face = static_cast<int>(it->first & 0xf);
            if (face == kTheme || face == kThemeBold) {
                TTF_CloseFont(it->second.font);
                it = open_.erase(it);
            } else {
                ++it;
            }
        }
        for (int f : {kTheme, kThemeBold}) {
            if (reference_[f]) TTF_CloseFont(reference_[f]);
            reference_[f] = nullptr;
            files_[f] = {path, 0};
            available_[f] = IsFile(path.c_str());
            // Copies what the Latin face resolves to, not the Latin face itself, so one lookup
            // still ends at a usable face or at -1.
            resolved_[f] = available_[f] ? f : Resolve(f == kTheme ? kLatin : kLatinBold);
        }
        if (!available_[kTheme])
            Log::Warning("The theme's font " + path + " is not a file; texts use the game's font");
    }
    return bold ? kThemeBold : kTheme;
}

SdlFontLibrary::~SdlFontLibrary() {
    for (auto& [key, open] : open_) TTF_CloseFont(open.font);
    for (TTF_Font* f : reference_)
        if (f) TTF_CloseFont(f);
}

// Sorts by fixed code point ranges, with Latin as the catch-all: U+00E9 is Latin, and so are Greek
// and Cyrillic letters. Digits, ASCII punctuation and the symbol blocks are Common.
SdlFontLibrary::Script SdlFontLibrary::ScriptOf(char32_t c) {
    if (c < 0x80) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        return letter ? Script::Latin : Script::Common;
    }
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
        (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF))
        return Script::Arabic;
    if (c >= 0x0590 && c <= 0x05FF) return Script::Hebrew;
    if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
        (c >= 0x20000 && c <= 0x2FFFF))
        return Script::Cjk;
    if ((c >= 0x00A0 && c <= 0x00BF) || c == 0x00D7 || c == 0x00F7 || (c >= 0x2000 && c <= 0x2BFF))
        return Script::Common;
    return Script::Latin;
}

bool SdlFontLibrary::IsRightToLeft(char32_t c) {
    Script s = ScriptOf(c);
    return s == Script::Arabic || s == Script::Hebrew;
}

// Hebrew has no face of its own and takes the symbols face; Common characters take the Latin one.
int SdlFontLibrary::PreferredFace(Script script, bool bold) {
    switch (script) {
        case Script::Cjk:
            return bold ? kCjkBold : kCjk;
        case Script::Arabic:
            return bold ? kArabicBold : kArabic;
        case Script::Hebrew:
            return bold ? kSymbolsBold : kSymbols;
        default:
            return bold ? kLatinBold : kLatin;
    }
}

bool SdlFontLibrary::HasGlyph(int face, char32_t c) {
    TTF_Font* f = Reference(face);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(c));
}

int SdlFontLibrary::FaceFor(char32_t c, int preferred) {
    if (c == ' ' || c == '\t' || HasGlyph(preferred, c)) return preferred;
    // Regular and bold alternate in the enum, so odd numbers are bold: for kThemeBold (9) the
    // search runs through faces 1, 7, 3 and 5.
    const bool bold = (preferred % 2) == 1;
    const int order[] = {bold ? kLatinBold : kLatin, bold ? kSymbolsBold : kSymbols,
                         bold ? kCjkBold : kCjk, bold ? kArabicBold : kArabic};
    for (int f : order)
        if (f != preferred && HasGlyph(f, c)) return f;
    // No face has the glyph; the preferred one then draws its own missing-glyph shape.
    return preferred;
}

TTF_Font* SdlFontLibrary::Reference(int face) {
    if (face < 0 || face >= kFaceCount) return nullptr;
    int r = Resolve(face);
    if (r < 0) return nullptr;
    if (!reference_[r]) {
        reference_[r] = TTF_OpenFontIndex(files_[r].path.c_str(), kReferenceSize, files_[r].index);
        if (!reference_[r]) {
            Log::Error("Cannot open font " + files_[r].path + ": " + TTF_GetError());
            available_[r] = false;
            if (r == kTheme || r == kThemeBold) {
                resolved_[r] = r == kTheme ? Resolve(kLatin) : Resolve(kLatinBold);
                return resolved_[r] >= 0 && resolved_[r] != r ? Reference(resolved_[r]) : nullptr;
            }
            // Later calls for this face return nullptr at once instead of trying the file again.
            resolved_[face] = -1;
            return nullptr;
        }
        if (r == kThemeBold)
            TTF_SetFontStyle(reference_[r], TTF_STYLE_BOLD);  // one file: synthetic
        TTF_SetFontHinting(reference_[r], TTF_HINTING_NONE);
        TTF_SetFontKerning(reference_[r], 1);
    }
    return reference_[r];
}

// The returned pointer is good until ThemeFace changes the theme file or EndFrame closes the idle
// font, so ask again each frame rather than keep it.
TTF_Font* SdlFontLibrary::Get(int face, int pixelSize, int outline) {
    if (face < 0 || face >= kFaceCount) return nullptr;
    int r = Resolve(face);
    if (r < 0) return nullptr;
    if (pixelSize < 2) pixelSize = 2;
    if (pixelSize > 1000) pixelSize = 1000;
    if (outline < 0) outline = 0;
    if (outline > 100) outline = 100;
    uint32_t key = Key(r, pixelSize, outline);
    auto it = open_.find(key);
    if (it != open_.end()) {
        it->second.lastUsed = frame_;
        return it->second.font;
    }
    TTF_Font* f = TTF_OpenFontIndex(files_[r].path.c_str(), pixelSize, files_[r].index);
    if (!f) {
        Log::Error("Cannot open font " + files_[r].path + ": " + TTF_GetError());
        return nullptr;
    }
    if (r == kThemeBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(f, 1);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    open_.emplace(key, Open{f, frame_});
    return f;
}

// Script and direction stay set on the font, and other runs may share it, so this has to be called
// before each run is shaped.
void SdlFontLibrary::PrepareRun(TTF_Font* font, int face, bool rightToLeft) {
    if (!font) return;
    const bool arabic = face == kArabic || face == kArabicBold;
    TTF_SetFontScriptName(font, arabic                               ? "Arab"
                                : (face == kCjk || face == kCjkBold) ? "Hani"
                                                                     : "Latn");
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// Sweeps only on every 60th frame and only with 48 or more fonts open. A font last used in frame
// 100 survives the sweep at 400 (exactly 300 frames idle) and goes at 420.
void SdlFontLibrary::EndFrame() {
    ++frame_;
    if (open_.size() < 48 || frame_ % 60 != 0) return;
    // Sizes seen only during a scale animation go once they have not been used for a while.
    for (auto it = open_.begin(); it != open_.end();) {
        if (frame_ - it->second.lastUsed > 300) {
            TTF_CloseFont(it->second.font);
            it = open_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace lm
