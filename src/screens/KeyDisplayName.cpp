/*
 * Turns a key's name into its label: seven names have fixed wordings, and the rest are upper-cased
 * byte by byte.
 */
#include "screens/KeyDisplayName.h"

#include <cctype>

namespace Pexlund::UI {

std::string KeyDisplayName::Of(std::string_view key) {
    if (key == "ArrowUp") return "UP ARROW";
    if (key == "ArrowDown") return "DOWN ARROW";
    if (key == "ArrowLeft") return "LEFT ARROW";
    if (key == "ArrowRight") return "RIGHT ARROW";
    if (key == "Escape") return "ESC";
    if (key == "PageUp") return "PAGE UP";
    if (key == "PageDown") return "PAGE DOWN";
    std::string out(key);
    // The unsigned char cast is needed because toupper is undefined for negative values.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace Pexlund::UI
