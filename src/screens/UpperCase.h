#pragma once
// Upper-casing of UTF-8 interface texts for the interface languages' scripts (Latin, Greek,
// Cyrillic; scripts without case pass through). Bytes that are not valid UTF-8 are kept as they
// are, so a damaged translation is shown, not lost.
#include <string>
#include <string_view>

namespace Pexlund::UI {

std::string ToUpperText(std::string_view text);

}  // namespace Pexlund::UI
