#pragma once
// The studio's settings of the scene, from assets/data/studio.json: the addresses of its social
// pages, the access counts of the settings screen's hidden coin grant and the four words of the
// reminder texts. Read once when the scene is built. A missing or malformed file, or a bad
// value, is logged naming file and field; the feature it configures is then closed (no address
// opened, no grant) or keeps its default words. The game starts either way.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace landmark {

struct StudioSettings {
    static constexpr const char* kFileName = "studio.json";
    static constexpr int32_t kMaxAccessCount = 31;

    std::string facebookPageUrl;  // https addresses only
    std::string twitterPageUrl;
    std::string instagramAccount;  // letters, digits, '.' and '_'
    // top left, top right, bottom left, bottom right; each 1..31
    std::optional<std::array<int32_t, 4>> accessCounts;
    // Replacements of the reminder words, by name (THEME_TEXT, CURRENCY_TEXT, LAND_TEXT,
    // BOX_TEXT); an absent word keeps its default.
    std::optional<std::string> themeText, currencyText, landText, boxText;

    struct Result;
    static Result Parse(std::string_view text);
    static Result Load(const std::string& dataDir);  // assets/data
};

struct StudioSettings::Result {
    StudioSettings settings;
    std::vector<std::string> problems;  // "studio.json: <field>: <what is wrong>"
};

}  // namespace landmark
