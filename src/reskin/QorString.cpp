/*
 * Resolves a language name to an entry's text or short form through one table of member pointers.
 * Both kinds of lookup go through ColumnOf and differ only in the pointer they follow, and the
 * const overloads forward to the mutable ones.
 */
#include "reskin/QorString.h"

namespace landmark {
namespace {

// Each language's text and short form in an entry.
struct Column {
    std::string_view language;
    std::string QorString::*text;
    std::string QorString::*shortForm;
};
constexpr Column kColumns[] = {
    {"english", &QorString::newString, &QorString::shortEnglish},
    {"portuguese", &QorString::portuguese, &QorString::shortPortuguese},
    {"german", &QorString::german, &QorString::shortGerman},
    {"chinese", &QorString::chinese, &QorString::shortChinese},
    {"spanish", &QorString::spanish, &QorString::shortSpanish},
    {"arabic", &QorString::arabic, &QorString::shortArabic},
};

const Column* ColumnOf(std::string_view language) {
    // An empty name counts as English here, so TextFor("") gives newString, while IsLanguage("")
    // is still false.
    if (language.empty()) language = "english";
    for (const Column& c : kColumns)
        if (c.language == language) return &c;
    return nullptr;
}

}  // namespace

bool QorString::IsLanguage(std::string_view language) {
    for (std::string_view l : kLanguages)
        if (l == language) return true;
    return false;
}

const std::string* QorString::TextFor(std::string_view language) const {
    // The mutable overload changes nothing in the entry, and its result becomes const again on
    // return.
    return const_cast<QorString*>(this)->TextFor(language);
}

std::string* QorString::TextFor(std::string_view language) {
    const Column* c = ColumnOf(language);
    return c ? &(this->*(c->text)) : nullptr;
}

const std::string* QorString::ShortFor(std::string_view language) const {
    return const_cast<QorString*>(this)->ShortFor(language);
}

std::string* QorString::ShortFor(std::string_view language) {
    const Column* c = ColumnOf(language);
    return c ? &(this->*(c->shortForm)) : nullptr;
}

bool QorString::HasShortForms() const {
    // One short form in one language is enough; a form of spaces alone counts too.
    for (const Column& c : kColumns)
        if (!(this->*(c.shortForm)).empty()) return true;
    return false;
}

}  // namespace landmark
