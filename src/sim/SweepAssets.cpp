/*
 * Prepare works through the settings in order. It rebuilds each one's assets folder, links what is
 * not data, then writes out the data files, passing those with overrides through Apply. Apply has
 * Resolve turn the override's path into pointers into the parsed document, then sets or scales
 * what they point at. The finished folder is loaded with DataAssets before its paths enter the
 * result. The first problem ends the work and is returned as text in the result's error.
 */
#include "sim/SweepAssets.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/KnownNames.h"
#include "scene/DataAssets.h"

namespace landmark {
namespace {

namespace fs = std::filesystem;
using Json = lm::OrderedJson;

const char* KindName(const Json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "a boolean";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_array()) return "an array";
    return "an object";
}

// JSON keeps whole numbers and fractions under different types, so numbers are matched as a group:
// 2.5 may replace 3. A field holding null takes only null.
bool SameKind(const Json& a, const Json& b) {
    return (a.is_number() && b.is_number()) || a.type() == b.type();
}

// One value an override's path names.
struct Target {
    // Points into the document given to Apply. Resolve never resizes an array and adds at most one
    // member to an object, so pointers collected earlier in the same walk stay valid.
    Json* value = nullptr;
    bool created = false;  // the last member was missing from its object and is made
    std::string known;     // then: the members the object does have, as a hint
};

std::string MembersHint(const Json& object, std::string_view name) {
    std::vector<std::string_view> members;
    // The views refer to the object's own keys, so the object must not change until the hint is
    // made.
    for (auto it = object.begin(); it != object.end(); ++it) members.push_back(it.key());
    return lm::KnownNames::Hint(name, members);
}

// Walks `steps` from `at`, collecting every value the path names ([*] fans out). A missing
// last member of an object is created (the loader then says whether the game knows it).
bool Resolve(Json& at, const std::vector<std::string>& steps, size_t step, std::string path,
             std::vector<Target>& found, std::string& error) {
    // All steps are used up, so `at` itself is what the path names.
    if (step == steps.size()) {
        found.push_back({&at, false, {}});
        return true;
    }
    const std::string& s = steps[step];
    // A step is either a name or an element with its brackets, as FieldSteps in SweepFile.cpp
    // makes them. Steps are never empty, which front() relies on.
    if (s.front() == '[') {
        if (!at.is_array()) {
            error = path + ": is " + KindName(at) + ", not an array";
            return false;
        }
        if (s == "[*]") {
            // With no elements the override would change nothing and still seem to succeed, so
            // this is an error.
            if (at.empty()) {
                error = path + ": is an empty array";
                return false;
            }
            // Each element gets its own path text, so a problem in the second element of `a[*].b`
            // is reported under `a[1]`.
            for (size_t i = 0; i < at.size(); ++i)
                if (!Resolve(at[i], steps, step + 1, path + "[" + std::to_string(i) + "]", found,
                             error))
                    return false;
            return true;
        }
        // FieldSteps lets through at most six digits, so stoul neither fails nor overflows here:
        // "[12]" gives 12.
        const size_t index = std::stoul(s.substr(1, s.size() - 2));
        if (index >= at.size()) {
            error = path + s + ": there is no such element (" + path + " has " +
                    std::to_string(at.size()) + ")";
            return false;
        }
        return Resolve(at[index], steps, step + 1, path + s, found, error);
    }
    const std::string member = path.empty() ? s : path + "." + s;
    if (!at.is_object()) {
        error = (path.empty() ? std::string("(root)") : path) + ": is " + KindName(at) +
                ", not an object";
        return false;
    }
    auto it = at.find(s);
    if (it == at.end()) {
        // Taken before at[s] below adds the member, or the hint would offer the very name that was
        // missing.
        const std::string known = MembersHint(at, s);
        // Only the last step may be missing. For `a.b.c`, a missing `c` is created, while a
        // missing `b` is an error.
        if (step + 1 != steps.size()) {
            error = member + ": there is no such field " + known;
            return false;
        }
        // The new member is null until Apply gives it a value.
        found.push_back({&at[s], true, known});
        return true;
    }
    return Resolve(*it, steps, step + 1, member, found, error);
}

bool ReadFile(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the test brings out errors that buffered output would otherwise report only
    // on closing, such as a full disk.
    return static_cast<bool>(out.flush());
}

}  // namespace

// Expects exactly one of value and scale to be set, as ReadOverride ensures. On false the document
// may already be partly changed, so the caller has to drop it, as Prepare does.
bool SweepAssets::Apply(Json& document, const SweepOverride& override, std::string& error) {
    std::vector<Target> targets;
    if (!Resolve(document, override.steps, 0, "", targets, error)) return false;
    for (const Target& t : targets) {
        Json& target = *t.value;
        if (override.value) {
            // A created member is null, so comparing kinds would refuse nearly every value; the
            // check is for existing fields only.
            if (!t.created && !SameKind(target, *override.value)) {
                error = override.field + ": expected " + KindName(target) +
                        " as the file holds, found " + KindName(*override.value);
                return false;
            }
            target = *override.value;
            continue;
        }
        if (t.created) {
            error = override.field + ": there is no such field to scale " + t.known;
            return false;
        }
        if (!target.is_number()) {
            error = override.field + ": scale needs a number, the file holds " + KindName(target);
            return false;
        }
        // 9.0e15 lies just under 2^53, up to which a double holds whole numbers exactly, and fits
        // int64_t easily. Halves round away from zero: 3 scaled by 1.5 is 4.5 and is stored as 5.
        // A field that holds 2.5 stays a fraction type even when the result is whole.
        const double scaled = target.get<double>() * *override.scale;
        // Whole numbers stay whole, so a scaled threshold or count is still one.
        if (target.is_number_integer() && std::fabs(scaled) < 9.0e15)
            target = static_cast<int64_t>(std::llround(scaled));
        else
            target = scaled;
    }
    return true;
}

