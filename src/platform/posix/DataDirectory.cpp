/*
 * Picks the data directory from an override, the XDG variable, the home directory or the password
 * database, in that order. Prepare resolves the path first and then creates it, while Resolve
 * leaves the disk as it is.
 */
#include "platform/posix/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace lm {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFolderName = "landmark-merge";

bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// The home directory from the password database, for a process started without $HOME.
std::string HomeFromPasswd() {
    struct passwd entry {};
    struct passwd* result = nullptr;
    char buffer[4096];
    // A return of 0 with a null result means there is no such user. pw_dir points into buffer, so
    // returning it as a string copies it in time.
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &result) == 0 && result != nullptr &&
        IsSet(result->pw_dir))
        return result->pw_dir;
    return {};
}

}  // namespace

fs::path DataDirectory::Resolve(std::string_view overridePath) {
    return Resolve(overridePath, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

fs::path DataDirectory::Resolve(std::string_view overridePath, const char* xdgDataHome,
                                const char* home) {
    // An override is used as it stands, without the folder name added. With xdgDataHome "data" and
    // home "/home/u" the relative value is skipped and the result is
    // "/home/u/.local/share/landmark-merge".
    if (!overridePath.empty()) return fs::path(overridePath);
    if (IsSet(xdgDataHome) && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / kFolderName;
    std::string homeDir = IsSet(home) ? std::string(home) : HomeFromPasswd();
    // Last resort when no home is known: a folder below the current directory.
    if (homeDir.empty()) return fs::path(".") / kFolderName;
    return fs::path(homeDir) / ".local" / "share" / kFolderName;
}

std::optional<fs::path> DataDirectory::Prepare(std::string_view overridePath) {
    const fs::path directory = Resolve(overridePath);
    std::error_code ec;
    // The return value is false for a directory that already exists, so only ec and the check
    // below decide.
    fs::create_directories(directory, ec);
    if (ec || !fs::is_directory(directory, ec)) {
        Log::Error("Data directory '" + directory.string() + "' cannot be created" +
                   (ec ? ": " + ec.message() : std::string(": a file of that name is in the way")));
        return std::nullopt;
    }
    return directory;
}

}  // namespace lm
