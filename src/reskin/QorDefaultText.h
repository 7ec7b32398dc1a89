#pragma once
// Marks a text object as one of the interface's fixed texts: its template text (the key looked
// up in the string table whenever the language changes) and the colour role the theme gives it.
#include <string>
#include <string_view>

#include "platform/Component.h"

namespace landmark {

class QorDefaultText : public lm::Behaviour<QorDefaultText> {
  public:
    enum class textColorType : int {
        TEXT_DEFAULT = 0,
        TEXT_STORE = 1,
        TEXT_TITLE = 2,
        TEXT_FOCUS = 3,
        TEXT_ITEMTITLE = 4,
        TEXT_BUTTON = 5,
        TEXT_DULL = 6,
        TEXT_POSITIVE = 7,
        TEXT_PROGESSBAR = 8,
        TEXT_LIGHT = 9,
        TEXT_2X = 10,
        TEXT_4X = 11
    };

    QorDefaultText() = default;
    QorDefaultText(std::string key, textColorType role) : text(std::move(key)), colorKey(role) {}

    std::string text;  // the lookup key
    textColorType colorKey = textColorType::TEXT_DEFAULT;

    // The role's enumeration name ("TEXT_DEFAULT", ...).
    static std::string_view NameOf(textColorType role);
};

}  // namespace landmark
