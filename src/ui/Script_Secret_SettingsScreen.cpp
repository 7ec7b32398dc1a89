/*
 * Keeps the language marks and the stored language in step, and compares the corner counters with
 * the access counts every frame. OnEnable resets the counters and calls SelectLanguage with
 * nullptr, which switches nothing but refreshes marks and storage; a language button takes the
 * same path after trying to switch.
 */
#include "ui/Script_Secret_SettingsScreen.h"

#include "game/board/MusicManager.h"
#include "game/state/DataProvider.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/TextCase.h"
#include "reskin/QorStrings.h"

namespace landmark {

std::string Script_Secret_SettingsScreen::LanguageOf(const lm::GameObject& button) {
    return lm::TextCase::ToLower(button.name);
}

void Script_Secret_SettingsScreen::OnEnable() {
    topLeft = topRight = bottomLeft = bottomRight = 0;
    SelectLanguage(nullptr);
    if (lm::GameObject* music = musicButton.get())
        music->SetActive(MusicManager::instance && MusicManager::instance->music);
}

void Script_Secret_SettingsScreen::SelectLanguage(lm::GameObject* button) {
    QorStrings* strings = QorStrings::Instance;
    if (button && strings && !strings->SetLanguage(LanguageOf(*button)))
        lm::Log::Warning("The language button '" + button->name +
                         "' names no language of the game");
    // Read after the attempt to switch, so the marks and the stored value follow the language
    // actually in force, not the name of the button.
    const std::string current = strings ? strings->currentLanguage : QorStrings::StoredLanguage();
    for (const auto& ref : languageButtons) {
        lm::GameObject* b = ref.get();
        if (!b) continue;
        if (lm::GameObject* mark = b->FindChild(kSelectedMark))
            mark->SetActive(LanguageOf(*b) == current);
    }
    lm::PlayerPrefs::SetString(QorStrings::kLanguageKey, current);
}

void Script_Secret_SettingsScreen::Update() {
    if (!accessCounts) return;
    const auto& c = *accessCounts;
    // The match is exact, not a minimum: one tap too many on a corner ends it until the next
    // showing resets the counters.
    if (topLeft == c[0] && topRight == c[1] && bottomLeft == c[2] && bottomRight == c[3])
        if (DataProvider* data = DataProvider::instance) data->TestCurrency(kGrantCoins);
}

void Script_Secret_SettingsScreen::RemapReferences(const lm::CloneMap& map) {
    for (auto& ref : languageButtons) map.Remap(ref);
    map.Remap(musicButton);
}

}  // namespace landmark
