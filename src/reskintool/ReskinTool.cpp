/*
 * Runs one command of the toolkit: the first argument picks a function from a table, and that
 * function gets the whole argument list, so its own operands start at index 1. The editing
 * commands share one path: Load reads the project and its string table into memory, the command
 * changes that copy, and Save writes it back only after reading the new text successfully. The
 * check command instead gathers the reader's problems, then those of Review, then those of the
 * text layout, each stage running only when the one before allows it. The functions return the
 * exit status themselves and print through the two streams in Io.
 */
#include "reskintool/ReskinTool.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <span>

#include "platform/Log.h"
#include "platform/posix/DirectoryDataFiles.h"
#include "reskin/QorCommons.h"
#include "reskin/QorProject.h"
#include "reskin/QorProjectFields.h"
#include "reskin/QorStringsCsv.h"
#include "reskintool/ProjectPreview.h"
#include "reskintool/TextFitCheck.h"
#include "scene/DataAssets.h"

namespace landmark {
namespace {

namespace fs = std::filesystem;

// 64 shifted left by 20 is 67,108,864 bytes. The message in ReadFile spells the limit out by hand,
// so the two change together.
constexpr size_t kMaxFileBytes = 64u << 20;

// The streams are borrowed from the caller of Run and are not closed here. Results go to `out`,
// failures to `err`.
struct Io {
    std::FILE* out;
    std::FILE* err;
    // Hands the status back so that a command can report and leave in one statement: return
    // io.Fail(...).
    int Fail(const std::string& message, int status = 1) const {
        std::fprintf(err, "landmark-reskin: %s\n", message.c_str());
        return status;
    }
    // Status 2 tells a wrongly typed command line from status 1, a command that ran and met a
    // problem.
    int Usage(const std::string& message) const {
        return Fail(message + " (see landmark-reskin --help)", 2);
    }
};

// Returns the whole file, or nullopt with `error` set; `error` is not touched on success. An empty
// file is not a failure here: it comes back as an empty string, and the caller's parser decides
// about it.
std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
    std::error_code ec;
    // A directory or a missing path stops here. With the error_code overload a failed lookup gives
    // false instead of throwing.
    if (!fs::is_regular_file(path, ec)) {
        error = path + ": no such file";
        return std::nullopt;
    }
    const auto size = fs::file_size(path, ec);
    // The size is tested before the string is allocated, so an oversized file costs no memory.
    if (ec || size > kMaxFileBytes) {
        error = path + ": cannot be read (or is larger than 64 MB)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // Fails when the file could not be opened, and also when it has become shorter since its size
    // was taken, so a partly filled string is not returned.
    if (!in.read(text.data(), static_cast<std::streamsize>(size))) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    return text;
}

// Replaces the file whole: a temporary file beside it, then a rename.
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    // The temporary file has to be in the target's own directory, because a rename can replace a
    // file in one step only within one file system.
    const fs::path target(path);
    // A bare name such as "theme.xml" has an empty parent path; "." then stands for the current
    // directory.
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    lm::DirectoryDataFiles files(dir);
    // A view of the text's own memory, not a copy; `text` outlives the call.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()),
                                         text.size());
    // `files` is already rooted at the directory, so it gets the file name alone.
    if (!files.WriteAll(target.filename().string(), bytes)) {
        error = path + ": cannot be written (the file is unchanged)";
        return false;
    }
    return true;
}

// The project and its string table are separate values, and Save needs both. A command that
// changes one of them passes the other through as it was loaded.
struct Loaded {
    QorProject project;
    std::vector<QorString> strings;
};

// Prints its own messages and puts the exit status in `status`, so a caller only returns that
// status when the result is empty. On success `status` is left alone.
std::optional<Loaded> Load(const std::string& path, const Io& io, int& status) {
    std::string error;
    const std::optional<std::string> text = ReadFile(path, error);
    if (!text) {
        status = io.Fail(error);
        return std::nullopt;
    }
    QorProjectReadResult read = QorProject::ReadProject(*text);
    if (!read) {
        // Each problem gets a line of its own, before the summary that counts them.
        for (const QorProjectProblem& p : read.problems)
            std::fprintf(io.err, "%s: %s\n", path.c_str(), p.ToString().c_str());
        status =
            io.Fail(path + " cannot be read (" + std::to_string(read.problems.size()) + " problem" +
                    (read.problems.size() == 1 ? "" : "s") + "); nothing was changed");
        return std::nullopt;
    }
    // Both parts are moved out, so `read` holds nothing usable after this line.
    return Loaded{std::move(*read.project), std::move(read.strings)};
}

