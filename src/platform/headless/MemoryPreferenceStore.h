#pragma once
// A preference store that lives only in memory: tests and throw-away simulator runs. It keeps
// the same change record as the durable store, so a test can see what a commit would write.
#include "platform/TablePreferenceStore.h"

namespace lm {

class MemoryPreferenceStore : public TablePreferenceStore {
  public:
    void DeleteAll() override;
    void Commit() override;
    bool ReplaceAll(const std::vector<Entry>& entries) override;

    // Keys the last commit would have written; 0 when nothing had changed.
    size_t RowsWrittenByLastCommit() const { return rowsWrittenByLastCommit_; }
    size_t CommitCount() const { return commitCount_; }

  private:
    size_t rowsWrittenByLastCommit_ = 0;
    size_t commitCount_ = 0;
};

}  // namespace lm
