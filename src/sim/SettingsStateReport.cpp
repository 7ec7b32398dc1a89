/*
 * Reads the player's settings and the pending notifications out of a running Simulator and shapes
 * them as JSON. Settings() asks the preference store with HasKey() and getters that take a
 * default, so a missing key is answered without being created.
 */
#include "sim/SettingsStateReport.h"

#include "platform/json/Json.h"

#include "platform/Engine.h"
#include "platform/headless/NotificationRecorder.h"
#include "reskin/QorStrings.h"
#include "sim/Simulator.h"
#include "ui/SettingsManager.h"

namespace landmark {

using json = lm::Json;

json SettingsStateReport::Settings(Simulator& sim) {
    lm::PreferenceStore& prefs = sim.engine().prefs();
    // The two 1/0 settings read as on until the game has written them.
    auto onUnlessZero = [&](const char* key) {
        // Once the key exists, only a stored 1 reads as on.
        return !prefs.HasKey(key) || prefs.GetInt(key, 1) == 1;
    };
    // The running game's language wins over the stored one; "english" is the answer when neither
    // is there.
    const std::string language = QorStrings::Instance
                                     ? QorStrings::Instance->currentLanguage
                                     : prefs.GetString(QorStrings::kLanguageKey, "english");
    // For the two mute keys presence alone means muted; their value is not read.
    return {{"sound", !prefs.HasKey(SettingsManager::kSoundMuteKey)},
            {"music", !prefs.HasKey(SettingsManager::kMusicMuteKey)},
            {"reminders", onUnlessZero(SettingsManager::kLocalNotificationKey)},
            {"vibration", onUnlessZero(SettingsManager::kVibrationKey)},
            {"language", language}};
}

json SettingsStateReport::Notifications(Simulator& sim) {
    json list = json::array();
    for (const auto& [id, n] : sim.notifications().Pending())
        list.push_back(
            {{"id", id}, {"title", n.title}, {"text", n.text}, {"due", n.fireTime.ToIsoString()}});
    return list;
}

}  // namespace landmark
