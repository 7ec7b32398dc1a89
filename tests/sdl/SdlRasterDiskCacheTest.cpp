// The disk cache of rasterised pictures: what is stored comes back pixel for pixel; a file
// that is damaged in any way, or belongs to other source bytes or another size, is never used;
// and a game drawn from the cache looks exactly like one drawn from the SVGs.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/SpriteCatalog.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlRasterDiskCache.h"
#include "sim/HeadlessPlatform.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

namespace fs = std::filesystem;

// A 40 x 30 picture with a different colour in every pixel.
SDL_Surface* Pattern() {
    // The caller frees the surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    // Rows are stepped by pitch, which may exceed 40 * 4 bytes. The largest x part, 39 * 16 + 7 =
    // 631, stays below the row step of 4096, so no two pixels are equal and a shifted or swapped
    // one shows. For example, x = 1, y = 2 gives 0x80002017. The alpha of 0x80 would also reveal a
    // cache that dropped or altered transparency.
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
                0x80000000u | static_cast<Uint32>(y * 4096 + x * 16 + 7);
    return s;
}

bool SamePixels(const SDL_Surface& a, const SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) return false;
    // Compares only the w * 4 bytes of each row that hold pixels. The two surfaces may differ in
    // pitch, and padding bytes mean nothing.
    for (int y = 0; y < a.h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a.pixels) + y * a.pitch,
                        static_cast<const Uint8*>(b.pixels) + y * b.pitch,
                        static_cast<size_t>(a.w) * 4) != 0)
            return false;
    return true;
}

using Bytes = std::vector<char>;

// Binary, so that a damaged copy differs from the stored file only where the test changed it.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Replaces the whole file and closes it by the end of the statement, so a Load that follows sees
// the complete new content.
void WriteAll(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
void WriteAll(const std::string& path, const std::string& text) {
    WriteAll(path, Bytes(text.begin(), text.end()));
}

TEST(SdlRasterDiskCache, AStoredPictureComesBackAndOnlyForItsOwnSourceAndSize) {
    test::TempDirectory dir;
    SdlRasterDiskCache cache(dir.File("cache"));
    ASSERT_TRUE(cache.enabled());
    SDL_Surface* picture = Pattern();
    // The key is made from the source text itself, so any edit of the picture leads to another
    // key.
    const uint64_t key = SdlRasterDiskCache::KeyOf("<svg>one</svg>");
    // A miss is an ordinary null result, not an error.
    EXPECT_EQ(cache.Load(key, 40, 30), nullptr) << "nothing stored yet";
    ASSERT_TRUE(cache.Store(key, *picture));
    // Load hands over a surface that the caller has to free.
    SDL_Surface* back = cache.Load(key, 40, 30);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(*back, *picture));
    SDL_FreeSurface(back);
    EXPECT_NE(SdlRasterDiskCache::KeyOf("<svg>one!</svg>"), key);
    EXPECT_EQ(cache.Load(SdlRasterDiskCache::KeyOf("<svg>one!</svg>"), 40, 30), nullptr);
    // The size counts as well as the key: one pixel wider is a miss, never a scaled or cropped
    // picture.
    EXPECT_EQ(cache.Load(key, 41, 30), nullptr);
    // Nothing but the stored file is left behind (no temporary file).
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir.File("cache"))) {
        ++files;
        EXPECT_EQ(e.path().extension(), ".raster") << e.path();
    }
    EXPECT_EQ(files, 1);
    SDL_FreeSurface(picture);
}

// The rasteriser may make a pixel more than it is asked for (an SVG whose aspect rounds up):
// the picture is kept under the size asked for, which is what the next start asks for again.
TEST(SdlRasterDiskCache, APictureIsFoundUnderTheSizeItWasAskedFor) {
    test::TempDirectory dir;
    SdlRasterDiskCache cache(dir.File("cache"));
    SDL_Surface* picture = Pattern();  // 40 x 30, asked for as 39 x 29
    const uint64_t key = SdlRasterDiskCache::KeyOf("<svg>rounded up</svg>");
    ASSERT_TRUE(cache.Store(key, 39, 29, *picture));
    SDL_Surface* back = cache.Load(key, 39, 29);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(SamePixels(*back, *picture)) << "its own size and pixels";
    SDL_FreeSurface(back);
    EXPECT_EQ(cache.Load(key, 40, 30), nullptr) << "not asked for at its own size";
    SDL_FreeSurface(picture);
}

