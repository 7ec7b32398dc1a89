// The services' objects in the game's scene: the rating button and the level-up confirm reach
// the services, the sharing panel is prepared and hidden, the connect screen comes and goes.
#include <gtest/gtest.h>

#include "platform/Image.h"
#include "platform/headless/UrlRecorder.h"
#include "screens/GUIManager.h"
#include "services/PXUtilities.h"
#include "support/PastTutorialsTest.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;

// Checks the services through what they leave behind: the addresses handed to the URL opener and
// the active state of their scene objects.
class ServicesScene : public testing::PastTutorialsTest {
  protected:
    // The cast is unchecked, so it relies on the game running with the recording opener; another
    // opener type here would be undefined behaviour.
    lm::UrlRecorder& urls() {
        return static_cast<lm::UrlRecorder&>(*game->engine().services().urlOpener);
    }
};

TEST_F(ServicesScene, TheRateUsButtonOpensTheStorePageEveryTime) {
    // Two rounds show that the button still works after its first use. The whole list is compared
    // below, so one opening or three would fail as well.
    for (int shown = 0; shown < 2; ++shown) {
        GUIManager::Instance->OpenScreenExplicitly(ScreenName::RateUs);
        game->Frames(2);
        game->Tap("RateUs/Button_Okay");
        game->Frames(2);
    }
    EXPECT_EQ(urls().Opened(),
              std::vector<std::string>(2, "market://details?id=com.landmarkstudio.landmarkmerge"));
    EXPECT_NE(GUIManager::Instance->CURRENTSCREENNAME(), ScreenName::RateUs) << "and closes";
}

TEST_F(ServicesScene, TheSharingPanelIsPreparedAndHiddenAndTheConnectScreenComesAndGoes) {
    game->Seconds(1);  // past the services' start-up
    lm::GameObject& share = game->Find("PXServices/PXSocialShareCanvas");
    EXPECT_FALSE(share.activeSelf());
    EXPECT_NE(
        share.FindChild("SocialSharePanel/Image_SocialShareTexture")->GetComponent<lm::Image>(),
        nullptr);

    PXUtilities* px = PXUtilities::Instance;
    ASSERT_NE(px, nullptr);
    lm::GameObject& connect = game->Find("PXServices/PXFacebookConnectCanvas");
    px->ShowFacebookConnectScreen();
    EXPECT_TRUE(connect.activeSelf());
    px->HideFacebookConnectScreen();
    // The two waits bracket the 2 s delay: at 1.9 s the screen must still be showing, and at 1.9 +
    // 0.2 = 2.1 s it must be gone.
    game->Seconds(1.9);
    EXPECT_TRUE(px->showingFacebookConnect()) << "hidden 2 s later";
    game->Seconds(0.2);
    EXPECT_FALSE(connect.activeSelf());
    EXPECT_FALSE(px->showingFacebookConnect());
}

TEST_F(ServicesScene, TheLogViewIsNotBuiltWithoutItsDebugSetting) {
    // Asks the scene directly because its Find gives a pointer that can be null, while game->Find
    // yields a reference and cannot express absence.
    EXPECT_EQ(game->scene().Find("PXLogScrollView"), nullptr);
}

}  // namespace
}  // namespace landmark
