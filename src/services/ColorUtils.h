#pragma once
// Colours from hexadecimal text: "#RRGGBB", "0xRRGGBB", "RRGGBB" (also "#0xRRGGBB"), opaque.
// Characters after the sixth digit are ignored; fewer than six hexadecimal digits give no
// colour.
#include <optional>
#include <string_view>

#include "platform/Math.h"

namespace landmark {

class ColorUtils {
  public:
    static std::optional<lm::Color> GetColorFromHex(std::string_view hexColor) {
        return ParseColor(hexColor);
    }
    static std::optional<lm::Color> ParseColor(std::string_view hexstring);
};

}  // namespace landmark
