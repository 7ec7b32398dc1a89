/*
 * Holds typed preference values in a hash map and tracks which rows changed since the last commit.
 * Setters and Delete() change a row, move the revision numbers and list the row once in dirty_;
 * after the listed rows are stored, MarkCommitted() resets that list. Load() and Clear() move the
 * revisions too but record no change. dirty_ points straight into map_, which works because an
 * unordered_map never moves its elements when it grows.
 */
#include "platform/PreferenceTable.h"

#include <atomic>
#include <cstring>

namespace lm {

namespace {

// Same bits, same value: NaN equals itself and 0.0 differs from -0.0, as in storage.
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Unique in the process: stores of several engines (on several threads) never reuse a number.
std::atomic<uint64_t> lastRevision{0};

}  // namespace

uint64_t PreferenceTable::NewRevision() {
    // fetch_add returns the old count, so the first number is 1. Relaxed order is enough, since
    // only uniqueness matters.
    return lastRevision.fetch_add(1, std::memory_order_relaxed) + 1;
}

const PreferenceTable::Value* PreferenceTable::Find(std::string_view key) const {
    const auto it = map_.find(key);
    // A deleted row awaiting its commit counts as absent, so the getters fall back to the default.
    return it != map_.end() && it->second.present ? &it->second : nullptr;
}

int PreferenceTable::GetInt(std::string_view key, int defaultValue) const {
    const Value* value = Find(key);
    return value != nullptr && value->type == PrefType::Int ? value->intValue : defaultValue;
}

float PreferenceTable::GetFloat(std::string_view key, float defaultValue) const {
    const Value* value = Find(key);
    return value != nullptr && value->type == PrefType::Float ? value->floatValue : defaultValue;
}

std::string PreferenceTable::GetString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = Find(key);
    return value != nullptr && value->type == PrefType::String ? value->stringValue
                                                               : std::string(defaultValue);
}

// May add a row that is not yet present; the caller has to make it so, through MarkDirty() or
// directly as Load() does.
PreferenceTable::Row& PreferenceTable::Slot(std::string_view key) {
    auto it = map_.find(key);
    if (it == map_.end()) it = map_.emplace(std::string(key), Value{}).first;
    return *it;
}

// Call after the new type is stored but before present is set, because size_ grows only for a row
// that was absent. Float over float moves revision_ alone; int over int, a new key or a change of
// type moves both.
void PreferenceTable::MarkDirty(Row& row, bool sameKind) {
    if (!sameKind || row.second.type == PrefType::Int) intRevision_ = NewRevision();
    revision_ = NewRevision();
    if (!row.second.present) ++size_;
    row.second.present = true;
    if (!row.second.dirty) {
        row.second.dirty = true;
        dirty_.push_back(&row);
    }
}

void PreferenceTable::SetInt(std::string_view key, int value) {
    Row& row = Slot(key);
    Value& v = row.second;
    // The present test matters for a new row, whose defaults are Int and 0: without it, a first
    // write of 0 would be lost.
    if (v.present && v.type == PrefType::Int && v.intValue == value) return;
    // Has to be read before the type is overwritten below.
    const bool sameKind = v.present && v.type == PrefType::Int;
    v.type = PrefType::Int;
    v.intValue = value;
    v.stringValue.clear();
    MarkDirty(row, sameKind);
}

void PreferenceTable::SetFloat(std::string_view key, float value) {
    Row& row = Slot(key);
    Value& v = row.second;
    if (v.present && v.type == PrefType::Float && SameBits(v.floatValue, value)) return;
    const bool sameKind = v.present && v.type == PrefType::Float;
    v.type = PrefType::Float;
    v.floatValue = value;
    v.stringValue.clear();
    MarkDirty(row, sameKind);
}

void PreferenceTable::SetString(std::string_view key, std::string_view value) {
    Row& row = Slot(key);
    Value& v = row.second;
    if (v.present && v.type == PrefType::String && v.stringValue == value) return;
    const bool sameKind = v.present && v.type == PrefType::String;
    v.type = PrefType::String;
    v.stringValue.assign(value.data(), value.size());
    MarkDirty(row, sameKind);
}

// Keeps the row, marked absent, so the commit can see the deletion. A later Set on the same key
// revives this row without listing it twice.
void PreferenceTable::Delete(std::string_view key) {
    const auto it = map_.find(key);
    if (it == map_.end() || !it->second.present) return;
    Value& v = it->second;
    v.present = false;
    v.stringValue.clear();
    --size_;
    intRevision_ = revision_ = NewRevision();
    if (!v.dirty) {
        v.dirty = true;
        dirty_.push_back(&*it);
    }
}

void PreferenceTable::Clear() {
    map_.clear();
    // These pointers lead into the map just emptied, so the two are cleared together. No deletions
    // are left for a commit to find.
    dirty_.clear();
    size_ = 0;
    intRevision_ = revision_ = NewRevision();
}

void PreferenceTable::Load(std::string_view key, PrefType type, int intValue, float floatValue,
                           std::string_view stringValue) {
    Value& v = Slot(key).second;
    intRevision_ = revision_ = NewRevision();
    if (!v.present) ++size_;
    v.present = true;
    v.type = type;
    v.intValue = intValue;
    v.floatValue = floatValue;
    v.stringValue.assign(stringValue.data(), stringValue.size());
}

void PreferenceTable::MarkCommitted() {
    for (Row* row : dirty_) {
        row->second.dirty = false;
        // Erasing frees the row, so its flag is reset first; pointers to the other rows stay
        // valid.
        if (!row->second.present) map_.erase(map_.find(row->first));
    }
    dirty_.clear();
}

void PreferenceTable::ForEach(
    const std::function<void(const PreferenceStore::Entry&)>& visit) const {
    for (const auto& [key, v] : map_) {
        if (!v.present) continue;
        // The entry's views point into the table, so a visitor that keeps a key or text must copy
        // it, and it must not add keys while the loop runs.
        visit(PreferenceStore::Entry{key, v.type, v.intValue, v.floatValue, v.stringValue});
    }
}

}  // namespace lm
