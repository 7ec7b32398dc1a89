#pragma once
// The headless audio device: plays nothing, records every start, and keeps a voice "playing"
// for the clip's length (read from the WAV header when the clip file is known, else 1 s) as the
// frames' time passes; loops play until stopped. The record of started clips keeps the most
// recent `window` of them (a long run must not grow without bound).
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"
#include "platform/headless/RecordWindow.h"

namespace lm {

class AudioRecorder : public AudioDevice {
  public:
    struct Played {
        std::string clip;
        float volume;
        bool loop;
    };
    static constexpr size_t kDefaultWindow = 10000;

    // Clip lengths are read from <soundsDir>/<clip>.wav when a folder is given.
    explicit AudioRecorder(std::string soundsDir = {}, size_t window = kDefaultWindow);

    Voice Play(std::string_view clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice) const override;
    void SetVolume(Voice voice, float volume) override;
    void SetPaused(bool paused) override { paused_ = paused; }
    bool IsPaused() const override { return paused_; }
    void Tick(double seconds) override;

    // The kept record (the most recent `window` starts), oldest first.
    const std::deque<Played>& played() const { return played_.items(); }
    // What was started since the last call.
    std::vector<Played> TakePlayed();
    // Starts of `clip` among the kept record.
    int CountOf(std::string_view clip) const;
    void SetClipLength(const std::string& clip, double seconds) { lengths_[clip] = seconds; }

  private:
    double LengthOf(const std::string& clip);
    struct Active {
        std::string clip;
        double remaining;
        bool loop;
        float volume;
    };
    std::string soundsDir_;
    std::map<Voice, Active> active_;
    std::map<std::string, double, std::less<>> lengths_;
    RecordWindow<Played> played_;
    Voice next_ = 0;
    bool paused_ = false;
};

}  // namespace lm
