#pragma once
// A saved game as one JSON document, to move it to another machine or keep it by hand:
//
//   {"format": "landmark-merge-save", "formatVersion": 1, "gameVersion": "0.1.0",
//    "exportedAt": "2026-12-24T05:30:00",
//    "keys": [{"key": "playerCoinsGameData", "type": "float", "value": 12.5}, ...]}
//
// Every key of the preference store with its type ("int", "float", "string") and value; keys
// sorted. A float that is not finite is written as the text "NaN", "Infinity" or "-Infinity".
// Reading checks the whole document before anything is used: the format and its version, every
// entry's fields, each value of its type (an int a whole number of 32 bits, a float a number
// that fits, a text a text), keys distinct and free of zero bytes, no unknown field or type.
// A bad document gives one clear message and no entries.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DateTime.h"
#include "platform/PreferenceStore.h"

namespace lm {

class SaveTransfer {
  public:
    static constexpr const char* kFormat = "landmark-merge-save";
    static constexpr int kFormatVersion = 1;
    static constexpr size_t kMaxBytes = 64u << 20;  // a large save is a few megabytes

    struct Entry {
        std::string key;
        PrefType type = PrefType::Int;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string stringValue;
    };
    struct Save {
        std::string error;  // empty: the document is good
        std::string gameVersion;
        DateTime exportedAt;
        std::vector<Entry> entries;
        bool ok() const { return error.empty(); }
        // The entries as the store takes them (views into this Save).
        std::vector<PreferenceStore::Entry> StoreEntries() const;
    };

    static std::string Write(const PreferenceStore& store, std::string_view gameVersion,
                             const DateTime& exportedAt);
    static Save Read(std::string_view text);

    // The whole store into `path` (through a temporary file, flushed to disk, and a rename that
    // is flushed too); "" or the error.
    static std::string ExportFile(const PreferenceStore& store, const std::string& path,
                                  std::string_view gameVersion, const DateTime& exportedAt);
    // Reads and checks `path`; the save, or one whose error says why it cannot be imported.
    static Save ReadFile(const std::string& path);
};

}  // namespace lm
