// The example of docs/remote.md as a studio first runs it: landmark-remote on the shipped
// configuration and promotion files answers the exchange and serves a banner and a video that
// pass the game's own checks; a root folder that is not there is refused with a message.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ffmpeg/FfmpegMediaProbe.h"
#include "support/RemoteProcess.h"
#include "support/TempDirectory.h"

namespace landmark {
namespace {

namespace fs = std::filesystem;

// The tests run on the files under docs/examples themselves, not on copies, so an edit to those
// examples can fail them.
const fs::path kExamples = fs::path(LM_SOURCE_DIR) / "docs/examples";

TEST(RemoteExample, TheShippedConfigurationAndPromotionFilesServeTheGame) {
    lm::test::TempDirectory dir;
    testing::RemoteProcess remote((kExamples / "remote-config.json").string(),
                                  (kExamples / "promo").string(), dir.File("remote.log"));
    httplib::Client client("127.0.0.1", remote.port());
    const auto exchange = client.Post(
        "/GSrvrsControl/ADN/Seladn.php",
        "bundle=com.landmarkstudio.landmarkmerge&platform=Android&domain=landmarkstudio",
        "application/x-www-form-urlencoded");
    // A request without any response gives an empty result, and dereferencing that on the next
    // line would be undefined, so this has to be an ASSERT.
    ASSERT_TRUE(exchange);
    // The trailing "<" pins the end of the value: a name that merely begins with
    // castles-banner.png would not match.
    EXPECT_NE(exchange->body.find("<crossPromoBannerImageName>castles-banner.png<"),
              std::string::npos);
    lm::FfmpegMediaProbe probe;
    for (const auto& [path, isVideo] :
         {std::pair{"/GSrvrsControl/ADN/PromoImages/castles-banner.png", false},
          std::pair{"/GSrvrsControl/ADN/PromoVideos/castles.mp4", true}}) {
        SCOPED_TRACE(path);
        const auto r = client.Get(path);
        ASSERT_TRUE(r);
        ASSERT_EQ(r->status, 200);
        EXPECT_LT(r->body.size(), 64u * 1024) << "small enough to ship";
        const std::string file = dir.File(isVideo ? "promo.mp4" : "promo.png");
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the probe opens it.
        std::ofstream(file, std::ios::binary) << r->body;
        EXPECT_TRUE(isVideo ? probe.IsVideo(file) : probe.IsImage(file));
    }
    // Checked last, so that a warning logged while serving a request counts as well as one from
    // startup.
    EXPECT_EQ(remote.Log().find("warning"), std::string::npos) << remote.Log();
}

TEST(RemoteExample, AMissingRootIsRefusedWithAMessage) {
    lm::test::TempDirectory dir;
    // The paths are single-quoted so that the shell keeps one with spaces whole. Standard error
    // goes to a file in the test's folder, to be read back below, and dir.File("promo") names a
    // folder that nothing here creates.
    const std::string command = "'" + testing::RemoteProcess::BinaryPath() + "' --config '" +
                                (kExamples / "remote-config.json").string() + "' --root '" +
                                dir.File("promo") + "' --port 0 >/dev/null 2>'" +
                                dir.File("err.txt") + "'";
    // std::system returns a wait status, not the exit code: an exit with 1 arrives as 256 on
    // Linux, hence the macros. WIFEXITED also rules out an end by signal.
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1);
    std::ifstream in(dir.File("err.txt"));
    const std::string err{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(err.find("the root folder"), std::string::npos) << err;
    EXPECT_NE(err.find("does not exist"), std::string::npos) << err;
}

}  // namespace
}  // namespace landmark
