#pragma once
// The simulator's view of the preference store: forwards everything to the real store until the
// game is killed. Sever() then drops every later write and commit, so what the game does while
// it is torn down (OnDisable, OnDestroy of a dying scene) never reaches the file — exactly as
// when a phone kills the process. Reads keep working on what the store holds.
#include <memory>

#include "platform/PreferenceStore.h"
#include "platform/PreferenceTable.h"

namespace landmark {

class SeverablePreferenceStore : public lm::PreferenceStore {
  public:
    explicit SeverablePreferenceStore(lm::PreferenceStore& target) : target_(target) {}

    int GetInt(std::string_view key, int defaultValue = 0) const override {
        return target_.GetInt(key, defaultValue);
    }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
        return target_.GetFloat(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return target_.GetString(key, defaultValue);
    }
    void SetInt(std::string_view key, int value) override {
        if (!severed_) target_.SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        if (!severed_) target_.SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        if (!severed_) target_.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return target_.HasKey(key); }
    void DeleteKey(std::string_view key) override {
        if (!severed_) target_.DeleteKey(key);
    }
    void DeleteAll() override {
        if (!severed_) target_.DeleteAll();
    }
    void Commit() override {
        if (!severed_) target_.Commit();
    }
    void ForEach(const std::function<void(const Entry&)>& visit) const override {
        target_.ForEach(visit);
    }
    // Once severed, a dropped write must not look as if it had been stored: every call then
    // gives a new number, so no reader trusts what it remembers.
    uint64_t IntRevision() const override {
        return severed_ ? lm::PreferenceTable::NewRevision() : target_.IntRevision();
    }
    uint64_t Revision() const override {
        return severed_ ? lm::PreferenceTable::NewRevision() : target_.Revision();
    }
    bool ReplaceAll(const std::vector<Entry>& entries) override {
        return !severed_ && target_.ReplaceAll(entries);
    }
    std::vector<lm::StoreNotice> TakeNotices() override { return target_.TakeNotices(); }

    // From now on nothing is written.
    void Sever() { severed_ = true; }
    bool severed() const { return severed_; }

  private:
    lm::PreferenceStore& target_;
    bool severed_ = false;
};

}  // namespace landmark
