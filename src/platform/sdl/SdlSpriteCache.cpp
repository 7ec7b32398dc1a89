/*
 * Hands out textures for drawing art and keeps them for reuse, keyed by sprite id or image path. A
 * sprite request goes from Sprite through Lookup to Rasterise, which returns a texture it already
 * holds or makes one from the disk cache or the SVG; Raw sends live pictures and image files down
 * their own paths. Sizes remember the frame that last drew them; EndFrame advances the frame
 * number, drops stale ones and lets StorePending write fresh rasters to disk. Returned pointers
 * lead into the cache's own containers, so use them at once and do not hold them across EndFrame.
 */
#include "platform/sdl/SdlSpriteCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/LiveTextures.h"
#include "platform/Log.h"
#include "platform/SpriteCatalog.h"

namespace lm {
namespace {

// Rasterised sizes (the longer side, in pixels): about 1.25x apart.
constexpr int kBuckets[] = {8,   12,  16,  20,  24,  32,   40,   48,   56,   64,
                            80,  96,  112, 128, 160, 192,  224,  256,  320,  384,
                            448, 512, 640, 768, 896, 1024, 1280, 1536, 1792, 2048};

// Takes the first step that is not below the wanted side: 100 gives 112. Anything above 2048 gives
// 2048 and is then drawn enlarged. The search relies on the table being in ascending order.
int BucketFor(float longSide) {
    for (int b : kBuckets)
        if (static_cast<float>(b) >= longSide) return b;
    return kBuckets[std::size(kBuckets) - 1];
}

bool HasImageExtension(std::string_view p) {
    // Lowers the case of the path only, so "A.PNG" matches; a suffix passed in must itself be
    // lower case.
    auto ends = [&](std::string_view e) {
        if (p.size() < e.size()) return false;
        for (size_t i = 0; i < e.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(p[p.size() - e.size() + i])) != e[i])
                return false;
        return true;
    };
    return ends(".png") || ends(".jpg") || ends(".jpeg") || ends(".bmp");
}

// Tested on every 120th frame, so an unused texture really goes 601 to 720 frames after it was
// last drawn.
constexpr uint64_t kKeepFrames = 600;
// A still picture 500 pixels long is rasterised at 500, where a moving one takes the 512 step. At
// 300 or less both use the steps.
constexpr float kExactAbove = 300;
// Rasters of at least this many pixels go to the disk cache: every one, since an icon's SVG is
// parsed and rasterised in more time than its file of pixels takes to read, and a warm start
// then rasterises nothing.
constexpr int kDiskCacheMinPixels = 1;
constexpr uint64_t kStoreAfterFrames = 30;
// Room for four 2048 x 2048 rasters of 16 MiB; a fifth pushes out the oldest.
constexpr size_t kMaxPendingBytes = 64u << 20;

}  // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, std::string diskCacheDir)
    : renderer_(renderer), disk_(std::move(diskCacheDir)) {
    // Not a single pixel: scaled copies of a 1 x 1 source vanish when clipping cuts them.
    SDL_Surface* w = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    if (w) {
        SDL_FillRect(w, nullptr, 0xffffffffu);
        white_ = Upload(w);
        SDL_FreeSurface(w);
    }
    // A soft rounded square: coverage of a 4 x 4 grid per pixel gives the antialiased edge.
    constexpr int n = 64;
    // The corner radius must stay below PlaceholderBorder() (24), or the nine-slice would stretch
    // part of the curve.
    constexpr float r = 22.0f;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        for (int y = 0; y < n; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < n; ++x) {
                int inside = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx) {
                        float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4;
                        float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4;
                        // The nearest point of the inner square from 22 to 42. A sample in the
                        // middle band has distance 0 on that axis, so the distance test rounds the
                        // corners and leaves the sides straight.
                        float cx = std::clamp(px, r, n - r), cy = std::clamp(py, r, n - r);
                        float dx = px - cx, dy = py - cy;
                        if (dx * dx + dy * dy <= r * r) ++inside;
                    }
                // 8 of 16 samples inside give alpha 127, all 16 give 255. The colour stays white
                // even where alpha is 0, so linear filtering does not darken the edge.
                auto a = static_cast<Uint32>(inside * 255 / 16);
                row[x] = (a << 24) | 0x00ffffffu;
            }
        }
        placeholder_ = Upload(s);
        SDL_FreeSurface(s);
    }
}

