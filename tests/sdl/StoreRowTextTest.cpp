// A store row's texts fit their places, laid out as the window draws them: every item name at
// the one size of the list's titles, and the price on one line at every size a price can take
// up to the largest the short form writes ("999.99X"), in the affordable and the unaffordable
// label alike.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/Unit.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "screens/GUIManager.h"
#include "support/GameHarness.h"
#include "support/TempDirectory.h"
#include "ui/Item_UnitStore.h"
#include "ui/UnitStore.h"

namespace landmark {
namespace {

class StoreRowTextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = testing::GameHarness::PastTutorials(dir.File("prefs.sqlite"));
        ASSERT_TRUE(renderer.ok()) << renderer.error();
        DataProvider::instance->gameData->SetHighestUnitUnlocked(39);
        Pexlund::UI::GUIManager::Instance->OpenScreenExplicitly(Pexlund::UI::ScreenName::Store);
        game->Frames(2);
        row = UnitStore::instance->lockedItems.at(1).get();
        ASSERT_NE(row, nullptr);
    }
    // Lays the label out as the window draws it, with the row as it is now.
    lm::OffscreenRenderer::TextFit FitOf(const lm::Text& label) {
        game->Frames(1);
        game->engine().RunLayout();
        const lm::Vec2 box = label.gameObject()->rect().size();
        return renderer.Measure(label, box.x, box.y);
    }
    // Whether the label fits its place on one line, shrunk or not.
    ::testing::AssertionResult Fits(const lm::Text& label) {
        const lm::OffscreenRenderer::TextFit fit = FitOf(label);
        if (fit.fits && fit.lines == 1) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "'" << label.text << "' drawn at " << fit.fontSize
                                             << " in " << fit.lines << " lines";
    }

    lm::test::TempDirectory dir;
    std::unique_ptr<testing::GameHarness> game;
    lm::OffscreenRenderer renderer{540, 960};
    Item_UnitStore* row = nullptr;
};

// Every row title of the list comes out at one size, the label's: a long name wraps into its
// second line instead of shrinking.
TEST_F(StoreRowTextTest, EveryItemNameFitsTheRowAtOneSize) {
    for (const Unit* unit : DataProvider::instance->units) {
        row->itemName_Text->text = UnitStore::ItemName(unit->id);
        const lm::OffscreenRenderer::TextFit fit = FitOf(*row->itemName_Text.get());
        EXPECT_TRUE(fit.fits) << "item " << unit->id;
        EXPECT_EQ(fit.fontSize, static_cast<float>(row->itemName_Text->maxSize))
            << "item " << unit->id << " '" << row->itemName_Text->text << "'";
    }
}

TEST_F(StoreRowTextTest, EveryPriceFitsItsButtonAffordableOrNot) {
    std::vector<float> prices;
    for (const Unit* unit : DataProvider::instance->units) prices.push_back(unit->_price);
    // The longest text of each band of the short form.
    for (float band = 1; band <= 1e21f; band *= 1000) prices.push_back(999.99f * band);
    GameData* data = DataProvider::instance->gameData;
    for (float price : prices) {
        row->unit->SetPrice(price);
        data->SetPlayerCoins(price);
        EXPECT_TRUE(Fits(*row->price_Text.get())) << "affordable at " << price;
        data->SetPlayerCoins(0);
        EXPECT_TRUE(Fits(*row->buyText.get())) << "unaffordable at " << price;
    }
}

}  // namespace
}  // namespace landmark
