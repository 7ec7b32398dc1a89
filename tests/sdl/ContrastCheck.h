#pragma once
// Measures how well every text on screen stands out from what is drawn behind it, without its
// outline: the frame is drawn once as it is and once with the texts left out; the pixels where
// the two differ are the text's footprint (glyphs and outline), and each footprint pixel's
// background is read from the frame without texts. The text's own fill, at its alpha, is
// compared with those backgrounds; a text passes when nine in ten of its pixels reach the
// ratio its size needs.
#include <string>
#include <vector>

#include "platform/GameObject.h"

namespace lm {
class Engine;
class OffscreenRenderer;
}  // namespace lm

namespace landmark::testing {

struct ContrastReading {
    std::string path;  // the text object's path below its root
    std::string key;   // the string table's key, else the text shown
    std::string shown;
    double ratio = 0;     // the tenth-percentile ratio over the footprint
    double required = 0;  // 4.5, or 3 for large text
    float sizeDp = 0;
};

class ContrastCheck {
  public:
    // Every text drawn under one of `roots` (all texts when empty) and visible in the frame.
    static std::vector<ContrastReading> Measure(lm::Engine& engine, lm::OffscreenRenderer& renderer,
                                                const std::vector<const lm::GameObject*>& roots);
};

}  // namespace landmark::testing
