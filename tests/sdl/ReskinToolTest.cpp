// landmark-reskin's commands on files: what they print, their exit status, and that a failed
// command leaves the file byte for byte as it was.
#include "reskintool/ReskinTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "reskin/QorString.h"
#include "reskintool/TextFitCheck.h"
#include "scene/DataAssets.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

// Runs the theme tool's commands inside the test process and judges them by exit status, by what
// they print and by the bytes left in the file. Each test works in its own temporary directory, on
// a theme made by "new", written by hand or copied from the shipped one. Commands run in sequence
// on that file, so later checks in a test depend on the edits before them. Some tests also load
// the result with the game's own loader or run the text fit check directly, so a theme is tested
// in use as well as by the tool's report.
struct Outcome {
    int status;
    std::string out, err;
};

// The tool has just written to this stream, so its position is at the end. Without the rewind
// nothing would be read, and C also requires a repositioning call between writing and reading the
// same stream.
std::string ReadAll(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[4096];
    // The count from fread sets how much is appended, so a short last block adds no leftover bytes
    // and a zero byte in the output does not cut the text.
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    return text;
}

// The arguments start at the command, with no program name in front. Both streams are temporary
// files, which lets the tool print through FILE* while the test gets strings back. They must be
// read before they are closed, because closing a tmpfile deletes it.
Outcome Tool(std::vector<std::string> args) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = ReskinTool::Run(args, out, err);
    Outcome o{status, ReadAll(out), ReadAll(err)};
    std::fclose(out);
    std::fclose(err);
    return o;
}

// Binary mode keeps line endings untranslated, so comparing two results compares the files byte
// for byte. A file that cannot be opened reads as an empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole content. The stream is a temporary that closes at the end of the statement,
// so the text is on disk before the next command opens the file.
void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The shipped theme is shared by all tests, so those that import into it work on a copy.
const std::string kShipped = std::string(LM_ASSETS_DIR) + "/data/project.xml";

TEST(ReskinTool, NewSetShowAndTypedRefusalsThatLeaveTheFileAsItWas) {
    lm::test::TempDirectory dir;
    const std::string file = dir.File("theme.xml");
    ASSERT_EQ(Tool({"new", file}).status, 0);
    EXPECT_EQ(Tool({"new", file}).status, 1);  // never overwrites
    // Comparing with the shipped theme's output avoids a fixed font size here, which would break
    // whenever the shipped value changed.
    EXPECT_EQ(Tool({"show", file, "--field", "fontSize"}).out,
              Tool({"show", kShipped, "--field", "fontSize"}).out);

    // Values are normalised when stored: a colour typed without "#" is shown with it, and "true"
    // is shown as "True".
    EXPECT_EQ(Tool({"set", file, "text_focus", "ff8800"}).status, 0);
    EXPECT_EQ(Tool({"show", file, "--field", "text_focus"}).out, "#ff8800\n");
    EXPECT_EQ(Tool({"set", file, "isMusicEnabled", "true"}).status, 0);
    EXPECT_EQ(Tool({"show", file, "--field", "isMusicEnabled"}).out, "True\n");

    // Taken after the successful edits above, so it is the state that every refused edit below
    // must preserve.
    const std::string before = Slurp(file);
    struct Case {
        const char* name;
        const char* value;
        const char* error;
    } refusals[] = {
        {"isMusicEnabled", "yes", "isMusicEnabled is a boolean"},
        {"text_dull", "#12345", "text_dull is a colour"},
        {"fontSize", "big", "fontSize is a size"},
        {"gameDomain", "1.5", "gameDomain is a whole number"},
        {"nosuchfield", "x", "no field named \"nosuchfield\""},
        {"name", "a<b", "would not read back"},
        {"name", "ends-", "would not read back"},
    };
    // All cases run on the same file against one snapshot, so a refusal that wrote something would
    // fail its own case and also show up in those after it.
    for (const Case& c : refusals) {
        const Outcome o = Tool({"set", file, c.name, c.value});
        EXPECT_EQ(o.status, 1) << c.name;
        EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
        EXPECT_EQ(Slurp(file), before) << c.name;
    }
    // Status 2 marks a command line that is itself wrong, here a missing value and then an unknown
    // command. Status 1 above marks a well-formed command that was refused.
    EXPECT_EQ(Tool({"set", file, "name"}).status, 2);
    EXPECT_EQ(Tool({"frobnicate"}).status, 2);
}

