#pragma once
// The in-memory half of every preference store: typed values by key plus the list of keys
// changed since the last commit. Lookups take a std::string_view and allocate nothing; a write
// allocates only for a key the table has never held (or a longer text than the key held).
// Writing the value a key already holds, with the same type, changes nothing and is not
// recorded. A deleted key stays as a hidden entry until its deletion has been committed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/PreferenceStore.h"

namespace lm {

class PreferenceTable {
  public:
    struct Value {
        PrefType type = PrefType::Int;
        bool present = false;  // false: deleted, the deletion not yet committed
        bool dirty = false;    // listed in Dirty()
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };
    // Deliberately not noexcept: libstdc++ then keeps each key's hash code in its node, so a
    // lookup compares codes before bytes and never rehashes the keys of a bucket's chain.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;
    using Row = Map::value_type;

    // The value of a present key, nullptr when absent.
    const Value* Find(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void Delete(std::string_view key);
    // Forgets every key and every pending change.
    void Clear();

    // Puts a value read from durable storage; not recorded as a change.
    void Load(std::string_view key, PrefType type, int intValue, float floatValue,
              std::string_view stringValue);

    // Rows changed since the last MarkCommitted, each once, in the order of their first change.
    // A row with present == false is a deletion. The pointers stay valid until MarkCommitted.
    const std::vector<Row*>& Dirty() const { return dirty_; }
    // The changes are durable: clears the list and drops committed deletions.
    void MarkCommitted();

    size_t Size() const { return size_; }
    // See PreferenceStore::Revision.
    uint64_t IntRevision() const { return intRevision_; }
    uint64_t Revision() const { return revision_; }
    // A revision number no store of this process has handed out yet.
    static uint64_t NewRevision();

    void ForEach(const std::function<void(const PreferenceStore::Entry&)>& visit) const;

  private:
    Row& Slot(std::string_view key);
    // `sameKind`: the key held a value of the written type already (before the write).
    void MarkDirty(Row& row, bool sameKind);

    Map map_;
    std::vector<Row*> dirty_;
    size_t size_ = 0;  // present keys
    uint64_t intRevision_ = NewRevision();
    uint64_t revision_ = NewRevision();
};

}  // namespace lm
