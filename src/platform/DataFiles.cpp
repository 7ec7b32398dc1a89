#include "platform/DataFiles.h"

#include <cstdio>

#include "platform/Log.h"

namespace lm {

namespace {

// The name as it may be shown in a log line: control bytes escaped, long names cut.
std::string Printable(std::string_view name) {
    std::string out;
    for (const char c : name.substr(0, 200)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    if (name.size() > 200) out += "...";
    return out;
}

}  // namespace

bool DataFiles::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool DataFiles::CheckFileName(std::string_view name, std::string_view operation) {
    if (IsPlainFileName(name)) return true;
    Log::Error("Data files: refused to " + std::string(operation) + " '" + Printable(name) +
               "': only a plain file name inside the data directory is allowed");
    return false;
}

}  // namespace lm