TEST(ReskinTool, NewGivesAThemeThatPassesCheckAndTheGameStartsOn) {
    lm::test::TempDirectory dir;
    const std::string file = dir.File("castles.xml");
    const Outcome made = Tool({"new", file});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_NE(made.out.find("Next:"), std::string::npos) << made.out;
    const Outcome checked = Tool({"check", file});
    EXPECT_EQ(checked.status, 0) << checked.out;
    // The new theme takes its name from the file name without the extension: castles.xml gives
    // "castles".
    EXPECT_EQ(Tool({"show", file, "--field", "name"}).out, "castles\n");
    const DataAssets::LoadResult loaded = DataAssets::Load(DataAssets::LocateAssetsDir(), file);
    EXPECT_TRUE(loaded) << loaded.error;
    // The preview runs the game's own scene on the theme and fails when the game cannot start.
    const Outcome shown = Tool({"preview", file, "--screen", "Store", "--out",
                                dir.File("store.png"), "--size", "270x480"});
    EXPECT_EQ(shown.status, 0) << shown.err;
}

TEST(ReskinTool, AnAmpersandIsStoredAndShownAsItselfAndAStoredPercent26IsReported) {
    lm::test::TempDirectory dir;
    const std::string file = dir.File("theme.xml");
    ASSERT_EQ(Tool({"new", file}).status, 0);
    EXPECT_EQ(Tool({"set", file, "name", "Castle & Co"}).out, "name = Castle & Co\n");
    // Looks at the raw file, because "show" alone could not tell a plain "&" from an encoded one
    // that is decoded on reading.
    EXPECT_NE(Slurp(file).find("<name>Castle & Co</name>"), std::string::npos);
    ASSERT_EQ(Tool({"set", file, "boxTitle", "CHEST"}).status, 0);  // a later write keeps it
    EXPECT_EQ(Tool({"show", file, "--field", "name"}).out, "Castle & Co\n");

    const std::string csv = dir.File("names.csv");
    Write(csv, "key,english,german\nITEM0TITLE,Tom & Jerry,Tom & Jerry\n");
    ASSERT_EQ(Tool({"strings", "import", file, csv}).status, 0);
    EXPECT_EQ(Tool({"check", file}).status, 0);
    const DataAssets::LoadResult game = DataAssets::Load(DataAssets::LocateAssetsDir(), file);
    ASSERT_TRUE(game) << game.error;
    // Entries are looked up by actualString, which holds the key, while newString holds the text
    // compared below.
    const auto name =
        std::find_if(game.assets->strings.begin(), game.assets->strings.end(),
                     [](const QorString& s) { return s.actualString == "ITEM0TITLE"; });
    ASSERT_NE(name, game.assets->strings.end());
    EXPECT_EQ(name->newString, "Tom & Jerry");

    // "set" prints what the file holds, and says so when the format changed the value.
    const Outcome changed = Tool({"set", file, "landTitle", "SEA-<SHORE"});
    // The "<" is dropped and the rest is kept, so the command still prints a stored value. The
    // note about the change goes to stderr, apart from that value.
    EXPECT_EQ(changed.out, "landTitle = SEA-SHORE\n");
    EXPECT_NE(changed.err.find("changed \"SEA-<SHORE\""), std::string::npos) << changed.err;

    // What an older toolkit stored for a "&" shows as "%26": check names every place.
    std::string text = Slurp(file);
    // Only the name and one German text are altered. The English "Tom & Jerry" keeps its plain
    // "&", so the count of 2 below also shows that a plain "&" is not reported.
    for (const char* from : {"<name>Castle & Co</name>", "<german>Tom & Jerry</german>"}) {
        std::string to = from;
        to.replace(to.find('&'), 1, "%26");
        text.replace(text.find(from), std::string(from).size(), to);
    }
    Write(file, text);
    const Outcome old = Tool({"check", file});
    EXPECT_EQ(old.status, 1);
    EXPECT_NE(old.out.find("xml/project/name: holds \"%26\""), std::string::npos) << old.out;
    EXPECT_NE(old.out.find("/german: holds \"%26\""), std::string::npos) << old.out;
    EXPECT_NE(old.out.find(": 2 problems"), std::string::npos) << old.out;
}

