#pragma once
// The privacy-policy address of each publisher key the services layer knows, matched exactly
// and in table order. Our own build's key (services.json "domain") is one of them.
#include <optional>
#include <string>
#include <string_view>

namespace landmark {

class PXPrivacyPolicies {
  public:
    struct Row {
        const char* publisherKey;
        const char* address;
    };
    static constexpr int kRows = 7;
    static const Row kTable[kRows];

    // The address for that key, or nothing when the key is not in the table.
    static std::optional<std::string> AddressFor(std::string_view publisherKey);
};

}  // namespace landmark
