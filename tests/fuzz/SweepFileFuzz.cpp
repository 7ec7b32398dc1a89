// The sweep file reader on arbitrary bytes, and every override of an accepted file applied to
// the shipped data files in memory: no crash, no sanitizer report; a refused file says why, an
// accepted one has runs to make and no more than the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "scene/DataAssets.h"
#include "sim/SweepAssets.h"
#include "sim/SweepFile.h"

namespace {

using Json = lm::OrderedJson;

const std::map<std::string, Json>& ShippedData() {
    static const std::map<std::string, Json> files = [] {
        std::map<std::string, Json> loaded;
        for (const char* name : {"catalogue.json", "levels.json", "layout.json", "settings.json",
                                 "slots.json", "services.json", "achievements.json"}) {
            std::ifstream in(landmark::DataAssets::LocateAssetsDir() + "/data/" + name);
            std::ostringstream text;
            text << in.rdbuf();
            loaded[name] = Json::parse(text.str(), nullptr, false);
        }
        return loaded;
    }();
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const landmark::SweepFile::ParseResult r = landmark::SweepFile::Parse(text);
    if (!r) {
        if (r.error.empty()) std::abort();
        return 0;
    }
    const landmark::SweepFile& sweep = *r.sweep;
    if (sweep.RunCount() == 0 || sweep.RunCount() > landmark::SweepFile::kMaxRuns ||
        sweep.patterns.size() != sweep.patternTexts.size() || !(sweep.hours > 0))
        std::abort();
    for (const landmark::SweepSetting& setting : sweep.settings) {
        if (setting.name.empty() || landmark::SweepAssets::Slug(setting.name).empty()) std::abort();
        for (const landmark::SweepOverride& o : setting.overrides) {
            const auto file = ShippedData().find(o.file);
            if (file == ShippedData().end() || o.value.has_value() == o.scale.has_value())
                std::abort();
            Json copy = file->second;
            std::string error;
            if (!landmark::SweepAssets::Apply(copy, o, error) && error.empty()) std::abort();
            (void)copy.dump(2, ' ', false, Json::error_handler_t::replace);
        }
    }
    return 0;
}