TEST(ReskinTool, CheckReportsEveryProblemWithPathAndLine) {
    lm::test::TempDirectory dir;
    const std::string file = dir.File("broken.xml");
    Write(file,
          "<xml>\n<project><gameType>x</gameType></project>\n<strings>\n"
          "<languageString><actual>A</actual><new>A</new><chinese/><german/><arabic/>"
          "<spanish/><portuguese/></languageString>\n"
          "<languageString><actual>A</actual><new>B</new><chinese/><german/><arabic/>"
          "<spanish/><portuguese/></languageString>\n</strings>\n"
          "<colors><text_dull>purple</text_dull></colors></xml>");
    Outcome o = Tool({"check", file});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.out.find("xml/project/gameType (line 2): expected a whole number"),
              std::string::npos)
        << o.out;

    Write(file,
          "<xml><strings>\n<languageString><actual>A</actual><new>A</new><chinese/><german/>"
          "<arabic/><spanish/><portuguese/></languageString>\n<languageString><actual>A</actual>"
          "<new>B</new><chinese/><german/><arabic/><spanish/><portuguese/></languageString>"
          "</strings><colors><text_dull>purple</text_dull></colors></xml>");
    o = Tool({"check", file});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.out.find("xml/colors/text_dull: expected a colour"), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("xml/strings/languageString[2] (line 3)/actual: the key \"A\" appears"),
              std::string::npos)
        << o.out;
    EXPECT_NE(o.out.find("no English name for item 0"), std::string::npos) << o.out;

    o = Tool({"check", kShipped});
    EXPECT_EQ(o.status, 0) << o.out;
    EXPECT_NE(o.out.find(": OK ("), std::string::npos);
}

// A translation too long for its place is named by its key and language on both phones, and
// check fails; the other languages stay clean. (The shipped theme passes: see above.)
TEST(ReskinTool, CheckNamesATextThatDoesNotFitItsBoxByKeyAndLanguage) {
    lm::test::TempDirectory dir;
    const std::string file = dir.File("project.xml");
    std::filesystem::copy_file(kShipped, file);
    const std::string csv = dir.File("long.csv");
    // The escapes are the two UTF-8 bytes of "Ö". The second one ends before "G" because that is
    // not a hex digit; a following letter from A to F would be taken into the escape.
    Write(csv, "key,german,german_short\nSETTINGS,EINSTELLUNGSM\xC3\x96GLICHKEITEN,\n");
    ASSERT_EQ(Tool({"strings", "import", file, csv}).status, 0);

    const TextFitCheck::Result german = TextFitCheck::Run(file, "german", 1080, 1920);
    ASSERT_TRUE(german.ok) << german.error;
    // Matches on the place as well as the key, since one key's text may be shown in several
    // places.
    const auto bar = std::find_if(german.findings.begin(), german.findings.end(), [](auto& f) {
        return f.key == "SETTINGS" &&
               f.where.find("BottomBar/Button_Settings") != std::string::npos;
    });
    ASSERT_NE(bar, german.findings.end());
    EXPECT_EQ(bar->text, "EINSTELLUNGSM\xC3\x96GLICHKEITEN");
    EXPECT_NE(bar->problem.find("does not fit"), std::string::npos) << bar->problem;
    const TextFitCheck::Result english = TextFitCheck::Run(file, "english", 1080, 1920);
    ASSERT_TRUE(english.ok) << english.error;
    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(english.findings.empty()) << english.findings.front().ToString();

    const Outcome checked = Tool({"check", file});
    EXPECT_EQ(checked.status, 1);
    // One check covers both screen heights at the same width, and the long text must be named for
    // each.
    for (const char* phone :
         {"german 1080x1920: key \"SETTINGS\"", "german 1080x2400: key \"SETTINGS\""})
        EXPECT_NE(checked.out.find(phone), std::string::npos) << checked.out;
    EXPECT_EQ(checked.out.find("english 1080x"), std::string::npos) << checked.out;
}

