#pragma once
// A key's name as the interface shows it, in capitals like the rest of the interface: "ENTER",
// "SPACE", "ESC", "TAB", "DELETE", "UP ARROW" ... and a letter or digit as itself.
#include <string>
#include <string_view>

namespace Pexlund::UI {

class KeyDisplayName {
  public:
    static std::string Of(std::string_view key);
};

}  // namespace Pexlund::UI
