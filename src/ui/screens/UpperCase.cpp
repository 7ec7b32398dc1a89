/*
 * Upper-cases UTF-8 text one code point at a time from fixed Latin, Greek and Cyrillic ranges,
 * whatever the locale. Each character maps to exactly one, so U+00DF, whose usual capital form is
 * two letters, stays as it is.
 */
#include "ui/screens/UpperCase.h"

#include "platform/Utf8.h"

#include <cstdint>

namespace Pexlund::UI {
namespace {

char32_t UpperOf(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c < 0x80) return c;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c == 0xB5) return 0x39C;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x131) return U'I';
        if (c == 0x17F) return U'S';
        // Capitals and small letters alternate here, but which is odd changes by range: U+0101 is
        // odd and steps down to U+0100, while in the ranges tested below U+013A is even and steps
        // down to U+0139.
        const bool oddLower = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        if (oddLower) return (c & 1) ? c - 1 : c;
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c : c - 1;
        return c;
    }
    // Final sigma shares its capital with U+03C3; subtracting 0x20 would give the unassigned
    // U+03A2.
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

}  // namespace

std::string ToUpperText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const size_t len = lm::DecodeUtf8(text, i, c);
        // A byte that does not decode is copied unchanged, so the loop still advances.
        if (len == 0) {
            out += text[i++];
            continue;
        }
        lm::AppendUtf8(out, UpperOf(c));
        i += len;
    }
    return out;
}

}  // namespace Pexlund::UI
