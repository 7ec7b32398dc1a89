#pragma once
// The names of the game's screens. The numeric values are fixed (scene data and analytics rely
// on them); the gaps 8, 13 and 16 are reserved and name no screen. The enumeration name of a
// value ("MainMenu", "Store", ...) is the scene object's name and the text of its screen view.
#include <cstdint>
#include <string_view>

namespace Pexlund::UI {

enum class ScreenName : int32_t {
    MainMenu = 0,
    Store = 1,
    Settings = 2,
    NewUnit = 3,
    MessagePanel = 4,
    DoubleCoin = 5,
    EarningOnStart = 6,
    MystryGiftBox = 7,
    Shop = 9,
    WelcomeBack = 10,
    GiftBoxSuccess = 11,
    AutoLandFill = 12,
    LandFillTUT = 14,
    LevelUp = 15,
    Achievements = 17,
    AchievementUnlocked = 18,
    RateUs = 19,
    ItemInformation = 20,
    KeyBindings = 21,  // the player's keys (opened from the settings)
};

// The enumeration name of a value; the decimal value for one that names no screen.
std::string_view ToString(ScreenName name);
// The value named `text`; false (and `out` untouched) when no screen has that name.
bool TryParseScreenName(std::string_view text, ScreenName& out);

// Every screen, in value order.
inline constexpr ScreenName kAllScreenNames[] = {
    ScreenName::MainMenu,       ScreenName::Store,
    ScreenName::Settings,       ScreenName::NewUnit,
    ScreenName::MessagePanel,   ScreenName::DoubleCoin,
    ScreenName::EarningOnStart, ScreenName::MystryGiftBox,
    ScreenName::Shop,           ScreenName::WelcomeBack,
    ScreenName::GiftBoxSuccess, ScreenName::AutoLandFill,
    ScreenName::LandFillTUT,    ScreenName::LevelUp,
    ScreenName::Achievements,   ScreenName::AchievementUnlocked,
    ScreenName::RateUs,         ScreenName::ItemInformation,
    ScreenName::KeyBindings,
};

}  // namespace Pexlund::UI
