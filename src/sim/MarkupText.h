#pragma once
// Text put into an HTML page or an SVG picture: the five markup characters become entities and
// control characters (other than tab and newline) become U+FFFD, so no text from a sweep file
// can open a tag, end an attribute or start a script.
#include <string>
#include <string_view>

namespace landmark {

class MarkupText {
  public:
    static std::string Escape(std::string_view text);
};

}  // namespace landmark
