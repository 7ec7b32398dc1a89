/*
 * Passes the rate button's tap to the services, and does nothing without them.
 */
#include "ui/Script_RateUsScreen.h"

#include "services/PXUtilities.h"

namespace landmark {

void Script_RateUsScreen::Button_LetsRateClicked() {
    if (PXUtilities* services = PXUtilities::Instance) services->RateGame(false);
}

}  // namespace landmark
