#pragma once
// The player's settings: sound and music mute, reminders, vibration, and the settings screen's
// controls for them, the two debug buttons behind their toggle, and the studio's social pages.
// One instance, reachable as `instance`.
//
// Stored forms (preference store):
//   "SOUNDMUTE", "MUSICMUTE"  muted while the key exists (1 written; unmuting deletes the key)
//   "LOCALNOTIFICATION"       integer 1/0, default 1 written by the first read; on only at 1
//   "VIBRATION"               integer 1/0, default 1 written by the first read
//   "SetLocalNotificationOnStart"  1 once the first start switched reminders on
// The mutes apply from the first start: UpdateMuteUI runs when the manager starts (the scene
// gives the audio managers the stored mutes before either plays).
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"
#include "platform/Toggle.h"

namespace landmark {

class SettingsManager : public lm::SharedInstance<SettingsManager> {
  public:
    static constexpr lm::Shared<SettingsManager> instance{"SettingsManager"};

    static constexpr const char* kSoundMuteKey = "SOUNDMUTE";
    static constexpr const char* kMusicMuteKey = "MUSICMUTE";
    static constexpr const char* kLocalNotificationKey = "LOCALNOTIFICATION";
    static constexpr const char* kVibrationKey = "VIBRATION";
    static constexpr const char* kNotificationsOnStartKey = "SetLocalNotificationOnStart";

    lm::WeakRef<lm::Toggle> localNotificationToggle;
    lm::WeakRef<lm::GameObject> soundON_Button, soundOFF_Button;
    lm::WeakRef<lm::GameObject> musicON_Button, musicOFF_Button;
    lm::WeakRef<lm::Toggle> toggle_dummyButtons;
    lm::WeakRef<lm::GameObject> dummyButton_IncreaseLevel, dummyButton_AddVirtualCurrency;

    // The studio's social pages (settings of the scene): two web addresses and the account
    // name of its Instagram profile.
    std::string facebookPageUrl;
    std::string twitterPageUrl;
    std::string instagramAccount;

    static bool SOUNDMUTE();
    static void SetSOUNDMUTE(bool value);
    static bool MUSICMUTE();
    static void SetMUSICMUTE(bool value);
    static bool LOCALNOTIFICATION();
    static void SetLOCALNOTIFICATION(bool value);
    static bool VIBRATION();
    static void SetVIBRATION(bool value);

    // Bound to the ON and OFF buttons with the value to set (true mutes).
    void Button_MuteSound(bool val);
    void Button_MuteMusic(bool val);
    void UpdateMuteUI();
    // Bound to the reminder toggle: stores it; switched off, every pending reminder goes.
    void Button_ToggleNotification();
    // Bound to the debug toggle: shows or hides the two debug buttons.
    void Button_ToggleDummyButtons();
    void Button_FacebookClicked();
    void Button_TwitterClicked();
    void Button_InstagramClicked();

    // The web address of an Instagram profile; empty for a name Instagram would not accept.
    static std::string InstagramProfileUrl(const std::string& account);

    void Awake() override;
    void Start() override;

  private:
    static bool ReadFlagWithDefaultOn(const char* key);
    static void OpenPage(const std::string& url, const char* what);
};

}  // namespace landmark
