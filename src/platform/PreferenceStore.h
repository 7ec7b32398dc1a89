#pragma once
// The key-value preference store the game keeps all of its live state in.
//
// Typed like the usual stores of 2D engines: int, float and text. Reading a key that holds
// another type than asked for gives the default. Reads are served from memory; writes are
// applied to memory at once and made durable by Commit(), which the engine calls once at the
// end of every frame (and on pause and exit). Only the main thread uses it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"

namespace lm {

enum class PrefType { Int, Float, String };

// The type's name as saves, exports and the simulator write it: "int", "float", "string".
constexpr const char* PrefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "?";
}

// Something about the store the player must be told, once, on a screen of the game.
struct StoreNotice {
    enum class Kind {
        Restored,  // the saved file was damaged; the game came back from the backup of `when`
        NotSaved,  // the saved file cannot be written (or read) now: progress is not kept
    };
    Kind kind = Kind::NotSaved;
    DateTime when;  // Restored: the local date-time the backup was made
};

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key,
                                  std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    // Erases every key; a durable store commits the erase at once.
    virtual void DeleteAll() = 0;

    // Makes every change since the last commit durable, in one transaction. Cheap when
    // nothing changed.
    virtual void Commit() = 0;

    // A number that moves whenever a key appears or disappears, changes its type or changes its
    // integer value (values loaded and erasing everything move it too). A float or text key
    // that takes a new value of its own type leaves it alone, and so does a write of the value a
    // key already holds. Numbers are unique across the stores of a process, so a reader may
    // remember which keys held which integers together with the number, and trust that while
    // the number stays the same (the coins change many times a second; the board's records
    // hardly ever).
    virtual uint64_t IntRevision() const = 0;
    // Like IntRevision, but moving with every change of any key (a float or a text included):
    // a reader may remember any value it read together with it.
    virtual uint64_t Revision() const = 0;

    // Every key with its type, in no particular order (tools and the simulator).
    struct Entry {
        std::string_view key;
        PrefType type;
        int intValue;
        float floatValue;
        std::string_view stringValue;
    };
    virtual void ForEach(const std::function<void(const Entry&)>& visit) const = 0;

    // Replaces every key by `entries` (keys distinct) in one transaction; a durable store
    // first keeps a backup of what it held. False, with nothing changed, when the new contents
    // cannot be made durable.
    virtual bool ReplaceAll(const std::vector<Entry>& entries) = 0;

    // What the player must be told about the store since the last call (each notice once).
    virtual std::vector<StoreNotice> TakeNotices() { return {}; }
};

}  // namespace lm
