/*
 * Shows the texts exactly as given, with no language lookup, and leaves hiding to the PXUtilities
 * instance; without one the OK button does nothing.
 */
#include "screens/PXMessagePanel.h"

#include "platform/GameObject.h"
#include "services/PXUtilities.h"

namespace Pexlund::UI {

void PXMessagePanel::ShowMessage(const std::string& p_title, const std::string& p_message) {
    if (lm::Text* t = text_title.get()) t->text = p_title;
    if (lm::Text* m = text_message.get()) m->text = p_message;
}

void PXMessagePanel::Button_OkayClicked() {
    if (landmark::PXUtilities::Instance) landmark::PXUtilities::Instance->HideMessagePopUp();
}

void PXMessagePanel::RemapReferences(const lm::CloneMap& map) {
    map.Remap(text_title);
    map.Remap(text_message);
}

}  // namespace Pexlund::UI
