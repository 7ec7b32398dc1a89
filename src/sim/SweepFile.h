#pragma once
// A sweep file: which balance runs to make and compare. Read from outside (a designer's file),
// so every field is checked and the first problem is reported as "field: problem", naming the
// field as the file spells it (settings[1].overrides[0].scale). Unknown fields are refused, so
// a misspelt one never passes silently.
//
//   {
//     "name": "Shipped levels against 20 % faster ones",   optional
//     "hours": 24,                                          device hours per run
//     "seeds": [1, 2, 3],
//     "patterns": ["continuous", "10m@3h"],                 optional, default continuous
//     "clock": "2026-03-01T10:00:00",                       optional, this default
//     "fps": 20, "buttonTaps": 0,                           optional, the bot's defaults
//     "settings": [                                         optional, default the shipped data
//       {"name": "shipped"},
//       {"name": "faster", "overrides": [
//         {"file": "levels.json", "field": "playerLevels[*].MaxRange", "scale": 0.8}]}
//     ]
//   }
//
// An override names a data file of the assets, a field in it (members joined by ".", array
// elements as [i], every element as [*]) and either the new `value` (any JSON, of the kind the
// field holds) or a `scale` for numbers. Whether the data it makes is valid is checked by
// SweepAssets, which loads it as the game does.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

#include "platform/DateTime.h"
#include "sim/PlayPattern.h"

namespace landmark {

struct SweepOverride {
    std::string file;   // a data file of the assets folder: "levels.json"
    std::string field;  // as written: "playerLevels[*].MaxRange"
    // The field's path: member names, and for array steps "[i]" or "[*]" (kept as written).
    std::vector<std::string> steps;
    std::optional<lm::OrderedJson> value;
    std::optional<double> scale;
    std::string where;  // "settings[1].overrides[0]", for errors
};

struct SweepSetting {
    std::string name;
    std::vector<SweepOverride> overrides;
};

struct SweepFile {
    static constexpr size_t kMaxRuns = 10000;
    static constexpr size_t kMaxNameLength = 80;
    static constexpr const char* kDefaultClock = "2026-03-01T10:00:00";

    std::string name;
    double hours = 0;
    std::vector<uint64_t> seeds;
    std::vector<PlayPattern> patterns;
    std::vector<std::string> patternTexts;  // as written, handed to the runs
    lm::DateTime clock;
    std::optional<int> fps;
    double buttonTaps = 0;
    std::vector<SweepSetting> settings;

    size_t RunCount() const { return seeds.size() * patterns.size() * settings.size(); }

    struct ParseResult;
    static ParseResult Parse(std::string_view text);
    static ParseResult Read(const std::string& path);
    // The data files an override may name.
    static bool IsDataFile(std::string_view file);
};

struct SweepFile::ParseResult {
    std::optional<SweepFile> sweep;
    std::string error;
    explicit operator bool() const { return sweep.has_value(); }
};

}  // namespace landmark
