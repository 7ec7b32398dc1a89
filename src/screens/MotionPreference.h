#pragma once
// The player's "reduce motion" setting: looping motion (wobbling crates, turning rays, pulses,
// bobbing hands) stands still where it would end, and transitions run three times as fast, so
// what they show stays on screen. Until the player chooses, the platform's preference holds
// (the browser's prefers-reduced-motion). Stored under "REDUCEDMOTION" (1 on, 0 off), one of
// the settings a reset of the game keeps.
namespace Pexlund::UI {

class MotionPreference {
  public:
    static constexpr const char* kKey = "REDUCEDMOTION";

    // The setting in force: the player's choice, else the platform's preference.
    static bool Reduced();
    // Stores the player's choice and applies it.
    static void Set(bool reduced);
    // Hands the setting in force to the engine (at start, after a change).
    static void Apply();
};

}  // namespace Pexlund::UI
