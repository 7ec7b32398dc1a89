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
    if (language == "english" || language.empty()) return &newString;
    if (language == "portuguese") return &portuguese;
    if (language == "german") return &german;
    if (language == "chinese") return &chinese;
    if (language == "spanish") return &spanish;
    if (language == "arabic") return &arabic;
    return nullptr;
}

const std::string* QorString::ShortFor(std::string_view language) const {
    return const_cast<QorString*>(this)->ShortFor(language);
}

std::string* QorString::ShortFor(std::string_view language) {
    if (language == "english" || language.empty()) return &shortEnglish;
    if (language == "portuguese") return &shortPortuguese;
    if (language == "german") return &shortGerman;
    if (language == "chinese") return &shortChinese;
    if (language == "spanish") return &shortSpanish;
    if (language == "arabic") return &shortArabic;
    return nullptr;
}

bool QorString::HasShortForms() const {
    for (std::string_view language : kLanguages)
        if (!ShortFor(language)->empty()) return true;
    return false;
}

}  // namespace landmark
