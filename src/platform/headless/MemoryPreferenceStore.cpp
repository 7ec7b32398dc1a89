#include "platform/headless/MemoryPreferenceStore.h"

namespace lm {

void MemoryPreferenceStore::DeleteAll() {
    table_.Clear();
    rowsWrittenByLastCommit_ = 0;
}

bool MemoryPreferenceStore::ReplaceAll(const std::vector<Entry>& entries) {
    table_.Clear();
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
    return true;
}

void MemoryPreferenceStore::Commit() {
    rowsWrittenByLastCommit_ = table_.Dirty().size();
    table_.MarkCommitted();
    ++commitCount_;
}

}  // namespace lm
