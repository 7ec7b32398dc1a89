/*
 * Serves the switches straight from the preference store; only the initialised flag is held in
 * memory, so a setter's write shows at the next read.
 */
#include "services/PXGame.h"

#include <string_view>

#include "platform/Engine.h"
#include "platform/World.h"

namespace landmark {

namespace {

bool ReadSwitch(std::string_view key, int defaultValue) {
    // Writing the default makes the key exist from the first read on, so after a wipe each switch
    // gets its default back when it is next read.
    if (!lm::PlayerPrefs::HasKey(key)) lm::PlayerPrefs::SetInt(key, defaultValue);
    return lm::PlayerPrefs::GetInt(key) == 1;
}

}  // namespace

PXGame& PXGame::Instance() {
    PXGame& record = lm::CurrentLocal<PXGame>();
    // Set up again when the store has been wiped (a reset game).
    if (!record.IsGameInitialized || !lm::PlayerPrefs::HasKey("prefsSet")) record.InitializeGame();
    return record;
}

void PXGame::InitializeGame() {
    if (!lm::PlayerPrefs::HasKey("prefsSet")) lm::PlayerPrefs::SetInt("prefsSet", 1);
    IsGameInitialized = true;
}

bool PXGame::soundEnabled() const {
    return ReadSwitch("soundEnabled", 1);
}
void PXGame::setSoundEnabled(bool value) {
    lm::PlayerPrefs::SetInt("soundEnabled", value ? 1 : 0);
}
bool PXGame::rateClicked() const {
    return ReadSwitch("rateClicked", 0);
}
void PXGame::setRateClicked(bool value) {
    lm::PlayerPrefs::SetInt("rateClicked", value ? 1 : 0);
}

}  // namespace landmark
