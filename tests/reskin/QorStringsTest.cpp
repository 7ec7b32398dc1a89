/*
 * Exercises the translated string table through a live component: looking texts up by key,
 * switching the language, and replacing the table from project XML. The fixture puts one
 * QorStrings component with two entries into a fresh scene, and the static calls (GetText,
 * StoredLanguage, ConvertStringToProject) then work on that live table without being handed it.
 * Tests change the public fields directly when only the lookup matters, and go through SetLanguage
 * when the stored preference and the texts on the canvas must follow.
 */
#include "reskin/QorStrings.h"

#include <gtest/gtest.h>

#include "../platform/EngineFixture.h"
#include "platform/Engine.h"
#include "platform/Text.h"
#include "reskin/QorCommons.h"
#include "reskin/QorDefaultText.h"
#include "reskin/QorProject.h"
#include "sim/HeadlessPlatform.h"

namespace landmark {
namespace {

class StringTable : public lm::testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        strings = scene().CreateObject("QorStrings")->AddComponent<QorStrings>();
        // After the key and the English text the arguments run Chinese, Arabic, German,
        // Portuguese, Spanish, then the category.
        QorString sorry("SORRY", "SORRY", "抱歉", "عذرًا", "LEIDER", "DESCULPE", "LO SIENTO",
                        "misc");
        // Key and English text differ here, so a test can tell which of the two matched; Arabic
        // and German are left empty to reach the fallback to the key.
        QorString dont("DON'T GO", "STAY HERE", "别走", "", "", "NÃO VÁ", "NO TE VAYAS", "misc");
        strings->languageStrings = {sorry, dont};
    }
    QorStrings* strings = nullptr;
};

// A miss or an empty translation returns the key exactly as passed, so " DON'T GO" keeps its
// leading space even though the trimmed form matched an entry.
TEST_F(StringTable, KeysFindTheirEntryByTemplateTextOrEnglishText) {
    struct Case {
        const char* language;
        const char* key;
        const char* expected;
    } cases[] = {
        {"german", "SORRY", "LEIDER"},
        {"german", "  sorry ", "LEIDER"},       // case and surrounding spaces
        {"spanish", "DONT GO", "NO TE VAYAS"},  // apostrophes ignored in the first match
        {"spanish", "d'o'n't go", "NO TE VAYAS"},
        {"chinese", "stay here", "别走"},       // the second match: the English text
        {"chinese", "STAY'HERE", "STAY'HERE"},  // ... where apostrophes count
        {"german", "DON'T GO", "DON'T GO"},     // empty translation: the key, not English
        {"arabic", " DON'T GO", " DON'T GO"},
        {"english", "dont go", "STAY HERE"},
        {"", "sorry", "SORRY"},
        {"klingon", "SORRY", "SORRY"},  // unknown language: no text, so the key
        {"german", "NOT IN THE TABLE", "NOT IN THE TABLE"},
    };
    for (const Case& c : cases) {
        // Writing the field switches the lookup language without touching the stored preference,
        // which keeps the cases independent.
        strings->currentLanguage = c.language;
        EXPECT_EQ(QorStrings::GetText(c.key), c.expected) << c.language << " / " << c.key;
    }
    strings->languageStrings.clear();
    EXPECT_EQ(QorStrings::GetText("SORRY"), "SORRY");
}

// Lookups go through an index of the table: a table replaced, refilled in place (same size, same
// storage) or grown is still read as it is now.
TEST_F(StringTable, LookupsFollowTheTableWhateverWayItChanges) {
    strings->currentLanguage = "german";
    EXPECT_EQ(QorStrings::GetText("SORRY"), "LEIDER");
    // Same address and same size after the refill means an index that compared only those two
    // would still answer with the old entries.
    const QorString* storage = strings->languageStrings.data();
    strings->languageStrings = {QorString("YES", "YES", "", "", "JA", "", "", "misc"),
                                QorString("SORRY", "SORRY", "", "", "VERZEIHUNG", "", "", "misc")};
    ASSERT_EQ(strings->languageStrings.data(), storage) << "refilled in place";
    EXPECT_EQ(QorStrings::GetText("YES"), "JA");
    EXPECT_EQ(QorStrings::GetText("SORRY"), "VERZEIHUNG");
    EXPECT_EQ(QorStrings::GetText("DON'T GO"), "DON'T GO");
    strings->languageStrings[0].actualString = "NO";  // a key changed in place
    // The English text must change too, or "YES" would still be found by the second match and give
    // "JA".
    strings->languageStrings[0].newString = "NO";
    EXPECT_EQ(QorStrings::GetText("NO"), "JA");
    EXPECT_EQ(QorStrings::GetText("YES"), "YES");
    strings->languageStrings.push_back(QorString("LATER", "LATER", "", "", "SPÄTER", "", "", "m"));
    EXPECT_EQ(QorStrings::GetText("LATER"), "SPÄTER");
}

