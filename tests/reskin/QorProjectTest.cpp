/*
 * Checks how a project and its string table are written to XML and read back. The round-trip tests
 * pass the output of ConvertProjectToXML to ReadProject and compare the result; the others give
 * ReadProject hand-written XML to pin down defaults, old files and error messages. A read result
 * converts to true on success and then carries the project and the strings; on failure ErrorText()
 * lists the problems. The project must therefore not be dereferenced before the result is
 * asserted.
 */
#include "reskin/QorProject.h"

#include <gtest/gtest.h>

#include <string>

namespace landmark {
namespace {

// A project with every kind of field set, and a table entry of each shape.
QorProject FullProject() {
    QorProject p;
    p.name = "Monuments & Co";
    p.gameType = 2;
    p.templatePath = "templates/merge";
    p.sourcePath = "src/monuments";
    p.fontPath = "fonts/Title.ttf";
    p.fontSize = "60";
    p.tileSpacing = "22";
    p.iconPath = "icon.png";
    p.landTitle = "LAND";
    p.itemTitle = "MONUMENT";
    p.boxTitle = "CRATE";
    p.currencyTitle = "COINS";
    p.showItemInformation = true;
    p.isItemSoundEnabled = true;
    // One flag is false beside two true ones, so both spellings of a boolean go through the file.
    p.isMusicEnabled = false;
    p.gameBundle = "com.example.monuments";
    p.gameDomain = 7;
    p.gameDomainString = "example.com";
    p.admobAppIDAndroid = "ca-app-pub-1~2";
    p.AdcolonyRewardedVideoIDIOS = "vz123";
    p.vungleAndroidRewardedP = "REWARD-A";
    p.vungleAndroidInterstitialP = "INTER-A";
    p.ironSourceAppKeyIOS = "abc";
    p.adColonyRewardedVideoIDAmazon = "amz";
    // The defaults come first and single entries are replaced after them, so the round trip
    // carries values that differ from what a reader would fill in by itself. The indexed items and
    // sounds below exist only once their defaults are generated.
    p.GenerateDefaultColors();
    p.text_focus = "#123456";
    p.GenerateDefaultItems();
    // Between them the title and description hold a comma, an apostrophe and a line break, the
    // three characters that are written as words.
    p.gameItems[3].title = "Big Ben, London";
    p.gameItems[3].description = "It's tall.\nVery tall.";
    p.gameItems[3].filePath = "art/ben.svg";
    p.GenerateDefaultAchievements();
    p.GenerateDefaultSounds();
    p.sounds[2].filePath = "sfx/mystery.wav";
    return p;
}

// One entry has every language but no short form, the other a few texts and a single short one.
// The test for <short> relies on there being just one in the whole table.
std::vector<QorString> Table() {
    // The languages run Chinese, Arabic, German, Portuguese, Spanish.
    QorString a("SORRY", "SORRY", "抱歉", "عذرًا", "LEIDER", "DESCULPE", "LO SIENTO", "messages");
    a.isFinal = true;
    QorString b("DON'T GO, PLEASE", "misc");
    b.newString = "Stay, please";
    b.german = "Bleib, bitte\nnoch & gern";
    b.shortGerman = "Bleib,\nbitte";
    return {a, b};
}

TEST(QorProject, WrittenAndReadBackKeepsEveryValueAndTheTable) {
    const QorProject p = FullProject();
    const std::string xml = QorProject::ConvertProjectToXML(p, Table());
    // rfind with position 0 can match only at the start, so this is a "starts with" test. It also
    // shows that "&" is written as it is, not as an entity.
    EXPECT_EQ(xml.rfind("<xml><project><name>Monuments & Co</name><gameType>2</gameType>", 0), 0u);
    EXPECT_NE(xml.find("<showItemInformation>True</showItemInformation>"), std::string::npos);
    // Line breaks in texts become words, so a real one in the output would mean a value that
    // missed the escaping.
    EXPECT_EQ(xml.find('\n'), std::string::npos);
    EXPECT_TRUE(xml.ends_with("</text_4x></colors></xml>"));
    // The Vungle placements: rewarded before interstitial.
    EXPECT_LT(xml.find("vungleAndroidRewardedP"), xml.find("vungleAndroidInterstitialP"));

    const QorProjectReadResult r = QorProject::ReadProject(xml);
    ASSERT_TRUE(r) << r.ErrorText();
    // Optional identifiers left unset are written as empty elements and read back as "".
    QorProject expected = p;
    for (auto* field :
         {&expected.vungleAndroidID, &expected.vungleIOSID, &expected.vungleIOSInterstitialP,
          &expected.vungleIOSRewardedP, &expected.ironSourceAppKeyAndroid,
          &expected.chartboostAppIDAmazon, &expected.chartboostAppSignatureAmazon,
          &expected.adColonyAppIDAmazon, &expected.adColonyInterstitialIDAmazon})
        *field = "";
    // Compares the whole project, so a field added to the comparison but not to both the writer
    // and the reader shows up here once FullProject sets it.
    EXPECT_EQ(*r.project, expected);
    EXPECT_EQ(r.strings, Table());
    // The text carries the escapes, not the characters.
    EXPECT_NE(xml.find("Big Benqorcomma London"), std::string::npos);
    EXPECT_NE(xml.find("Itqorapps tall.qornewlineVery tall."), std::string::npos);
    // Short forms only where an entry has one, escaped alike.
    EXPECT_NE(xml.find("<short><german>Bleibqorcommaqornewlinebitte</german></short>"),
              std::string::npos);
    // The first and the last match are the same, and the check above found one, so there is
    // exactly one <short> element: the entry without short forms gets none.
    EXPECT_EQ(xml.find("<short>"), xml.rfind("<short>"));
}

// The escape words are not themselves escaped. A text that already holds "qorcomma" is written
// unchanged and read back as a comma, so the round trip is exact only for texts without these
// words. The sequence "-<" is another exception: "a-<b" loses its "<".
TEST(QorProject, EscapesAreWordsSoATextHoldingTheWordChangesOnTheWayBack) {
    struct Case {
        const char* written;
        const char* readBack;
    } cases[] = {
        {"a,b", "a,b"},
        {"line\nbreak", "line\nbreak"},
        {"it's", "it's"},
        {"qorcomma stays?", ", stays?"},
        {"qorapp", "'"},
        {"Tom & Jerry", "Tom & Jerry"},
        {"%26", "%26"},
        {"a-<b", "a-b"},
        // A "&" is never the start of an entity: what was written is what comes back.
        {"&amp; &lt; &#60;", "&amp; &lt; &#60;"},
    };
    // Each text travels alone in an otherwise default project, so a failure points to that text.
    for (const Case& c : cases) {
        QorString s("KEY", "misc");
        s.newString = c.written;
        const QorProjectReadResult r =
            QorProject::ReadProject(QorProject::ConvertProjectToXML(QorProject(), {s}));
        ASSERT_TRUE(r) << c.written << ": " << r.ErrorText();
        ASSERT_EQ(r.strings.size(), 1u);
        EXPECT_EQ(r.strings[0].newString, c.readBack) << c.written;
    }
}

// The sections follow different rules. Items get their 39 defaults when the section is missing and
// also when it has no children. Achievements and sounds get defaults only when missing; an empty
// section gives an empty list. Colours get defaults only when the whole section is missing: once
// it is there, a colour it does not name stays unset.
TEST(QorProject, MissingSectionsGetTheDefaultsAndEmptyOnesStayEmpty) {
    const QorProjectReadResult bare = QorProject::ReadProject("<xml><project/></xml>");
    ASSERT_TRUE(bare) << bare.ErrorText();
    EXPECT_EQ(bare.project->fontSize, "52");
    EXPECT_EQ(bare.project->tileSpacing, "15");
    // An ASSERT, because front() and back() on an empty list are undefined.
    ASSERT_EQ(bare.project->gameItems.size(), 39u);
    EXPECT_EQ(bare.project->gameItems.front().actualID, 1);
    EXPECT_EQ(bare.project->gameItems.back().imageID, 39);
    ASSERT_EQ(bare.project->achievements.size(), 21u);
    EXPECT_EQ(bare.project->achievements[20].title, "MYSTERY SCIENTIST");
    ASSERT_EQ(bare.project->sounds.size(), 14u);
    EXPECT_EQ(bare.project->sounds[13].title, "Coin Pop");
    EXPECT_EQ(bare.project->text_focus, "#EC7700");
    // The name has no default, so a missing one stays unset, which differs from an empty string.
    EXPECT_FALSE(bare.project->name.has_value());

    const QorProjectReadResult empty = QorProject::ReadProject(
        "<xml><items></items><achievements></achievements><sounds></sounds><colors>"
        "<text_dull>#010203</text_dull></colors></xml>");
    ASSERT_TRUE(empty) << empty.ErrorText();
    EXPECT_EQ(empty.project->gameItems.size(), 39u);  // no child nodes at all: the defaults
    EXPECT_TRUE(empty.project->achievements.empty());
    EXPECT_TRUE(empty.project->sounds.empty());
    EXPECT_EQ(empty.project->text_dull, "#010203");
    EXPECT_FALSE(empty.project->text_default.has_value());  // a colour not given stays unset
}

// Old files have a <french> element and no <portuguese>; its text lands in the Portuguese field.
// The key is trimmed, an entry without <actual> is passed over without an error, and a missing
// category or final flag becomes "misc" or false.
TEST(QorProject, AnOldFileWithFrenchFillsPortugueseAndMissingOptionalsGetTheirDefaults) {
    const QorProjectReadResult r = QorProject::ReadProject(
        "<xml><strings><languageString><actual>  YES </actual><new>YES</new><chinese>是</chinese>"
        "<german>JA</german><arabic>نعم</arabic><spanish>SÍ</spanish><french>SIM</french>"
        "</languageString><languageString><new>skipped: no actual</new></languageString>"
        "</strings></xml>");
    ASSERT_TRUE(r) << r.ErrorText();
    ASSERT_EQ(r.strings.size(), 1u);
    EXPECT_EQ(r.strings[0].actualString, "YES");
    EXPECT_EQ(r.strings[0].portuguese, "SIM");
    EXPECT_EQ(r.strings[0].category, "misc");
    EXPECT_FALSE(r.strings[0].isFinal);
}

// The id is the item's position in the list, counted from 0. The title is trimmed, and a missing
// filePath reads as an empty string, not as an error.
TEST(QorProject, ItemsGoToTheirIdAndBooleansReadInAnyCase) {
    const QorProjectReadResult r = QorProject::ReadProject(
        "<xml><project><isMusicEnabled>tRuE</isMusicEnabled></project><items>"
        "<gameItem><id>0</id><title> A </title><description>d</description><imageID>5</imageID>"
        "<actualID>6</actualID></gameItem></items></xml>");
    ASSERT_TRUE(r) << r.ErrorText();
    EXPECT_TRUE(r.project->isMusicEnabled);
    ASSERT_EQ(r.project->gameItems.size(), 1u);
    EXPECT_EQ(r.project->gameItems[0].title, "A");
    EXPECT_EQ(r.project->gameItems[0].imageID, 5);
    EXPECT_EQ(r.project->gameItems[0].filePath, "");
}

// Every problem of a file is reported, each with its element path and line.
TEST(QorProject, BadFilesFailWithEveryProblemNamedByPathAndLine) {
    // Paths count elements from 1 while item ids count from 0, so the first item, gameItem[1], may
    // only have id 0 and its id 4 is refused. Problems come in the reader's order, not the file's:
    // in the sounds case the achievements are named first although they stand later. 99999999999
    // is all digits but exceeds a 32-bit int, and gets the same message as a word.
    struct Case {
        const char* xml;
        std::vector<std::string> problems;  // each must appear, in order
    } cases[] = {
        {"<xml><project><name>a<b</name></project></xml>", {"not well-formed XML: line 1"}},
        {"<xml><project>\n<gameType>two</gameType>\n<isMusicEnabled>yes</isMusicEnabled>"
         "</project></xml>",
         {"xml/project/gameType (line 2): expected a whole number, found \"two\"",
          "xml/project/isMusicEnabled (line 3): expected True or False"}},
        {"<xml><strings>\n<languageString><actual>A</actual><new>A</new></languageString>"
         "</strings></xml>",
         {"xml/strings/languageString[1]/chinese (line 2): missing",
          "xml/strings/languageString[1]/portuguese (line 2): missing"}},
        {"<xml><items><gameItem><id>4</id><title/><description/><imageID>1</imageID>"
         "<actualID>1</actualID></gameItem><gameItem><id>0</id></gameItem></items></xml>",
         {"xml/items/gameItem[1]/id (line 1): item 4 is outside the 1 items read so far",
          "xml/items/gameItem[2]/imageID (line 1): missing"}},
        {"<xml><ids><gameBundle>b</gameBundle></ids></xml>",
         {"xml/ids/gameDomain (line 1): missing", "xml/ids/facebookAppId (line 1): missing"}},
        {"<xml><sounds><sound><title>t</title></sound></sounds><achievements><a><title>x</title>"
         "</a></achievements></xml>",
         {"xml/achievements/a[1]/description", "xml/sounds/sound[1]/filePath"}},
        {"<xml><items><gameItem><id>99999999999</id></gameItem></items></xml>",
         {"xml/items/gameItem[1]/id (line 1): expected a whole number"}},
    };
    for (const Case& c : cases) {
        const QorProjectReadResult r = QorProject::ReadProject(c.xml);
        EXPECT_FALSE(r) << c.xml;
        // A failed read hands out no strings, not even those of entries that were read without
        // trouble.
        EXPECT_TRUE(r.strings.empty());
        const std::string text = r.ErrorText();
        // The search for each problem starts where the previous one was found, which checks their
        // order. Further problems in the text do not fail the test; only a missing or misplaced
        // one does.
        size_t at = 0;
        for (const std::string& p : c.problems) {
            const size_t found = text.find(p, at);
            EXPECT_NE(found, std::string::npos) << "wanted: " << p << "\nin:\n" << text;
            if (found != std::string::npos) at = found;
        }
    }
}

}  // namespace
}  // namespace landmark
