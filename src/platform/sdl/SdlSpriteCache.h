#pragma once
// Textures of the art for one renderer. SVG sprites (paths from the sprite catalogue) are
// rasterised at the pixel size they are drawn at, rounded up to one of a few size steps, so an
// item keeps sharp edges at any window size and a scale animation reuses a handful of textures.
// Raw images load PNG/JPEG files (or fall back to sprites). A sprite that is unknown or does not
// load is logged once and drawn as a soft rounded placeholder; nothing here throws or aborts.
// Large rasters are kept in a disk cache (SdlRasterDiskCache) when a folder is given: one that
// has been drawn for a moment (or is drawn when the cache closes), and every one the first frame
// drew, is stored, and a later start that needs the same picture at the same size reads it
// instead of rasterising it.
#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LiveTextures.h"
#include "platform/sdl/SdlRasterDiskCache.h"

namespace lm {

class SdlSpriteCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // no transparent pixel: may be copied without blending
    };

    // diskCacheDir empty: rasters are kept in memory only.
    explicit SdlSpriteCache(SDL_Renderer* renderer, std::string diskCacheDir = {});
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // The sprite for drawing into about wantWidth x wantHeight pixels; nullptr when it is unknown
    // or cannot be loaded (draw Placeholder() instead). `still`: the picture is not being scaled
    // by an animation, so a large one is rasterised at exactly that size (copied unscaled).
    const Texture* Sprite(std::string_view id, float wantWidth, float wantHeight,
                          bool still = false);
    // A raw image: an image file path, else a sprite id.
    const Texture* Raw(std::string_view idOrPath, float wantWidth, float wantHeight);
    // A white square, for flat colours.
    const Texture& White() const { return white_; }
    // A white rounded square; draw it nine-sliced with PlaceholderBorder() pixels.
    const Texture& Placeholder() const { return placeholder_; }
    static constexpr int PlaceholderBorder() { return 24; }

    // Frees textures not drawn for a while (once per frame).
    void EndFrame();
    size_t textureCount() const;
    size_t textureBytes() const { return bytes_; }

  private:
    struct Size {
        int bucket;
        Texture texture;
        uint64_t lastUsed;
    };
    struct Entry {
        std::string path;
        float nativeWidth = 0, nativeHeight = 0;
        bool broken = false;
        bool raster = false;  // a PNG/JPEG file: one texture at its own size
        std::vector<Size> sizes;
    };
    // A fresh large raster waiting to be stored once it has been in use for a few frames (a
    // window being resized draws many sizes for a frame each: those are not worth keeping).
    struct PendingStore {
        Entry* entry;
        int bucket;
        uint64_t key;
        int askedWidth, askedHeight;  // the size the raster was asked for (its cache name)
        SDL_Surface* surface;         // ARGB8888, owned
        uint64_t madeAt;              // frame
    };
    Entry* Lookup(std::string_view id);
    const Texture* Rasterise(Entry& entry, std::string_view id, float wantWidth, float wantHeight,
                             bool still);
    struct LiveEntry {
        Texture texture;
        uint64_t revision = 0;
    };
    const Texture* Live(std::string_view id, const LiveTextures::Picture& picture);
    Texture Upload(SDL_Surface* surface);
    void Free(Texture& t);
    // Stores the pending rasters that are due (or all those still in use, at the end) and those
    // of the first frame; drops the rest.
    void StorePending(bool closing);

    SDL_Renderer* renderer_;
    std::map<std::string, Entry, std::less<>> sprites_;
    std::map<std::string, Entry, std::less<>> raws_;
    std::map<std::string, LiveEntry, std::less<>> live_;
    Texture white_, placeholder_;
    uint64_t frame_ = 0;
    size_t bytes_ = 0;
    SdlRasterDiskCache disk_;
    std::vector<PendingStore> pending_;
    size_t pendingBytes_ = 0;
};

}  // namespace lm
