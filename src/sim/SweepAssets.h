#pragma once
// The data assets of each setting of a sweep: a copy of the assets folder with the setting's
// overrides written into its data files (the art is linked, not copied), checked by loading it
// exactly as the game loads its assets. A setting whose data the game would refuse is refused
// before any run, with the setting, the override and the game's "file: field: problem".
#include <string>
#include <vector>

#include "platform/json/Json.h"

#include "sim/SweepFile.h"

namespace landmark {

class SweepAssets {
  public:
    struct Prepared {
        std::vector<std::string> assetsDirs;   // per setting, in the sweep file's order
        std::vector<std::string> settingDirs;  // per setting: the folder of its runs
        std::string error;
        explicit operator bool() const { return error.empty(); }
    };

    // Writes <outDir>/<n>-<name>/assets for every setting, from the assets folder `baseAssets`.
    static Prepared Prepare(const SweepFile& sweep, const std::string& baseAssets,
                            const std::string& outDir);

    // Applies one override to the parsed data file; false with `error` ("field: problem", the
    // field as the data file names it) when the field is not there or the value does not fit.
    static bool Apply(lm::OrderedJson& document, const SweepOverride& override, std::string& error);

    // The folder of a setting's runs and assets inside the sweep's folder: "<n>-<slug>".
    static std::string SettingFolder(const SweepFile& sweep, size_t setting);
    static std::vector<std::string> SettingFolders(const SweepFile& sweep);

    // A folder name from a setting's name: letters, digits and '-', at most 40 characters.
    static std::string Slug(const std::string& name);
};

}  // namespace landmark
