#pragma once
// The keys of a saved game and how the game reads each: the check of a save that comes from
// outside (an imported file) before it replaces the player's. The game reads a key of another
// type than it expects as absent, so a coins value stored as text would silently become 0.
//
// A key is known by its literal, or by a literal followed by a record's name (the player record,
// a slot, an achievement) or an item id. Keys the game does not know are kept as they are (a
// newer version's, say); it never reads them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/PreferenceStore.h"

namespace landmark {

class SavedGameKeys {
  public:
    enum class Reading {
        Int,
        Float,
        String,
        Presence,  // only whether the key exists counts: any type will do
    };

    // How the game reads `key`; nullopt for a key it does not know.
    static std::optional<Reading> ReadingOf(std::string_view key);
    // "" when every known key holds the type the game reads it as, else which key does not.
    static std::string Check(const std::vector<lm::PreferenceStore::Entry>& entries);
};

}  // namespace landmark