SdlSpriteCache::~SdlSpriteCache() {
    // Must come before the textures are freed: it looks up the sizes of the entries to decide what
    // to store, and it frees the surfaces still waiting.
    StorePending(true);
    for (auto* map : {&sprites_, &raws_})
        for (auto& [id, e] : *map)
            for (Size& s : e.sizes) Free(s.texture);
    // Destroyed directly and not through Free, because Live does not add its textures to bytes_.
    for (auto& [id, e] : live_) SDL_DestroyTexture(e.texture.texture);
    Free(white_);
    Free(placeholder_);
}

// Leaves the source to the caller, who may still need its pixels for the disk cache. On failure
// the texture member is null although width and height may be set, so callers test that member.
SdlSpriteCache::Texture SdlSpriteCache::Upload(SDL_Surface* source) {
    Texture t;
    // In the output's own format, so that software drawing takes SDL's fast blitters.
    SDL_Surface* surface = source->format->format == SDL_PIXELFORMAT_ARGB8888
                               ? source
                               : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!surface) {
        Log::Error(std::string("Cannot convert a picture: ") + SDL_GetError());
        return t;
    }
    // Assumes opaque until a pixel with alpha below 255 turns up. The shift reads alpha from the
    // top byte, which holds only because the surface is ARGB8888 by now.
    t.opaque = true;
    for (int y = 0; y < surface->h && t.opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                t.opaque = false;
                break;
            }
    }
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    t.width = surface->w;
    t.height = surface->h;
    if (surface != source) SDL_FreeSurface(surface);
    if (!t.texture) {
        Log::Error(std::string("Cannot make a texture: ") + SDL_GetError());
        return t;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    // Four bytes per pixel, counted only for a texture that exists; Free subtracts the same
    // product, so the two must change together.
    bytes_ += static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
    return t;
}

void SdlSpriteCache::Free(Texture& t) {
    if (t.texture) {
        SDL_DestroyTexture(t.texture);
        bytes_ -= static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
    }
    t = {};
}

// An unknown id also gets an entry, marked broken, which is why its warning appears once. The
// pointer stays good because map nodes do not move and sprites_ is not erased from while the cache
// lives.
SdlSpriteCache::Entry* SdlSpriteCache::Lookup(std::string_view id) {
    auto it = sprites_.find(id);
    if (it != sprites_.end()) return &it->second;
    Entry e;
    if (auto path = SpriteCatalog::PathOf(id)) {
        e.path = *path;
        Vec2 size = SpriteCatalog::NativeSize(id).value_or(Vec2{256, 256});
        // Rasterise divides by these sizes, so a zero or negative one is replaced.
        e.nativeWidth = size.x > 0 ? size.x : 256;
        e.nativeHeight = size.y > 0 ? size.y : 256;
    } else {
        e.broken = true;
        Log::Warning("No art for sprite \"" + std::string(id) + "\"; drawing a placeholder");
    }
    return &sprites_.emplace(std::string(id), std::move(e)).first->second;
}

