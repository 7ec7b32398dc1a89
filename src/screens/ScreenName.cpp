/*
 * Translates between screen values and their texts through one table, searched from the top in
 * both directions, so a text ToString gives for a listed screen parses back to the same value. A
 * value outside the table falls through to a fallback text, which the parser rejects.
 */
#include "screens/ScreenName.h"

#include <array>
#include <string>
#include <utility>

namespace Pexlund::UI {
namespace {

// The count is part of the type: adding a screen means adding its row and raising 19, as an extra
// row alone does not compile.
constexpr std::array<std::pair<ScreenName, std::string_view>, 19> kNames{{
    {ScreenName::MainMenu, "MainMenu"},
    {ScreenName::Store, "Store"},
    {ScreenName::Settings, "Settings"},
    {ScreenName::NewUnit, "NewUnit"},
    {ScreenName::MessagePanel, "MessagePanel"},
    {ScreenName::DoubleCoin, "DoubleCoin"},
    {ScreenName::EarningOnStart, "EarningOnStart"},
    {ScreenName::MystryGiftBox, "MystryGiftBox"},
    {ScreenName::Shop, "Shop"},
    {ScreenName::WelcomeBack, "WelcomeBack"},
    {ScreenName::GiftBoxSuccess, "GiftBoxSuccess"},
    {ScreenName::AutoLandFill, "AutoLandFill"},
    {ScreenName::LandFillTUT, "LandFillTUT"},
    {ScreenName::LevelUp, "LevelUp"},
    {ScreenName::Achievements, "Achievements"},
    {ScreenName::AchievementUnlocked, "AchievementUnlocked"},
    {ScreenName::RateUs, "RateUs"},
    {ScreenName::ItemInformation, "ItemInformation"},
    {ScreenName::KeyBindings, "KeyBindings"},
}};

// Texts for values that name no screen, built once so the returned views stay valid.
std::string_view DecimalName(ScreenName name) {
    static const std::array<std::string, 32> small = [] {
        std::array<std::string, 32> out;
        for (int i = 0; i < 32; ++i) out[i] = std::to_string(i);
        return out;
    }();
    const int v = static_cast<int>(name);
    // A reserved value such as 8 gives "8"; negative values and those from 32 up all share "?".
    if (v >= 0 && v < 32) return small[v];
    return "?";
}

}  // namespace

std::string_view ToString(ScreenName name) {
    for (const auto& [value, text] : kNames)
        if (value == name) return text;
    return DecimalName(name);
}

bool TryParseScreenName(std::string_view text, ScreenName& out) {
    // The match is exact, case included: "mainmenu" finds nothing.
    for (const auto& [value, name] : kNames)
        if (name == text) {
            out = value;
            return true;
        }
    return false;
}

}  // namespace Pexlund::UI
