#include "platform/SpriteCatalog.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace lm {
namespace {
struct Entry {
    Vec2 size;
    std::string path;
};
std::map<std::string, Entry, std::less<>>& entries() {
    static std::map<std::string, Entry, std::less<>> e;
    return e;
}
float Attribute(const std::string& head, const char* name) {
    std::regex re(std::string("\\b") + name + "\\s*=\\s*\"([0-9.]+)");
    std::smatch m;
    if (!std::regex_search(head, m, re)) return 0;
    const std::string digits = m[1].str();
    char* end = nullptr;
    float value = std::strtof(digits.c_str(), &end);
    return end && *end == '\0' ? value : 0;  // "1.2.3" or "." reads as unknown
}
}  // namespace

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
        std::string head(1024, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        head.resize(static_cast<size_t>(in.gcount()));
        size_t svg = head.find("<svg");
        if (svg == std::string::npos) continue;
        std::string tag = head.substr(svg, head.find('>', svg) - svg);
        Vec2 size{Attribute(tag, "width"), Attribute(tag, "height")};
        if (size.x <= 0 || size.y <= 0) size = {256, 256};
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
