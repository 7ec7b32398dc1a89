#pragma once
// VideoPlayer on FFmpeg: decodes the picture stream (no sound is read), converts each shown
// frame to RGBA and publishes it as a live texture the renderer uploads when its revision
// changes. At the end of the stream it starts over.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/VideoPlayer.h"

struct SwsContext;

namespace lm {

class FfmpegInput;

class FfmpegVideoPlayer : public VideoPlayer {
  public:
    FfmpegVideoPlayer();
    ~FfmpegVideoPlayer() override;

    bool Open(const std::string& path) override;
    void Play() override { playing_ = IsOpen(); }
    void Stop() override { playing_ = false; }
    bool IsOpen() const override;
    bool IsPlaying() const override { return playing_; }
    void Tick(double seconds) override;
    std::string TextureId() const override;

    int width() const { return width_; }
    int height() const { return height_; }
    uint64_t framesShown() const { return framesShown_; }

  private:
    bool ShowNextFrame();

    std::unique_ptr<FfmpegInput> input_;
    SwsContext* scaler_ = nullptr;
    std::vector<uint8_t> rgba_;
    int width_ = 0, height_ = 0;
    double clock_ = 0;        // seconds played since the last start over
    double nextFrameAt_ = 0;  // when the next frame is due
    uint64_t framesShown_ = 0;
    bool playing_ = false;
    int id_ = 0;
};

}  // namespace lm
