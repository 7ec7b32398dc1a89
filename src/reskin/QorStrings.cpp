/*
 * Looks up interface texts in the string table and switches the language they are shown in. The
 * static calls get the table from FindTable, then go through Lookup or LookupShort to Find, which
 * reads a cached index and falls back to scanning the entries. The index is mutable state that
 * const lookups rebuild, so even a lookup writes to the object. SetLanguage stores the choice and
 * refreshes the tagged texts, and OnEnable restores the stored choice in the same way.
 */
#include "reskin/QorStrings.h"

#include "platform/Engine.h"
#include "reskin/QorCommons.h"

namespace landmark {
namespace {

bool IsSpace(char c) {
    // Bytes of a multi-byte UTF-8 character match none of these, so trimming cannot cut into one.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

char Lower(char c) {
    // Only A to Z are folded; accented letters keep their case and must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view TrimView(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Lower case, trimmed; without apostrophes when `dropApostrophes`.
std::string Normalised(std::string_view text, bool dropApostrophes) {
    std::string out;
    out.reserve(text.size());
    for (char c : TrimView(text))
        if (!(dropApostrophes && c == '\'')) out += Lower(c);
    return out;
}

// Compares an entry's text with an already normalised key without copying the entry's text.
bool MatchesNormalised(std::string_view entryText, std::string_view key, bool dropApostrophes) {
    entryText = TrimView(entryText);
    size_t k = 0;
    for (char c : entryText) {
        if (dropApostrophes && c == '\'') continue;
        // A key that ends before the text is a mismatch, as is a differing character. The reverse
        // case, a text that ends before the key, is caught by the final comparison.
        if (k == key.size() || Lower(c) != key[k]) return false;
        ++k;
    }
    return k == key.size();
}

}  // namespace

namespace {

QorStrings* FindTable() {
    QorStrings* strings = QorStrings::Instance.find();
    // A table found in the scene is registered at once, so later calls skip the search by name.
    if (!strings) {
        if (lm::Engine* e = lm::Engine::TryGet())
            if (lm::GameObject* o = e->scene().Find("QorStrings"))
                QorStrings::Instance.set(strings = o->GetComponent<QorStrings>());
    }
    return strings;
}

}  // namespace

std::string QorStrings::GetText(const std::string& key) {
    // Without a table (a tool, a test of one screen) a key reads as itself.
    const QorStrings* strings = FindTable();
    return strings ? strings->Lookup(key) : key;
}

std::string QorStrings::GetShortText(const std::string& key) {
    const QorStrings* strings = FindTable();
    return strings ? strings->LookupShort(key) : std::string();
}

const QorStrings::Index& QorStrings::CurrentIndex() const {
    // Address and size reveal a table that moved, grew or shrank, but not an entry edited in
    // place; Find covers that case by checking its hits.
    if (index_.table == languageStrings.data() && index_.size == languageStrings.size())
        return index_;
    index_.table = languageStrings.data();
    index_.size = languageStrings.size();
    index_.byTemplate.clear();
    index_.byEnglish.clear();
    for (size_t i = 0; i < languageStrings.size(); ++i) {
        // emplace keeps the value already there, so of several entries with the same normalised
        // text the first one wins.
        index_.byTemplate.emplace(Normalised(languageStrings[i].actualString, true), i);
        index_.byEnglish.emplace(Normalised(languageStrings[i].newString, false), i);
    }
    return index_;
}

const QorString* QorStrings::Find(std::string_view key) const {
    const std::string byTemplate = Normalised(key, true);
    const std::string byEnglish = Normalised(key, false);
    // The first pass uses the index as it stands. When its hit proves stale, the second pass runs
    // on a rebuilt index, whose hits match by construction.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Index& index = CurrentIndex();
        const QorString* found = nullptr;
        if (auto it = index.byTemplate.find(byTemplate); it != index.byTemplate.end())
            found = &languageStrings[it->second];
        else if (auto en = index.byEnglish.find(byEnglish); en != index.byEnglish.end())
            found = &languageStrings[en->second];
        else
            break;
        if (MatchesNormalised(found->actualString, byTemplate, true) ||
            MatchesNormalised(found->newString, byEnglish, false))
            return found;
        index_.table = nullptr;  // an entry changed in place: index the table again
    }
    // Not in the index: the whole table is read, in case it was refilled in place.
    for (const QorString& s : languageStrings)
        if (MatchesNormalised(s.actualString, byTemplate, true)) return Reindexed(&s);
    // English texts are scanned only after every template text has failed, which keeps the same
    // precedence as the index.
    for (const QorString& s : languageStrings)
        if (MatchesNormalised(s.newString, byEnglish, false)) return Reindexed(&s);
    return nullptr;
}

const QorString* QorStrings::Reindexed(const QorString* found) const {
    // Only the index is dropped; `found` points into languageStrings and stays valid.
    index_.table = nullptr;  // the index did not know it: made again at the next lookup
    return found;
}

std::string QorStrings::Lookup(std::string_view key) const {
    const QorString* entry = Find(key);
    if (!entry) return std::string(key);
    const std::string* text = entry->TextFor(currentLanguage);
    // The fallback is the key exactly as the caller wrote it, not its normalised form.
    if (!text || TrimView(*text).empty()) return std::string(key);
    return *text;
}

void QorStrings::Show(lm::Text& label, const std::string& key) {
    label.text = GetText(key);
    label.shortText = GetShortText(key);
}

std::string QorStrings::LookupShort(std::string_view key) const {
    const QorString* entry = Find(key);
    if (!entry) return {};
    const std::string* text = entry->TextFor(currentLanguage);
    const std::string* form = entry->ShortFor(currentLanguage);
    // A short form without a full text is held back, because Lookup then shows the key and the two
    // would not belong together.
    if (!text || TrimView(*text).empty() || !form || TrimView(*form).empty()) return {};
    return *form;
}

void QorStrings::UpdateCanvas() {
    lm::Engine* engine = lm::Engine::TryGet();
    if (!engine) return;
    if (lm::GameObject* o = engine->scene().Find("QorCommons"))
        if (QorCommons* commons = o->GetComponent<QorCommons>()) commons->ApplyTraslations();
}

bool QorStrings::SetLanguage(std::string_view language) {
    // The check comes before any assignment, so a refusal leaves both the current and the stored
    // language alone.
    if (!QorString::IsLanguage(language)) return false;
    currentLanguage = std::string(language);
    lm::PlayerPrefs::SetString(kLanguageKey, currentLanguage);
    UpdateCanvas();
    return true;
}

std::string QorStrings::StoredLanguage() {
    std::string stored = lm::PlayerPrefs::GetString(kLanguageKey, "english");
    return QorString::IsLanguage(stored) ? stored : std::string("english");
}

void QorStrings::Awake() {
    // A second table destroys its own object and returns before registering, so the first one
    // stays the shared instance.
    if (const auto* kept = Instance.find(); kept && kept != this) {
        lm::Engine::Get().scene().Destroy(gameObject());
        return;
    }
    SharedInstance::Awake();
    if (gameObject()->parent() == lm::Engine::Get().scene().root())
        lm::Engine::Get().scene().DontDestroyOnLoad(gameObject());
}

void QorStrings::OnEnable() {
    // The stored choice replaces whatever currentLanguage held before, and must be in place before
    // the texts are refreshed.
    currentLanguage = StoredLanguage();
    UpdateCanvas();
}

}  // namespace landmark
