#include "platform/SpriteCatalog.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "platform/World.h"

namespace lm {
namespace {
struct Entry {
    Vec2 size;
    std::string path;
};
// The catalogue of the engine running the code (each game scans its own art).
struct Entries {
    std::map<std::string, Entry, std::less<>> byId;
};
std::map<std::string, Entry, std::less<>>& entries() {
    return CurrentLocal<Entries>().byId;
}
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The number of the attribute `name` of the tag (`name="12.5"`, either quote, a unit after the
// number allowed); 0 when there is none or the digits are not one number. Only a whole
// attribute name counts: the "width" in "stroke-width" is not the picture's width.
float Attribute(std::string_view tag, std::string_view name) {
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        if (at == 0 || !IsSpace(tag[at - 1])) continue;
        size_t i = at + name.size();
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        // The name may also turn up as a word inside another attribute's value, so a failed match
        // moves on to the next occurrence.
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
        const size_t first = ++i;
        while (i < tag.size() && ((tag[i] >= '0' && tag[i] <= '9') || tag[i] == '.')) ++i;
        if (i == first) continue;
        const std::string digits(tag.substr(first, i - first));
        char* end = nullptr;
        const float value = std::strtof(digits.c_str(), &end);
        return end && *end == '\0' ? value : 0;  // "1.2.3" or "." reads as unknown
    }
    return 0;
}
}  // namespace

// Returns the number of files registered, which can exceed the number of new ids: two files with
// the same name in different subfolders share one id, and the later one replaces the earlier.
int SpriteCatalog::ScanFolder(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return 0;
    int count = 0;
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
        std::ifstream in(it->path());
        // Only the first 1024 bytes are read, so a file whose svg tag starts later is skipped.
        std::string head(1024, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(in.gcount()));
        size_t svg = head.find("<svg");
        if (svg == std::string::npos) continue;
        // When the closing bracket lies beyond the bytes read, find gives npos and substr takes
        // everything up to the end of head.
        std::string tag = head.substr(svg, head.find('>', svg) - svg);
        Vec2 size{Attribute(tag, "width"), Attribute(tag, "height")};
        // One missing side discards the other as well: a width of 512 without a height gives 256
        // by 256.
        if (size.x <= 0 || size.y <= 0) size = {256, 256};
        // The id is the bare file name, so ui/star.svg becomes star.
        Register(it->path().stem().string(), size, it->path().string());
        ++count;
    }
    return count;
}

void SpriteCatalog::Register(std::string id, Vec2 size, std::string path) {
    entries()[std::move(id)] = {size, std::move(path)};
}

std::optional<Vec2> SpriteCatalog::NativeSize(std::string_view id) {
    auto it = entries().find(id);
    if (it == entries().end()) return std::nullopt;
    return it->second.size;
}

std::optional<std::string> SpriteCatalog::PathOf(std::string_view id) {
    auto it = entries().find(id);
    if (it == entries().end()) return std::nullopt;
    return it->second.path;
}

bool SpriteCatalog::Has(std::string_view id) {
    return entries().find(id) != entries().end();
}

void SpriteCatalog::Clear() {
    entries().clear();
}

}  // namespace lm
