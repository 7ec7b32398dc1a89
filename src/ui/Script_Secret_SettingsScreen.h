#pragma once
// The settings screen's own behaviour: the language buttons with their "Selected" marks, the
// music control shown only for a theme with music, and the hidden coin grant behind the four
// invisible corner buttons.
//
// Each showing starts the corner counters from 0 and rewrites the stored language. While the
// four counters equal the access counts at the same time, every frame adds kGrantCoins to the
// player. The access counts are a setting of the scene; without them the grant is closed.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

namespace landmark {

class Script_Secret_SettingsScreen : public lm::Behaviour<Script_Secret_SettingsScreen> {
  public:
    static constexpr float kGrantCoins = 1e24f;
    static constexpr const char* kSelectedMark = "Selected";

    // The lower-cased name of a button's object is the language it selects.
    std::vector<lm::WeakRef<lm::GameObject>> languageButtons;
    lm::WeakRef<lm::GameObject> musicButton;
    int32_t topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
    // top left, top right, bottom left, bottom right
    std::optional<std::array<int32_t, 4>> accessCounts;

    // Bound to each language button with that button; nullptr only marks and stores.
    void SelectLanguage(lm::GameObject* button);
    void Button_TopLeftClicked() { ++topLeft; }
    void Button_TopRightClicked() { ++topRight; }
    void Button_BottomLeftClicked() { ++bottomLeft; }
    void Button_BottomRightClicked() { ++bottomRight; }

    // The language a button selects: its object's name in lower case.
    static std::string LanguageOf(const lm::GameObject& button);

    void OnEnable() override;
    void Update() override;
    void RemapReferences(const lm::CloneMap& map) override;
};

}  // namespace landmark
