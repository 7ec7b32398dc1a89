#pragma once
// The promotion video's player: one file at a time, played silently and looped, its pictures
// drawn into a raw image through the texture id it names. Open refuses, with one log line, a
// file it cannot play; nothing plays until Open has succeeded. Tick advances the picture by
// the frame's real time (the engine calls it once per frame); main thread only.
#include <cstdint>
#include <string>

namespace lm {

class VideoPlayer {
  public:
    virtual ~VideoPlayer() = default;

    virtual bool Open(const std::string& path) = 0;
    virtual void Play() = 0;
    virtual void Stop() = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual void Tick(double seconds) = 0;
    // The texture id a RawImage shows to draw the current picture ("" before Open).
    virtual std::string TextureId() const = 0;
};

}  // namespace lm
