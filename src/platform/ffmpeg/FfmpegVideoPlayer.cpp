#include "platform/ffmpeg/FfmpegVideoPlayer.h"

#include <atomic>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

#include "platform/LiveTextures.h"
#include "platform/Log.h"
#include "platform/ffmpeg/FfmpegInput.h"

namespace lm {

namespace {
// Texture ids unique in the process, so players of two engines never name the same picture.
std::atomic<int> nextPlayerId{1};
}  // namespace

FfmpegVideoPlayer::FfmpegVideoPlayer()
    : input_(std::make_unique<FfmpegInput>()), id_(nextPlayerId++) {}

FfmpegVideoPlayer::~FfmpegVideoPlayer() {
    LiveTextures::Remove(TextureId());
    sws_freeContext(scaler_);
}

std::string FfmpegVideoPlayer::TextureId() const {
    return "video:" + std::to_string(id_);
}

bool FfmpegVideoPlayer::IsOpen() const {
    return input_->codec() != nullptr;
}

bool FfmpegVideoPlayer::Open(const std::string& path) {
    playing_ = false;
    std::string why;
    if (!input_->Open(path, FfmpegInput::kVideoFormats, &why) || !input_->NextFrame()) {
        if (why.empty()) why = "no frame decodes";
        Log::Warning("Video player: " + Log::Printable(path) + " cannot be played (" + why + ")");
        input_->Close();
        return false;
    }
    width_ = input_->frame()->width;
    height_ = input_->frame()->height;
    sws_freeContext(scaler_);
    scaler_ =
        sws_getContext(width_, height_, static_cast<AVPixelFormat>(input_->frame()->format), width_,
                       height_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // The converter's vector code writes past the end of a row: room for one more row.
    rgba_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_ + 1) * 4 + 256, 0);
    clock_ = 0;
    nextFrameAt_ = 0;
    ShowNextFrame();  // the first picture is up before playing starts
    return true;
}

// Converts the decoded frame into the texture and decodes the one after it.
bool FfmpegVideoPlayer::ShowNextFrame() {
    AVFrame* f = input_->frame();
    if (scaler_ && f->width == width_ && f->height == height_) {
        uint8_t* planes[1] = {rgba_.data()};
        const int strides[1] = {width_ * 4};
        sws_scale(scaler_, f->data, f->linesize, 0, height_, planes, strides);
        LiveTextures::Publish(TextureId(), rgba_.data(), width_, height_);
        ++framesShown_;
    }
    const double frameSeconds = f->pkt_duration > 0 ? input_->Seconds(f->pkt_duration) : 1.0 / 30.0;
    nextFrameAt_ = input_->Seconds(f->best_effort_timestamp) + frameSeconds;
    if (input_->NextFrame()) return true;
    // The end: start over from the first frame.
    if (!input_->Rewind() || !input_->NextFrame()) {
        playing_ = false;
        return false;
    }
    // The first frame follows once the last one has had its time.
    clock_ -= nextFrameAt_;
    nextFrameAt_ = 0;
    return true;
}

void FfmpegVideoPlayer::Tick(double seconds) {
    if (!playing_ || !IsOpen()) return;
    clock_ += seconds;
    // After a long pause show the frame that is due, not every frame missed.
    for (int guard = 0; guard < 8 && clock_ >= nextFrameAt_; ++guard)
        if (!ShowNextFrame()) return;
}

}  // namespace lm