const SdlSpriteCache::Texture* SdlSpriteCache::Rasterise(Entry& e, std::string_view id,
                                                         float wantWidth, float wantHeight,
                                                         bool still) {
    // A failure is final for the sprite at every size; without this the file would be read and the
    // error logged again on each draw.
    if (e.broken) return nullptr;
    // The larger ratio makes the raster cover the wanted box. A 200 x 100 sprite wanted at 100 x
    // 80 gets f = 0.8 and a long side of 160, so it is made at 160 x 80.
    const float f = std::max(wantWidth / e.nativeWidth, wantHeight / e.nativeHeight);
    const float longSide = f * std::max(e.nativeWidth, e.nativeHeight);
    // Big still pictures (backgrounds, bars, panels) at their exact size: scaling them down each
    // frame would cost more than rasterising them once per window size.
    const int bucket = still && longSide > kExactAbove && longSide <= 4096
                           ? static_cast<int>(std::lround(longSide))
                           : BucketFor(longSide);
    for (Size& s : e.sizes)
        if (s.bucket == bucket) {
            s.lastUsed = frame_;
            return &s.texture;
        }
    int w = bucket, h = bucket;
    if (e.nativeWidth >= e.nativeHeight)
        h = std::max(1, static_cast<int>(std::lround(bucket * e.nativeHeight / e.nativeWidth)));
    else
        w = std::max(1, static_cast<int>(std::lround(bucket * e.nativeWidth / e.nativeHeight)));
    SDL_Surface* surface = nullptr;
    std::string problem;
    size_t size = 0;
    const bool large = disk_.enabled() && w * h >= kDiskCacheMinPixels;
    uint64_t key = 0;
    bool fromDisk = false;
    // Read even when the raster may be on disk, since the cache key is computed from the file's
    // contents.
    void* data = SDL_LoadFile(e.path.c_str(), &size);
    const std::string_view source(static_cast<const char*>(data), data ? size : 0);
    if (!data) {
        problem = SDL_GetError();
    } else if (source.find("<svg") == std::string_view::npos) {
        // Not handed to the rasteriser at all: it leaks on some malformed files.
        problem = "not an SVG file";
    } else {
        if (large) {
            key = SdlRasterDiskCache::KeyOf(source);
            surface = disk_.Load(key, w, h);
            fromDisk = surface != nullptr;
        }
        if (!surface)
            if (SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size))) {
                surface = IMG_LoadSizedSVG_RW(rw, w, h);
                // The stream reads straight from data without copying it, so data is freed only
                // after this.
                SDL_RWclose(rw);
                if (!surface) problem = IMG_GetError();
                Log::Debug("Rasterised \"" + std::string(id) + "\" at " + std::to_string(w) + "x" +
                           std::to_string(h) + (large ? " (not in the raster cache)" : ""));
            }
    }
    SDL_free(data);
    if (surface && large && !fromDisk && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        // Converted once here: the same pixels are uploaded now and stored later.
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
        if (!surface) problem = SDL_GetError();
    }
    if (!surface) {
        e.broken = true;
        Log::Error("Cannot draw sprite \"" + std::string(id) + "\" from " + e.path + ": " +
                   problem + "; drawing a placeholder");
        return nullptr;
    }
    Texture t = Upload(surface);
    // A raster that came from the disk cache is not written back to it.
    const bool keep = large && !fromDisk && t.texture;
    if (keep) {
        const size_t bytes = static_cast<size_t>(surface->pitch) * static_cast<size_t>(surface->h);
        // Keeps a pointer to the entry, which requires that entries of sprites_ are not erased
        // while something is pending. The stored size is the one asked for, because the next Load
        // asks with the same numbers.
        pending_.push_back({&e, bucket, key, w, h, surface, frame_});
        pendingBytes_ += bytes;
        while (pendingBytes_ > kMaxPendingBytes && !pending_.empty()) {  // the oldest go first
            pendingBytes_ -= static_cast<size_t>(pending_.front().surface->pitch) *
                             static_cast<size_t>(pending_.front().surface->h);
            SDL_FreeSurface(pending_.front().surface);
            pending_.erase(pending_.begin());
        }
    } else {
        SDL_FreeSurface(surface);
    }
    if (!t.texture) {
        e.broken = true;
        return nullptr;
    }
    // May move the vector's elements, so a pointer returned earlier for another size of this
    // sprite is no longer valid.
    e.sizes.push_back({bucket, t, frame_});
    return &e.sizes.back().texture;
}

// The predicate does the work as well as the test: it stores what qualifies, frees the surface and
// returns true to remove the item. Items made less than 30 frames ago wait, unless their texture
// is gone or the cache is closing.
void SdlSpriteCache::StorePending(bool closing) {
    std::erase_if(pending_, [&](PendingStore& p) {
        const auto size = std::find_if(p.entry->sizes.begin(), p.entry->sizes.end(),
                                       [&](const Size& s) { return s.bucket == p.bucket; });
        const bool alive = size != p.entry->sizes.end();
        // EndFrame has already advanced frame_, so a texture drawn in the frame just finished has
        // lastUsed equal to frame_ - 1.
        const bool inUse = alive && size->lastUsed + 1 >= frame_;
        const bool due = frame_ - p.madeAt >= kStoreAfterFrames;
        if (!alive || closing || due) {
            // What the first frame drew is what the next start needs first, even when it has
            // since been drawn at another size (a button's pulse) or gone (a screen closed).
            if (inUse || (alive && p.madeAt == 0))
                disk_.Store(p.key, p.askedWidth, p.askedHeight, *p.surface);
            pendingBytes_ -=
                static_cast<size_t>(p.surface->pitch) * static_cast<size_t>(p.surface->h);
            SDL_FreeSurface(p.surface);
            return true;
        }
        return false;
    });
}

