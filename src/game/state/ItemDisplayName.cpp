/*
 * Builds the table key from the id, so item 7 is looked up as "ITEM7TITLE".
 */
#include "game/state/ItemDisplayName.h"

#include "platform/TextCase.h"
#include "reskin/QorStrings.h"

namespace landmark {

std::string ItemDisplayName::Of(int id) {
    return lm::TextCase::ToUpper(QorStrings::GetText("ITEM" + std::to_string(id) + "TITLE"));
}

}  // namespace landmark
