/*
 * Decides a paragraph's direction and cuts a line into runs ordered as they appear on screen.
 * VisualRuns has FriBidi assign an embedding level to each character, splits the line where level
 * or face changes, then reverses groups of runs by level. The member vectors are scratch space
 * reused between calls, so one object must not serve two threads at once.
 */
#include "platform/sdl/BidiText.h"

#include <fribidi.h>

#include <algorithm>

#include "platform/sdl/SdlFontLibrary.h"

namespace lm {

bool BidiText::ParagraphIsRightToLeft(const char32_t* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        if (c == '\n') break;
        // Digits, spaces and other characters that match neither test leave the question open, so
        // "12 " followed by a Hebrew letter is right to left. Text without a deciding character
        // before the first line break counts as left to right.
        if (SdlFontLibrary::IsRightToLeft(c)) return true;
        auto script = SdlFontLibrary::ScriptOf(c);
        if (script == SdlFontLibrary::Script::Latin || script == SdlFontLibrary::Script::Cjk)
            return false;
    }
    return false;
}

void BidiText::VisualRuns(const char32_t* text, const int* faces, size_t begin, size_t end,
                          bool rightToLeftParagraph, std::vector<Run>& out) {
    out.clear();
    if (end <= begin) return;
    const auto len = static_cast<FriBidiStrIndex>(end - begin);
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text + begin);
    types_.resize(static_cast<size_t>(len));
    brackets_.resize(static_cast<size_t>(len));
    levels_.resize(static_cast<size_t>(len));
    auto* types = reinterpret_cast<FriBidiCharType*>(types_.data());
    auto* brackets = reinterpret_cast<FriBidiBracketType*>(brackets_.data());
    static_assert(sizeof(FriBidiCharType) == sizeof(uint32_t));
    static_assert(sizeof(FriBidiBracketType) == sizeof(uint32_t));
    static_assert(sizeof(FriBidiLevel) == sizeof(signed char));
    fribidi_get_bidi_types(chars, len, types);
    fribidi_get_bracket_types(chars, len, types, brackets);
    FriBidiParType base = rightToLeftParagraph ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    auto* levels = reinterpret_cast<FriBidiLevel*>(levels_.data());
    // The call returns the highest level plus one, so zero can only mean failure.
    if (fribidi_get_par_embedding_levels_ex(types, brackets, len, &base, levels) == 0) {
        // FriBidi could not run (out of memory): fall back to the paragraph's direction.
        std::fill(levels_.begin(), levels_.end(), static_cast<signed char>(rightToLeftParagraph));
    }

    // Logical runs of one level and one face.
    runLevels_.clear();
    size_t start = 0;
    // i goes one past the last character so that the final run is closed too; the length test
    // comes first and keeps levels_[i] and faces within the line.
    for (size_t i = 1; i <= static_cast<size_t>(len); ++i) {
        if (i == static_cast<size_t>(len) || levels_[i] != levels_[start] ||
            faces[begin + i] != faces[begin + start]) {
            // Odd levels run right to left, even ones left to right.
            int level = levels_[start];
            out.push_back({static_cast<uint32_t>(begin + start), static_cast<uint32_t>(begin + i),
                           faces[begin + start], (level & 1) != 0});
            runLevels_.push_back(level);
            start = i;
        }
    }
    // Reverse every maximal sequence at or above each level, from the highest down to the
    // lowest odd one (rule L2 of the bidirectional algorithm, on whole runs).
    int maxLevel = 0, minOdd = 1000;
    // Without an odd level minOdd stays 1000, the loop below does not run, and the logical order
    // stands.
    for (int l : runLevels_) {
        maxLevel = std::max(maxLevel, l);
        if (l & 1) minOdd = std::min(minOdd, l);
    }
    // Example: runs A, B, C with levels 1, 2, 1 (Arabic, a number, Arabic). Level 2 reverses B
    // alone, level 1 reverses all three, and the result is C, B, A.
    for (int level = maxLevel; level >= minOdd && level > 0; --level) {
        for (size_t i = 0; i < out.size();) {
            if (runLevels_[i] < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < out.size() && runLevels_[j] >= level) ++j;
            std::reverse(out.begin() + static_cast<long>(i), out.begin() + static_cast<long>(j));
            // The levels move together with their runs, as the next lower pass compares them by
            // position.
            std::reverse(runLevels_.begin() + static_cast<long>(i),
                         runLevels_.begin() + static_cast<long>(j));
            i = j;
        }
    }
}

}  // namespace lm
