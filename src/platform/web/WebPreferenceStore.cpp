/*
 * Moves preferences between the table in memory and the page's LM.store through small JavaScript
 * functions. The constructor copies the loaded records into the table; after that, values flow
 * only outwards, from the table to the page. Commit and ReplaceAll send the dirty rows, commit the
 * page's store and then mark the table committed. No write reports its outcome: a failure is a
 * flag on the page that TakeNotices polls.
 */
#include "platform/web/WebPreferenceStore.h"

#include <emscripten.h>

#include <string>

#include "platform/Log.h"

// The records the page read before the module started, as [[key, type, value], ...].
// clang-format off: the bodies are JavaScript
// Keys and texts cross as bytes (a text may hold any byte, NUL included); see LM.store.
EM_JS(int, lm_store_count, (), { return LM.store.loaded.length; });
EM_JS(int, lm_store_type, (int i), { return LM.store.loaded[i].type; });
// The "| 0" forces a 32-bit integer, so a missing number arrives as 0.
EM_JS(int, lm_store_int, (int i), { return LM.store.loaded[i].number | 0; });
EM_JS(double, lm_store_float, (int i), { return +LM.store.loaded[i].number; });
EM_JS(int, lm_store_key_length, (int i), { return LM.store.loaded[i].key.length; });
EM_JS(void, lm_store_copy_key, (int i, char* to), { HEAPU8.set(LM.store.loaded[i].key, to); });
EM_JS(int, lm_store_text_length, (int i), { return LM.store.loaded[i].text.length; });
EM_JS(void, lm_store_copy_text, (int i, char* to), { HEAPU8.set(LM.store.loaded[i].text, to); });
EM_JS(void, lm_store_forget_loaded, (), { LM.store.loaded = []; });
// slice copies the bytes out of the module's memory. A mere view would change under the page as
// soon as the C++ string is altered or freed.
EM_JS(void, lm_store_put,
      (const char* key, int keyLength, int type, int i, float f, const char* text, int textLength),
      {
          const value = type == 2 ? HEAPU8.slice(text, text + textLength) : type == 1 ? f : i;
          LM.store.put(HEAPU8.slice(key, key + keyLength), type, value);
      });
EM_JS(void, lm_store_delete, (const char* key, int keyLength),
      { LM.store.remove(HEAPU8.slice(key, key + keyLength)); });
EM_JS(void, lm_store_clear, (), { LM.store.clear(); });
EM_JS(void, lm_store_commit, (), { LM.store.commit(); });
EM_JS(int, lm_store_failed, (), { return LM.store.failed ? 1 : 0; });
// clang-format on

namespace lm {

WebPreferenceStore::WebPreferenceStore() {
    const int count = lm_store_count();
    size_t skipped = 0;
    std::string key, text;
    for (int i = 0; i < count; ++i) {
        key.resize(static_cast<size_t>(lm_store_key_length(i)));
        if (!key.empty()) lm_store_copy_key(i, key.data());
        // SendDirty writes the number of PrefType itself, so the enumerators must keep the values
        // 0, 1 and 2 used here, or saved records would come back as another type.
        switch (lm_store_type(i)) {
            case 0:
                table_.Load(key, PrefType::Int, lm_store_int(i), 0, {});
                break;
            case 1:
                table_.Load(key, PrefType::Float, 0, static_cast<float>(lm_store_float(i)), {});
                break;
            case 2:
                // Sized from the byte length, not from a terminator, so a NUL inside the text
                // survives.
                text.resize(static_cast<size_t>(lm_store_text_length(i)));
                if (!text.empty()) lm_store_copy_text(i, text.data());
                table_.Load(key, PrefType::String, 0, 0, text);
                break;
            default:
                // An unknown type costs only its own record; the rest still load.
                ++skipped;
        }
    }
    lm_store_forget_loaded();  // the table holds it now
    if (skipped > 0)
        Log::Warning("The browser's saved game had " + std::to_string(skipped) +
                     " unreadable records; they were left out");
}

void WebPreferenceStore::SendDirty() {
    for (const PreferenceTable::Row* row : table_.Dirty()) {
        const std::string& key = row->first;
        const PreferenceTable::Value& v = row->second;
        // A deleted key stays in the table as a dirty row that is not present, which is how the
        // deletion reaches the page.
        if (!v.present) {
            lm_store_delete(key.data(), static_cast<int>(key.size()));
            continue;
        }
        lm_store_put(key.data(), static_cast<int>(key.size()), static_cast<int>(v.type), v.intValue,
                     v.floatValue, v.stringValue.data(), static_cast<int>(v.stringValue.size()));
    }
}

void WebPreferenceStore::Commit() {
    if (table_.Dirty().empty()) return;
    SendDirty();
    lm_store_commit();
    table_.MarkCommitted();
}

// Commits at once instead of waiting for the next Commit().
void WebPreferenceStore::DeleteAll() {
    table_.Clear();
    lm_store_clear();
    lm_store_commit();
}

// The clear has to come before SendDirty, or it would wipe the new keys as well. The result is
// true even though the browser has not answered yet; a failure shows up later through TakeNotices.
bool WebPreferenceStore::ReplaceAll(const std::vector<Entry>& entries) {
    ReplaceTable(entries);
    lm_store_clear();
    SendDirty();
    lm_store_commit();  // the clear and the new keys in one transaction
    table_.MarkCommitted();
    return true;
}

// The page's flag may stay set, so failureTold_ makes sure that the player gets the notice once
// per store object.
std::vector<StoreNotice> WebPreferenceStore::TakeNotices() {
    if (failureTold_ || !lm_store_failed()) return {};
    failureTold_ = true;
    Log::Error("The browser refuses to keep the saved game (IndexedDB)");
    return {StoreNotice{StoreNotice::Kind::NotSaved, {}}};
}

}  // namespace lm
