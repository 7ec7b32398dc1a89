#pragma once
// The player's own choices in the preference store. A reset of the game (the first tutorial
// starting over) erases the game and keeps these. A new setting that must outlive that reset
// (reduced motion, key bindings, spoken announcements, ...) adds its key to kKeys, here only.
#include <string_view>

namespace landmark {

class PlayerSettingsKeys {
  public:
    static constexpr const char* kKeys[] = {
        "SOUNDMUTE",                    // sound effects muted
        "MUSICMUTE",                    // music muted
        "LOCALNOTIFICATION",            // reminders on or off
        "SetLocalNotificationOnStart",  // ... and the first start's default already applied
        "VIBRATION",                    // vibration on or off
        "currentLanguage",              // interface language
        "USERCONSENT",                  // the consent answer, asked once per installation
        "SPOKENANNOUNCEMENTS",          // spoken announcements on the desktop
        "REDUCEDMOTION",                // less motion on screen (Pexlund::UI::MotionPreference)
        // The player's own keys (KeyBindings), one per action.
        "KEY_Up",
        "KEY_Down",
        "KEY_Left",
        "KEY_Right",
        "KEY_Next",
        "KEY_Activate",
        "KEY_Back",
        "KEY_Delete",
        "KEY_Info",
    };

    static bool Holds(std::string_view key) {
        for (const char* kept : kKeys)
            if (key == kept) return true;
        return false;
    }
};

}  // namespace landmark