// Writes the project, but only when its text reads back: a value the format cannot carry
// (a "<" or a trailing "-" before an element's end) is refused instead of breaking the file.
// `stored`, when given, receives the project as the written text reads back.
int Save(const std::string& path, const QorProject& project, const std::vector<QorString>& table,
         const Io& io, QorProject* stored = nullptr) {
    // The order matters: the text is built and read back in memory first, and the disk is touched
    // only when that worked. Writing first would leave a file that no command could load again.
    const std::string xml = QorProject::ConvertProjectToXML(project, table);
    QorProjectReadResult check = QorProject::ReadProject(xml);
    if (!check)
        return io.Fail("the change cannot be stored: the written file would not read back (" +
                       check.problems.front().ToString() +
                       "); a \"<\" in a value, or a \"-\" at the end of one, cannot be written. "
                       "Nothing was changed");
    std::string error;
    if (!WriteFileAtomically(path, xml, error)) return io.Fail(error);
    // Filled only once the file has been written. On a non-zero status the caller's object is
    // unchanged, so the status has to be tested before it is used.
    if (stored) *stored = std::move(*check.project);
    return 0;
}

// A "%26" in a text the game shows: the three characters are what a player would see. Older
// toolkits read every "&" so and stored it back that way.
std::string PercentAmpersandProblem(const std::string& text) {
    // An empty result means no problem. Otherwise the phrase has no subject, since the caller puts
    // the element's path in front of it.
    if (text.find("%26") == std::string::npos) return {};
    return "holds \"%26\", which the game shows as these three characters (an older toolkit "
           "stored a \"&\" so); write \"&\" instead";
}

