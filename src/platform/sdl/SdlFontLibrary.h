#pragma once
// The fonts of the window backend, found at run time in the Debian font packages: a Latin face
// (Noto Sans, else DejaVu Sans), Noto Sans CJK SC for Chinese, Noto Sans Arabic for Arabic, and
// DejaVu Sans for symbols the others lack; each in regular and bold. A face that is missing is
// reported once with the package that provides it, and its script falls back to another face.
//
// Fonts are opened per (face, pixel size, outline) on first use and kept while used; measuring
// goes through one unhinted font per face at a reference size, whose advances scale linearly.
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace lm {

class SdlFontLibrary {
  public:
    enum Face : int {
        kLatin = 0,
        kLatinBold,
        kCjk,
        kCjkBold,
        kArabic,
        kArabicBold,
        kSymbols,
        kSymbolsBold,
        kTheme,  // a theme's font file (Text::fontFile), for Latin text and symbols
        kThemeBold,
        kFaceCount
    };
    enum class Script { Common, Latin, Cjk, Arabic, Hebrew };
    static constexpr int kReferenceSize = 64;

    SdlFontLibrary();
    ~SdlFontLibrary();
    SdlFontLibrary(const SdlFontLibrary&) = delete;
    SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

    // One line per face that could not be found, naming the package to install.
    const std::vector<std::string>& problems() const { return problems_; }
    bool canDrawText() const { return available_[kLatin] || available_[kLatinBold]; }

    static Script ScriptOf(char32_t c);
    static bool IsRightToLeft(char32_t c);
    // The face a character of this script prefers, in the given weight.
    static int PreferredFace(Script script, bool bold);
    // The face to draw c with: preferred when it has the glyph, else the first face that has it.
    int FaceFor(char32_t c, int preferred);
    bool HasGlyph(int face, char32_t c);

    // The theme face for a font file, registering the file when it is not the current theme
    // font (one theme font at a time). A file that cannot be opened stands in with the Latin
    // face, reported once.
    int ThemeFace(const std::string& path, bool bold);

    // A font of the face at a pixel size, with an outline of `outline` pixels (0: none).
    // nullptr when the face is missing and has no stand-in.
    TTF_Font* Get(int face, int pixelSize, int outline = 0);
    // The unhinted measuring font of a face at kReferenceSize.
    TTF_Font* Reference(int face);
    // Sets the shaping of a run: Arabic script right to left, everything else by its direction.
    static void PrepareRun(TTF_Font* font, int face, bool rightToLeft);

    // Closes fonts not used for a while (called once per frame).
    void EndFrame();

  private:
    struct FaceFile {
        std::string path;
        int index = 0;
    };
    int Resolve(int face) const { return resolved_[face]; }

    FaceFile files_[kFaceCount];
    bool available_[kFaceCount] = {};
    int resolved_[kFaceCount] = {};  // the face actually used for each (stand-ins)
    TTF_Font* reference_[kFaceCount] = {};
    struct Open {
        TTF_Font* font;
        uint64_t lastUsed;
    };
    std::unordered_map<uint32_t, Open> open_;
    std::vector<std::string> problems_;
    std::string themePath_;
    uint64_t frame_ = 0;
};

}  // namespace lm