// A run of other characters becomes one '-', with none at either end: "Cheap  Taxi (v2)" gives
// "cheap-taxi-v2". A name without ASCII letters or digits gives "setting".
std::string SweepAssets::Slug(const std::string& name) {
    std::string slug;
    for (const char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (keep)
            slug += c;
        else if (c >= 'A' && c <= 'Z')
            slug += static_cast<char>(c - 'A' + 'a');
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
        // Each pass adds at most one character, so the length stops at exactly 40; trimming below
        // may shorten it.
        if (slug.size() >= 40) break;
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug.empty() ? "setting" : slug;
}

// Counts from 1. The number keeps folders apart when slugs agree: "A b" and "a-b" become "1-a-b"
// and "2-a-b".
std::string SweepAssets::SettingFolder(const SweepFile& sweep, size_t setting) {
    return std::to_string(setting + 1) + "-" + Slug(sweep.settings[setting].name);
}

std::vector<std::string> SweepAssets::SettingFolders(const SweepFile& sweep) {
    std::vector<std::string> folders;
    for (size_t n = 0; n < sweep.settings.size(); ++n) folders.push_back(SettingFolder(sweep, n));
    return folders;
}

SweepAssets::Prepared SweepAssets::Prepare(const SweepFile& sweep, const std::string& baseAssets,
                                           const std::string& outDir) {
    Prepared result;
    const fs::path base(baseAssets);
    std::error_code ec;
    if (!fs::is_directory(base / "data", ec)) {
        result.error = "the assets folder " + baseAssets + " has no data folder";
        return result;
    }
    for (size_t n = 0; n < sweep.settings.size(); ++n) {
        const SweepSetting& setting = sweep.settings[n];
        const std::string label = "settings[" + std::to_string(n) + "] \"" + setting.name + "\": ";
        const fs::path settingDir = fs::path(outDir) / SettingFolder(sweep, n);
        const fs::path assets = settingDir / "assets";
        // Clears what an earlier sweep left, but keeps the rest of the setting's folder.
        // remove_all deletes links without following them, so the linked originals stay.
        fs::remove_all(assets, ec);
        fs::create_directories(assets / "data", ec);
        if (ec) {
            result.error =
                "cannot make the folder " + (assets / "data").string() + ": " + ec.message();
            return result;
        }
        // Everything but the data is the shipped one.
        for (const fs::directory_entry& entry : fs::directory_iterator(base, ec)) {
            if (entry.path().filename() == "data") continue;
            // The target is made absolute because a relative one would be looked up from the
            // folder that holds the link.
            fs::create_directory_symlink(fs::absolute(entry.path()),
                                         assets / entry.path().filename(), ec);
            if (ec) {
                result.error = "cannot link " + entry.path().string() + ": " + ec.message();
                return result;
            }
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(base / "data", ec)) {
            if (!entry.is_regular_file()) continue;
            const std::string file = entry.path().filename().string();
            std::string text;
            if (!ReadFile(entry.path(), text)) {
                result.error = "cannot read " + entry.path().string();
                return result;
            }
            // A file is parsed only at its first override; one with none is written back byte for
            // byte. Overrides apply in list order on the same document, so a value of 10 followed
            // by a scale of 2 gives 20.
            bool changed = false;
            Json document;
            for (const SweepOverride& o : setting.overrides) {
                if (o.file != file) continue;
                if (!changed) {
                    document = lm::JsonText::ParseOrdered(text).value;
                    if (document.is_discarded()) {
                        result.error = o.where + " (\"" + setting.name + "\"): " + file + " of " +
                                       baseAssets + " is not JSON";
                        return result;
                    }
                    changed = true;
                }
                std::string error;
                if (!Apply(document, o, error)) {
                    result.error = o.where + " (\"" + setting.name + "\"): " + file + ": " + error;
                    return result;
                }
            }
            if (changed) text = document.dump(2) + "\n";
            if (!WriteFile(assets / "data" / file, text)) {
                result.error = "cannot write " + (assets / "data" / file).string();
                return result;
            }
        }
        // An override for a file the base folder lacks matched nothing in the loop above and would
        // go unnoticed without this check.
        for (const SweepOverride& o : setting.overrides)
            if (!fs::exists(base / "data" / o.file, ec)) {
                result.error = o.where + ".file (\"" + setting.name + "\"): " + o.file +
                               " is not in " + baseAssets;
                return result;
            }
        // The game's own check of the data, on exactly what the runs will load.
        const DataAssets::LoadResult loaded = DataAssets::Load(assets.string());
        if (!loaded) {
            result.error = label + loaded.error;
            return result;
        }
        // Added together and only after the load succeeded, so index n means setting n in both
        // lists.
        result.assetsDirs.push_back(assets.string());
        result.settingDirs.push_back(settingDir.string());
    }
    return result;
}

}  // namespace landmark
