#pragma once
// What to tell someone who wrote a name that is not among the known ones (a misspelt field of a
// data or sweep file): the names that are known, and the one they most likely meant.
#include <string>
#include <string_view>
#include <vector>

namespace lm {

class KnownNames {
  public:
    // The known name closest to `name` when it is a likely slip (letter case, or at most about
    // a third of its letters typed wrong, left out, added or swapped); "" when none is close.
    static std::string Closest(std::string_view name, const std::vector<std::string_view>& known);
    // "(known: a, b, c; did you mean \"b\"?)" -- without the question when no name is close.
    static std::string Hint(std::string_view name, const std::vector<std::string_view>& known);
};

}  // namespace lm
