/*
 * Turns the JSON text of a sweep into a checked SweepFile, or into one error of the form "field:
 * problem". Read loads the file within a size limit and hands it to Parse, which takes the root's
 * members one after another. One Checker goes through the whole parse and remembers the first
 * problem; the steps test ok() so that later ones do not run on bad input. Optional lists that are
 * absent get a single default entry. Override paths are split into steps here, and SweepAssets
 * later walks them through the data files.
 */
#include "sim/SweepFile.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <sstream>

#include "platform/JsonValue.h"
#include "platform/KnownNames.h"
#include "sim/SimCommandLine.h"

namespace landmark {
namespace {

using Json = lm::OrderedJson;

// 4 MiB, tested in Read before the buffer is allocated.
constexpr std::streamoff kMaxFileBytes = 4 * 1024 * 1024;
constexpr size_t kMaxSeeds = 1000;
constexpr const char* kDataFiles[] = {"catalogue.json",   "levels.json", "layout.json",
                                      "settings.json",    "slots.json",  "services.json",
                                      "achievements.json"};

const char* KindName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::discarded:
            return "nothing";
        // Takes in the signed, unsigned and fractional number types, which a message need not tell
        // apart.
        default:
            return "a number";
    }
}

// Streams write six significant digits by default, so 2.5 stays "2.5" but 1000000 reads "1e+06" in
// a message.
std::string NumberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Keeps the first problem; later checks do nothing once one is found.
class Checker {
  public:
    // An empty text means no problem so far. Fail stores at least ": ", so a recorded problem is
    // never mistaken for none.
    bool ok() const { return error_.empty(); }
    std::string error() const { return error_; }
    // Returns false in every case, so a check can report and leave in one statement.
    bool Fail(const std::string& field, const std::string& problem) {
        if (error_.empty()) error_ = (field.empty() ? "(root)" : field) + ": " + problem;
        return false;
    }

    // Also refuses members that are not in `known`, so a misspelt optional field is reported
    // instead of being silently replaced by its default.
    bool Object(const Json& v, const std::string& field,
                std::initializer_list<std::string_view> known) {
        if (!ok()) return false;
        if (!v.is_object())
            return Fail(field, std::string("expected an object, found ") + KindName(v));
        for (auto it = v.begin(); it != v.end(); ++it) {
            bool listed = false;
            for (std::string_view k : known) listed = listed || k == it.key();
            if (!listed)
                return Fail(Member(field, it.key()),
                            "unknown field " + lm::KnownNames::Hint(
                                                   it.key(), std::vector<std::string_view>(known)));
        }
        return true;
    }

    // The pointer leads into the document, which must outlive it. A member written as null is
    // found, not absent, so `"fps": null` is reported as a wrong kind.
    const Json* Find(const Json& object, std::string_view key) const {
        auto it = object.find(std::string(key));
        return it == object.end() ? nullptr : &*it;
    }

    // An absent member gives nullopt without a problem, so callers that require it test with Find
    // first. Both limits are allowed unless `aboveLow` shuts out the lower one: hours has a low of
    // 0 with `aboveLow`, so 0 is refused and 0.5 passes.
    std::optional<double> Number(const Json& object, std::string_view key, const std::string& path,
                                 double low, double high, bool aboveLow) {
        const Json* v = Find(object, key);
        const std::string field = Member(path, key);
        if (!ok() || !v) return std::nullopt;
        if (!v->is_number()) {
            Fail(field, std::string("expected a number, found ") + KindName(*v));
            return std::nullopt;
        }
        const double n = v->get<double>();
        if (!std::isfinite(n) || n < low || (aboveLow && n == low) || n > high) {
            Fail(field, NumberText(n) + " is out of range (" + (aboveLow ? "above " : "") +
                            NumberText(low) + " to " + NumberText(high) + ")");
            return std::nullopt;
        }
        return n;
    }

    std::optional<std::string> String(const Json& v, const std::string& field) {
        if (!ok()) return std::nullopt;
        if (!v.is_string()) {
            Fail(field, std::string("expected a string, found ") + KindName(v));
            return std::nullopt;
        }
        return v.get<std::string>();
    }

    // A non-empty array member; nullptr when absent (and not `required`) or on a problem.
    const Json* Array(const Json& object, std::string_view key, const std::string& path,
                      bool required) {
        if (!ok()) return nullptr;
        const Json* v = Find(object, key);
        const std::string field = Member(path, key);
        if (!v) {
            if (required) Fail(field, "missing");
            return nullptr;
        }
        if (!v->is_array()) {
            Fail(field, std::string("expected an array, found ") + KindName(*v));
            return nullptr;
        }
        if (v->empty()) {
            Fail(field, "must not be empty");
            return nullptr;
        }
        return v;
    }

