#pragma once
// A preference store that lives only in memory: tests and throw-away simulator runs. It keeps
// the same change record as the durable store, so a test can see what a commit would write.
#include "platform/PreferenceStore.h"
#include "platform/PreferenceTable.h"

namespace lm {

class MemoryPreferenceStore : public PreferenceStore {
  public:
    int GetInt(std::string_view key, int defaultValue = 0) const override {
        return table_.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
        return table_.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return table_.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override { table_.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { table_.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        table_.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return table_.Has(key); }
    void DeleteKey(std::string_view key) override { table_.Delete(key); }
    void DeleteAll() override;
    void Commit() override;
    void ForEach(const std::function<void(const Entry&)>& visit) const override {
        table_.ForEach(visit);
    }

    // Keys changed since the last commit (what a durable store would write).
    size_t PendingChanges() const { return table_.Dirty().size(); }
    // Keys the last commit would have written; 0 when nothing had changed.
    size_t RowsWrittenByLastCommit() const { return rowsWrittenByLastCommit_; }
    size_t CommitCount() const { return commitCount_; }

  private:
    PreferenceTable table_;
    size_t rowsWrittenByLastCommit_ = 0;
    size_t commitCount_ = 0;
};

}  // namespace lm