TEST(SdlRasterDiskCache, ADamagedFileIsIgnoredRemovedAndStoredAgain) {
    struct Case {
        const char* what;
        std::function<Bytes(Bytes)> damage;
    };
    // Flips bits of one byte, counted from the start (or from the end when negative).
    auto flip = [](Bytes b, long at, char bits) {
        // A negative position counts back from the end: -5 is the fifth byte from the last. If the
        // file were shorter than that, the subtraction would wrap to a huge index and the check
        // below would leave the bytes alone.
        const size_t i = at >= 0 ? static_cast<size_t>(at) : b.size() - static_cast<size_t>(-at);
        if (i < b.size()) b[i] = static_cast<char>(b[i] ^ bits);
        return b;
    };
    // The count is capped at the file's length, so asking for more than there is returns all of
    // it.
    auto first = [](const Bytes& b, size_t n) {
        return Bytes(b.begin(), b.begin() + std::min(n, b.size()));
    };
    // The cases are chosen so that no single simple check catches them all. Cutting and appending
    // alter the length, while the flipped bytes and the garbage keep it. The changed pixel leaves
    // the start of the file intact, so looking at the header alone would miss it.
    const std::vector<Case> cases = {
        {"cut short", [&](Bytes b) { return first(b, b.size() / 2); }},
        {"only a header", [&](Bytes b) { return first(b, 20); }},
        {"empty", [](Bytes) { return Bytes(); }},
        {"a pixel changed", [&](Bytes b) { return flip(std::move(b), -5, 0x01); }},
        {"bytes appended",
         [](Bytes b) {
             b.insert(b.end(), {'x', 'y', 'z'});
             return b;
         }},
        {"another magic", [&](Bytes b) { return flip(std::move(b), 0, 0x10); }},
        {"the header's size changed", [&](Bytes b) { return flip(std::move(b), 16, 0x02); }},
        {"garbage", [](Bytes b) { return Bytes(b.size(), '\x5a'); }},
    };
    SDL_Surface* picture = Pattern();
    const uint64_t key = SdlRasterDiskCache::KeyOf("<svg>two</svg>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh folder for each case, so a file left by one kind of damage cannot decide the
        // next.
        test::TempDirectory dir;
        SdlRasterDiskCache cache(dir.File("cache"));
        ASSERT_TRUE(cache.Store(key, *picture));
        // The size is part of the lookup, so the path has to be asked for with the picture's own
        // 40 x 30.
        const std::string path = cache.PathFor(key, 40, 30);
        WriteAll(path, c.damage(ReadAll(path)));
        EXPECT_EQ(cache.Load(key, 40, 30), nullptr);
        EXPECT_FALSE(fs::exists(path)) << "a bad file is removed";
        // Storing under the same key must work again, or one damaged file would cost that picture
        // its cache for good.
        ASSERT_TRUE(cache.Store(key, *picture));
        SDL_Surface* back = cache.Load(key, 40, 30);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(SamePixels(*back, *picture));
        SDL_FreeSurface(back);
    }
    SDL_FreeSurface(picture);
}

TEST(SdlRasterDiskCache, AnUnusableFolderOnlyCostsTheSpeedUp) {
    test::TempDirectory dir;
    // A plain file takes the folder's name, so the folder cannot be created there.
    WriteAll(dir.File("cache"), "a file where the folder should be");
    SdlRasterDiskCache cache(dir.File("cache"));
    EXPECT_FALSE(cache.enabled());
    SDL_Surface* picture = Pattern();
    // With the cache disabled both calls simply report no result, so callers need no separate path
    // for it.
    EXPECT_FALSE(cache.Store(1, *picture));
    EXPECT_EQ(cache.Load(1, 40, 30), nullptr);
    SDL_FreeSurface(picture);
}

