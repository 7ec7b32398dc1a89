/*
 * Changes the case of UTF-8 text one character at a time. MapText decodes each character, passes
 * it with the one before it to a mapping and appends the result; the three public functions differ
 * only in that mapping. UpperOf and LowerOf work by code point ranges, one character to one
 * character, and return whatever they have no rule for unchanged.
 */
#include "platform/TextCase.h"

#include "platform/Utf8.h"

namespace lm {
namespace {

char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    // 0xF7 is the division sign, which sits among the accented letters but has no capital.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0xB5) return 0x39C;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return U'I';
        if (c == 0x17F) return U'S';
        // In these two runs capitals are even and small letters odd (0x101 becomes 0x100); from
        // 0x139 to 0x148 and 0x179 to 0x17E it is the other way round (0x13A becomes 0x139).
        const bool oddLower = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        if (oddLower) return (c & 1) ? c - 1 : c;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
        return c;
    }
    // The final sigma 0x3C2 shares the capital 0x3A3; subtracting 0x20 would give 0x3A2, which is
    // no letter.
    if (c >= 0x3B1 && c <= 0x3C9) return c == 0x3C2 ? 0x3A3 : c - 0x20;
    if (c == 0x3AC) return 0x386;
    if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
    if (c == 0x3CA || c == 0x3CB) return c - 0x20;
    if (c == 0x3CC) return 0x38C;
    if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c >= 0x1E00 && c <= 0x1EFF && !(c >= 0x1E96 && c <= 0x1E9F)) return (c & 1) ? c - 1 : c;
    return c;
}

char32_t LowerOf(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c < 0x80) return c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c == 0x178) return 0xFF;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130) return U'i';
        const bool evenUpper = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        if (evenUpper) return (c & 1) ? c : c + 1;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 0x20;
    if (c == 0x386) return 0x3AC;
    if (c >= 0x388 && c <= 0x38A) return c + 0x25;
    if (c == 0x3AA || c == 0x3AB) return c + 0x20;
    if (c == 0x38C) return 0x3CC;
    if (c == 0x38E || c == 0x38F) return c + 0x3F;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x1E00 && c <= 0x1EFF && !(c >= 0x1E96 && c <= 0x1E9F)) return (c & 1) ? c : c + 1;
    return c;
}

bool BeginsWord(char32_t previous) {
    return previous == U' ' || previous == U'\t' || previous == U'\n' || previous == U'-' ||
           previous == U'/' || previous == U'(' || previous == U'"' || previous == 0xA0;
}

template <class Map>
std::string MapText(std::string_view text, Map map) {
    std::string out;
    out.reserve(text.size());
    // Starts as a space so that the first character counts as the beginning of a word.
    char32_t previous = U' ';
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const size_t len = DecodeUtf8(text, i, c);
        if (len == 0) {
            // An undecodable byte is copied alone and decoding resumes at the next one; the 0
            // keeps a following letter from counting as a word start.
            out += text[i++];
            previous = 0;
            continue;
        }
        AppendUtf8(out, map(c, previous));
        previous = c;
        i += len;
    }
    return out;
}

}  // namespace

std::string TextCase::ToUpper(std::string_view text) {
    return MapText(text, [](char32_t c, char32_t) { return UpperOf(c); });
}

std::string TextCase::ToLower(std::string_view text) {
    return MapText(text, [](char32_t c, char32_t) { return LowerOf(c); });
}

std::string TextCase::ToTitle(std::string_view text) {
    return MapText(text, [](char32_t c, char32_t previous) {
        return BeginsWord(previous) ? UpperOf(c) : LowerOf(c);
    });
}

}  // namespace lm