    // At the root the path is empty and the key stands alone: "hours", but "settings[0].name"
    // further down.
    static std::string Member(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    static std::string Element(const std::string& path, size_t i) {
        return path + "[" + std::to_string(i) + "]";
    }

  private:
    std::string error_;
};

// "a.b[3][*].c" -> {"a", "b", "[3]", "[*]", "c"}; nullopt for anything else.
std::optional<std::vector<std::string>> FieldSteps(std::string_view field) {
    std::vector<std::string> steps;
    size_t i = 0;
    auto isNameChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    };
    // True where a name may start: at the beginning and after a '.'. It is false after a name or
    // an element, which refuses "a[3]b", and a second '.' while it is true refuses "a..b".
    bool expectName = true;
    while (i < field.size()) {
        if (field[i] == '[') {
            const size_t close = field.find(']', i);
            // Refuses a bracket that is never closed and an empty "[]".
            if (close == std::string_view::npos || close == i + 1) return std::nullopt;
            const std::string_view inside = field.substr(i + 1, close - i - 1);
            if (inside != "*") {
                // Six digits at most, so the index can be converted later without overflow.
                if (inside.size() > 6) return std::nullopt;
                for (char c : inside)
                    if (c < '0' || c > '9') return std::nullopt;
            }
            if (steps.empty()) return std::nullopt;  // the root of a data file is an object
            // The brackets stay in the step; Resolve in SweepAssets.cpp tells elements from names
            // by the leading '['.
            steps.emplace_back(field.substr(i, close - i + 1));
            i = close + 1;
            expectName = false;
        } else if (field[i] == '.') {
            if (steps.empty() || expectName) return std::nullopt;
            ++i;
            expectName = true;
            // A path may not end in '.'.
            if (i >= field.size()) return std::nullopt;
        } else {
            if (!expectName) return std::nullopt;
            const size_t start = i;
            while (i < field.size() && isNameChar(field[i])) ++i;
            // No progress means a character that names cannot hold, such as a space or '-'.
            // Without this exit the loop would never advance.
            if (i == start) return std::nullopt;
            steps.emplace_back(field.substr(start, i - start));
            expectName = false;
        }
    }
    if (steps.empty()) return std::nullopt;
    return steps;
}

// On a problem `out` is left half filled. That does no harm because Parse then returns only the
// error.
void ReadOverride(Checker& c, const Json& v, const std::string& path, SweepOverride& out) {
    if (!c.Object(v, path, {"file", "field", "value", "scale"})) return;
    // The override's place in the sweep file, such as "settings[0].overrides[1]". SweepAssets puts
    // it in front of problems it finds when applying the override.
    out.where = path;
    const Json* file = c.Find(v, "file");
    const Json* field = c.Find(v, "field");
    if (!file) c.Fail(Checker::Member(path, "file"), "missing");
    if (!field) c.Fail(Checker::Member(path, "field"), "missing");
    // Both pointers are dereferenced below, so a missing member has to end the work here.
    if (!c.ok()) return;
    out.file = c.String(*file, Checker::Member(path, "file")).value_or("");
    if (c.ok() && !SweepFile::IsDataFile(out.file)) {
        std::string list;
        for (const char* f : kDataFiles) list += (list.empty() ? "" : ", ") + std::string(f);
        c.Fail(Checker::Member(path, "file"),
               "\"" + out.file + "\" is not one of the data files (" + list + ")");
    }
    out.field = c.String(*field, Checker::Member(path, "field")).value_or("");
    if (!c.ok()) return;
    std::optional<std::vector<std::string>> steps = FieldSteps(out.field);
    if (!steps) {
        c.Fail(Checker::Member(path, "field"),
               "\"" + out.field +
                   "\" is not a field path (names joined by '.', elements as [3] or [*])");
        return;
    }
    out.steps = std::move(*steps);
    // Presence is what counts, so `"value": null` is a given value.
    const bool hasValue = c.Find(v, "value") != nullptr;
    const bool hasScale = c.Find(v, "scale") != nullptr;
    // Equal means both or neither, and each is refused: exactly one must say what to do.
    if (hasValue == hasScale) {
        c.Fail(path, "needs either \"value\" or \"scale\"");
        return;
    }
    // Kept as any kind of JSON. Whether it fits is known only once the data file is open, so
    // SweepAssets::Apply compares the kinds.
    if (hasValue) out.value = *c.Find(v, "value");
    if (hasScale) out.scale = c.Number(v, "scale", path, 0, 1000000, true);
}

}  // namespace