// A game-like scene of large and small SVG pictures, drawn at the full reference size.
class CachedDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = std::make_unique<Engine>(MakeHeadlessServices());  // the catalogue is its
        auto svg = [&](const std::string& name, const std::string& body) {
            const std::string path = dir.File(name + ".svg");
            std::ofstream(path) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
                                   "height=\"100\">"
                                << body << "</svg>";
            SpriteCatalog::Register(name, {100, 100}, path);
        };
        svg("cache_test_back",
            "<rect width=\"100\" height=\"100\" fill=\"#2a6\"/>"
            "<circle cx=\"50\" cy=\"50\" r=\"30\" fill=\"#fd2\"/>");
        svg("cache_test_icon", "<path d=\"M10 90 L50 10 L90 90 Z\" fill=\"#c33\"/>");
        GameObject* canvas = engine->scene().CreateObject("Canvas");
        canvas->rect().Stretch();
        canvas->AddComponent<Canvas>();
        GameObject* back = engine->scene().CreateObject("Back", canvas);
        back->rect().Stretch();
        back->AddComponent<Image>()->sprite = "cache_test_back";
        GameObject* icon = engine->scene().CreateObject("Icon", canvas);
        icon->rect().sizeDelta = {400, 400};
        icon->AddComponent<Image>()->sprite = "cache_test_icon";
    }
    void TearDown() override { SpriteCatalog::Clear(); }

    // The frame's pixels, drawn by a renderer with the cache folder (empty: none).
    std::vector<uint32_t> Draw(const std::string& cacheDir) {
        // A new renderer for each call, so rasters held by an earlier renderer cannot carry over.
        // What one draw passes to the next is the cache folder.
        OffscreenRenderer renderer(540, 960, cacheDir);
        EXPECT_TRUE(renderer.ok()) << renderer.error();
        renderer.Render(*engine);
        std::vector<uint32_t> pixels;
        // Every third pixel both ways is sampled, 180 x 320 = 57600 values, which keeps the
        // comparison quick while still crossing every edge of the shapes.
        for (int y = 0; y < 960; y += 3)
            for (int x = 0; x < 540; x += 3) pixels.push_back(renderer.Pixel(x, y));
        return pixels;
    }
    int CachedFiles() {
        int n = 0;
        std::error_code ec;
        // The error_code forms make a folder that does not exist count as 0 files instead of
        // throwing.
        for (auto it = fs::directory_iterator(cacheDir, ec); !ec && it != fs::directory_iterator();
             it.increment(ec))
            ++n;
        return n;
    }

    // Declared before cacheDir, whose initialiser uses it; members are initialised in this order.
    test::TempDirectory dir;
    std::string cacheDir = dir.File("raster-cache");
    std::unique_ptr<Engine> engine;
};

// A start after one that drew the same first frame rasterises nothing, small pictures and
// pictures that were drawn at another size later (a pulse) or not at all any more included.
TEST_F(CachedDrawingTest, AWarmStartRasterisesNothing) {
    GameObject* small = engine->scene().CreateObject("Small", engine->scene().Find("Canvas"));
    small->rect().sizeDelta = {40, 40};
    small->AddComponent<Image>()->sprite = "cache_test_icon";
    auto rasterised = [](const test::LogCapture& log) {
        return std::count_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
            return line.text.rfind("Rasterised", 0) == 0;
        });
    };
    {
        test::LogCapture log;
        OffscreenRenderer renderer(540, 960, cacheDir);
        renderer.Render(*engine);
        EXPECT_EQ(rasterised(log), 3);
        // The first frame's icon pulses to another size and stays there past the store delay.
        engine->scene().Find("Icon")->rect().sizeDelta = {480, 480};
        for (int frame = 0; frame < 60; ++frame) renderer.Render(*engine);
    }
    engine->scene().Find("Icon")->rect().sizeDelta = {400, 400};
    test::LogCapture log;
    OffscreenRenderer renderer(540, 960, cacheDir);
    renderer.Render(*engine);
    EXPECT_EQ(rasterised(log), 0);
}

TEST_F(CachedDrawingTest, AFrameDrawnFromTheCacheIsTheFrameDrawnFromTheArt) {
    // The reference frame, drawn with no cache folder at all.
    const std::vector<uint32_t> fromArt = Draw({});
    EXPECT_EQ(Draw(cacheDir), fromArt);  // fills the cache
    EXPECT_EQ(CachedFiles(), 2) << "both pictures are large at this size";
    EXPECT_EQ(Draw(cacheDir), fromArt);  // reads it
    // Every cached file spoilt: ignored, the art rasterised and stored again.
    for (const auto& e : fs::directory_iterator(cacheDir)) WriteAll(e.path().string(), "spoilt");
    // The frame alone would look right even if nothing were stored again, so the file count and a
    // further draw follow.
    EXPECT_EQ(Draw(cacheDir), fromArt);
    EXPECT_EQ(CachedFiles(), 2);
    EXPECT_EQ(Draw(cacheDir), fromArt);
    // Changed art is a new picture: the old raster is not shown.
    std::ofstream(SpriteCatalog::PathOf("cache_test_icon").value())
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
           "<rect width=\"100\" height=\"100\" fill=\"#33c\"/></svg>";
    // The icon has the same name, path and size as before and only its bytes differ, so a cache
    // that went by name would still show the old triangle.
    EXPECT_NE(Draw(cacheDir), fromArt);
    // A different frame could still be a wrong one. Matching a draw without the cache shows that
    // the new square is what appears, now that the draw above has had the chance to store it.
    EXPECT_EQ(Draw(cacheDir), Draw({}));
}

}  // namespace
}  // namespace lm
