// The art folder scan: each SVG's native size read from its root element.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/SpriteCatalog.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

TEST(SpriteCatalog, NativeSizeComesFromTheRootElementsWidthAndHeight) {
    struct Case {
        const char* id;
        const char* head;  // the start of the file
        Vec2 size;
    };
    const Case cases[] = {
        {"test_plain",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)",
         {120, 80}},
        {"test_spaced", "<svg\n  width = \"64.5\"\theight=\"32\">", {64.5f, 32}},
        {"test_units", R"(<svg width="100px" height="50px">)", {100, 50}},
        {"test_single_quotes", R"(<svg width='40' height='30'>)", {40, 30}},
        {"test_stroke_first",
         R"(<svg stroke-width="3" width="50" line-height="9" height="40">)",
         {50, 40}},
        {"test_after_a_prolog",
         R"(<?xml version="1.0"?><!-- art --><svg height="20" width="10">)",
         {10, 20}},
        // Unknown or unreadable sizes: the default square.
        {"test_view_box_only", R"(<svg viewBox="0 0 10 10">)", {256, 256}},
        {"test_two_dots", R"(<svg width="1.2.3" height="5">)", {256, 256}},
        {"test_negative", R"(<svg width="-5" height="5">)", {256, 256}},
    };
    test::TempDirectory dir;
    for (const Case& c : cases) {
        std::ofstream(dir.File(std::string(c.id) + ".svg")) << c.head << "<rect/></svg>";
    }
    std::ofstream(dir.File("test_notes.txt")) << "<svg width=\"1\" height=\"1\">";
    std::ofstream(dir.File("test_no_svg.svg")) << "<html></html>";
    // Ids of their own: the catalogue is the process's, other tests keep theirs.
    EXPECT_EQ(SpriteCatalog::ScanFolder(dir.Path().string()), static_cast<int>(std::size(cases)));
    for (const Case& c : cases) {
        const auto size = SpriteCatalog::NativeSize(c.id);
        ASSERT_TRUE(size) << c.id;
        EXPECT_EQ(*size, c.size) << c.id;
        EXPECT_EQ(SpriteCatalog::PathOf(c.id), dir.File(std::string(c.id) + ".svg"));
    }
    EXPECT_FALSE(SpriteCatalog::Has("test_notes"));
    EXPECT_FALSE(SpriteCatalog::Has("test_no_svg"));
}

}  // namespace
}  // namespace lm
