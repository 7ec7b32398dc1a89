// Visual order of mixed right-to-left and left-to-right runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/BidiText.h"

namespace lm {
namespace {

// Checks how BidiText cuts a line into runs of one direction and one font face and puts them in
// display order. The cases are written as UTF-8; Decode turns them into the code points that
// VisualRuns takes, and Encode turns each run back for comparison. Run bounds and the face list
// both count code points, not bytes.
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xD9 >> 5 is 6, so two bytes; 0xE4 >> 4 is 14, so three.
        // The input has to be complete, valid UTF-8.
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
        // Each following byte adds six bits. For D9 85, 0x19 shifted by six is 0x640, and adding 5
        // gives U+0645.
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += c;
        i += static_cast<size_t>(n);
    }
    return out;
}

// Writes at most three bytes, so it covers code points up to U+FFFF, which is enough for the
// cases' texts.
std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

struct Case {
    const char* name;
    std::string text;
    bool rtlParagraph;
    // Only the runs are in display order; the text inside a run stays in reading order, as it is
    // cut straight from the source.
    std::vector<std::string> visual;  // run texts left to right
    std::vector<bool> rtl;
};

TEST(BidiText, RunsComeOutInVisualOrder) {
    const std::string salam = "مرحبا";
    const std::string alam = "عالم";
    // In the first case the line reads from the right: the Arabic word, 123, a space, abc. Listed
    // from the left, that order is reversed. The space between 123 and abc takes the paragraph's
    // direction and so becomes a right-to-left run of its own.
    const Case cases[] = {
        {"digits and Latin inside Arabic",
         salam + " 123 abc",
         true,
         {"abc", " ", "123", salam + " "},
         {false, true, false, true}},
        // A number after Arabic belongs to it (an Arabic number), even in an English line.
        {"an Arabic word and number inside English",
         "Level " + salam + " 5",
         false,
         {"Level ", "5", salam + " "},
         {false, false, true}},
        {"an Arabic word between English words",
         "Go " + salam + " now",
         false,
         {"Go ", salam, " now"},
         {false, true, false}},
        {"two Arabic words and a number",
         salam + " " + alam + " 2024",
         true,
         {"2024", salam + " " + alam + " "},
         {false, true}},
        {"plain English", "Hello world", false, {"Hello world"}, {false}},
    };
    BidiText bidi;
    // Shared by all cases, so VisualRuns has to replace the runs of the case before, not add to
    // them.
    std::vector<BidiText::Run> runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::u32string text = Decode(c.text);
        // One face for the whole text, so that only direction can split it here.
        std::vector<int> faces(text.size(), 0);
        EXPECT_EQ(BidiText::ParagraphIsRightToLeft(text.data(), text.size()), c.rtlParagraph);
        bidi.VisualRuns(text.data(), faces.data(), 0, text.size(), c.rtlParagraph, runs);
        std::vector<std::string> got;
        std::vector<bool> rtl;
        for (const auto& r : runs) {
            got.push_back(Encode(text.substr(r.begin, r.end - r.begin)));
            rtl.push_back(r.rightToLeft);
        }
        EXPECT_EQ(got, c.visual);
        EXPECT_EQ(rtl, c.rtl);
    }
}

TEST(BidiText, RunsAlsoSplitWhereTheFontFaceChanges) {
    std::u32string text = Decode("ab你好cd");
    // One entry for each code point: six, although the text is ten bytes long. The direction is
    // the same throughout, so the two face changes alone make three runs, the middle one covering
    // indices 2 up to but not including 4.
    std::vector<int> faces = {0, 0, 2, 2, 0, 0};
    BidiText bidi;
    std::vector<BidiText::Run> runs;
    bidi.VisualRuns(text.data(), faces.data(), 0, text.size(), false, runs);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].face, 2);
    EXPECT_EQ(runs[1].begin, 2u);
    EXPECT_EQ(runs[1].end, 4u);
}

}  // namespace
}  // namespace lm
