#pragma once
// Finds the texts of a theme that do not fit where the game shows them, before a player does:
// the game is played on the theme (as the preview plays it, to a late player level so that the
// store, the board and the achievements show the theme's names), every screen is opened in
// turn, and every text on screen is laid out by the renderer's own rule on phones of 16:9 and
// 20:9 in each of the six languages. Reported: a text that even at the caption size is wider
// or taller than its box (after wrapping and its short form), and one drawn below the caption
// size. A box that shows one of a list's names (item names, their texts, countries, years) is
// tried with every name of that list.
#include <string>
#include <vector>

namespace landmark {

class TextFitCheck {
  public:
    struct Finding {
        std::string language;
        int width = 0, height = 0;  // the screen, pixels
        std::string key;            // the string table's key; the text itself when it has none
        std::string text;           // what was shown
        std::string where;          // the text's object, as a path in the scene
        std::string problem;        // what is wrong, with the box and the size
        std::string ToString() const;
    };
    struct Result {
        bool ok = false;  // false: the check could not run (`error` says why)
        std::string error;
        std::vector<Finding> findings;
        int textsMeasured = 0;
    };
    // The screens the check uses: 1080x1920 and 1080x2400.
    static Result Run(const std::string& projectFile);
    // One language on one screen (tests).
    static Result Run(const std::string& projectFile, const std::string& language, int width,
                      int height);
};

}  // namespace landmark
