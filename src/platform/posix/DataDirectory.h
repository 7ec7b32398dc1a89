#pragma once
// Where the game keeps its live files (the preference store, the log, analytics, downloads):
// $XDG_DATA_HOME/landmark-merge, else ~/.local/share/landmark-merge, unless a directory is
// given (--data-dir). A relative $XDG_DATA_HOME is ignored, as the XDG rules say.
#include <filesystem>
#include <optional>
#include <string_view>

namespace lm {

class DataDirectory {
  public:
    // The directory to use, from the override or the environment; creates nothing.
    static std::filesystem::path Resolve(std::string_view overridePath = {});
    // The same with the environment given (tests); nullptr stands for an unset variable.
    static std::filesystem::path Resolve(std::string_view overridePath, const char* xdgDataHome,
                                         const char* home);
    // Resolves and creates the directory; nullopt, with an error line in the log, when it
    // cannot be created or is not a directory.
    static std::optional<std::filesystem::path> Prepare(std::string_view overridePath = {});
};

}  // namespace lm
