/*
 * Fills named places in a string, in one pass from left to right.
 */
#include "screens/TextTemplate.h"

namespace Pexlund::UI {

void TextTemplate::Fill(std::string& text, std::string_view name, std::string_view value) {
    const std::string mark = "{" + std::string(name) + "}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), value);
        // Stepping past the inserted value keeps one that contains the mark itself from being
        // replaced forever.
        at += value.size();
    }
}

}  // namespace Pexlund::UI