TEST(ReskinTool, TheShippedThemeRoundTripsThroughTheSpreadsheetAndMissesNothing) {
    lm::test::TempDirectory dir;
    const std::string file = dir.File("project.xml");
    std::filesystem::copy_file(kShipped, file);
    const std::string original = Slurp(file);
    const std::string csv = dir.File("strings.csv");
    ASSERT_EQ(Tool({"strings", "export", file, csv}).status, 0);
    const Outcome imported = Tool({"strings", "import", file, csv});
    ASSERT_EQ(imported.status, 0) << imported.err;
    // Export followed by import must reproduce every byte, so a trip through the spreadsheet
    // leaves no stray differences in the theme.
    EXPECT_EQ(Slurp(file), original);
    for (const char* language :
         {"english", "portuguese", "german", "chinese", "spanish", "arabic"}) {
        const Outcome m = Tool({"missing", file, "--language", language});
        EXPECT_EQ(m.status, 0) << language << ": " << m.out;
        EXPECT_EQ(m.out, "") << language;
    }

    // A broken sheet changes nothing and says which line.
    Write(csv, "key,german\nSORRY,\"LEIDER\nYES,JA\n");
    const Outcome refused = Tool({"strings", "import", file, csv});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("row 2, field 2: a quoted field is never closed"), std::string::npos)
        << refused.err;
    EXPECT_EQ(Slurp(file), original);

    // Texts the project description cannot store are named by the sheet's row, key and column
    // (not by a column of the XML text they would have broken), all of them.
    Write(csv, "key,english,german\nSORRY,SORRY,<LEIDER>\nYES,YES-,JA\n");
    const Outcome unstorable = Tool({"strings", "import", file, csv});
    EXPECT_EQ(unstorable.status, 1);
    EXPECT_NE(unstorable.err.find(csv + ": row 2, key \"SORRY\", german: a \"<\" cannot be stored"),
              std::string::npos)
        << unstorable.err;
    EXPECT_NE(unstorable.err.find(csv + ": row 3, key \"YES\", english: a text cannot end in"),
              std::string::npos)
        << unstorable.err;
    // One unstorable text stops the whole import: "SORRY" in English and "JA" are valid but are
    // not written either.
    EXPECT_NE(unstorable.err.find("2 problems; nothing was imported"), std::string::npos);
    EXPECT_EQ(unstorable.err.find("column 1"), std::string::npos) << unstorable.err;
    EXPECT_EQ(Slurp(file), original);

    // An empty translation is reported.
    Write(csv, "key,german\nSORRY,\n");
    // An empty cell is accepted by the import and becomes a gap that "missing" reports. Without
    // --language the output starts with the language, then a tab and the key. The sheet lists one
    // key, and the others keep their texts, so SORRY is the only line.
    ASSERT_EQ(Tool({"strings", "import", file, csv}).status, 0);
    const Outcome m = Tool({"missing", file});
    EXPECT_EQ(m.status, 1);
    EXPECT_EQ(m.out, "german\tSORRY\n");
}

TEST(ReskinTool, PreviewRendersAScreenOfTheThemeInALanguage) {
    lm::test::TempDirectory dir;
    const std::string png = dir.File("settings.png");
    const Outcome o = Tool({"preview", kShipped, "--language", "arabic", "--screen", "Settings",
                            "--out", png, "--size", "270x480"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
    // An unknown screen gives status 1, while an unknown language or a level out of range gives 2,
    // like other bad command lines.
    EXPECT_EQ(
        Tool({"preview", kShipped, "--language", "arabic", "--screen", "Nowhere", "--out", png})
            .status,
        1);
    EXPECT_EQ(Tool({"preview", kShipped, "--language", "klingon", "--out", png}).status, 2);
    // The command refuses 0, 36 and text that is not a number, while 12 is accepted below.
    for (const char* level : {"0", "36", "x"})
        EXPECT_EQ(Tool({"preview", kShipped, "--level", level, "--out", png}).status, 2) << level;
    const Outcome played = Tool({"preview", kShipped, "--screen", "Store", "--level", "12", "--out",
                                 png, "--size", "270x480"});
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_NE(played.out.find("a game at level 12"), std::string::npos) << played.out;
}

}  // namespace
}  // namespace landmark
