#pragma once
// ALSA (which SDL's audio opens) prints its own errors straight to stderr, several lines of them
// on a machine with no sound card. Routed here, they go to the game's log as debug lines instead;
// the audio device says once, as a warning, that sound is off.
namespace lm {

class AlsaMessages {
  public:
    // Idempotent; call before SDL's audio is initialised.
    static void RouteToLog();
};

}  // namespace lm
