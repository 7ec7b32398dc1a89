#pragma once
// Case mapping of UTF-8 texts for the interface languages' scripts (Latin, Greek, Cyrillic;
// scripts without case pass through). Bytes that are not valid UTF-8 are kept as they are, so a
// damaged translation is shown, not lost.
#include <string>
#include <string_view>

namespace lm {

class TextCase {
  public:
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
    // Lower case with the first letter of every word in capitals ("STATUES" -> "Statues",
    // "monument crates" -> "Monument Crates"). A word begins after a space, a hyphen, a slash or
    // an opening bracket or quote.
    static std::string ToTitle(std::string_view text);
};

}  // namespace lm
