/*
 * Commits write to no storage: they only count the changed keys and mark the table as committed.
 */
#include "platform/headless/MemoryPreferenceStore.h"

namespace lm {

void MemoryPreferenceStore::DeleteAll() {
    table_.Clear();
    rowsWrittenByLastCommit_ = 0;
}

bool MemoryPreferenceStore::ReplaceAll(const std::vector<Entry>& entries) {
    ReplaceTable(entries);
    return true;
}

void MemoryPreferenceStore::Commit() {
    // Must be counted before MarkCommitted() settles these changes.
    rowsWrittenByLastCommit_ = table_.Dirty().size();
    table_.MarkCommitted();
    ++commitCount_;
}

}  // namespace lm
