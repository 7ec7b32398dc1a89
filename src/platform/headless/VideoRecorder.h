#pragma once
// The headless video player: keeps what was asked of it (the file opened, playing or not) and
// shows no picture. Whether a file opens is told by a MediaProbe when one is given (so the
// simulator refuses what the desktop player would), otherwise every existing file opens.
#include <memory>
#include <string>

#include "platform/MediaProbe.h"
#include "platform/VideoPlayer.h"

namespace lm {

class VideoRecorder : public VideoPlayer {
  public:
    explicit VideoRecorder(std::shared_ptr<MediaProbe> probe = nullptr)
        : probe_(std::move(probe)) {}

    bool Open(const std::string& path) override;
    void Play() override { playing_ = !path_.empty(); }
    void Stop() override { playing_ = false; }
    bool IsOpen() const override { return !path_.empty(); }
    bool IsPlaying() const override { return playing_; }
    void Tick(double seconds) override {
        if (playing_) playedSeconds_ += seconds;
    }
    std::string TextureId() const override { return path_.empty() ? "" : "video:recorded"; }

    const std::string& path() const { return path_; }
    double playedSeconds() const { return playedSeconds_; }
    int opens() const { return opens_; }

  private:
    std::shared_ptr<MediaProbe> probe_;
    std::string path_;
    bool playing_ = false;
    double playedSeconds_ = 0;
    int opens_ = 0;
};

}  // namespace lm
