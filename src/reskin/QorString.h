#pragma once
// One entry of the string table: a template text (the key), its English text in the themed
// build and the five translations, each with an optional shorter form that a label shows where
// the full text does not fit (a button, a bar).
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Object.h"

namespace landmark {

struct QorString {
    QorString() = default;
    QorString(std::string actual, std::string category_)
        : actualString(std::move(actual)), category(std::move(category_)) {}
    QorString(std::string actual, std::string new_, std::string chinese_, std::string arabic_,
              std::string german_, std::string portuguese_, std::string spanish_,
              std::string category_)
        : actualString(std::move(actual)),
          newString(std::move(new_)),
          chinese(std::move(chinese_)),
          arabic(std::move(arabic_)),
          german(std::move(german_)),
          portuguese(std::move(portuguese_)),
          spanish(std::move(spanish_)),
          category(std::move(category_)) {}

    std::string actualString;  // the key
    std::string newString;     // English
    std::string chinese, arabic, german, portuguese, spanish;
    // The shorter forms, by language; empty where a language has none.
    std::string shortEnglish, shortPortuguese, shortGerman, shortChinese, shortSpanish, shortArabic;
    lm::WeakRef<lm::GameObject> inputObject;  // for editing tools; the game does not use it
    std::string category;
    bool isFinal = false;

    // The six languages of the table, in the order of the translators' spreadsheet.
    static constexpr std::string_view kLanguages[] = {"english", "portuguese", "german",
                                                      "chinese", "spanish",    "arabic"};
    static bool IsLanguage(std::string_view language);

    // The text for a language name ("english", "german", ...); nullptr for an unknown language.
    const std::string* TextFor(std::string_view language) const;
    std::string* TextFor(std::string_view language);
    // The short form for a language name; nullptr for an unknown language.
    const std::string* ShortFor(std::string_view language) const;
    std::string* ShortFor(std::string_view language);
    bool HasShortForms() const;

    bool operator==(const QorString&) const = default;
};

}  // namespace landmark