// Problems beyond reading: values the game cannot use and keys that shadow one another.
std::vector<std::string> Review(const QorProjectReadResult& read, const QorProject& p) {
    // Needs a project that was read successfully, with `p` being the project in `read`. It gathers
    // every problem instead of stopping at the first: field values, then keys, then "%26" in
    // texts, then item names.
    std::vector<std::string> problems;
    for (const QorProjectFields::Field& f : QorProjectFields::All()) {
        // The other kinds of field are not examined in this loop.
        if (f.kind != QorProjectFields::Kind::Colour && f.kind != QorProjectFields::Kind::Size)
            continue;
        const std::optional<std::string> value = QorProjectFields::Get(p, f.name);
        // An unset field is not reported; only a value that is present can be wrong.
        if (!value) continue;
        const std::string problem = QorProjectFields::CheckValue(f.kind, *value);
        if (problem.empty()) continue;
        const std::string section =
            f.kind == QorProjectFields::Kind::Colour ? "xml/colors/" : "xml/project/";
        problems.push_back(section + std::string(f.name) + ": " + problem + ", found \"" +
                           lm::Log::Printable(*value) + "\"");
    }
    // Maps each key to the index of the first entry that has it. The duplicate test fills it, and
    // the item name test at the end looks keys up in it.
    std::map<std::string, size_t, std::less<>> firstOf;
    for (size_t i = 0; i < read.strings.size(); ++i) {
        const std::string& key = read.strings[i].actualString;
        // Positions are counted from 1, as in XPath, so index 0 is shown as languageString[1]. The
        // line number is added only when it is above 0.
        const std::string where =
            "xml/strings/languageString[" + std::to_string(i + 1) + "]" +
            (read.stringLines[i] > 0 ? " (line " + std::to_string(read.stringLines[i]) + ")" : "");
        // Skipped before the map is touched, otherwise a second empty key would also be reported
        // as a duplicate of the first.
        if (key.empty()) {
            problems.push_back(where + "/actual: empty key");
            continue;
        }
        // emplace leaves an existing key alone, so `at` keeps pointing at the first holder. With
        // the same key at indexes 2 and 9, entry 10 is reported and the message names entry 3; a
        // third copy would name entry 3 too.
        auto [at, fresh] = firstOf.emplace(key, i);
        if (!fresh)
            problems.push_back(where + "/actual: the key \"" + key + "\" appears again (entry " +
                               std::to_string(at->second + 1) +
                               " has it; only the first is ever used)");
    }
    const auto percent = [&](const std::string& path, const std::string& value) {
        const std::string problem = PercentAmpersandProblem(value);
        if (!problem.empty()) problems.push_back(path + ": " + problem);
    };
    for (size_t i = 0; i < read.strings.size(); ++i) {
        const QorString& entry = read.strings[i];
        const std::string where =
            "xml/strings/languageString[" + std::to_string(i + 1) + "]" +
            (read.stringLines[i] > 0 ? " (line " + std::to_string(read.stringLines[i]) + ")" : "");
        percent(where + "/actual", entry.actualString);
        // The English text is stored in the element "new", while the other languages use their own
        // name, so the reported path has to make the same exception.
        for (std::string_view language : QorString::kLanguages)
            percent(where + "/" + std::string(language == "english" ? "new" : language),
                    *entry.TextFor(language));
    }
    // An unset field becomes an empty string, which cannot contain "%26" and so passes.
    for (const char* name : {"name", "landTitle", "itemTitle", "boxTitle", "currencyTitle"})
        percent("xml/project/" + std::string(name), QorProjectFields::Get(p, name).value_or(""));
    for (size_t i = 0; i < p.gameItems.size(); ++i) {
        const std::string where = "xml/items/gameItem[" + std::to_string(i + 1) + "]/";
        percent(where + "title", p.gameItems[i].title);
        percent(where + "description", p.gameItems[i].description);
    }
    for (size_t i = 0; i < p.achievements.size(); ++i) {
        const std::string where = "xml/achievements/achievement[" + std::to_string(i + 1) + "]/";
        percent(where + "title", p.achievements[i].title);
        percent(where + "description", p.achievements[i].description);
    }
    // Builds keys such as ITEM7TITLE for id 7. Only the first entry with the key counts: when that
    // one has no English text, a later duplicate with a name does not help, just as the game would
    // not use it.
    for (int id = 0; id < DataAssets::kUnitCount; ++id) {
        const std::string key = "ITEM" + std::to_string(id) + "TITLE";
        auto it = firstOf.find(key);
        if (it == firstOf.end() || read.strings[it->second].newString.empty())
            problems.push_back("xml/strings: no English name for item " + std::to_string(id) +
                               " (the key " + key + "; the game needs all " +
                               std::to_string(DataAssets::kUnitCount) + ")");
    }
    return problems;
}

// A new theme starts as a copy of the shipped one: every interface text in the six languages,
// the item names, the achievements, sounds, colours and sizes, so that it passes `check` and the
// game runs on it from the first minute. Only the name is the new file's own.
int CommandNew(const std::vector<std::string>& a, const Io& io) {
    // a[0] is the command's own name, so one operand makes a size of 2. The other commands count
    // the same way.
    if (a.size() != 2) return io.Usage("new needs FILE");
    std::error_code ec;
    // Tested before anything is loaded, since Save would replace an existing file without asking.
    if (fs::exists(a[1], ec)) return io.Fail(a[1] + " already exists; it was left as it is");
    const std::string shipped =
        DataAssets::LocateAssetsDir() + "/data/" + std::string(DataAssets::kProjectFile);
    int status = 0;
    std::optional<Loaded> start = Load(shipped, io, status);
    // Load has already printed what was wrong with the file; this second message tells the user
    // why a file they did not name was read at all.
    if (!start)
        return io.Fail("the shipped theme " + shipped + " is the starting point of a new one");
    // The stem drops directory and extension: "themes/ocean.xml" gives the name "ocean".
    start->project.name = fs::path(a[1]).stem().string();
    status = Save(a[1], start->project, start->strings, io);
    if (status != 0) return status;
    std::fprintf(io.out,
                 "Created %s from the shipped theme (%zu texts in six languages, %d item names).\n"
                 "It passes check and the game runs on it: landmark-merge --project %s\n"
                 "Next: the theme's words (set %s landTitle ..., itemTitle, boxTitle,\n"
                 "currencyTitle), the item names and every text (strings export, then import),\n"
                 "the colours (set %s text_focus #RRGGBB ...), the art and the identifiers.\n"
                 "docs/reskin.md, \"Starting a theme\", has the steps.\n",
                 a[1].c_str(), start->strings.size(), DataAssets::kUnitCount, a[1].c_str(),
                 a[1].c_str(), a[1].c_str());
    return 0;
}

