/*
 * Plays named .wav files through SDL_mixer and gives each started sound a voice number. Play loads
 * the clip on first use, takes a free mixer channel and records the voice in channelVoice_, whose
 * index is the channel; the calls that take a voice look it up there. When a channel is used again
 * its old number is overwritten, so a stale voice cannot touch the newer sound. If audio cannot be
 * opened, opened_ stays false and Play returns 0.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/sdl/AlsaMessages.h"
#include "platform/sdl/SdlRuntime.h"

namespace lm {
namespace {
constexpr int kChannels = 32;
constexpr int kMaxChannels = 128;

// Clamps before scaling to SDL_mixer's range of 0 to 128: 0.5 gives 64 and 1.7 gives 128. A
// negative number must not get through, as Mix_Volume takes it as a query and changes nothing.
int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// Held by pointer in clips_, so a Clip* from Load stays valid while the list grows.
struct SdlAudioDevice::Clip {
    std::string name;
    Mix_Chunk* chunk = nullptr;  // nullptr: the file is missing or bad (logged once)
};

SdlAudioDevice::SdlAudioDevice(std::string soundsDir)
    : runtime_(std::make_unique<SdlRuntime>()), soundsDir_(std::move(soundsDir)) {
    if (!runtime_->ok()) {
        Log::Warning("Sound is off: " + runtime_->error());
        return;
    }
    AlsaMessages::RouteToLog();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Sound is off: no audio device (") + SDL_GetError() + ")");
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Sound is off: the audio device cannot be opened (") +
                     Mix_GetError() + ")");
        // The destructor returns early while opened_ is false, so the subsystem started above has
        // to be closed here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    opened_ = true;
    // SDL_mixer marks a paused channel with the tick count: a pause in the first millisecond
    // after SDL started would read as no pause at all.
    while (SDL_GetTicks64() == 0) SDL_Delay(1);
    // Sized by what the mixer really allocated; 0 marks a channel without a voice.
    channelVoice_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (!opened_) return;
    // Channels stop before their chunks are freed, and the chunks are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    for (auto& c : clips_)
        if (c->chunk) Mix_FreeChunk(c->chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioDevice::Clip* SdlAudioDevice::Load(std::string_view name) {
    for (auto& c : clips_)
        if (c->name == name) return c.get();
    auto clip = std::make_unique<Clip>();
    clip->name = std::string(name);
    // Clip names are file stems chosen by the game; anything that could leave the folder is
    // refused.
    const bool safe = !name.empty() && name.find('/') == std::string_view::npos &&
                      name.find('\\') == std::string_view::npos &&
                      name.find("..") == std::string_view::npos;
    if (!safe) {
        Log::Warning("Refusing to play a sound named \"" + clip->name + "\"");
    } else {
        std::string path = soundsDir_ + "/" + clip->name + ".wav";
        clip->chunk = Mix_LoadWAV(path.c_str());
        if (!clip->chunk) Log::Warning("Cannot load sound " + path + ": " + Mix_GetError());
    }
    // Kept even without a chunk, so the next request for a bad name ends in the search above.
    clips_.push_back(std::move(clip));
    return clips_.back().get();
}

AudioDevice::Voice SdlAudioDevice::Play(std::string_view clipName, float volume, bool loop) {
    if (!opened_) return 0;
    Clip* clip = Load(clipName);
    if (!clip->chunk) return 0;
    int channel = Mix_PlayChannel(-1, clip->chunk, loop ? -1 : 0);
    // Doubling goes from 32 to 64 to 128 and stops there; with all of those busy, Play returns 0.
    if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMaxChannels) {
        // Every channel is busy: open more rather than drop the sound.
        int n = Mix_AllocateChannels(static_cast<int>(channelVoice_.size()) * 2);
        channelVoice_.resize(static_cast<size_t>(n), 0);
        channel = Mix_PlayChannel(-1, clip->chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size())) return 0;
    Mix_Volume(channel, MixVolume(volume));
    // SetPaused reaches only the channels in use at that time, so a sound started during a pause
    // is paused here and resumes with the others.
    if (paused_) Mix_Pause(channel);
    Voice v = ++next_;
    // Restarts the count, so the next voice is 1 and 0 is never handed out.
    if (next_ == INT32_MAX) next_ = 0;
    channelVoice_[static_cast<size_t>(channel)] = v;
    return v;
}

int SdlAudioDevice::ChannelOf(Voice voice) const {
    // Free slots hold 0, so voice 0 would otherwise match one of them.
    if (voice == 0) return -1;
    for (size_t i = 0; i < channelVoice_.size(); ++i)
        if (channelVoice_[i] == voice) return static_cast<int>(i);
    return -1;
}

void SdlAudioDevice::Stop(Voice voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    // A sound that ends by itself keeps its number here until the channel is reused, which is why
    // IsPlaying also asks the mixer.
    channelVoice_[static_cast<size_t>(ch)] = 0;
}

bool SdlAudioDevice::IsPlaying(Voice voice) const {
    int ch = ChannelOf(voice);
    // A paused channel still counts as playing, as a sound on a paused phone does.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudioDevice::SetVolume(Voice voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    if (!opened_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace lm
