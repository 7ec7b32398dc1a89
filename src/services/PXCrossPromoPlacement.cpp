/*
 * Forwards a screen's enable and disable to the shared PXUtilities, and does nothing while no such
 * instance exists.
 */
#include "services/PXCrossPromoPlacement.h"

#include "services/PXUtilities.h"

namespace landmark {

void PXCrossPromoPlacement::OnEnable() {
    if (PXUtilities::Instance) PXUtilities::Instance->ShowCrossPromo();
}

void PXCrossPromoPlacement::OnDisable() {
    if (PXUtilities::Instance) PXUtilities::Instance->HideCrossPromo();
}

}  // namespace landmark