// Does not go through Load, because Load sends the reader's problems to `err` as a failure, while
// here they are the result and belong on `out`. Only a file that cannot be opened or read is
// reported as a failure.
int CommandCheck(const std::vector<std::string>& a, const Io& io) {
    if (a.size() != 2) return io.Usage("check needs FILE");
    std::string error;
    const std::optional<std::string> text = ReadFile(a[1], error);
    if (!text) return io.Fail(error);
    const QorProjectReadResult read = QorProject::ReadProject(*text);
    std::vector<std::string> problems;
    for (const QorProjectProblem& p : read.problems) problems.push_back(p.ToString());
    // Review takes the project itself, which exists only after a successful read. A file that
    // cannot be parsed therefore shows its reading problems alone, and further ones may appear
    // once those are corrected.
    if (read) {
        const std::vector<std::string> more = Review(read, *read.project);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    // Only a theme the game can play shows its texts.
    TextFitCheck::Result texts;
    if (problems.empty()) {
        // Gets the path, not the project in memory, so the file is read from disk again for the
        // layout. The findings join the same list and give the same exit status as the other
        // problems.
        texts = TextFitCheck::Run(a[1]);
        if (!texts.ok) problems.push_back("the texts could not be laid out: " + texts.error);
        for (const TextFitCheck::Finding& f : texts.findings)
            problems.push_back("text " + f.ToString());
    }
    for (const std::string& p : problems) std::fprintf(io.out, "%s: %s\n", a[1].c_str(), p.c_str());
    if (!problems.empty()) {
        std::fprintf(io.out, "%s: %zu problem%s\n", a[1].c_str(), problems.size(),
                     problems.size() == 1 ? "" : "s");
        // Findings about the texts count as much as parsing problems: one is enough for status 1.
        return 1;
    }
    const QorProject& p = *read.project;
    std::fprintf(io.out,
                 "%s: OK (%zu strings, %zu items, %zu achievements, %zu sounds; every text fits "
                 "its box in six languages at 1080x1920 and 1080x2400, %d layouts tried)\n",
                 a[1].c_str(), read.strings.size(), p.gameItems.size(), p.achievements.size(),
                 p.sounds.size(), texts.textsMeasured);
    return 0;
}

// Either the file alone, for the full list, or the file with --field and a name, which makes four
// arguments.
int CommandShow(const std::vector<std::string>& a, const Io& io) {
    if (a.size() != 2 && !(a.size() == 4 && a[2] == "--field"))
        return io.Usage("show needs FILE [--field NAME]");
    int status = 0;
    const std::optional<Loaded> loaded = Load(a[1], io, status);
    if (!loaded) return status;
    if (a.size() == 4) {
        // Finding the name first tells an unknown field, which is an error, from a known one
        // without a value, which prints an empty line and succeeds. The full list marks the latter
        // "(unset)" instead.
        if (!QorProjectFields::Find(a[3]))
            return io.Fail("no field named \"" + a[3] + "\" (show FILE lists them)");
        const std::optional<std::string> value = QorProjectFields::Get(loaded->project, a[3]);
        std::fprintf(io.out, "%s\n", value ? value->c_str() : "");
        return 0;
    }
    for (const QorProjectFields::Field& f : QorProjectFields::All()) {
        const std::optional<std::string> value = QorProjectFields::Get(loaded->project, f.name);
        std::fprintf(io.out, "%-32s %s\n", std::string(f.name).c_str(),
                     value ? value->c_str() : "(unset)");
    }
    const QorProject& p = loaded->project;
    std::fprintf(io.out, "%-32s %zu entries\n", "strings", loaded->strings.size());
    std::fprintf(io.out, "%-32s %zu\n", "items", p.gameItems.size());
    std::fprintf(io.out, "%-32s %zu\n", "achievements", p.achievements.size());
    std::fprintf(io.out, "%-32s %zu\n", "sounds", p.sounds.size());
    return 0;
}

// Changes the copy in memory, saves it, then prints the value as the written file gives it back.
int CommandSet(const std::vector<std::string>& a, const Io& io) {
    if (a.size() != 4) return io.Usage("set needs FILE NAME VALUE");
    int status = 0;
    std::optional<Loaded> loaded = Load(a[1], io, status);
    if (!loaded) return status;
    std::string error;
    // A refused name or value ends here, before Save, which is why the message can say that the
    // file is unchanged.
    if (!QorProjectFields::Set(loaded->project, a[2], a[3], error))
        return io.Fail(error + "; " + a[1] + " is unchanged");
    // What is printed is what the file now holds, read back from the written text.
    QorProject stored;
    status = Save(a[1], loaded->project, loaded->strings, io, &stored);
    if (status != 0) return status;
    const std::string value = QorProjectFields::Get(stored, a[2]).value_or("");
    std::fprintf(io.out, "%s = %s\n", a[2].c_str(), value.c_str());
    // Compares the value read back with the one held in memory, not with the argument as typed, so
    // a difference comes from the trip through the file format. It is only a note: the file has
    // been written and the status stays 0.
    if (value != QorProjectFields::Get(loaded->project, a[2]).value_or(""))
        std::fprintf(io.err,
                     "landmark-reskin: note: the file's format changed \"%s\" on the way in "
                     "(see docs/reskin.md, \"Rules of the format\")\n",
                     a[3].c_str());
    return 0;
}

// The direction comes before the file, so here the project is a[2] and the spreadsheet a[3],
// unlike in the other commands.
int CommandStrings(const std::vector<std::string>& a, const Io& io) {
    if (a.size() != 4 || (a[1] != "export" && a[1] != "import"))
        return io.Usage("strings needs export FILE OUT.csv or import FILE IN.csv");
    int status = 0;
    std::optional<Loaded> loaded = Load(a[2], io, status);
    if (!loaded) return status;
    std::string error;
    if (a[1] == "export") {
        // Only the spreadsheet is written; an export does not save the project.
        if (!WriteFileAtomically(a[3], QorStringsCsv::Export(loaded->strings), error))
            return io.Fail(error);
        std::fprintf(io.out, "Wrote %zu entries to %s.\n", loaded->strings.size(), a[3].c_str());
        return 0;
    }
    const std::optional<std::string> csv = ReadFile(a[3], error);
    if (!csv) return io.Fail(error);
    // Works on the table in memory. The project file is not touched until Save below, so a
    // spreadsheet with problems can be dropped simply by returning.
    const QorStringsCsv::ImportResult imported = QorStringsCsv::Import(*csv, loaded->strings);
    if (!imported.ok) {
        for (const std::string& problem : imported.problems)
            std::fprintf(io.err, "%s: %s\n", a[3].c_str(), problem.c_str());
        return io.Fail(a[3] + ": " + std::to_string(imported.problems.size()) + " problem" +
                       (imported.problems.size() == 1 ? "" : "s") + "; nothing was imported, " +
                       a[2] + " is unchanged");
    }
    // The project part goes back as it was loaded; the import concerns the string table alone. The
    // counts are printed only when the save has succeeded.
    status = Save(a[2], loaded->project, loaded->strings, io);
    if (status == 0)
        std::fprintf(io.out, "Imported %s: %zu entries updated, %zu added.\n", a[3].c_str(),
                     imported.updated, imported.added);
    return status;
}

// Prints one line for each gap, the language and the key separated by a tab, grouped by language.
// An entry with gaps in three languages appears three times.
int CommandMissing(const std::vector<std::string>& a, const Io& io) {
    if (a.size() != 2 && !(a.size() == 4 && a[2] == "--language"))
        return io.Usage("missing needs FILE [--language L]");
    std::vector<std::string_view> languages(std::begin(QorString::kLanguages),
                                            std::end(QorString::kLanguages));
    if (a.size() == 4) {
        if (!QorString::IsLanguage(a[3]))
            return io.Usage("unknown language \"" + a[3] +
                            "\" (english, portuguese, german, chinese, spanish, arabic)");
        // The view points into the argument list, which outlives this function.
        languages = {a[3]};
    }
    int status = 0;
    const std::optional<Loaded> loaded = Load(a[1], io, status);
    if (!loaded) return status;
    size_t missing = 0;
    for (std::string_view language : languages) {
        for (const QorString& s : loaded->strings) {
            const std::string& text = *s.TextFor(language);
            // A text of blanks, tabs or line ends alone counts as missing, like an empty one:
            // find_first_not_of gives npos for both.
            if (text.find_first_not_of(" \t\r\n") != std::string::npos) continue;
            // A string_view need not end in a null character, so its length is passed along with
            // the pointer.
            std::fprintf(io.out, "%.*s\t%s\n", static_cast<int>(language.size()), language.data(),
                         s.actualString.c_str());
            ++missing;
        }
    }
    // Gaps give status 1, so a script can use the command as a test without reading its output.
    return missing == 0 ? 0 : 1;
}

// Fills the options from the command line over the defaults in ProjectPreview::Options, so
// whatever is not given keeps its default. Only --out is required.
int CommandPreview(const std::vector<std::string>& a, const Io& io) {
    if (a.size() < 2) return io.Usage("preview needs FILE --language L --screen NAME --out PNG");
    ProjectPreview::Options o;
    o.projectFile = a[1];
    // Options come as name and value pairs from index 2 on, hence the step of 2; a name left
    // without a value is a usage error. When an option is repeated, the last one counts.
    for (size_t i = 2; i < a.size(); i += 2) {
        if (i + 1 >= a.size()) return io.Usage(a[i] + " needs a value");
        const std::string& name = a[i];
        const std::string& value = a[i + 1];
        if (name == "--language") {
            if (!QorString::IsLanguage(value))
                return io.Usage("unknown language \"" + value +
                                "\" (english, portuguese, german, chinese, spanish, arabic)");
            o.language = value;
        } else if (name == "--screen") {
            // Taken as it is. An unknown screen is found by Render, so it ends with status 1 and
            // not with the usage status 2.
            o.screen = value;
        } else if (name == "--out") {
            o.outFile = value;
        } else if (name == "--size") {
            if (!lm::Viewport::ParseSize(value, o.width, o.height))
                return io.Usage("--size needs WIDTHxHEIGHT, e.g. 1080x1920");
        } else if (name == "--safe-area") {
            if (!lm::Insets::Parse(value, o.safeArea))
                return io.Usage("--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels, e.g. 47,0,0,0");
        } else if (name == "--item") {
            char* end = nullptr;
            const long id = std::strtol(value.c_str(), &end, 10);
            // strtol stops at the first character it cannot use, so "12x" leaves `end` at the "x"
            // and is refused. The range is tested on the long, before the cast to int; a number
            // too large for long becomes its limit and fails the same test.
            if (!end || *end || id < 0 || id >= DataAssets::kUnitCount)
                return io.Usage("--item needs an item id from 0 to 39");
            o.item = static_cast<int>(id);
        } else if (name == "--level") {
            char* end = nullptr;
            const long level = std::strtol(value.c_str(), &end, 10);
            // Level 0 cannot be asked for: in the options it means a fresh game, which is what
            // leaving --level out gives.
            if (!end || *end || level < 1 || level > DataAssets::kLevelCount)
                return io.Usage("--level needs a player level from 1 to " +
                                std::to_string(DataAssets::kLevelCount));
            o.level = static_cast<int>(level);
        } else {
            return io.Usage("unknown option " + name + " for preview");
        }
    }
    if (o.outFile.empty()) return io.Usage("preview needs --out PNG");
    std::string error;
    if (!ProjectPreview::Render(o, error)) return io.Fail(error);
    // The string built for the level is a temporary that lives until the end of this whole
    // statement, so its c_str() is still valid while fprintf runs.
    std::fprintf(
        io.out, "Rendered %s in %s to %s (%dx%d, %s).\n", o.screen.c_str(), o.language.c_str(),
        o.outFile.c_str(), o.width, o.height,
        o.level > 0 ? ("a game at level " + std::to_string(o.level)).c_str() : "a fresh game");
    return 0;
}

}  // namespace

