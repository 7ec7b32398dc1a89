/*
 * Stores rasterised ARGB8888 surfaces as files and reads them back after checking the header, the
 * length and the pixel checksum. KeyOf hashes the source, and PathFor combines that key with the
 * asked size into the name that Load and Store both use. Load refreshes a file's modification
 * time, which Prune takes as its last use when it deletes the oldest files above the size cap.
 * Prune runs at construction and after each successful store. An empty dir_ is the disabled state,
 * in which Load and Store return at once.
 */
#include "platform/sdl/SdlRasterDiskCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/Fnv1a.h"
#include "platform/Log.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'L', 'M', 'R', 'A', 'S', 'T', '0', '2'};
// Bounds the sides read from a header before a surface is allocated for them; Store refuses larger
// pictures, so it writes none that Load would reject for size.
constexpr int32_t kLargestSide = 16384;
constexpr const char* kSuffix = ".raster";

// The size asked for names the file; the rasteriser may have made a pixel more or less.
struct Header {
    char magic[8];
    uint64_t key;
    int32_t askedWidth, askedHeight;
    int32_t width, height;
    uint64_t checksum;
};

// Of the pixels, row by row: four lanes of 64-bit words, fast enough for a full-screen picture
// at every start (about 1 ms for 8 MB).
uint64_t Checksum(const SDL_Surface& s) {
    uint64_t lane[4] = {0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull,
                        0x27d4eb2f165667c5ull};
    // Only the pixels count, not the padding up to pitch, so surfaces with different pitches but
    // equal pixels give the same sum.
    const size_t rowBytes = static_cast<size_t>(s.w) * 4;
    for (int y = 0; y < s.h; ++y) {
        const auto* row = static_cast<const unsigned char*>(s.pixels) +
                          static_cast<size_t>(y) * static_cast<size_t>(s.pitch);
        size_t i = 0;
        // Whole 32-byte blocks feed the four lanes and the rest of the row goes into lane 0. A row
        // of 10 pixels has 40 bytes: one block, then 8 bytes. The lanes carry over from row to
        // row, so the order of rows matters.
        for (; i + 32 <= rowBytes; i += 32)
            for (int k = 0; k < 4; ++k) {
                uint64_t w = 0;
                std::memcpy(&w, row + i + 8 * k, 8);
                lane[k] = (lane[k] ^ w) * 0x100000001b3ull;
                lane[k] ^= lane[k] >> 31;
            }
        lane[0] = Fnv1a(lane[0], row + i, rowBytes - i);
    }
    // Folds the lanes together: 0 and 1 form the starting value, and the 16 bytes of lanes 2 and 3
    // are hashed onto it.
    return Fnv1a(lane[0] ^ (lane[1] << 1), lane + 2, sizeof lane[2] * 2);
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

SdlRasterDiskCache::SdlRasterDiskCache(std::string dir) : dir_(std::move(dir)) {
    if (dir_.empty()) return;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    if (ec) {
        Log::Warning("Raster cache " + dir_ + " cannot be used (" + ec.message() +
                     "); pictures are rasterised at every start");
        // Clearing the path turns the cache off, so later calls do not try the folder again.
        dir_.clear();
        return;
    }
    Prune();
}

uint64_t SdlRasterDiskCache::KeyOf(std::string_view source) {
    // The version comes from the SDL_image headers at build time. Building against another version
    // changes every key, so older files are no longer asked for and go when Prune needs the room.
    char version[48];
    // "r2": files of the first layout keep other names and are never opened.
    std::snprintf(version, sizeof version, "SDL_image %d.%d.%d r2", SDL_IMAGE_MAJOR_VERSION,
                  SDL_IMAGE_MINOR_VERSION, SDL_IMAGE_PATCHLEVEL);
    uint64_t h = Fnv1a(kFnv1aOffset, version, std::strlen(version));
    return Fnv1a(h, source.data(), source.size());
}

std::string SdlRasterDiskCache::PathFor(uint64_t key, int width, int height) const {
    char name[64];
    // Key 0x1f at 640x360 gives "000000000000001f-640x360.raster".
    std::snprintf(name, sizeof name, "%016llx-%dx%d%s", static_cast<unsigned long long>(key), width,
                  height, kSuffix);
    return (fs::path(dir_) / name).string();
}

SDL_Surface* SdlRasterDiskCache::Load(uint64_t key, int width, int height) {
    if (!enabled() || width <= 0 || height <= 0) return nullptr;
    const std::string path = PathFor(key, width, height);
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return nullptr;  // not stored yet
    Header h{};
    SDL_Surface* s = nullptr;
    // The checks run left to right, so the fields are compared only after a full header was read.
    // The picture's own width and height may differ from the asked ones and need only be in range.
    bool sound = std::fread(&h, sizeof h, 1, f.get()) == 1 &&
                 std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.key == key &&
                 h.askedWidth == width && h.askedHeight == height && h.width > 0 && h.height > 0 &&
                 h.width <= kLargestSide && h.height <= kLargestSide;
    if (sound)
        s = SDL_CreateRGBSurfaceWithFormat(0, h.width, h.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        const size_t rowBytes = static_cast<size_t>(h.width) * 4;
        for (int y = 0; y < h.height && sound; ++y)
            sound = std::fread(static_cast<unsigned char*>(s->pixels) +
                                   static_cast<size_t>(y) * static_cast<size_t>(s->pitch),
                               rowBytes, 1, f.get()) == 1;
        // The file must end right after the last row; trailing bytes make it unsound even if the
        // pixels match.
        sound = sound && std::fgetc(f.get()) == EOF && Checksum(*s) == h.checksum;
    }
    if (s && sound) {
        std::error_code ec;
        // This is what makes Prune's order least recently used. An error is ignored, since the
        // picture itself is good.
        fs::last_write_time(path, fs::file_time_type::clock::now(), ec);  // recently used
        return s;
    }
    if (s) SDL_FreeSurface(s);
    f.reset();
    Log::Warning("Raster cache file " + path + " is not sound; it is removed and rebuilt");
    std::error_code ec;
    fs::remove(path, ec);
    return nullptr;
}

bool SdlRasterDiskCache::Store(uint64_t key, const SDL_Surface& surface) {
    return Store(key, surface.w, surface.h, surface);
}

bool SdlRasterDiskCache::Store(uint64_t key, int askedWidth, int askedHeight,
                               const SDL_Surface& surface) {
    if (!enabled() || surface.format->format != SDL_PIXELFORMAT_ARGB8888 || askedWidth <= 0 ||
        askedHeight <= 0 || surface.w > kLargestSide || surface.h > kLargestSide)
        return false;
    const std::string path = PathFor(key, askedWidth, askedHeight);
    // The process id keeps two running games from writing the same temporary file.
    const std::string temp = path + ".tmp" + std::to_string(getpid());
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.key = key;
    h.askedWidth = askedWidth;
    h.askedHeight = askedHeight;
    h.width = surface.w;
    h.height = surface.h;
    h.checksum = Checksum(surface);
    bool ok = false;
    {
        File f(std::fopen(temp.c_str(), "wb"));
        ok = f && std::fwrite(&h, sizeof h, 1, f.get()) == 1;
        const size_t rowBytes = static_cast<size_t>(surface.w) * 4;
        for (int y = 0; y < surface.h && ok; ++y)
            ok = std::fwrite(static_cast<const unsigned char*>(surface.pixels) +
                                 static_cast<size_t>(y) * static_cast<size_t>(surface.pitch),
                             rowBytes, 1, f.get()) == 1;
        ok = ok && std::fflush(f.get()) == 0;
        // release() hands the file over so that the deleter does not close it a second time. The
        // result matters because buffered data may fail to reach the disk only at this point.
        if (f && std::fclose(f.release()) != 0) ok = false;
    }
    std::error_code ec;
    if (ok) {
        // The temporary file lies in the same folder, so the rename replaces an older file under
        // that name in one step and readers see either the old or the new one.
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        // One warning per cache object, so a full disk does not log for each picture.
        if (!reportedFailure_) {
            reportedFailure_ = true;
            Log::Warning("Raster cache " + dir_ + ": a picture could not be stored");
        }
        return false;
    }
    Prune();
    return true;
}

void SdlRasterDiskCache::Prune() {
    struct Kept {
        fs::path path;
        fs::file_time_type used;
        uintmax_t bytes;
    };
    std::vector<Kept> files;
    uintmax_t total = 0;
    std::error_code ec;
    // The error_code overloads keep the walk from throwing; an error while advancing ends it, and
    // the files found so far are still pruned.
    for (auto it = fs::directory_iterator(dir_, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::error_code e;
        if (!it->is_regular_file(e)) continue;
        const std::string name = it->path().filename().string();
        if (name.find(std::string(kSuffix) + ".tmp") != std::string::npos) {
            // Left by a crash while storing; an hour old, so no other running game writes it.
            const auto age = fs::file_time_type::clock::now() - it->last_write_time(e);
            if (!e && age > std::chrono::hours(1)) fs::remove(it->path(), e);
            continue;
        }
        // Other files in the folder are neither counted nor deleted.
        if (it->path().extension() != kSuffix) continue;
        const uintmax_t bytes = it->file_size(e);
        files.push_back({it->path(), it->last_write_time(e), bytes});
        total += bytes;
    }
    if (total <= kMaxBytes) return;
    std::sort(files.begin(), files.end(),
              [](const Kept& a, const Kept& b) { return a.used < b.used; });
    // Oldest first, stopping once the total fits: with 100 MiB stored and the oldest files 3 and 2
    // MiB, both go and 95 MiB stay. Only a file really removed lowers the total.
    for (const Kept& k : files) {
        if (total <= kMaxBytes) break;
        std::error_code e;
        if (fs::remove(k.path, e)) total -= k.bytes;
    }
}

}  // namespace lm
