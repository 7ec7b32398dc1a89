/*
 * Checks how the component puts a project's theme onto a scene: colours, title size, tile spacing
 * and font. The order of calls matters: canvasRoots is set, PopulateCanvases() collects the
 * objects below the roots, and the setters then work on what was collected. Project values are
 * plain strings interpreted when applied, so each kind has a defined result for text that does not
 * parse. The last test covers the string and path helpers, which need no scene.
 */
#include "reskin/QorCommons.h"

#include <gtest/gtest.h>

#include "../platform/EngineFixture.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace landmark {
namespace {

using Role = QorDefaultText::textColorType;

class Commons : public lm::testing::EngineTest {
  protected:
    void SetUp() override {
        // The base class goes first, because scene() is used on the next line.
        EngineTest::SetUp();
        commons = scene().CreateObject("QorCommons")->AddComponent<QorCommons>();
    }
    lm::GameObject* Make(const char* name, lm::GameObject* parent) {
        return scene().CreateObject(name, parent);
    }
    QorCommons* commons = nullptr;
};

TEST_F(Commons, ColoursWithAndWithoutHashInEveryLengthAndUnparsableOnesAreWhite) {
    // Short forms double each digit: f80 becomes FF8800, and the fourth digit of f808 is alpha,
    // 0x88 / 255. Five digits fit no form, and only one leading hash is taken off, so ##000000 is
    // white and not black.
    struct Case {
        const char* text;
        lm::Color expected;
    } cases[] = {
        {"#EC7700", lm::Color::Hex(0xEC7700)},
        {"EC7700", lm::Color::Hex(0xEC7700)},
        {"#f80", lm::Color::Hex(0xFF8800)},
        {"f808", lm::Color(1, 0x88 / 255.0f, 0, 0x88 / 255.0f)},
        {"#11223344", lm::Color(0x11 / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 0x44 / 255.0f)},
        {"#12345", lm::Color::White()},
        {"#GG0000", lm::Color::White()},
        {"", lm::Color::White()},
        {"##000000", lm::Color::White()},
    };
    for (const Case& c : cases) {
        // The field is changed between calls, so the colour has to be worked out anew each time.
        commons->currentProject.text_default = c.text;
        EXPECT_EQ(commons->GetColorOfProject("TEXT_DEFAULT"), c.expected) << c.text;
    }
}

TEST_F(Commons, EachRoleTakesTheProjectColourOfItsNameAndUnknownRolesAreWhite) {
    QorProject& p = commons->currentProject;
    p.text_itemTitle = "#010101";
    p.text_progressBar = "#020202";
    p.text_4x = "#030303";
    EXPECT_EQ(commons->GetColorOfProject("text_itemtitle"), lm::Color::Hex(0x010101));
    // Roles match in any letter case but only in their exact spelling. TEXT_PROGESSBAR is the name
    // that leads to text_progressBar; text_progressbar, two lines down, is an unknown role and
    // gives white. Changing the spelling in one place would turn those texts white.
    EXPECT_EQ(commons->GetColorOfProject("TEXT_PROGESSBAR"), lm::Color::Hex(0x020202));
    EXPECT_EQ(commons->GetColorOfProject("text_4x"), lm::Color::Hex(0x030303));
    EXPECT_EQ(commons->GetColorOfProject("text_progressbar"), lm::Color::White());
    // A role whose colour the project leaves unset keeps the template's colour.
    EXPECT_EQ(commons->GetColorOfProject("text_focus"), lm::Color::Hex(0xEC7700));

    lm::GameObject* label = Make("Text_Name", canvas);
    lm::Text* text = label->AddComponent<lm::Text>();
    label->AddComponent<QorDefaultText>("NAME", Role::TEXT_ITEMTITLE);
    lm::Text* untagged = Make("Text_Coins", canvas)->AddComponent<lm::Text>();
    // Black is neither a project colour nor the white of an unknown role, so any recolouring of a
    // text without a QorDefaultText would show.
    untagged->color = lm::Color::Black();
    commons->canvasRoots = {canvas};
    commons->PopulateCanvases();
    commons->ApplyColors();
    EXPECT_EQ(text->color, lm::Color::Hex(0x010101));
    EXPECT_EQ(untagged->color, lm::Color::Black());
}

TEST_F(Commons, PopulateListsDescendantsDepthFirstParentsFirstWithoutTheRoots) {
    lm::GameObject* a = Make("A", canvas);
    lm::GameObject* a1 = Make("A1", a);
    a1->AddComponent<lm::Image>();
    lm::GameObject* a1x = Make("A1x", a1);
    a1x->AddComponent<lm::Text>();
    lm::GameObject* b = Make("B", canvas);
    // A null root is skipped, and the canvas itself does not appear in the list.
    commons->canvasRoots = {canvas, nullptr};
    commons->PopulateCanvases();
    commons->PopulateCanvases();  // again: the lists start empty
    ASSERT_EQ(commons->listOfChildren.size(), 4u);
    EXPECT_EQ(commons->listOfChildren[0].get(), a);
    EXPECT_EQ(commons->listOfChildren[1].get(), a1);
    EXPECT_EQ(commons->listOfChildren[2].get(), a1x);
    EXPECT_EQ(commons->listOfChildren[3].get(), b);
    EXPECT_EQ(commons->listOfImages.size(), 1u);
    EXPECT_EQ(commons->listOfText.size(), 1u);

    // The lists were filled before this and are not rebuilt. The two calls below have no
    // expectations of their own; they must simply get past the stale entry.
    scene().Destroy(a1x);  // a destroyed object is skipped, not touched
    commons->ApplyTraslations();
    commons->SetFont();
}

TEST_F(Commons, TitleSizeTileSpacingAndFontGoToTheirObjects) {
    lm::GameObject* title = Make("Text_Title", canvas);
    lm::Text* titleText = title->AddComponent<lm::Text>();
    // With best fit on, maxSize limits the size too, so it has to follow fontSize down from 80 to
    // 52.
    titleText->bestFit = true;
    titleText->maxSize = 80;
    lm::Text* body = Make("Text_Body", canvas)->AddComponent<lm::Text>();
    body->fontSize = 30;
    lm::GameObject* crate = Make("Button_Box", canvas);
    // Spacing replaces y, here 300 by -15, and must leave x at 40.
    crate->rect().anchoredPosition = {40, 300};
    lm::GameObject* gift = Make("Button_Gift_2", canvas);
    commons->canvasRoots = {canvas};
    commons->PopulateCanvases();

    commons->currentProject.fontSize = "52";
    commons->currentProject.tileSpacing = "-15";
    commons->SetTitleSize();
    commons->SetTileSpacing();
    EXPECT_EQ(titleText->fontSize, 52);
    EXPECT_EQ(titleText->maxSize, 52);
    EXPECT_EQ(body->fontSize, 30);
    EXPECT_FLOAT_EQ(crate->rect().localPosition().x, 40);
    EXPECT_FLOAT_EQ(crate->rect().localPosition().y, -15);
    EXPECT_FLOAT_EQ(gift->rect().localPosition().y, -15);

    commons->currentProject.tileSpacing = "high";  // does not parse: 0
    commons->SetTileSpacing();
    EXPECT_FLOAT_EQ(crate->rect().localPosition().y, 0);

    commons->defaultFont = "";
    commons->fontToUse = "fonts/Theme.ttf";
    commons->SetFont();
    EXPECT_EQ(body->fontFile, "fonts/Theme.ttf");
    // Without a font to use, SetFont() falls back to defaultFont, and has to overwrite the file
    // set just before.
    commons->fontToUse.reset();
    commons->SetFont();
    EXPECT_EQ(titleText->fontFile, "");
}

TEST(QorCommonsText, StripAndPathHelpers) {
    // Letters become lower case and digits stay; spaces and punctuation vanish without leaving a
    // gap.
    EXPECT_EQ(QorCommons::StripString("  Big Ben, London! #1 @home $5 & more_~+=:;.-/\"x "),
              "bigbenlondon1home5morex");
    // Backslashes and quotes both turn into slashes, which gives the one in front and the two at
    // the end. The line ending is dropped and the space stays.
    EXPECT_EQ(QorCommons::ParsePath("\"C:\\Games\\My Theme\\\"\r\n"), "/C:/Games/My Theme//");
    EXPECT_EQ(QorCommons::ParsePathToWWW("C:\\My Theme\\a b.png"),
              "file://C:/My%20Theme/a%20b.png");
}

}  // namespace
}  // namespace landmark
