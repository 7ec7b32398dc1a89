#pragma once
// The string table's texts with places to fill ("Slot {n}: {item}"): Fill puts a value in
// every place of that name, after the lookup, so a translation may order the places freely.
#include <string>
#include <string_view>

namespace Pexlund::UI {

class TextTemplate {
  public:
    // Replaces every "{name}" in text by value.
    static void Fill(std::string& text, std::string_view name, std::string_view value);
};

}  // namespace Pexlund::UI
