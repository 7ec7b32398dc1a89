/*
 * Requests an interstitial when the level-up screen is confirmed; before the first tutorial is
 * complete the tap requests nothing.
 */
#include "ui/Script_LevelUpScreen.h"

#include "services/PXUtilities.h"
#include "ui/TutorialManager.h"

namespace landmark {

void Script_LevelUpScreen::Button_OkayFromLevelUpClicked() {
    if (!TutorialManager::TUT_1_COMPLETE()) return;
    if (PXUtilities* services = PXUtilities::Instance) services->ShowInterstitialAd(true, nullptr);
}

}  // namespace landmark
