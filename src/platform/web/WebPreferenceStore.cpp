#include "platform/web/WebPreferenceStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

// The records the page read before the module started, as [[key, type, value], ...].
// clang-format off: the bodies are JavaScript
EM_JS(char*, lm_store_loaded, (), { return allocateUTF8(JSON.stringify(LM.store.loaded)); });
EM_JS(void, lm_store_put,
      (const char* key, int keyLength, int type, int i, float f, const char* text, int textLength),
      {
          const value = type == 2 ? UTF8ToString(text, textLength) : type == 1 ? f : i;
          LM.store.put(UTF8ToString(key, keyLength), type, value);
      });
EM_JS(void, lm_store_delete, (const char* key, int keyLength),
      { LM.store.remove(UTF8ToString(key, keyLength)); });
EM_JS(void, lm_store_clear, (), { LM.store.clear(); });
EM_JS(void, lm_store_commit, (), { LM.store.commit(); });
EM_JS(int, lm_store_failed, (), { return LM.store.failed ? 1 : 0; });
// clang-format on

namespace lm {

WebPreferenceStore::WebPreferenceStore() {
    char* json = lm_store_loaded();
    const nlohmann::json rows = nlohmann::json::parse(json, nullptr, false);
    std::free(json);
    if (!rows.is_array()) {
        Log::Error("The saved game in the browser could not be read");
        return;
    }
    size_t skipped = 0;
    for (const auto& row : rows) {
        if (!row.is_array() || row.size() != 3 || !row[0].is_string() ||
            !row[1].is_number_integer()) {
            ++skipped;
            continue;
        }
        const std::string key = row[0].get<std::string>();
        const int type = row[1].get<int>();
        const auto& v = row[2];
        if (type == 0 && v.is_number_integer())
            table_.Load(key, PrefType::Int, v.get<int>(), 0, {});
        else if (type == 1 && v.is_number())
            table_.Load(key, PrefType::Float, 0, v.get<float>(), {});
        else if (type == 2 && v.is_string())
            table_.Load(key, PrefType::String, 0, 0, v.get<std::string>());
        else
            ++skipped;
    }
    if (skipped > 0)
        Log::Warning("The browser's saved game had " + std::to_string(skipped) +
                     " unreadable records; they were left out");
}

void WebPreferenceStore::SendDirty() {
    for (const PreferenceTable::Row* row : table_.Dirty()) {
        const std::string& key = row->first;
        const PreferenceTable::Value& v = row->second;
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

void WebPreferenceStore::DeleteAll() {
    table_.Clear();
    lm_store_clear();
    lm_store_commit();
}

bool WebPreferenceStore::ReplaceAll(const std::vector<Entry>& entries) {
    table_.Clear();
    lm_store_clear();
    for (const Entry& e : entries) {
        switch (e.type) {
            case PrefType::Int:
                table_.SetInt(e.key, e.intValue);
                break;
            case PrefType::Float:
                table_.SetFloat(e.key, e.floatValue);
                break;
            case PrefType::String:
                table_.SetString(e.key, e.stringValue);
                break;
        }
    }
    SendDirty();
    lm_store_commit();  // the clear and the new keys in one transaction
    table_.MarkCommitted();
    return true;
}

std::vector<StoreNotice> WebPreferenceStore::TakeNotices() {
    if (failureTold_ || !lm_store_failed()) return {};
    failureTold_ = true;
    Log::Error("The browser refuses to keep the saved game (IndexedDB)");
    return {StoreNotice{StoreNotice::Kind::NotSaved, {}}};
}

}  // namespace lm
