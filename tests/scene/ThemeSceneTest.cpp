// The theme on the running game: every fixed text of every screen is on the string table in
// all six languages, a language change reaches the fixed texts at once, and the theme's
// colours and item names are those of the project description.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/DataProvider.h"
#include "platform/Text.h"
#include "reskin/QorCommons.h"
#include "reskin/QorDefaultText.h"
#include "reskin/QorStrings.h"
#include "support/GameHarness.h"
#include "support/TempDirectory.h"
#include "ui/Script_ItemInfo.h"

namespace landmark {
namespace {

lm::HeadlessOptions OnAStoreFile(const lm::test::TempDirectory& dir) {
    lm::HeadlessOptions options;
    options.storePath = dir.File("prefs.sqlite");
    return options;
}

class ThemeScene : public ::testing::Test {
  protected:
    lm::test::TempDirectory dir;
    testing::GameHarness game{OnAStoreFile(dir)};

    std::vector<QorDefaultText*> Tags() {
        return game.scene().FindObjectsOfType<QorDefaultText>(true);
    }
    lm::Text& TextOf(const std::string& path) {
        lm::Text* t = game.Find(path).GetComponent<lm::Text>();
        if (!t) throw std::runtime_error(path + " has no text");
        return *t;
    }
};

TEST_F(ThemeScene, EveryFixedTextHasItsEntryInAllSixLanguages) {
    ASSERT_NE(QorStrings::Instance, nullptr);
    const std::vector<QorDefaultText*> tags = Tags();
    EXPECT_GT(tags.size(), 30u);
    for (const QorDefaultText* tag : tags) {
        SCOPED_TRACE(tag->gameObject()->Path() + " \"" + tag->text + "\"");
        const QorString* entry = QorStrings::Instance->Find(tag->text);
        ASSERT_NE(entry, nullptr) << "no entry: add the key to assets/data/project.xml";
        for (std::string_view language : QorString::kLanguages)
            EXPECT_FALSE(entry->TextFor(language)->empty()) << language;
        // Tagged objects are known to QorCommons, so a language change reaches them.
        bool listed = false;
        for (const auto& ref : QorCommons::Instance->listOfChildren)
            listed = listed || ref.get() == tag->gameObject();
        EXPECT_TRUE(listed);
    }
}

TEST_F(ThemeScene, ALanguageChangeReachesTheFixedTextsAndIsStored) {
    const std::string title = "Store/Panel/Ribbon/Text_Title";
    EXPECT_EQ(TextOf(title).text, "STORE");
    ASSERT_TRUE(QorStrings::Instance->SetLanguage("german"));
    EXPECT_EQ(TextOf(title).text, "LADEN");
    EXPECT_EQ(TextOf("Tut1_Panel_0/Card/Text_Header").text, "WILLKOMMEN!");
    ASSERT_TRUE(QorStrings::Instance->SetLanguage("chinese"));
    EXPECT_EQ(TextOf(title).text, "商店");
    EXPECT_EQ(QorStrings::GetText("ITEM20TITLE"), "埃菲尔铁塔");

    // The next launch starts in the stored language.
    game.engine().prefs().Commit();
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(QorStrings::Instance->currentLanguage, "chinese");
    EXPECT_EQ(TextOf(title).text, "商店");
}

// A text made of words and numbers is looked up again when its screen is shown.
TEST(ThemeStore, TheStoreRowsLevelIsInTheLanguageOfTheMomentTheStoreOpens) {
    lm::test::TempDirectory dir;
    auto game = testing::GameHarness::PastTutorials(dir.File("prefs.sqlite"));
    ASSERT_TRUE(QorStrings::Instance->SetLanguage("chinese"));
    game->Tap("MainMenu/Button_Store");
    game->Frames(2);
    lm::Text* level = game->Find("Store/Panel/Content/StoreList/Content/Row_2/Text_Level")
                          .GetComponent<lm::Text>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->text, "等级 3");
}

TEST_F(ThemeScene, TheItemInformationIsInTheCurrentLanguage) {
    ASSERT_TRUE(QorStrings::Instance->SetLanguage("german"));
    Script_ItemInfo* info = game.scene().FindObjectOfType<Script_ItemInfo>(true);
    ASSERT_NE(info, nullptr);
    ASSERT_NE(DataProvider::instance, nullptr);
    info->SetInformation(DataProvider::instance->units.at(18));
    EXPECT_EQ(info->text_label_itemNameInfo->text, "PARTHENON");
    EXPECT_EQ(info->text_label_itemCountry->text, "Griechenland");
    EXPECT_EQ(info->text_label_itemBuiltYear->text, "447–432 v. Chr.");
    EXPECT_EQ(info->text_label_itemInformation->text.rfind("Ein Marmortempel", 0), 0u);
}

TEST_F(ThemeScene, TheThemesColoursGoToTheirRoles) {
    EXPECT_EQ(TextOf("Tut1_Panel_0/Card/Text_Body").color, lm::Color::Hex(0x3B2C4F));
    EXPECT_EQ(TextOf("Text_PerSec").color, lm::Color::Hex(0xE8F3FF));
    EXPECT_EQ(TextOf("Text_Full").color, lm::Color::Hex(0xFFFFFF));           // a button's label
    EXPECT_EQ(TextOf("Text_PrivacyPolicy").color, lm::Color::Hex(0xB3261E));  // the focus colour
}

}  // namespace
}  // namespace landmark
