/*
 * Keeps the player's switches in the preference store and brings the settings screen and the audio
 * into line with them. The static getters and setters hold no copy: a change goes to the store
 * first, and UpdateMuteUI then reads it back to choose the visible buttons and to mute or unmute
 * the audio managers. Awake settles the reminder default and the toggles; Start applies the mutes.
 * The social buttons share one path, which opens a page only for a non-empty address.
 */
#include "ui/SettingsManager.h"

#include "game/board/MusicManager.h"
#include "game/board/SFXManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UrlOpener.h"
#include "services/PXNotificationsManager.h"

namespace landmark {

namespace {

void ShowIf(const lm::WeakRef<lm::GameObject>& object, bool show) {
    if (lm::GameObject* o = object.get()) o->SetActive(show);
}

}  // namespace

// Reading also writes: a missing key is stored as 1, so from then on HasKey is true even if the
// player never chose. Any stored number other than 1, such as 2, reads as off.
bool SettingsManager::ReadFlagWithDefaultOn(const char* key) {
    if (!lm::PlayerPrefs::HasKey(key)) lm::PlayerPrefs::SetInt(key, 1);
    return lm::PlayerPrefs::GetInt(key, 1) == 1;
}

// Only the key's presence counts, not its value: a 0 stored under it would still mean muted.
bool SettingsManager::SOUNDMUTE() {
    return lm::PlayerPrefs::HasKey(kSoundMuteKey);
}
void SettingsManager::SetSOUNDMUTE(bool value) {
    lm::PlayerPrefs::SetFlag(kSoundMuteKey, value);
}
bool SettingsManager::MUSICMUTE() {
    return lm::PlayerPrefs::HasKey(kMusicMuteKey);
}
void SettingsManager::SetMUSICMUTE(bool value) {
    lm::PlayerPrefs::SetFlag(kMusicMuteKey, value);
}
bool SettingsManager::LOCALNOTIFICATION() {
    return ReadFlagWithDefaultOn(kLocalNotificationKey);
}
void SettingsManager::SetLOCALNOTIFICATION(bool value) {
    lm::PlayerPrefs::SetInt(kLocalNotificationKey, value ? 1 : 0);
}
bool SettingsManager::VIBRATION() {
    return ReadFlagWithDefaultOn(kVibrationKey);
}
void SettingsManager::SetVIBRATION(bool value) {
    lm::PlayerPrefs::SetInt(kVibrationKey, value ? 1 : 0);
}

void SettingsManager::Awake() {
    SharedInstance::Awake();
    // The first start switches reminders on. A stored choice is kept even when the marker is
    // missing: the first tutorial's reset erases the whole store, the marker with it.
    if (!lm::PlayerPrefs::HasKey(kNotificationsOnStartKey)) {
        if (!lm::PlayerPrefs::HasKey(kLocalNotificationKey)) SetLOCALNOTIFICATION(true);
        lm::PlayerPrefs::SetInt(kNotificationsOnStartKey, 1);
    }
    if (lm::Toggle* toggle = localNotificationToggle.get())
        toggle->SetIsOn(LOCALNOTIFICATION(), true);
    if (lm::Toggle* toggle = toggle_dummyButtons.get()) toggle->SetIsOn(false, true);
    // Called directly so that the debug buttons are hidden even when no toggle is assigned.
    Button_ToggleDummyButtons();
}

void SettingsManager::Start() {
    UpdateMuteUI();
}

void SettingsManager::Button_MuteSound(bool val) {
    SetSOUNDMUTE(val);
    UpdateMuteUI();
}

void SettingsManager::Button_MuteMusic(bool val) {
    SetMUSICMUTE(val);
    UpdateMuteUI();
}

// The OFF button shows while muted and the ON button otherwise, so of each pair one is switched on
// and the other off. A missing button or audio manager is passed over and the rest still follows.
void SettingsManager::UpdateMuteUI() {
    const bool sound = SOUNDMUTE();
    const bool music = MUSICMUTE();
    ShowIf(soundOFF_Button, sound);
    ShowIf(soundON_Button, !sound);
    ShowIf(musicOFF_Button, music);
    ShowIf(musicON_Button, !music);
    if (SFXManager* sfx = SFXManager::instance) sfx->Mute(sound);
    if (MusicManager* manager = MusicManager::instance) manager->Mute(music);
}

void SettingsManager::Button_ToggleNotification() {
    lm::Toggle* toggle = localNotificationToggle.get();
    if (!toggle) return;
    SetLOCALNOTIFICATION(toggle->isOn());
    // Only switching off acts on reminders here; switching on just stores the choice.
    if (!toggle->isOn())
        if (PXNotificationsManager* reminders = PXNotificationsManager::Instance)
            reminders->CancelAllNotifications();
}

void SettingsManager::Button_ToggleDummyButtons() {
    lm::Toggle* toggle = toggle_dummyButtons.get();
    const bool show = toggle && toggle->isOn();
    ShowIf(dummyButton_IncreaseLevel, show);
    ShowIf(dummyButton_AddVirtualCurrency, show);
}

void SettingsManager::OpenPage(const std::string& url, const char* what) {
    if (url.empty()) {
        lm::Log::Warning(std::string("No address is configured for the ") + what);
        return;
    }
    lm::Engine* engine = lm::Engine::TryGet();
    if (lm::UrlOpener* opener = engine ? engine->services().urlOpener.get() : nullptr)
        opener->OpenUrl(url);
}

void SettingsManager::Button_FacebookClicked() {
    OpenPage(facebookPageUrl, "Facebook page");
}

void SettingsManager::Button_TwitterClicked() {
    OpenPage(twitterPageUrl, "Twitter page");
}

void SettingsManager::Button_InstagramClicked() {
    OpenPage(InstagramProfileUrl(instagramAccount), "Instagram profile");
}

// Returns an empty string for a refused name, which makes OpenPage log a warning and open nothing.
// ASCII letters, digits, dot and underscore pass, up to 30 characters: "my.studio_1" is accepted,
// "my studio" fails at the space. This also keeps characters such as '/' and '?' from changing the
// address.
std::string SettingsManager::InstagramProfileUrl(const std::string& account) {
    if (account.empty() || account.size() > 30) return {};
    for (const char c : account) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '_';
        if (!ok) return {};
    }
    // The web form of the profile's user link: phones hand it to the Instagram app.
    return "https://www.instagram.com/" + account + "/";
}

}  // namespace landmark
