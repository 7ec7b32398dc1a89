/*
 * Opens a container, picks a decoder for its picture stream and hands out decoded frames one at a
 * time. Open sets up the format, codec, frame and packet; NextFrame pulls from them until the
 * stream ends, and Rewind makes the same input readable from the start again. Close returns the
 * fields to their unopened state, so one object can open several files in turn.
 */
#include "platform/ffmpeg/FfmpegInput.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

namespace lm {

namespace {

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

}  // namespace

FfmpegInput::~FfmpegInput() {
    Close();
}

// The FFmpeg calls accept null and reset the pointer they are given, so this works on a
// half-opened input and may run twice.
void FfmpegInput::Close() {
    av_packet_free(&packet_);
    av_frame_free(&frame_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    stream_ = -1;
    drained_ = false;
}

bool FfmpegInput::Open(const std::string& path, const char* formats, std::string* why) {
    Close();
    av_log_set_level(AV_LOG_QUIET);  // our own log line says what went wrong
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", formats, 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int rc = avformat_open_input(&format_, path.c_str(), nullptr, &options);
    // Opening leaves the options it did not use in the dictionary, which is ours to free on
    // success and failure alike.
    av_dict_free(&options);
    if (rc < 0) {
        *why = "cannot open: " + ErrorText(rc);
        format_ = nullptr;
        return false;
    }
    if ((rc = avformat_find_stream_info(format_, nullptr)) < 0) {
        *why = "no stream information: " + ErrorText(rc);
        Close();
        return false;
    }
    const AVCodec* decoder = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream_ < 0 || !decoder) {
        *why = "no picture stream";
        Close();
        return false;
    }
    codec_ = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar);
    codec_->thread_count = 1;  // no thread per core for a small looping clip
    if ((rc = avcodec_open2(codec_, decoder, nullptr)) < 0) {
        *why = "cannot decode: " + ErrorText(rc);
        Close();
        return false;
    }
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    return true;
}

bool FfmpegInput::NextFrame() {
    if (!codec_) return false;
    for (;;) {
        const int got = avcodec_receive_frame(codec_, frame_);
        if (got == 0) return true;
        // EAGAIN means the decoder wants another packet, which may take several rounds per frame;
        // any other code ends the reading.
        if (got != AVERROR(EAGAIN) || drained_) return false;
        const int rc = av_read_frame(format_, packet_);
        if (rc < 0) {
            // A read error counts as the end too, so a cut-off file still yields the frames
            // decoded so far.
            drained_ = true;
            avcodec_send_packet(codec_, nullptr);  // flush the frames still held
            continue;
        }
        if (packet_->stream_index == stream_) avcodec_send_packet(codec_, packet_);
        av_packet_unref(packet_);
    }
}

bool FfmpegInput::Rewind() {
    if (!format_) return false;
    if (av_seek_frame(format_, stream_, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // Drops what was decoded before the seek and ends the draining state, in which the decoder
    // takes no more packets.
    avcodec_flush_buffers(codec_);
    drained_ = false;
    return true;
}

double FfmpegInput::Seconds(long long timestamp) const {
    if (!format_ || timestamp == AV_NOPTS_VALUE) return 0;
    // With a time base of 1/12800, timestamp 25600 is 2 s.
    return static_cast<double>(timestamp) * av_q2d(format_->streams[stream_]->time_base);
}

double FfmpegInput::Duration() const {
    if (!format_) return 0;
    const AVStream* s = format_->streams[stream_];
    // The stream's own length counts in its time base, the container's, used as a fallback, in
    // microseconds.
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0) return Seconds(s->duration);
    if (format_->duration != AV_NOPTS_VALUE && format_->duration > 0)
        return static_cast<double>(format_->duration) / AV_TIME_BASE;
    return 0;
}

}  // namespace lm
