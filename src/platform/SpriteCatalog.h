#pragma once
// Native sizes of the art, by sprite id. Filled from the art folder at start (the width and
// height of each SVG); renderers load the pictures themselves.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Math.h"

namespace lm {

class SpriteCatalog {
  public:
    // Scans dir recursively for *.svg files; the id is the file stem. Returns how many were found.
    static int ScanFolder(const std::string& dir);
    static void Register(std::string id, Vec2 size, std::string path);
    static std::optional<Vec2> NativeSize(std::string_view id);
    static std::optional<std::string> PathOf(std::string_view id);
    static bool Has(std::string_view id);
    static void Clear();
};

}  // namespace lm
