#pragma once
// One opened media file and its best video stream's decoder, for the player and the probe.
// Only local files are read (no other protocol), and only the container formats named, so a
// playlist or a reference file cannot make the library open anything else.
#include <string>

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace lm {

class FfmpegInput {
  public:
    static constexpr const char* kVideoFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
    static constexpr const char* kImageFormats = "png_pipe,jpeg_pipe,bmp_pipe,webp_pipe,gif";

    FfmpegInput() = default;
    ~FfmpegInput();
    FfmpegInput(const FfmpegInput&) = delete;
    FfmpegInput& operator=(const FfmpegInput&) = delete;

    // False with the reason in `why`.
    bool Open(const std::string& path, const char* formats, std::string* why);
    // The next decoded picture in frame(); false at the end of the stream or on an error.
    bool NextFrame();
    bool Rewind();
    void Close();

    AVFrame* frame() const { return frame_; }
    AVCodecContext* codec() const { return codec_; }
    // Seconds of a timestamp of the video stream.
    double Seconds(long long timestamp) const;
    // The stream's announced length in seconds; 0 when the file does not say.
    double Duration() const;

  private:
    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    int stream_ = -1;
    bool drained_ = false;
};

}  // namespace lm
