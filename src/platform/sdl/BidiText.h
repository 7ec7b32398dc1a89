#pragma once
// Visual order of a line of text with right-to-left parts (Arabic, Hebrew) through FriBidi:
// the line is cut into runs of one embedding level and one font face, and the runs are put in
// the order they appear from left to right. A right-to-left run keeps its characters in logical
// order; the shaper lays it out right to left. Digits and Latin words inside Arabic come out as
// left-to-right runs in their place.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lm {

class BidiText {
  public:
    struct Run {
        uint32_t begin, end;  // character indices into the text, logical order inside the run
        int face;
        bool rightToLeft;
    };
    // The direction of a paragraph: that of its first strong character.
    static bool ParagraphIsRightToLeft(const char32_t* text, size_t length);
    // Runs of text[begin, end) in visual order, left to right, into out (cleared first). faces
    // gives the font face of every character of text.
    void VisualRuns(const char32_t* text, const int* faces, size_t begin, size_t end,
                    bool rightToLeftParagraph, std::vector<Run>& out);

  private:
    std::vector<uint32_t> types_, brackets_;
    std::vector<signed char> levels_;
    std::vector<int> runLevels_;
};

}  // namespace lm