// Compares the whole name, case included. "data/levels.json" does not match, so an override cannot
// name a path.
bool SweepFile::IsDataFile(std::string_view file) {
    for (const char* f : kDataFiles)
        if (file == f) return true;
    return false;
}

// Fills a local sweep and moves it into the result only when every check has passed, so a caller
// never gets a partly read one.
SweepFile::ParseResult SweepFile::Parse(std::string_view text) {
    ParseResult result;
    lm::JsonParsed<Json> parsed = lm::JsonText::ParseOrdered(text);
    if (!parsed.ok()) {
        std::string what = parsed.error;
        // Drops the parser's own lead-in up to the first ": ", so "x: y" becomes "y". A too-deep
        // error is kept whole.
        const size_t colon = parsed.tooDeep ? std::string::npos : what.find(": ");
        if (colon != std::string::npos) what = what.substr(colon + 2);
        result.error = "(syntax): " + what;
        return result;
    }
    // Stays alive to the end of the function, because the pointers from Find and Array lead into
    // it.
    const Json root = std::move(parsed.value);
    Checker c;
    SweepFile sweep;
    // The returned bool can be ignored, as the Checker remembers the failure and the next line
    // asks it.
    c.Object(root, "",
             {"name", "hours", "seeds", "patterns", "clock", "fps", "buttonTaps", "settings"});
    if (c.ok()) {
        if (const Json* name = c.Find(root, "name"))
            sweep.name = c.String(*name, "name").value_or("");
        if (c.ok() && sweep.name.size() > 200) c.Fail("name", "longer than 200 characters");
        // Number passes over an absent member in silence, so the required one is tested here.
        if (c.ok() && !c.Find(root, "hours")) c.Fail("hours", "missing");
        // The 0 stands in only after a problem, and then the sweep is thrown away.
        sweep.hours =
            c.Number(root, "hours", "", 0, SimCommandLine::kMaxBotHours, true).value_or(0);
    }
    if (const Json* seeds = c.ok() ? c.Array(root, "seeds", "", true) : nullptr) {
        // Tested before the loop, which runs only while ok() holds, so an overlong list is not
        // read at all.
        if (seeds->size() > kMaxSeeds)
            c.Fail("seeds", "more than " + std::to_string(kMaxSeeds) + " seeds");
        std::set<uint64_t> seen;
        for (size_t i = 0; c.ok() && i < seeds->size(); ++i) {
            const Json& s = (*seeds)[i];
            const std::string field = Checker::Element("seeds", i);
            // Besides -1 and 2.5 this refuses 2.0, because the parser stores a number written with
            // a decimal point as a fraction type.
            if (!s.is_number_unsigned()) {
                c.Fail(field, std::string("expected a whole number >= 0, found ") +
                                  (s.is_number() ? NumberText(s.get<double>()) : KindName(s)));
                break;
            }
            const uint64_t seed = s.get<uint64_t>();
            if (!seen.insert(seed).second) c.Fail(field, std::to_string(seed) + " is listed twice");
            sweep.seeds.push_back(seed);
        }
    }
    if (const Json* patterns = c.ok() ? c.Array(root, "patterns", "", false) : nullptr) {
        std::set<std::string> seen;
        for (size_t i = 0; c.ok() && i < patterns->size(); ++i) {
            const std::string field = Checker::Element("patterns", i);
            const std::optional<std::string> text = c.String((*patterns)[i], field);
            if (!text) break;
            std::string problem;
            std::optional<PlayPattern> p = PlayPattern::Parse(*text, &problem);
            if (!p) {
                c.Fail(field, problem);
                break;
            }
            // Compared in the form ToString writes, so two spellings of one pattern count as the
            // same. The message still quotes what the user typed.
            if (!seen.insert(p->ToString()).second)
                c.Fail(field, "\"" + *text + "\" is listed twice");
            // The two lists grow together, so index i is the same pattern in both.
            sweep.patterns.push_back(*p);
            sweep.patternTexts.push_back(*text);
        }
    } else if (c.ok()) {
        // Reached only when "patterns" is absent. An empty or ill-typed list also gives a null
        // pointer, but leaves a problem in the Checker.
        sweep.patterns.push_back(PlayPattern{});
        sweep.patternTexts.push_back("continuous");
    }
    if (c.ok()) {
        const Json* clock = c.Find(root, "clock");
        // The default goes through the same ParseIso as a given text, so there is one way to set
        // the clock.
        const std::string text = clock ? c.String(*clock, "clock").value_or("") : kDefaultClock;
        if (c.ok()) {
            if (std::optional<lm::DateTime> t = lm::DateTime::ParseIso(text))
                sweep.clock = *t;
            else
                c.Fail("clock", "expected a date-time YYYY-MM-DDTHH:MM:SS, found \"" + text + "\"");
        }
    }
    if (c.ok() && c.Find(root, "fps")) {
        // The range is checked before the cast to int below, so the cast cannot overflow. 30
        // passes, while 29.5 is in range but fails the whole-number test.
        const std::optional<double> fps =
            c.Number(root, "fps", "", 1, SimCommandLine::kMaxFps, false);
        if (fps && *fps != std::floor(*fps))
            c.Fail("fps", "expected a whole number, found " + NumberText(*fps));
        if (fps) sweep.fps = static_cast<int>(*fps);
    }
    // Without the member the sweep keeps the value it was constructed with. Both ends count, so 0
    // and 10 are accepted.
    if (c.ok() && c.Find(root, "buttonTaps"))
        sweep.buttonTaps = c.Number(root, "buttonTaps", "", 0, 10, false).value_or(0);
    if (const Json* settings = c.ok() ? c.Array(root, "settings", "", false) : nullptr) {
        std::set<std::string> names;
        for (size_t i = 0; c.ok() && i < settings->size(); ++i) {
            const Json& s = (*settings)[i];
            const std::string path = Checker::Element("settings", i);
            if (!c.Object(s, path, {"name", "overrides"})) break;
            SweepSetting setting;
            const Json* name = c.Find(s, "name");
            if (!name) c.Fail(Checker::Member(path, "name"), "missing");
            setting.name = name ? c.String(*name, Checker::Member(path, "name")).value_or("") : "";
            if (c.ok() && setting.name.empty())
                c.Fail(Checker::Member(path, "name"), "must not be empty");
            if (c.ok() && setting.name.size() > kMaxNameLength)
                c.Fail(Checker::Member(path, "name"),
                       "longer than " + std::to_string(kMaxNameLength) + " characters");
            // Exact comparison, so names differing only in case pass; their folders still differ
            // by number.
            if (c.ok() && !names.insert(setting.name).second)
                c.Fail(Checker::Member(path, "name"), "\"" + setting.name + "\" is used twice");
            // Leaving out "overrides" makes a setting that runs on unchanged data, while an empty
            // list is refused by Array.
            if (const Json* overrides = c.ok() && c.Find(s, "overrides")
                                            ? c.Array(s, "overrides", path, true)
                                            : nullptr) {
                for (size_t k = 0; c.ok() && k < overrides->size(); ++k) {
                    SweepOverride o;
                    ReadOverride(c, (*overrides)[k],
                                 Checker::Element(Checker::Member(path, "overrides"), k), o);
                    setting.overrides.push_back(std::move(o));
                }
            }
            sweep.settings.push_back(std::move(setting));
        }
    } else if (c.ok()) {
        // No list of settings means one run set on the unchanged data.
        sweep.settings.push_back(SweepSetting{"shipped", {}});
    }
    // Counted last, when the defaults are in and each list has at least one entry. 10 seeds, 3
    // patterns and 2 settings make 60 runs.
    if (c.ok() && sweep.RunCount() > kMaxRuns)
        c.Fail("(root)", std::to_string(sweep.RunCount()) +
                             " runs (seeds x patterns x settings); at most " +
                             std::to_string(kMaxRuns));
    if (!c.ok()) {
        result.error = c.error();
        return result;
    }
    result.sweep = std::move(sweep);
    return result;
}

// Problems with the file itself are reported under "(file)", in the same form as Parse's field
// problems.
SweepFile::ParseResult SweepFile::Read(const std::string& path) {
    ParseResult result;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.error = "(file): cannot be opened as " + path;
        return result;
    }
    in.seekg(0, std::ios::end);
    // tellg gives -1 when the stream cannot be positioned, which the test for a negative size
    // catches before the cast to size_t.
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxFileBytes) {
        result.error = "(file): not a sweep file of a sensible size";
        return result;
    }
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<size_t>(size), '\0');
    // A read that ends early sets the stream's fail state, so a shortened text is never parsed.
    if (!in.read(text.data(), size)) {
        result.error = "(file): cannot be read from " + path;
        return result;
    }
    return Parse(text);
}

}  // namespace landmark
