/*
 * Finds a publisher key by a linear, case-sensitive scan of a constant table and returns a copy of
 * its address.
 */
#include "services/PXPrivacyPolicies.h"

namespace landmark {

// Keep kRows equal to the number of rows: with fewer rows the rest hold null keys, which the
// string_view comparison in AddressFor cannot take.
const PXPrivacyPolicies::Row PXPrivacyPolicies::kTable[kRows] = {
    {"landmarkstudio", "https://landmarkmerge.example.com/privacy"},
    {"landmarkstudio-amazon", "https://landmarkmerge.example.com/privacy-amazon"},
    {"monumentgames", "https://monumentgames.example.com/privacy-policy"},
    {"citybuilders", "https://citybuilders.example.org/privacy"},
    {"puzzleharbor", "https://puzzleharbor.example.net/legal/privacy"},
    {"idleworks", "https://idleworks.example.com/privacy.html"},
    {"mergeforge", "https://mergeforge.example.io/privacy"},
};

std::optional<std::string> PXPrivacyPolicies::AddressFor(std::string_view publisherKey) {
    for (const Row& row : kTable)
        if (publisherKey == row.publisherKey) return std::string(row.address);
    return std::nullopt;
}

}  // namespace landmark
