// A store row's texts fit their places, drawn as the window draws them: every item name, and
// the price at every size a price can take up to the largest the short form writes ("999.99X"),
// in the affordable and the unaffordable label alike. A text fits when the renderer chose a
// size above its smallest (at the smallest it would stand cut or over the edge).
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
    // Draws the store with the row as it is now and tells whether the label fits.
    ::testing::AssertionResult Fits(const lm::Text& label) {
        game->Frames(1);
        game->engine().RunLayout();
        renderer.Render(game->engine());
        const float size = renderer.FontSizeOf(label);
        if (size > static_cast<float>(label.minSize) && renderer.LineCountOf(label) == 1)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "'" << label.text << "' drawn at " << size << " (smallest " << label.minSize
               << ") in " << renderer.LineCountOf(label) << " lines";
    }

    lm::test::TempDirectory dir;
    std::unique_ptr<testing::GameHarness> game;
    lm::OffscreenRenderer renderer{540, 960};
    Item_UnitStore* row = nullptr;
};

TEST_F(StoreRowTextTest, EveryItemNameFitsTheRow) {
    for (const Unit* unit : DataProvider::instance->units) {
        row->itemName_Text->text = UnitStore::ItemName(unit->id);
        EXPECT_TRUE(Fits(*row->itemName_Text.get())) << "item " << unit->id;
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
