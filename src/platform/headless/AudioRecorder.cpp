/*
 * Simulates playback by bookkeeping alone. Play records the start and adds an active voice with
 * the clip's length; Tick counts that down and removes the voice at zero, which is what IsPlaying
 * reports.
 */
#include "platform/headless/AudioRecorder.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace lm {

AudioRecorder::AudioRecorder(std::string soundsDir, size_t window)
    : soundsDir_(std::move(soundsDir)), played_(window) {}

double AudioRecorder::LengthOf(const std::string& clip) {
    // Lengths set through SetClipLength live in the same map, so they win over the file. The 1 s
    // fallback is kept as well.
    if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
    double length = 1.0;
    if (!soundsDir_.empty()) {
        std::ifstream in(soundsDir_ + "/" + clip + ".wav", std::ios::binary);
        char header[44];
        if (in.read(header, sizeof header)) {
            uint32_t byteRate = 0, dataSize = 0;
            // In the plain 44-byte WAV header, bytes per second stand at offset 28 and the data
            // size at 40: 88200 bytes at 44100 per second last 2 s.
            std::memcpy(&byteRate, header + 28, 4);
            std::memcpy(&dataSize, header + 40, 4);
            if (byteRate > 0) length = static_cast<double>(dataSize) / byteRate;
        }
    }
    lengths_[clip] = length;
    return length;
}

AudioDevice::Voice AudioRecorder::Play(std::string_view clip, float volume, bool loop) {
    std::string name(clip);
    played_.Push({name, volume, loop});
    // Incremented first, so voices count from 1 and 0 is never the first one handed out.
    Voice v = ++next_;
    active_[v] = {name, LengthOf(name), loop, volume};
    return v;
}

void AudioRecorder::Stop(Voice voice) {
    active_.erase(voice);
}

bool AudioRecorder::IsPlaying(Voice voice) const {
    return active_.count(voice) > 0;
}

void AudioRecorder::SetVolume(Voice voice, float volume) {
    if (auto it = active_.find(voice); it != active_.end()) it->second.volume = volume;
}

void AudioRecorder::Tick(double seconds) {
    // Paused time is not counted, so voices keep what they had left.
    if (paused_) return;
    for (auto it = active_.begin(); it != active_.end();) {
        if (!it->second.loop) {
            it->second.remaining -= seconds;
            if (it->second.remaining <= 0) {
                it = active_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

std::vector<AudioRecorder::Played> AudioRecorder::TakePlayed() {
    return played_.TakeNew();
}

int AudioRecorder::CountOf(std::string_view clip) const {
    int n = 0;
    for (const Played& p : played_.items()) n += p.clip == clip;
    return n;
}

}  // namespace lm
