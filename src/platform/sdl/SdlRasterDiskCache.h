#pragma once
// Rasterised pictures kept on disk between starts, so a window's first frame does not wait for
// the large SVGs (backgrounds, panels, bars) to be rasterised again at the same size.
//
// A file holds one picture at one size, named by a hash of the SVG's bytes, the rasteriser's
// version and the size, with a header repeating that key and a checksum of the pixels. A file
// that does not match in every respect is ignored and removed (the picture is rasterised and
// stored again); files are written under a temporary name and renamed, so a crash never leaves
// a half-written one under a real name. The folder is kept below a size cap, the least recently
// used files going first. Nothing here throws; a failing disk only costs the speed-up.
#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace lm {

class SdlRasterDiskCache {
  public:
    static constexpr uint64_t kMaxBytes = 96ull << 20;

    // dir empty: no disk cache (Load finds nothing, Store does nothing).
    explicit SdlRasterDiskCache(std::string dir);

    bool enabled() const { return !dir_.empty(); }
    // The key of a picture: its source bytes and the rasteriser that turns them into pixels.
    static uint64_t KeyOf(std::string_view source);
    // The picture stored for that key and asked size as a new ARGB8888 surface (the caller
    // frees it); nullptr when there is none or the file is not sound.
    SDL_Surface* Load(uint64_t key, int width, int height);
    // Stores an ARGB8888 surface as the picture asked for at askedWidth x askedHeight (the
    // rasteriser may return a pixel more or less than it was asked for); false when it could
    // not be written. Without a size, the surface's own.
    bool Store(uint64_t key, int askedWidth, int askedHeight, const SDL_Surface& surface);
    bool Store(uint64_t key, const SDL_Surface& surface);

    // The file a picture is kept in (tests).
    std::string PathFor(uint64_t key, int width, int height) const;

  private:
    void Prune();

    std::string dir_;
    bool reportedFailure_ = false;
};

}  // namespace lm
