/*
 * Chooses or creates the folder a run writes to, and removes it at the end only if it was made
 * here.
 */
#include "sim/SimDataDirectory.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#include "platform/posix/DataDirectory.h"

namespace landmark {

SimDataDirectory::~SimDataDirectory() {
    // The path stays empty until Prepare() succeeds, so a failed one removes nothing.
    if (!temporary_ || path_.empty()) return;
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

bool SimDataDirectory::Prepare(const std::string& given, std::string& error) {
    if (!given.empty()) {
        std::optional<std::filesystem::path> dir = lm::DataDirectory::Prepare(given);
        if (!dir) {
            error = "cannot use the data directory '" + given + "'";
            return false;
        }
        path_ = dir->string();
        temporary_ = false;
        return true;
    }
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "landmark-sim-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so `pattern` then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot create a temporary data directory under " + base.string();
        return false;
    }
    path_ = pattern;
    temporary_ = true;
    return true;
}

}  // namespace landmark
