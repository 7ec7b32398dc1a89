/*
 * Turns six hexadecimal digits, after an optional prefix, into an opaque colour.
 */
#include "services/ColorUtils.h"

namespace landmark {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<lm::Color> ColorUtils::ParseColor(std::string_view hex) {
    // '#' is dropped before "0x", so "#0xFF8000" parses, while "0x#FF8000" fails on the '#'.
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() >= 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) hex.remove_prefix(2);
    if (hex.size() < 6) return std::nullopt;
    float channel[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "FF8000" gives 255, 128 and 0, hence 1, about 0.502 and 0.
        channel[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return lm::Color(channel[0], channel[1], channel[2], 1);
}

}  // namespace landmark
