#pragma once
// The string table and the current language. Every interface text is written in the template's
// English and looked up here at the moment it is shown: GetText("SORRY"), item names as
// "ITEM<id>TITLE". A key without an entry, or whose entry is empty in the current language,
// comes back unchanged, so an untranslated text shows its English key rather than nothing.
//
// One instance, on the scene object named "QorStrings", kept alive across scene loads. The
// language is stored under "currentLanguage" and applied to every tagged text (QorDefaultText)
// when the table is enabled and whenever SetLanguage changes it.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/SharedInstance.h"
#include "platform/Text.h"
#include "reskin/QorString.h"

namespace landmark {

class QorStrings : public lm::SharedInstance<QorStrings> {
  public:
    using QorString = landmark::QorString;

    static constexpr lm::Shared<QorStrings> Instance{"QorStrings"};
    static constexpr const char* kLanguageKey = "currentLanguage";

    // "english", "portuguese", "german", "chinese", "spanish" or "arabic".
    std::string currentLanguage = "english";
    std::vector<QorString> languageStrings;

    // The text of `key` in the current language (see above). Finds the instance on the scene
    // object "QorStrings" when none is registered yet; with none at all, the key.
    static std::string GetText(const std::string& key);
    // The same lookup on this table.
    std::string Lookup(std::string_view key) const;
    // The shorter form of `key`'s text in the current language (for a label where the full text
    // does not fit); "" when it has none, or when the key shows as itself.
    static std::string GetShortText(const std::string& key);
    std::string LookupShort(std::string_view key) const;
    // Shows `key` on a label: its text in the current language and its short form.
    static void Show(lm::Text& label, const std::string& key);
    // The first entry that `key` finds: by its template text (letter case, surrounding spaces
    // and apostrophes ignored), else by its English text (letter case and spaces ignored).
    // Looked up in an index of the table, built again when the table moves, grows or shrinks;
    // what the index finds is checked, and what it does not find is looked for in the whole
    // table, so a table refilled in place is still read right.
    const QorString* Find(std::string_view key) const;

    // Applies the table to every tagged text (through QorCommons "QorCommons").
    static void UpdateCanvas();
    // The settings screen's entry point: switches to `language` (one of the six), stores it and
    // updates the texts. An unknown language is refused (false) and nothing changes.
    bool SetLanguage(std::string_view language);
    // The stored language; "english" when nothing (or something unknown) is stored.
    static std::string StoredLanguage();

    void Awake() override;
    void OnEnable() override;

  private:
    // The normalised template and English texts of languageStrings, each to its first entry.
    struct Index {
        const QorString* table = nullptr;
        size_t size = 0;
        std::unordered_map<std::string, size_t> byTemplate, byEnglish;
    };
    const Index& CurrentIndex() const;
    const QorString* Reindexed(const QorString* found) const;
    mutable Index index_;
};

}  // namespace landmark
