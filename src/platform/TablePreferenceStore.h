#pragma once
// The part every preference store shares: typed reads and writes served by an in-memory
// PreferenceTable that records what changed. A store adds how it erases and commits.
#include <cstddef>
#include <vector>

#include "platform/PreferenceStore.h"
#include "platform/PreferenceTable.h"

namespace lm {

class TablePreferenceStore : public PreferenceStore {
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
    void ForEach(const std::function<void(const Entry&)>& visit) const override {
        table_.ForEach(visit);
    }
    uint64_t IntRevision() const override { return table_.IntRevision(); }
    uint64_t Revision() const override { return table_.Revision(); }

    // Keys changed since the last commit (kept across a failed commit and retried by the next).
    size_t PendingChanges() const { return table_.Dirty().size(); }

  protected:
    // Replaces every row of the table with `entries`, each written as a change to commit.
    void ReplaceTable(const std::vector<Entry>& entries) {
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
    }

    PreferenceTable table_;
};

}  // namespace lm