TEST_F(StringTable, TheLanguageIsStoredAndAppliedToTaggedTextsOnly) {
    auto* commons = scene().CreateObject("QorCommons")->AddComponent<QorCommons>();
    lm::GameObject* tagged = scene().CreateObject("Text_Title", canvas);
    lm::Text* taggedText = tagged->AddComponent<lm::Text>();
    tagged->AddComponent<QorDefaultText>("sorry", QorDefaultText::textColorType::TEXT_TITLE);
    lm::Text* plain = scene().CreateObject("Text_Coins", canvas)->AddComponent<lm::Text>();
    // This text equals a key of the table but has no QorDefaultText, so only the missing tag keeps
    // it from being translated.
    plain->text = "SORRY";
    commons->canvasRoots = {canvas};
    commons->PopulateCanvases();

    EXPECT_TRUE(strings->SetLanguage("portuguese"));
    EXPECT_EQ(lm::PlayerPrefs::GetString("currentLanguage"), "portuguese");
    EXPECT_EQ(taggedText->text, "DESCULPE");
    EXPECT_EQ(plain->text, "SORRY");

    // A refused language returns false and leaves the current one in force.
    EXPECT_FALSE(strings->SetLanguage("french"));
    EXPECT_EQ(strings->currentLanguage, "portuguese");

    // Enabling again reads the stored language; something unknown stored means English.
    lm::PlayerPrefs::SetString("currentLanguage", "arabic");
    strings->SetEnabled(false);
    strings->SetEnabled(true);
    EXPECT_EQ(strings->currentLanguage, "arabic");
    EXPECT_EQ(taggedText->text, "عذرًا");
    lm::PlayerPrefs::SetString("currentLanguage", "elvish");
    EXPECT_EQ(QorStrings::StoredLanguage(), "english");
}

TEST_F(StringTable, ASecondTableRemovesItselfAndTheFirstStays) {
    // The weak reference turns false once its object is destroyed, so it can be tested after the
    // removal.
    lm::WeakRef<lm::GameObject> second = scene().CreateObject("QorStrings");
    second->AddComponent<QorStrings>();
    Frames(1);
    EXPECT_EQ(QorStrings::Instance, strings);
    EXPECT_FALSE(second);
}

TEST_F(StringTable, AFailedReadLeavesTheLiveTableAsItWasAndASuccessfulOneReplacesIt) {
    // A copy, because the comparison below needs the entries from before the failed reads.
    const std::vector<QorString> before = strings->languageStrings;
    EXPECT_FALSE(
        QorProject::ConvertStringToProject("<xml><strings><languageString><actual>X"
                                           "</actual></languageString></strings></xml>"));
    EXPECT_FALSE(QorProject::ConvertStringToProject("<xml><name>a<b</name></xml>"));
    EXPECT_EQ(strings->languageStrings, before);

    QorString only("YES", "misc");
    // The table is passed explicitly, so the live one still holds its two entries until the XML is
    // read back.
    const std::string xml = QorProject::ConvertProjectToXML(QorProject(), {only});
    ASSERT_TRUE(QorProject::ConvertStringToProject(xml));
    ASSERT_EQ(strings->languageStrings.size(), 1u);
    EXPECT_EQ(strings->languageStrings[0].actualString, "YES");
    // Writing with the live table saves it.
    EXPECT_EQ(QorProject::ConvertProjectToXML(QorProject()), xml);
}

}  // namespace
}  // namespace landmark
