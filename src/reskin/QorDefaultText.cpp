/*
 * Turns a text's colour role into its enumeration name, which QorCommons::ApplyColors() lowers and
 * looks up in its own table of roles. A new role therefore needs a case here and a row there.
 */
#include "reskin/QorDefaultText.h"

namespace landmark {

std::string_view QorDefaultText::NameOf(textColorType role) {
    switch (role) {
        case textColorType::TEXT_DEFAULT:
            return "TEXT_DEFAULT";
        case textColorType::TEXT_STORE:
            return "TEXT_STORE";
        case textColorType::TEXT_TITLE:
            return "TEXT_TITLE";
        case textColorType::TEXT_FOCUS:
            return "TEXT_FOCUS";
        case textColorType::TEXT_ITEMTITLE:
            return "TEXT_ITEMTITLE";
        case textColorType::TEXT_BUTTON:
            return "TEXT_BUTTON";
        case textColorType::TEXT_DULL:
            return "TEXT_DULL";
        case textColorType::TEXT_POSITIVE:
            return "TEXT_POSITIVE";
        case textColorType::TEXT_PROGESSBAR:
            return "TEXT_PROGESSBAR";
        case textColorType::TEXT_LIGHT:
            return "TEXT_LIGHT";
        case textColorType::TEXT_2X:
            return "TEXT_2X";
        case textColorType::TEXT_4X:
            return "TEXT_4X";
    }
    // Reached when the integer behind the enum matches no case, for example a stored 12; such a
    // text is treated as default.
    return "TEXT_DEFAULT";
}

}  // namespace landmark
