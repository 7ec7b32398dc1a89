#pragma once
// Where the game's read-only files are at run time. An installed copy keeps them in
// share/landmark-merge beside its bin folder, found from the running executable (so a copy moved
// to another prefix still finds them); a build that is not installed uses the folders it was
// configured with (the source tree's assets, the build tree's generated sounds).
#include <optional>
#include <string>

namespace lm {

class InstallLayout {
  public:
    // The data assets (data/, art/): $LANDMARK_ASSETS when set and not empty, else the installed
    // folder, else the source tree's.
    static std::string AssetsDir();
    // The generated sound clips: $LM_SOUNDS_DIR when set and not empty, else the installed
    // folder's sounds/, else the build tree's.
    static std::string SoundsDir();
    // The installed data folder for an executable in `executableDir`, when it holds the data.
    static std::optional<std::string> InstalledDataDir(const std::string& executableDir);
};

}  // namespace lm
