/*
 * Maps a language name to the member that holds its text, and tells whether a name belongs to the
 * table's languages.
 */
#include "reskin/QorString.h"

namespace landmark {

bool QorString::IsLanguage(std::string_view language) {
    for (std::string_view l : kLanguages)
        if (l == language) return true;
    return false;
}

const std::string* QorString::TextFor(std::string_view language) const {
    return const_cast<QorString*>(this)->TextFor(language);
}

std::string* QorString::TextFor(std::string_view language) {
    // An empty name counts as English here, although IsLanguage refuses it.
    if (language == "english" || language.empty()) return &newString;
    if (language == "portuguese") return &portuguese;
    if (language == "german") return &german;
    if (language == "chinese") return &chinese;
    if (language == "spanish") return &spanish;
    if (language == "arabic") return &arabic;
    return nullptr;
}

}  // namespace landmark
