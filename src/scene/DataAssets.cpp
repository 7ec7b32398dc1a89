/*
 * Loads the game's data files into one DataAssets value and refuses the whole set at the first
 * problem. DataAssets::Load runs one loader per file. Each loader opens its JSON through a
 * FileReader, copies the fields into the shared DataAssets, checks them against the tables loaded
 * before, and returns an error text that is empty on success. The reader keeps the first error and
 * turns later checks into no-ops, so loaders read straight through with fallback values that
 * matter only after a failure. The project file comes last, because its strings are checked
 * against the catalogue and its achievement texts overwrite loaded records.
 */
#include "scene/DataAssets.h"

#include <algorithm>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <set>
#include <sstream>
#include <utility>

#include "platform/InstallLayout.h"
#include "platform/JsonValue.h"
#include "platform/KnownNames.h"
#include "platform/NumberText.h"

namespace landmark {

namespace {

// Data files are small; anything far larger is not one of ours.
constexpr std::streamoff kMaxFileBytes = 8 * 1024 * 1024;

// The names under which the data files write the values of an enumeration.
struct EnumName {
    std::string_view name;
    int value;
};
// The words are matched exactly, case included, and the numbers are what the loaded definitions
// store. Renaming a word here makes existing data files fail to load.
constexpr EnumName kSlotTypes[] = {{"Empty", 0}, {"Box", 1}, {"Unit", 2}};
// "Mystry" is the spelling the data files must use. The numbers 0, 1, 2 and 4 are passed as
// expected types by LoadSettings, so they must change together.
constexpr EnumName kBoxTypes[] = {
    {"Normal", 0}, {"Mystry", 1}, {"Gift", 2}, {"UnitSpawner", 3}, {"FreeVideo", 4}};
constexpr EnumName kAndroidTargets[] = {{"GooglePlay", 0}, {"Amazon", 1}};
constexpr EnumName kOrientations[] = {{"portrait", 0}, {"landscape", 1}};
// Counting starts at 1, so 0 is not the value of any named position.
constexpr EnumName kBannerPositions[] = {{"TOP", 1}, {"BOTTOM", 2}};
// LoadAchievements indexes this table by set number to name the expected kind, so the rows must
// stay in the order of their values, starting at 0 without gaps.
constexpr EnumName kAchievementTypes[] = {{"UNLOCK", 0},     {"REACH", 1}, {"BUY", 2},
                                          {"MERGE", 3},      {"TAP", 4},   {"OPENCRATE", 5},
                                          {"OPENMYSTERY", 6}};
constexpr EnumName kAxes[] = {{"Horizontal", 0}, {"Vertical", 1}};
constexpr EnumName kConstraints[] = {
    {"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}};
constexpr EnumName kCorners[] = {
    {"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}};
// The values are taken from lm::TextAnchor itself because LoadLayout casts the number found here
// back to that enumeration.
constexpr EnumName kAlignments[] = {
    {"UpperLeft", static_cast<int>(lm::TextAnchor::UpperLeft)},
    {"UpperCenter", static_cast<int>(lm::TextAnchor::UpperCenter)},
    {"UpperRight", static_cast<int>(lm::TextAnchor::UpperRight)},
    {"MiddleLeft", static_cast<int>(lm::TextAnchor::MiddleLeft)},
    {"MiddleCenter", static_cast<int>(lm::TextAnchor::MiddleCenter)},
    {"MiddleRight", static_cast<int>(lm::TextAnchor::MiddleRight)},
    {"LowerLeft", static_cast<int>(lm::TextAnchor::LowerLeft)},
    {"LowerCenter", static_cast<int>(lm::TextAnchor::LowerCenter)},
    {"LowerRight", static_cast<int>(lm::TextAnchor::LowerRight)}};

// Must equal the value of "Unit" in kSlotTypes; LoadSlots uses it to decide whether a slot has to
// carry an item id.
constexpr int kSlotUnit = 2;

// Builds the dotted field path shown in errors. An empty path stands for the root, so ("",
// "units") gives "units" while ("units[3]", "price") gives "units[3].price".
std::string Member(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// The index is zero-based, as in the checks: the fourth unit is reported as "units[3]".
std::string Element(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Formats a number for error texts only. The stream's default precision keeps six significant
// digits, so 2.5 prints as "2.5" but 1234567 prints as "1.23457e+06".
std::string NumberText(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Reads one data file and checks its fields. The first problem found is kept as
// "file: field: problem"; later checks then do nothing, so a loader can run on without
// testing every result.
class FileReader {
  public:
    // The initialisation of path_ reads file_, which works because file_ is declared before path_
    // and members are initialised in declaration order. Swapping the two declarations would build
    // the path from a string that does not exist yet.
    FileReader(const std::string& dataDir, std::string file)
        : file_(std::move(file)), path_(dataDir + "/" + file_) {}

    // An empty error text is the success state, both here and in what the loaders return.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Records the problem only if none is recorded yet, so the message names the original cause
    // and not something that followed from it. The result is false in either case, which lets a
    // check end with "return Fail(...)".
    bool Fail(const std::string& field, const std::string& problem) {
        if (error_.empty()) error_ = file_ + ": " + field + ": " + problem;
        return false;
    }

    // The file named by its full path, shown in errors by its file name.
    static FileReader AtPath(const std::string& path) {
        // The constructor would put a directory and a slash before the name, so it is given empty
        // strings and both members are overwritten: "/themes/a/project.json" is opened by that
        // path and reported as "project.json". A path without a slash serves as both.
        FileReader reader("", "");
        reader.path_ = path;
        const size_t slash = path.find_last_of('/');
        reader.file_ = slash == std::string::npos ? path : path.substr(slash + 1);
        return reader;
    }

    // The whole file; nothing (and the error set) when it cannot be read.
    std::optional<std::string> ReadText() {
        // Binary mode keeps the bytes unchanged, so the size measured by seeking to the end
        // matches the number of bytes read afterwards.
        std::ifstream in(path_, std::ios::binary);
        if (!in) {
            Fail("(file)", "cannot be opened as " + path_);
            return std::nullopt;
        }
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        // tellg gives -1 when the position cannot be determined, so the negative test has to come
        // before the size is used to allocate the buffer. The upper limit stops a wrong path from
        // pulling a huge file into memory. An empty file passes and is left for the parser to
        // judge.
        if (size < 0 || size > kMaxFileBytes) {
            Fail("(file)", "is not a data file of a sensible size (" + path_ + ")");
            return std::nullopt;
        }
        in.seekg(0, std::ios::beg);
        std::string text(static_cast<size_t>(size), '\0');
        if (!in.read(text.data(), size)) {
            Fail("(file)", "cannot be read from " + path_);
            return std::nullopt;
        }
        return text;
    }

    // Reads and parses the file; the root is missing when that failed.
    lm::JsonValue Open() {
        // Failures to read and failures to parse both end in an empty value with the error set.
        // The loaders do not test the result, since the reader's later checks return at once when
        // an error is present.
        const std::optional<std::string> text = ReadText();
        if (!text) return {};
        // The document is stored in the reader, which lives as long as the loader function, so the
        // values reached from the root are used while their document still exists.
        document_ = lm::JsonDocument::Parse(*text);
        if (!document_.Ok()) {
            Fail("(syntax)", document_.Error());
            return {};
        }
        return document_.Root();
    }

    // `value` must be an object whose members are all among `known`.
    bool Object(lm::JsonValue value, const std::string& path,
                std::initializer_list<std::string_view> known) {
        // Each check starts this way or goes through one that does. Removing the test would cost
        // no correct error, since Fail keeps the first, but would run checks on values that were
        // not read.
        if (!ok()) return false;
        const std::string field = path.empty() ? "(root)" : path;
        if (!value.IsObject())
            return Fail(field, std::string("expected an object, found ") + value.KindName());
        // Rejecting unlisted members catches misspelt field names, above all for optional fields,
        // where a typo would otherwise be ignored silently. Listed members that are absent are not
        // noticed here; the reads that follow report them. A new data field must therefore be
        // added both to the loader's list and to its reads.
        for (const auto& [key, member] : value.Members()) {
            bool listed = false;
            for (std::string_view name : known) listed = listed || name == key;
            if (!listed)
                return Fail(Member(path, key),
                            "unknown field " +
                                lm::KnownNames::Hint(key, std::vector<std::string_view>(known)));
        }
        return true;
    }

    // The array member `key`; with `exactly` > 0 it must hold that many elements, otherwise at
    // least one.
    lm::JsonValue Array(lm::JsonValue object, std::string_view key, const std::string& path,
                        size_t exactly = 0) {
        // The empty value returned after an error is not meant to be walked, so the loaders' loops
        // test the reader's state before they ask for a size or an element.
        if (!ok()) return {};
        const std::string field = Member(path, key);
        lm::JsonValue value = object[key];
        if (value.IsMissing()) return Failed(field, "missing");
        if (!value.IsArray())
            return Failed(field, std::string("expected an array, found ") + value.KindName());
        // With a required count the message gives both figures, for example "expected 3 entries,
        // found 2". An empty array under a required count is reported here too, before the general
        // test for emptiness.
        if (exactly > 0 && value.Size() != exactly)
            return Failed(field, "expected " + std::to_string(exactly) + " entries, found " +
                                     std::to_string(value.Size()));
        if (value.Size() == 0) return Failed(field, "must not be empty");
        return value;
    }

    std::optional<double> Number(lm::JsonValue object, std::string_view key,
                                 const std::string& path) {
        // Common first step of Float and Int: it tells an absent member from one of the wrong type
        // and applies no range, which is left to the caller.
        if (!ok()) return std::nullopt;
        lm::JsonValue value = object[key];
        if (value.IsMissing()) return FailedNumber(Member(path, key), "missing");
        std::optional<double> number = value.AsNumber();
        if (!number)
            return FailedNumber(Member(path, key),
                                std::string("expected a number, found ") + value.KindName());
        return number;
    }

    // A number that a 32-bit float holds, within [low, high]; `aboveLow` excludes `low` itself.
    std::optional<float> Float(lm::JsonValue object, std::string_view key, const std::string& path,
                               double low, double high, bool aboveLow = false) {
        std::optional<double> number = Number(object, key, path);
        if (!number) return std::nullopt;
        const std::string field = Member(path, key);
        // This must come before the range test. Comparisons with NaN are false, so NaN would pass
        // every limit below, and converting a double beyond the float range has no defined result.
        if (!std::isfinite(*number) || std::fabs(*number) > FLT_MAX)
            return FailedFloat(field, NumberText(*number) + " does not fit a 32-bit float");
        // Both limits are inclusive unless aboveLow is set. With low 0, high 86400 and aboveLow, 0
        // is refused as "0 is out of range (above 0, up to 86400)" while 86400 is accepted.
        if (*number < low || (aboveLow && *number == low) || *number > high)
            return FailedFloat(field, NumberText(*number) + " is out of range (" +
                                          RangeText(low, high, aboveLow) + ")");
        return static_cast<float>(*number);
    }

    // Reads a whole number between low and high, both included. The member is fetched as a plain
    // number first, so that absence and wrong type get their own messages, and then as an integer.
    std::optional<int> Int(lm::JsonValue object, std::string_view key, const std::string& path,
                           int low, int high) {
        std::optional<double> number = Number(object, key, path);
        if (!number) return std::nullopt;
        const std::string field = Member(path, key);
        // The double is kept for the message: a value such as 2.5 is reported as "expected a whole
        // number, found 2.5".
        std::optional<int> value = object[key].AsInt();
        if (!value)
            return FailedInt(field, "expected a whole number, found " + NumberText(*number));
        if (*value < low || *value > high)
            return FailedInt(field, std::to_string(*value) + " is out of range (" +
                                        std::to_string(low) + " to " + std::to_string(high) + ")");
        return value;
    }

    // allowEmpty lets the text be empty but does not make the member optional: an absent one still
    // fails. The result is a copy, independent of the parsed document.
    std::optional<std::string> String(lm::JsonValue object, std::string_view key,
                                      const std::string& path, bool allowEmpty = false) {
        if (!ok()) return std::nullopt;
        const std::string field = Member(path, key);
        lm::JsonValue value = object[key];
        if (value.IsMissing()) return FailedString(field, "missing");
        std::optional<std::string_view> text = value.AsString();
        if (!text)
            return FailedString(field, std::string("expected a string, found ") + value.KindName());
        if (!allowEmpty && text->empty()) return FailedString(field, "must not be empty");
        return std::string(*text);
    }

    // A string naming one value of `names`; gives that value.
    template <size_t N>
    std::optional<int> Enum(lm::JsonValue object, std::string_view key, const std::string& path,
                            const EnumName (&names)[N]) {
        // Absent, non-string and empty values are already reported by String, so only an unknown
        // word is left to handle here.
        std::optional<std::string> text = String(object, key, path);
        if (!text) return std::nullopt;
        for (const auto& [name, value] : names)
            if (name == *text) return value;
        // The accepted words are listed in table order, so "top" for a banner position gives:
        // expected one of TOP, BOTTOM, found "top".
        std::string list;
        for (const auto& entry : names)
            list += (list.empty() ? "" : ", ") + std::string(entry.name);
        return FailedInt(Member(path, key), "expected one of " + list + ", found " + Quoted(*text));
    }

    // [x, y]; each component >= `low` (> `low` with `aboveLow`).
    std::optional<lm::Vec2> Vec2(lm::JsonValue object, std::string_view key,
                                 const std::string& path, double low, bool aboveLow) {
        if (!ok()) return std::nullopt;
        const std::string field = Member(path, key);
        lm::JsonValue value = object[key];
        if (value.IsMissing()) return FailedVec(field, "missing");
        // The order of these tests matters: the size is known to be 2 before the elements are
        // looked at, and both are known to be numbers before the loop below dereferences AsNumber.
        if (!value.IsArray() || value.Size() != 2 || !value.At(0).IsNumber() ||
            !value.At(1).IsNumber())
            return FailedVec(field, "expected [x, y], two numbers");
        lm::Vec2 result;
        // Pointers to the two components let one loop check both and report the faulty one by
        // index: a bad y in "cellSize" of the first class appears as "layoutClass[0].cellSize[1]".
        float* parts[2] = {&result.x, &result.y};
        for (size_t i = 0; i < 2; ++i) {
            const double number = *value.At(i).AsNumber();
            if (!std::isfinite(number) || std::fabs(number) > FLT_MAX || number < low ||
                (aboveLow && number == low))
                return FailedVec(Element(field, i), NumberText(number) + " is out of range (" +
                                                        RangeText(low, FLT_MAX, aboveLow) + ")");
            *parts[i] = static_cast<float>(number);
        }
        return result;
    }

  private:
    // An upper limit of FLT_MAX means there is no real limit, so only the lower one is named:
    // "above 0" or "at least 0". Otherwise 1 and 86400 give "1 to 86400".
    static std::string RangeText(double low, double high, bool aboveLow) {
        if (high >= FLT_MAX) return (aboveLow ? "above " : "at least ") + NumberText(low);
        if (aboveLow) return "above " + NumberText(low) + ", up to " + NumberText(high);
        return NumberText(low) + " to " + NumberText(high);
    }
    // This and the typed variants below record the problem and return the empty result of the
    // calling reader's type, so each check can fail in a single return statement.
    lm::JsonValue Failed(const std::string& field, const std::string& problem) {
        Fail(field, problem);
        return {};
    }
    std::optional<double> FailedNumber(const std::string& field, const std::string& problem) {
        Fail(field, problem);
        return std::nullopt;
    }
    std::optional<float> FailedFloat(const std::string& field, const std::string& problem) {
        Fail(field, problem);
        return std::nullopt;
    }
    std::optional<int> FailedInt(const std::string& field, const std::string& problem) {
        Fail(field, problem);
        return std::nullopt;
    }
    std::optional<std::string> FailedString(const std::string& field, const std::string& problem) {
        Fail(field, problem);
        return std::nullopt;
    }
    std::optional<lm::Vec2> FailedVec(const std::string& field, const std::string& problem) {
        Fail(field, problem);
        return std::nullopt;
    }

    std::string file_;
    std::string path_;
    std::string error_;
    // Belongs to the reader, so a loader must not use values from Open after its reader is gone.
    lm::JsonDocument document_;
};

// Fails on the second use of a name within one list.
class UniqueNames {
  public:
    // Does nothing once the reader has failed; otherwise the fallback text of a failed read could
    // be reported as a duplicate. The scope of uniqueness is the lifetime of the object, so where
    // a loader declares it decides which entries are compared.
    bool Add(FileReader& reader, const std::string& field, const std::string& name) {
        if (!reader.ok()) return false;
        if (!seen_.insert(name).second) return reader.Fail(field, Quoted(name) + " is used twice");
        return true;
    }

  private:
    std::set<std::string, std::less<>> seen_;
};

// Fills out.units, which must come first: the slots take their id limits from it and the project
// its list of needed names. The array must hold exactly kUnitCount entries.
std::string LoadCatalogue(const std::string& dir, DataAssets& out) {
    FileReader reader(dir, "catalogue.json");
    lm::JsonValue root = reader.Open();
    reader.Object(root, "", {"units"});
    lm::JsonValue units = reader.Array(root, "units", "", DataAssets::kUnitCount);
    UniqueNames names, pictures;
    // The reader's state is tested before the size, which ends the loop at the first bad entry and
    // skips it entirely when the array could not be read.
    for (size_t i = 0; reader.ok() && i < units.Size(); ++i) {
        const lm::JsonValue entry = units.At(i);
        const std::string path = Element("units", i);
        reader.Object(entry, path,
                      {"id", "name", "titleKey", "title", "country", "builtyear", "information",
                       "rewardMoney", "rewardTime", "price", "picture", "status", "sound"});
        UnitDefinition unit;
        // The fallback of -1 is seen only after a failure, and the index check below is skipped in
        // that case.
        unit.id = reader.Int(entry, "id", path, 0, DataAssets::kUnitCount - 1).value_or(-1);
        if (reader.ok() && unit.id != static_cast<int>(i))
            reader.Fail(Member(path, "id"),
                        std::to_string(unit.id) + " must equal its index " + std::to_string(i));
        unit.name = reader.String(entry, "name", path).value_or("");
        names.Add(reader, Member(path, "name"), unit.name);
        unit.titleKey = reader.String(entry, "titleKey", path).value_or("");
        // The key is tied to the position, so the unit at index 3 must have "ITEM3TITLE".
        // LoadProject later looks for the same key in the string table.
        const std::string expectedKey = "ITEM" + std::to_string(i) + "TITLE";
        if (reader.ok() && unit.titleKey != expectedKey)
            reader.Fail(Member(path, "titleKey"),
                        "expected " + Quoted(expectedKey) + ", found " + Quoted(unit.titleKey));
        unit.title = reader.String(entry, "title", path).value_or("");
        unit.country = reader.String(entry, "country", path).value_or("");
        unit.builtyear = reader.String(entry, "builtyear", path).value_or("");
        unit.information = reader.String(entry, "information", path).value_or("");
        unit.rewardMoney = reader.Float(entry, "rewardMoney", path, 0, FLT_MAX, true).value_or(0);
        unit.rewardTime = reader.Float(entry, "rewardTime", path, 0, FLT_MAX, true).value_or(0);
        unit.price = reader.Float(entry, "price", path, 0, FLT_MAX, true).value_or(0);
        unit.picture = reader.String(entry, "picture", path).value_or("");
        pictures.Add(reader, Member(path, "picture"), unit.picture);
        unit.status = reader.Int(entry, "status", path, 0, 1).value_or(0);
        // Item 0 is the one the player starts with; every other item must be configured locked,
        // since a merge announces a level exactly when it reaches a locked item.
        const int expectedStatus = i == 0 ? 0 : 1;
        if (reader.ok() && unit.status != expectedStatus)
            reader.Fail(Member(path, "status"),
                        i == 0 ? "item 0 must be configured unlocked (0)"
                               : "every item above 0 must be configured locked (1)");
        // The sound is the one optional field of a unit. Absent and null leave it as it is, and an
        // empty text is accepted as well.
        if (reader.ok() && entry.Has("sound") && !entry["sound"].IsNull())
            unit.sound = reader.String(entry, "sound", path, true).value_or("");
        // The entry is appended even if one of its checks failed. That does no harm because Load
        // drops the whole DataAssets when a loader returns an error.
        out.units.push_back(std::move(unit));
    }
    return reader.error();
}

// The theme: the project description with the string table. The item names shown come from
// its table, so every catalogue item must have one.
std::string LoadProject(const std::string& projectFile, DataAssets& out) {
    FileReader reader = FileReader::AtPath(projectFile);
    const std::optional<std::string> text = reader.ReadText();
    if (!text) return reader.error();
    QorProjectReadResult read = QorProject::ReadProject(*text);
    if (!read) {
        const QorProjectProblem& first = read.problems.front();
        // Only the first problem is spelled out, and the rest are counted: with four problems the
        // message ends in "(and 3 more; ...)".
        const std::string more = read.problems.size() > 1
                                     ? " (and " + std::to_string(read.problems.size() - 1) +
                                           " more; landmark-reskin check lists them)"
                                     : "";
        // A problem without a path is put under "(document)", and the line number is added only
        // when it is above 0.
        reader.Fail(first.path.empty() ? "(document)" : first.path,
                    (first.line > 0 ? "line " + std::to_string(first.line) + ": " : "") +
                        first.message + more);
        return reader.error();
    }
    // The project and its strings are moved out of the result, so read must not be used for them
    // after this point.
    out.project = std::move(*read.project);
    out.strings = std::move(read.strings);
    for (const UnitDefinition& unit : out.units) {
        const auto entry =
            std::find_if(out.strings.begin(), out.strings.end(),
                         [&](const QorString& s) { return s.actualString == unit.titleKey; });
        // An entry with an empty newString counts as missing, since the item would have no name to
        // show. The message carries the catalogue's own id and title to help find the item.
        if (entry == out.strings.end() || entry->newString.empty())
            reader.Fail(unit.titleKey, "missing (the name of catalogue item " +
                                           std::to_string(unit.id) + ", \"" + unit.title + "\")");
        if (!reader.ok()) break;
    }
    return reader.error();
}

// Fills out.playerLevels, where index i holds level i + 1. LoadSlots relies on this table for the
// range of the starting level index and for the experience limit of that level.
std::string LoadLevels(const std::string& dir, DataAssets& out) {
    FileReader reader(dir, "levels.json");
    lm::JsonValue root = reader.Open();
    reader.Object(root, "", {"playerLevels"});
    lm::JsonValue rows = reader.Array(root, "playerLevels", "", DataAssets::kLevelCount);
    for (size_t i = 0; reader.ok() && i < rows.Size(); ++i) {
        const lm::JsonValue row = rows.At(i);
        const std::string path = Element("playerLevels", i);
        reader.Object(row, path, {"levelNo", "MaxRange"});
        LevelDefinition level;
        level.levelNo = reader.Int(row, "levelNo", path, 1, DataAssets::kLevelCount).value_or(0);
        // The bar shows "MAX" only on level number 35, so the numbers must run 1..35 in order.
        if (reader.ok() && level.levelNo != static_cast<int>(i) + 1)
            reader.Fail(Member(path, "levelNo"),
                        std::to_string(level.levelNo) + " must be " + std::to_string(i + 1));
        level.MaxRange = reader.Int(row, "MaxRange", path, 1, 1000000000).value_or(0);
        // A later level asking for less experience than the one before it is a broken curve.
        if (reader.ok() && i > 0 && level.MaxRange < out.playerLevels.back().MaxRange)
            reader.Fail(Member(path, "MaxRange"),
                        std::to_string(level.MaxRange) + " is below the previous level's " +
                            std::to_string(out.playerLevels.back().MaxRange) +
                            " (the table must not fall)");
        // The next round compares its MaxRange with this entry through back(), so the row must be
        // appended before the loop goes on. Equal neighbours are accepted: 100, 100, 250 passes,
        // while 100, 90 fails.
        out.playerLevels.push_back(level);
    }
    return reader.error();
}

std::string LoadLayout(const std::string& dir, DataAssets& out) {
    FileReader reader(dir, "layout.json");
    lm::JsonValue root = reader.Open();
    reader.Object(root, "",
                  {"designerTileSize", "designerImageSize", "defaultYOffset", "startCorner",
                   "childAlignment", "padding", "layoutClass"});
    LayoutDefinition& layout = out.layout;
    layout.designerTileSize =
        reader.Vec2(root, "designerTileSize", "", 0, true).value_or(lm::Vec2{});
    layout.designerImageSize =
        reader.Vec2(root, "designerImageSize", "", 0, true).value_or(lm::Vec2{});
    // The offset may be negative, so the limits exclude only what a float cannot hold.
    layout.defaultYOffset = reader.Float(root, "defaultYOffset", "", -FLT_MAX, FLT_MAX).value_or(0);
    layout.startCorner = reader.Enum(root, "startCorner", "", kCorners).value_or(0);
    layout.childAlignment = static_cast<lm::TextAnchor>(
        reader.Enum(root, "childAlignment", "", kAlignments).value_or(0));
    // The padding may be left out as a whole, which keeps the definition's own values. Once it is
    // present, all four sides are required and none may be negative.
    if (reader.ok() && root.Has("padding")) {
        const lm::JsonValue padding = root["padding"];
        reader.Object(padding, "padding", {"left", "right", "top", "bottom"});
        layout.padding.left = reader.Float(padding, "left", "padding", 0, FLT_MAX).value_or(0);
        layout.padding.right = reader.Float(padding, "right", "padding", 0, FLT_MAX).value_or(0);
        layout.padding.top = reader.Float(padding, "top", "padding", 0, FLT_MAX).value_or(0);
        layout.padding.bottom = reader.Float(padding, "bottom", "padding", 0, FLT_MAX).value_or(0);
    }
    lm::JsonValue classes = reader.Array(root, "layoutClass", "");
    // Starts at 0, below the smallest count a row may have, so the first row passes the growth
    // check. After the loop it holds the last and therefore largest count. Rows of 4, 9, 9 fail at
    // the third, because 9 is not greater than 9.
    int previousCount = 0;
    for (size_t i = 0; reader.ok() && i < classes.Size(); ++i) {
        const lm::JsonValue row = classes.At(i);
        const std::string path = Element("layoutClass", i);
        reader.Object(
            row, path,
            {"validChildCount", "axis", "constraint", "constraintCount", "cellSize", "spacing"});
        LayoutClassDefinition layoutClass;
        layoutClass.validChildCount =
            reader.Int(row, "validChildCount", path, 1, 100000).value_or(0);
        // The layout takes the first class that covers the slots, so the table must grow.
        if (reader.ok() && layoutClass.validChildCount <= previousCount)
            reader.Fail(Member(path, "validChildCount"),
                        std::to_string(layoutClass.validChildCount) +
                            " must be greater than the previous class's " +
                            std::to_string(previousCount));
        previousCount = layoutClass.validChildCount;
        layoutClass.axis = reader.Enum(row, "axis", path, kAxes).value_or(0);
        layoutClass.constraint = reader.Enum(row, "constraint", path, kConstraints).value_or(0);
        layoutClass.constraintCount = reader.Int(row, "constraintCount", path, 1, 1000).value_or(1);
        layoutClass.cellSize = reader.Vec2(row, "cellSize", path, 0, true).value_or(lm::Vec2{});
        layoutClass.spacing = reader.Vec2(row, "spacing", path, 0, false).value_or(lm::Vec2{});
        layout.layoutClass.push_back(layoutClass);
    }
    // Without a class for the whole board, items on a full board would get no size at all.
    if (reader.ok() && previousCount < DataAssets::kSlotCount)
        reader.Fail(Element("layoutClass", classes.Size() - 1) + ".validChildCount",
                    "the last class serves " + std::to_string(previousCount) +
                        " slots; the board has " + std::to_string(DataAssets::kSlotCount));
    return reader.error();
}

// Reads one crate description and insists on the given type, so a gift crate cannot stand under
// "mystryBox". The level must be a valid crate level; only the "boxes" list additionally ties it
// to the position.
void ReadBoxTemplate(FileReader& reader, lm::JsonValue object, const std::string& path,
                     int expectedType, BoxTemplateDefinition& box) {
    reader.Object(object, path, {"boxType", "boxlevel", "picture"});
    box.boxType = reader.Enum(object, "boxType", path, kBoxTypes).value_or(0);
    if (reader.ok() && box.boxType != expectedType) {
        // Looks the type's number up in the table again to get its word for the message, for
        // example: must be "Gift".
        std::string_view expected;
        for (const auto& [name, value] : kBoxTypes)
            if (value == expectedType) expected = name;
        reader.Fail(Member(path, "boxType"), "must be " + Quoted(expected));
    }
    box.boxlevel =
        reader.Int(object, "boxlevel", path, 0, DataAssets::kCrateLevels - 1).value_or(0);
    box.picture = reader.String(object, "picture", path).value_or("");
}

// Fills out.settings. LoadSlots afterwards uses the number of boxes as the limit for the player's
// crate level.
std::string LoadSettings(const std::string& dir, DataAssets& out) {
    FileReader reader(dir, "settings.json");
    lm::JsonValue root = reader.Open();
    reader.Object(root, "",
                  {"boxSpawnInterval", "probabilityOFMystryBox", "boxes", "mystryBox", "giftBox",
                   "freeVideoBox", "boxButton_Sprites", "coins4xTime", "defaultFills"});
    SceneSettings& settings = out.settings;
    settings.boxSpawnInterval =
        reader.Float(root, "boxSpawnInterval", "", 0, 86400, true).value_or(0);
    // The fallback is the value already in the settings, but it is not a default for the data
    // file: an absent coins4xTime is still an error.
    settings.coins4xTime =
        reader.Float(root, "coins4xTime", "", 1, 86400).value_or(settings.coins4xTime);
    // Optional, unlike its neighbours: without the field the settings keep the value they were
    // created with.
    if (reader.ok() && root.Has("defaultFills"))
        settings.defaultFills = reader.Int(root, "defaultFills", "", 0, 1000000).value_or(0);

    lm::JsonValue chances = reader.Array(root, "probabilityOFMystryBox", "");
    for (size_t i = 0; reader.ok() && i < chances.Size(); ++i) {
        const lm::JsonValue row = chances.At(i);
        const std::string path = Element("probabilityOFMystryBox", i);
        reader.Object(row, path, {"fromLevelNo", "probability"});
        MystryChanceDefinition chance;
        chance.fromLevelNo =
            reader.Int(row, "fromLevelNo", path, 1, DataAssets::kLevelCount).value_or(0);
        // Starting at level 1 and rising strictly is what MystryChanceFor depends on. It stops at
        // the first row above the asked level, so an unordered table would hide later rows, and a
        // later start would leave the first levels with a chance of 0.
        if (reader.ok() && i == 0 && chance.fromLevelNo != 1)
            reader.Fail(Member(path, "fromLevelNo"), "the first row must start at level 1");
        if (reader.ok() && i > 0 &&
            chance.fromLevelNo <= settings.probabilityOFMystryBox.back().fromLevelNo)
            reader.Fail(Member(path, "fromLevelNo"), "rows must be in ascending level order");
        chance.probability = reader.Float(row, "probability", path, 0, 1).value_or(0);
        settings.probabilityOFMystryBox.push_back(chance);
    }

    lm::JsonValue boxes = reader.Array(root, "boxes", "", DataAssets::kCrateLevels);
    for (size_t i = 0; reader.ok() && i < boxes.Size(); ++i) {
        const std::string path = Element("boxes", i);
        BoxTemplateDefinition box;
        ReadBoxTemplate(reader, boxes.At(i), path, 0, box);
        // A crate restored from its slot record is drawn from this list by its recorded level.
        if (reader.ok() && box.boxlevel != static_cast<int>(i))
            reader.Fail(Member(path, "boxlevel"), std::to_string(box.boxlevel) +
                                                      " must equal its index " + std::to_string(i));
        settings.boxes.push_back(std::move(box));
    }
    // The single crates are passed with their values from kBoxTypes: 1, 2 and, after the unused 3,
    // 4 for the free video crate.
    if (reader.ok()) ReadBoxTemplate(reader, root["mystryBox"], "mystryBox", 1, settings.mystryBox);
    if (reader.ok()) ReadBoxTemplate(reader, root["giftBox"], "giftBox", 2, settings.giftBox);
    if (reader.ok())
        ReadBoxTemplate(reader, root["freeVideoBox"], "freeVideoBox", 4, settings.freeVideoBox);

    lm::JsonValue bars = reader.Array(root, "boxButton_Sprites", "", DataAssets::kCrateLevels);
    for (size_t i = 0; reader.ok() && i < bars.Size(); ++i) {
        // The elements are bare strings and not members of an object, so the reader's String,
        // which looks up a key, does not fit and the type and emptiness are tested here.
        std::optional<std::string_view> picture = bars.At(i).AsString();
        if (!picture || picture->empty())
            reader.Fail(Element("boxButton_Sprites", i), "expected a picture id");
        else
            settings.boxButton_Sprites.emplace_back(*picture);
    }
    return reader.error();
}

// Needs the catalogue, the levels and the settings: the player's defaults point into them.
std::string LoadSlots(const std::string& dir, DataAssets& out) {
    FileReader reader(dir, "slots.json");
    lm::JsonValue root = reader.Open();
    reader.Object(root, "", {"gameData", "slots"});

    // The player's block is fetched even if the open failed. Its absence gets its own message,
    // which wins over the type error that Object would give.
    const lm::JsonValue player = root["gameData"];
    if (reader.ok() && player.IsMissing()) reader.Fail("gameData", "missing");
    reader.Object(
        player, "gameData",
        {"name", "playerCoins", "playerCoinsMultiplier", "currentBoxLevel", "highestUnitUnlocked",
         "currentPlayerLevelIndex", "playerLevelValue", "maxGridSlots"});
    PlayerDefinition& gameData = out.gameData;
    gameData.name = reader.String(player, "name", "gameData").value_or("");
    gameData.playerCoins = reader.Float(player, "playerCoins", "gameData", 0, FLT_MAX).value_or(0);
    gameData.playerCoinsMultiplier =
        reader.Int(player, "playerCoinsMultiplier", "gameData", 1, 4).value_or(1);
    // The highest index comes from the list loaded earlier: with five boxes the level may be 0 to
    // 4. The two fields below are limited in the same way by the units and the player levels.
    gameData.currentBoxLevel = reader
                                   .Int(player, "currentBoxLevel", "gameData", 0,
                                        static_cast<int>(out.settings.boxes.size()) - 1)
                                   .value_or(0);
    gameData.highestUnitUnlocked = reader
                                       .Int(player, "highestUnitUnlocked", "gameData", 0,
                                            static_cast<int>(out.units.size()) - 1)
                                       .value_or(0);
    gameData.currentPlayerLevelIndex = reader
                                           .Int(player, "currentPlayerLevelIndex", "gameData", 0,
                                                static_cast<int>(out.playerLevels.size()) - 1)
                                           .value_or(0);
    // The table is indexed only when the reader has no error, because only then has the level
    // index been checked against its size. The starting experience may reach the level's MaxRange
    // but not exceed it.
    const int maxRange =
        reader.ok() ? out.playerLevels[gameData.currentPlayerLevelIndex].MaxRange : 0;
    gameData.playerLevelValue =
        reader.Int(player, "playerLevelValue", "gameData", 0, maxRange).value_or(0);
    gameData.maxGridSlots =
        reader.Int(player, "maxGridSlots", "gameData", 1, DataAssets::kSlotCount).value_or(0);

    lm::JsonValue slots = reader.Array(root, "slots", "", DataAssets::kSlotCount);
    UniqueNames names;  // the name is the suffix that keeps one slot's keys apart from another's
    for (size_t i = 0; reader.ok() && i < slots.Size(); ++i) {
        const lm::JsonValue entry = slots.At(i);
        const std::string path = Element("slots", i);
        reader.Object(entry, path, {"name", "TUT_Type", "TUT_UID"});
        SlotDefinition slot;
        slot.name = reader.String(entry, "name", path).value_or("");
        names.Add(reader, Member(path, "name"), slot.name);
        slot.TUT_Type = reader.Enum(entry, "TUT_Type", path, kSlotTypes).value_or(0);
        // The value -1 means no item, so the range begins there and the two checks below decide
        // when it is allowed. "Unit" with -1 fails, "Box" with 3 fails, and "Empty" with -1
        // passes.
        slot.TUT_UID =
            reader.Int(entry, "TUT_UID", path, -1, static_cast<int>(out.units.size()) - 1)
                .value_or(-1);
        if (reader.ok() && slot.TUT_Type == kSlotUnit && slot.TUT_UID < 0)
            reader.Fail(Member(path, "TUT_UID"), "a Unit preset needs the id of its item");
        if (reader.ok() && slot.TUT_Type != kSlotUnit && slot.TUT_UID != -1)
            reader.Fail(Member(path, "TUT_UID"), "must be -1 unless TUT_Type is Unit");
        out.slots.push_back(std::move(slot));
    }
    return reader.error();
}

// Reads a required true or false in the manner of the reader's own methods. A number such as 1 is
// not meant to stand for true, so the message names the kind of value found.
std::optional<bool> ReadBool(FileReader& reader, lm::JsonValue object, std::string_view key,
                             const std::string& path) {
    if (!reader.ok()) return std::nullopt;
    std::optional<bool> value = object[key].AsBool();
    if (!value) {
        reader.Fail(Member(path, key),
                    std::string("expected true or false, found ") + object[key].KindName());
    }
    return value;
}

// Fills out.services. The three network blocks are required, and their ids and placements must not
// be empty, whereas gameBundle, domain and analyticsKey may be empty but must still be present.
std::string LoadServices(const std::string& dir, DataAssets& out) {
    FileReader reader(dir, "services.json");
    lm::JsonValue root = reader.Open();
    reader.Object(root, "",
                  {"androidTarget", "gameBundle", "domain", "orientation", "analyticsKey",
                   "showServiceLog", "ironSource", "engineAds", "vungle"});
    ServicesDefinition& s = out.services;
    s.androidTarget = reader.Enum(root, "androidTarget", "", kAndroidTargets).value_or(0);
    // An empty package identifier is allowed: the ad networks then never start.
    s.gameBundle = reader.String(root, "gameBundle", "", true).value_or("");
    s.domain = reader.String(root, "domain", "", true).value_or("");
    s.orientation = reader.Enum(root, "orientation", "", kOrientations).value_or(0);
    s.analyticsKey = reader.String(root, "analyticsKey", "", true).value_or("");
    s.showServiceLog = ReadBool(reader, root, "showServiceLog", "").value_or(false);

    const lm::JsonValue ironSource = root["ironSource"];
    reader.Object(ironSource, "ironSource", {"appKeyAndroid", "bannerPosition"});
    s.ironSourceAppKey = reader.String(ironSource, "appKeyAndroid", "ironSource").value_or("");
    // The fallback 2 is BOTTOM in kBannerPositions. It is used only after a failed read, so the
    // file still has to name a position.
    s.ironSourceBannerPosition =
        reader.Enum(ironSource, "bannerPosition", "ironSource", kBannerPositions).value_or(2);

    const lm::JsonValue engineAds = root["engineAds"];
    reader.Object(
        engineAds, "engineAds",
        {"ANDROIDID", "TEST_MODE", "rewardedVideoPlacementString", "videoPlacementString"});
    s.engineAdsGameId = reader.String(engineAds, "ANDROIDID", "engineAds").value_or("");
    s.engineAdsTestMode = ReadBool(reader, engineAds, "TEST_MODE", "engineAds").value_or(false);
    s.engineAdsRewardedPlacement =
        reader.String(engineAds, "rewardedVideoPlacementString", "engineAds").value_or("");
    s.engineAdsInterstitialPlacement =
        reader.String(engineAds, "videoPlacementString", "engineAds").value_or("");

    const lm::JsonValue vungle = root["vungle"];
    reader.Object(vungle, "vungle",
                  {"ANDROID_APP_ID", "ANDROID_INT_PLCMT_ID", "ANDROID_REWARDED_PLCMT_ID"});
    s.vungleAppId = reader.String(vungle, "ANDROID_APP_ID", "vungle").value_or("");
    s.vungleInterstitialPlacement =
        reader.String(vungle, "ANDROID_INT_PLCMT_ID", "vungle").value_or("");
    s.vungleRewardedPlacement =
        reader.String(vungle, "ANDROID_REWARDED_PLCMT_ID", "vungle").value_or("");
    // Compared only when everything was read, since two failed reads would both give empty texts
    // and look equal.
    if (reader.ok() && s.vungleInterstitialPlacement == s.vungleRewardedPlacement)
        reader.Fail("vungle.ANDROID_REWARDED_PLCMT_ID",
                    "must differ from the interstitial placement");
    return reader.error();
}

}  // namespace

// Gives the chance of the last row whose fromLevelNo is not above the level. With rows 1: 0.1, 5:
// 0.2 and 10: 0.3, level 7 takes 0.1, then 0.2, and stops at 10, so the result is 0.2. A level
// below the first row, or an empty table, gives 0.
float SceneSettings::MystryChanceFor(int levelNo) const {
    float chance = 0;
    for (const MystryChanceDefinition& row : probabilityOFMystryBox) {
        if (row.fromLevelNo > levelNo) break;
        chance = row.probability;
    }
    return chance;
}

// The achievement records: seven sets in the order of the kinds they measure, three tiers each
// with rising goals. Object names key the persisted flags, so they must be unique; IDs name the
// rows, so they must be unique too.
std::string LoadAchievements(const std::string& dir, DataAssets& out) {
    FileReader reader(dir, "achievements.json");
    lm::JsonValue root = reader.Open();
    reader.Object(root, "", {"achievementSets"});
    lm::JsonValue sets =
        reader.Array(root, "achievementSets", "", DataAssets::kAchievementSetCount);
    // Both sets of seen values are declared outside the loops, so a name or ID may not be repeated
    // in another achievement set either.
    UniqueNames names;
    UniqueNames ids;
    for (size_t s = 0; reader.ok() && s < sets.Size(); ++s) {
        const lm::JsonValue set = sets.At(s);
        const std::string path = Element("achievementSets", s);
        reader.Object(set, path, {"TYPE", "ACHIEVEMENTS"});
        AchievementSetDefinition definition;
        definition.TYPE = reader.Enum(set, "TYPE", path, kAchievementTypes).value_or(0);
        // The set's position must equal the number of its kind, so the third set, at index 2, has
        // to be "BUY".
        if (reader.ok() && definition.TYPE != static_cast<int>(s))
            reader.Fail(Member(path, "TYPE"), "must be " + Quoted(kAchievementTypes[s].name) +
                                                  " (set " + std::to_string(s) + " measures kind " +
                                                  std::to_string(s) + ")");
        const std::string tiersPath = Member(path, "ACHIEVEMENTS");
        lm::JsonValue tiers =
            reader.Array(set, "ACHIEVEMENTS", path, DataAssets::kAchievementTiers);
        // Reset for each set, so goals have to rise only within their own set. Goals of 10, 50, 50
        // fail at the third tier.
        float previousTarget = 0;
        for (size_t i = 0; reader.ok() && i < tiers.Size(); ++i) {
            const lm::JsonValue tier = tiers.At(i);
            const std::string at = Element(tiersPath, i);
            reader.Object(tier, at, {"name", "ID", "NAME", "DESCRIPTION", "TARGET", "REWARD"});
            AchievementDefinition a;
            a.name = reader.String(tier, "name", at).value_or("");
            names.Add(reader, Member(at, "name"), a.name);
            a.ID = reader.Float(tier, "ID", at, 0, 1e9).value_or(0);
            // The ID is compared as the text of the stored float, so 3 and 3.0 count as the same.
            // Whole numbers above 16777216 are no longer all distinct as floats: 16777216 and
            // 16777217 become one value and are reported as used twice.
            ids.Add(reader, Member(at, "ID"), lm::DefaultNumberText(a.ID));
            // Each tier carries its set's kind as well, copied here because the file states it
            // only once per set.
            a.TYPE = definition.TYPE;
            a.NAME = reader.String(tier, "NAME", at).value_or("");
            a.DESCRIPTION = reader.String(tier, "DESCRIPTION", at).value_or("");
            // The progress bar divides by the goal: it must be above 0.
            a.TARGET = reader.Float(tier, "TARGET", at, 0, 2e9, true).value_or(1);
            if (reader.ok() && a.TARGET <= previousTarget)
                reader.Fail(Member(at, "TARGET"), lm::DefaultNumberText(a.TARGET) +
                                                      " must be above the tier before (" +
                                                      lm::DefaultNumberText(previousTarget) + ")");
            previousTarget = a.TARGET;
            a.REWARD = reader.Float(tier, "REWARD", at, 0, 1e7).value_or(0);
            definition.ACHIEVEMENTS.push_back(std::move(a));
        }
        out.achievementSets.push_back(std::move(definition));
    }
    return reader.error();
}

// A themed build's project names its achievements (in the records' order); those texts replace
// the records' own when the list covers every record.
void ApplyProjectAchievements(DataAssets& out) {
    const auto& texts = out.project.achievements;
    // A list of any other length is ignored without an error, because the texts are matched by
    // position alone and a shorter or longer list would put them on the wrong records.
    if (texts.size() != DataAssets::kAchievementSetCount * DataAssets::kAchievementTiers) return;
    // A single index runs through the sets and their tiers in order. With three tiers to a set,
    // the second tier of the third set takes text 2 * 3 + 1 = 7.
    size_t i = 0;
    for (AchievementSetDefinition& set : out.achievementSets)
        for (AchievementDefinition& a : set.ACHIEVEMENTS) {
            const QorProject::Achievement& text = texts[i++];
            // Title and description are replaced separately, and an empty one keeps the record's
            // own text.
            if (!text.title.empty()) a.NAME = text.title;
            if (!text.description.empty()) a.DESCRIPTION = text.description;
        }
}

// Returns either the complete assets with an empty error, or no assets and the first error.
// Everything is built in a local value, so a caller does not get to see a half-loaded set.
DataAssets::LoadResult DataAssets::Load(const std::string& assetsDir,
                                        const std::string& projectFile) {
    const std::string dir = assetsDir + "/data";
    DataAssets assets;
    using Step = std::string (*)(const std::string&, DataAssets&);
    // Order matters: slots check the catalogue, levels and crates; the project the catalogue.
    for (Step step : {&LoadCatalogue, &LoadLevels, &LoadLayout, &LoadSettings, &LoadSlots,
                      &LoadServices, &LoadAchievements}) {
        // Stopping at the first failing step is also what lets later loaders index and measure the
        // earlier tables without checking them again.
        std::string error = step(dir, assets);
        if (!error.empty()) return LoadResult{std::nullopt, std::move(error)};
    }
    // Runs outside the loop because it takes the path of a file and not the data directory. An
    // empty projectFile selects the project that lies beside the other data files.
    std::string error =
        LoadProject(projectFile.empty() ? dir + "/" + kProjectFile : projectFile, assets);
    if (!error.empty()) return LoadResult{std::nullopt, std::move(error)};
    // Must follow both LoadAchievements and LoadProject: it writes the project's texts into the
    // achievement records. It cannot fail, so no error is checked after it.
    ApplyProjectAchievements(assets);
    return LoadResult{std::move(assets), {}};
}

std::string DataAssets::LocateAssetsDir() {
    return lm::InstallLayout::AssetsDir();
}

}  // namespace landmark
