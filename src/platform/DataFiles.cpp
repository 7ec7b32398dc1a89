/*
 * Accepts or refuses file names by their text alone, without looking at the disk, and logs
 * refusals.
 */
#include "platform/DataFiles.h"

#include "platform/Log.h"

namespace lm {

bool DataFiles::IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    // The explicit length 3 keeps the NUL in the set; without it the view would stop before the
    // NUL.
    return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool DataFiles::CheckFileName(std::string_view name, std::string_view operation) {
    if (IsPlainFileName(name)) return true;
    Log::Error("Data files: refused to " + std::string(operation) + " '" + Log::Printable(name) +
               "': only a plain file name inside the data directory is allowed");
    return false;
}

}  // namespace lm
