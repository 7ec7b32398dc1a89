#include "platform/InstallLayout.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace lm {
namespace {

namespace fs = std::filesystem;

// The data folder relative to the folder of the executables (GNUInstallDirs' share and bin).
#ifndef LM_INSTALL_DATA_FROM_BIN
#define LM_INSTALL_DATA_FROM_BIN "../share/landmark-merge"
#endif
#ifndef LM_ASSETS_DIR
#define LM_ASSETS_DIR "assets"
#endif
#ifndef LM_GENERATED_ASSETS_DIR
#define LM_GENERATED_ASSETS_DIR "generated-assets"
#endif

std::optional<std::string> FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] == '\0') return std::nullopt;
    return std::string(value);
}

// The folder of the running executable; empty where the system cannot tell (the browser).
std::string ExecutableDir() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return {};
    return self.parent_path().string();
}

std::optional<std::string> InstalledDataDirOfThisRun() {
    const std::string executableDir = ExecutableDir();
    if (executableDir.empty()) return std::nullopt;
    return InstallLayout::InstalledDataDir(executableDir);
}

}  // namespace

std::optional<std::string> InstallLayout::InstalledDataDir(const std::string& executableDir) {
    std::error_code error;
    const fs::path dir = (fs::path(executableDir) / LM_INSTALL_DATA_FROM_BIN).lexically_normal();
    // The data files make it an installed copy: an empty or foreign folder of that name does not.
    if (!fs::is_regular_file(dir / "data" / "project.xml", error)) return std::nullopt;
    return dir.string();
}

std::string InstallLayout::AssetsDir() {
    if (auto dir = FromEnvironment("LANDMARK_ASSETS")) return *dir;
    if (auto dir = InstalledDataDirOfThisRun()) return *dir;
    return LM_ASSETS_DIR;
}

std::string InstallLayout::SoundsDir() {
    if (auto dir = FromEnvironment("LM_SOUNDS_DIR")) return *dir;
    if (auto dir = InstalledDataDirOfThisRun()) return *dir + "/sounds";
    return std::string(LM_GENERATED_ASSETS_DIR) + "/sounds";
}

}  // namespace lm
