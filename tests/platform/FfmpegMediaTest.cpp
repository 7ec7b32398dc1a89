// The desktop's media check and video player on FFmpeg, with the committed test clip (one
// second, 10 frames, 160x90) and picture: whole files pass, cut-off, disguised and foreign
// files do not, and the player loops the clip silently into its live texture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/LiveTextures.h"
#include "platform/ffmpeg/FfmpegMediaProbe.h"
#include "platform/ffmpeg/FfmpegVideoPlayer.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

const std::filesystem::path kPromo = std::filesystem::path(LM_SOURCE_DIR) / "tests/data/promo";

std::string Bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FfmpegMedia, OnlyWholeFilesOfTheirKindPass) {
    test::TempDirectory dir;
    const std::string video = Bytes(kPromo / "promo.mp4");
    std::ofstream(dir.File("cut.mp4"), std::ios::binary) << video.substr(0, video.size() * 6 / 10);
    std::ofstream(dir.File("page.mp4")) << "<html><body>not found</body></html>";
    // A playlist named like a video would make a careless player read other local files.
    std::ofstream(dir.File("list.mp4")) << "#EXTM3U\n#EXTINF:1,\n"
                                        << (kPromo / "promo.mp4").string() << "\n";
    FfmpegMediaProbe probe;
    EXPECT_TRUE(probe.IsVideo((kPromo / "promo.mp4").string()));
    EXPECT_TRUE(probe.IsImage((kPromo / "banner.png").string()));
    for (const char* name : {"cut.mp4", "page.mp4", "list.mp4", "missing.mp4"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(probe.IsVideo(dir.File(name)));
        EXPECT_FALSE(probe.IsImage(dir.File(name)));
    }
    EXPECT_FALSE(probe.IsImage((kPromo / "promo.mp4").string()));
    EXPECT_FALSE(probe.IsVideo((kPromo / "banner.png").string()));
}

TEST(FfmpegMedia, ThePlayerLoopsTheClipIntoItsTexture) {
    FfmpegVideoPlayer player;
    EXPECT_FALSE(player.Open("/nonexistent/promo.mp4"));
    EXPECT_FALSE(player.IsOpen());
    ASSERT_TRUE(player.Open((kPromo / "promo.mp4").string()));
    const LiveTextures::Picture* picture = LiveTextures::Find(player.TextureId());
    ASSERT_NE(picture, nullptr) << "the first picture is up before playing";
    EXPECT_EQ(picture->width, 160);
    EXPECT_EQ(picture->height, 90);
    player.Tick(1);
    EXPECT_EQ(player.framesShown(), 1u) << "nothing moves before Play";
    player.Play();
    for (int i = 0; i < 150; ++i) player.Tick(1.0 / 60);  // 2.5 s of a 1 s clip
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_GE(player.framesShown(), 24u);
    EXPECT_LE(player.framesShown(), 27u);
    player.Stop();
    const uint64_t shown = player.framesShown();
    player.Tick(1);
    EXPECT_EQ(player.framesShown(), shown);
}

}  // namespace
}  // namespace lm
