/*
 * Hands playback to the page's LM.audio object and returns the page's voice number as the handle.
 * Voice 0 stands for no voice: Stop and SetVolume ignore it, and IsPlaying answers false without
 * asking the page.
 */
#include "platform/web/WebAudioDevice.h"

#include <emscripten.h>

// clang-format off: the bodies are JavaScript
EM_JS(int, lm_audio_play, (const char* clip, int length, float volume, int loop),
      { return LM.audio.play(UTF8ToString(clip, length), volume, loop != 0); });
EM_JS(void, lm_audio_stop, (int voice), { LM.audio.stop(voice); });
EM_JS(int, lm_audio_playing, (int voice), { return LM.audio.playing(voice) ? 1 : 0; });
EM_JS(void, lm_audio_volume, (int voice, float volume), { LM.audio.volume(voice, volume); });
EM_JS(void, lm_audio_pause, (int paused), { LM.audio.pause(paused != 0); });
// clang-format on

namespace lm {

// The length travels with the pointer because a string_view need not end in a zero byte.
AudioDevice::Voice WebAudioDevice::Play(std::string_view clip, float volume, bool loop) {
    return lm_audio_play(clip.data(), static_cast<int>(clip.size()), volume, loop ? 1 : 0);
}
void WebAudioDevice::Stop(Voice voice) {
    if (voice) lm_audio_stop(voice);
}
bool WebAudioDevice::IsPlaying(Voice voice) const {
    return voice && lm_audio_playing(voice);
}
void WebAudioDevice::SetVolume(Voice voice, float volume) {
    if (voice) lm_audio_volume(voice, volume);
}
void WebAudioDevice::SetPaused(bool paused) {
    // Kept on this side so that IsPaused answers without a call into the page.
    paused_ = paused;
    lm_audio_pause(paused ? 1 : 0);
}

}  // namespace lm