const SdlSpriteCache::Texture* SdlSpriteCache::Sprite(std::string_view id, float wantWidth,
                                                      float wantHeight, bool still) {
    if (id.empty()) return nullptr;
    // The floor of 1 keeps a collapsed widget from asking for nothing: a square sprite wanted at 0
    // x 0 gets the 8 pixel step.
    return Rasterise(*Lookup(id), id, std::max(wantWidth, 1.0f), std::max(wantHeight, 1.0f), still);
}

const SdlSpriteCache::Texture* SdlSpriteCache::Raw(std::string_view idOrPath, float wantWidth,
                                                   float wantHeight) {
    if (idOrPath.empty()) return nullptr;
    // Live pictures are looked up first, so one registered under an id hides a file or sprite of
    // the same name.
    if (const LiveTextures::Picture* picture = LiveTextures::Find(idOrPath))
        return Live(idOrPath, *picture);
    if (!HasImageExtension(idOrPath)) return Sprite(idOrPath, wantWidth, wantHeight);
    auto it = raws_.find(idOrPath);
    if (it == raws_.end()) {
        Entry e;
        // An image file has one texture at its own size, filed under bucket 0; the wanted size
        // plays no part.
        e.raster = true;
        std::string path(idOrPath);
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s) {
            e.broken = true;
            Log::Warning("Cannot load image " + path + ": " + IMG_GetError());
        } else {
            Texture t = Upload(s);
            SDL_FreeSurface(s);
            if (t.texture)
                e.sizes.push_back({0, t, frame_});
            else
                e.broken = true;
        }
        it = raws_.emplace(std::move(path), std::move(e)).first;
    }
    if (it->second.broken || it->second.sizes.empty()) return nullptr;
    it->second.sizes.front().lastUsed = frame_;
    return &it->second.sizes.front().texture;
}

// A picture that changes while shown (a video): one streaming texture per id, refreshed when
// the producer's revision moves on.
const SdlSpriteCache::Texture* SdlSpriteCache::Live(std::string_view id,
                                                    const LiveTextures::Picture& picture) {
    auto it = live_.find(id);
    // A texture cannot change its size, so a picture with new dimensions gets a new one.
    if (it != live_.end() && (it->second.texture.width != picture.width ||
                              it->second.texture.height != picture.height)) {
        SDL_DestroyTexture(it->second.texture.texture);
        live_.erase(it);
        it = live_.end();
    }
    if (it == live_.end()) {
        LiveEntry e;
        e.texture.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING,
                              picture.width, picture.height);
        if (!e.texture.texture) return nullptr;
        SDL_SetTextureBlendMode(e.texture.texture, SDL_BLENDMODE_BLEND);
        e.texture.width = picture.width;
        e.texture.height = picture.height;
        it = live_.emplace(std::string(id), e).first;
    }
    // Without pixels the revision is not recorded, so the upload is tried again on the next draw.
    // Rows are taken as tightly packed, four bytes per pixel.
    if (it->second.revision != picture.revision && picture.rgba) {
        SDL_UpdateTexture(it->second.texture.texture, nullptr, picture.rgba, picture.width * 4);
        it->second.revision = picture.revision;
    }
    return &it->second.texture;
}

void SdlSpriteCache::EndFrame() {
    ++frame_;
    if (!pending_.empty()) StorePending(false);
    if (frame_ % 120 != 0) return;
    for (auto* map : {&sprites_, &raws_})
        for (auto& [id, e] : *map)
            std::erase_if(e.sizes, [&](Size& s) {
                if (frame_ - s.lastUsed <= kKeepFrames) return false;
                Free(s.texture);
                return true;
            });
    // Raw expects a loaded image to have its texture, so an emptied entry must go for the file to
    // be loaded again. Broken ones stay, which prevents repeated attempts.
    std::erase_if(raws_,
                  [](const auto& kv) { return !kv.second.broken && kv.second.sizes.empty(); });
}

// Counts sprites and image files. The white square and placeholder are left out here although
// textureBytes() includes them; live pictures are in neither.
size_t SdlSpriteCache::textureCount() const {
    size_t n = 0;
    for (auto* map : {&sprites_, &raws_})
        for (auto& [id, e] : *map) n += e.sizes.size();
    return n;
}

}  // namespace lm