// Written by hand, not made from the command table in Run, so a new command or option has to be
// added in both places.
void ReskinTool::PrintHelp(std::FILE* out) {
    std::fprintf(
        out,
        "Usage: landmark-reskin COMMAND ...\n"
        "\n"
        "The reskin toolkit of Landmark Merge: one project description (XML) holds a theme's\n"
        "words, colours, title size, font, sounds, items, advertising identifiers and the\n"
        "string table with its six languages.\n"
        "\n"
        "  new FILE                          a new project, a copy of the shipped theme to\n"
        "                                    change from (it passes check and runs)\n"
        "  check FILE                        every problem, with its element path and line\n"
        "                                    (exit status 1 when there is any)\n"
        "  show FILE [--field NAME]          the project's fields, or one field's value\n"
        "  set FILE NAME VALUE               sets a field; booleans take true/false, colours\n"
        "                                    #RGB/#RGBA/#RRGGBB/#RRGGBBAA, sizes whole numbers\n"
        "  strings export FILE OUT.csv       the string table as a spreadsheet (UTF-8 CSV:\n"
        "                                    key, category and one column per language)\n"
        "  strings import FILE IN.csv        takes the spreadsheet back; a file with a problem\n"
        "                                    is refused whole, naming each problem's row,\n"
        "                                    key and column\n"
        "  missing FILE [--language L]       entries without a translation (exit status 1\n"
        "                                    when there is any)\n"
        "  preview FILE --language L --screen NAME --out PNG [--size WxH] [--item ID]\n"
        "          [--safe-area T,R,B,L]   (insets in pixels: a notch, a gesture bar)\n"
        "          [--level N]               renders a screen of the game with the theme\n"
        "                                    (MainMenu, Store, Settings, ItemInformation, ...);\n"
        "                                    --level: of a game played to player level N\n"
        "\n"
        "Languages: english, portuguese, german, chinese, spanish, arabic. A command that fails\n"
        "leaves the file as it was: writes replace it whole, and only once the new text reads\n"
        "back. See docs/reskin.md.\n");
}

// `args` starts with the command, without the program name. Help and an empty command line are
// answered before the log settings are changed, so those returns have nothing to undo.
int ReskinTool::Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
    const Io io{out, err};
    if (args.empty()) return io.Usage("no command");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        PrintHelp(out);
        return 0;
    }
    // The writer logs each whole text it saves; keep that out of the terminal, but show
    // warnings and errors.
    lm::Log::SetEchoToStderr(false);
    // The listener keeps the caller's `err`, so it must not outlast this call; it is removed
    // below, before returning, because the caller may close the stream afterwards.
    lm::Log::SetListener([err](lm::LogLevel level, std::string_view line) {
        if (level != lm::LogLevel::Debug)
            std::fprintf(err, "%.*s\n", static_cast<int>(line.size()), line.data());
    });
    using Command = int (*)(const std::vector<std::string>&, const Io&);
    // Built once, on first use. Each function has the same signature, so a new command needs only
    // its function and an entry here, besides the help text.
    static const std::map<std::string, Command, std::less<>> commands = {
        {"new", &CommandNew},         {"check", &CommandCheck},     {"show", &CommandShow},
        {"set", &CommandSet},         {"strings", &CommandStrings}, {"missing", &CommandMissing},
        {"preview", &CommandPreview},
    };
    // The status is kept in a variable instead of being returned at once, because the log settings
    // have to be put back first. An unknown command takes the same way out, with status 2.
    auto it = commands.find(command);
    const int status = it == commands.end() ? io.Usage("unknown command \"" + command + "\"")
                                            : it->second(args, io);
    lm::Log::SetListener(nullptr);
    lm::Log::SetEchoToStderr(true);
    return status;
}

}  // namespace landmark
