// A chart's texts stay inside the picture and clear of one another whatever they hold: every
// <text> of the SVG is measured with the chart's own width estimate and placed as drawn.
#include "sim/SvgChart.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace landmark {
namespace {

// Edges are in the picture's own units with y growing downwards, so top is the smaller number. The
// text is kept to name the box in a failure message.
struct Box {
    std::string text;
    double left, right, top, bottom;
};

// The space put before the name keeps "x" from matching the end of a longer attribute name. The
// closing quote must follow the number directly, so a value with a unit, such as "12px", counts as
// absent and gives `otherwise`.
double Attribute(const std::string& tag, const char* name, double otherwise) {
    const std::regex pattern(std::string(" ") + name + "=\"([-0-9.]+)\"");
    std::smatch m;
    return std::regex_search(tag, m, pattern) ? std::stod(m[1]) : otherwise;
}

// Finds text elements that hold plain characters; one with an element nested inside it does not
// match and gets no box.
std::vector<Box> TextBoxes(const std::string& svg) {
    std::vector<Box> boxes;
    const std::regex text("<text([^>]*)>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator();
         ++it) {
        const std::string tag = (*it)[1], content = (*it)[2];
        const double size = Attribute(tag, "font-size", 16);
        const double width = SvgChart::TextWidth(content, size);
        const bool middle = tag.find("text-anchor=\"middle\"") != std::string::npos;
        const bool end = tag.find("text-anchor=\"end\"") != std::string::npos;
        std::smatch turned;
        if (std::regex_search(tag, turned,
                              std::regex("translate\\(([-0-9.]+) ([-0-9.]+)\\) rotate\\(-90\\)"))) {
            // Set sideways: the text runs upwards, its ascent to the left of the baseline.
            const double x = std::stod(turned[1]), y = std::stod(turned[2]);
            // Turned by 90 degrees, the width runs along y, and the text is taken as centred
            // there. Size 10 and width 100 at (20, 200) give 12 to 22.5 across and 150 to 250
            // down.
            boxes.push_back(
                {content, x - size * 0.8, x + size * 0.25, y - width / 2, y + width / 2});
            continue;
        }
        const double x = Attribute(tag, "x", 0), y = Attribute(tag, "y", 0);
        // With x 100 and width 40 the left edge is 80 for a middle anchor, 60 for an end anchor
        // and 100 otherwise.
        const double left = middle ? x - width / 2 : end ? x - width : x;
        // y is the baseline, so size 10 at y 50 spans 42 to 52.5.
        boxes.push_back({content, left, left + width, y - size * 0.8, y + size * 0.25});
    }
    return boxes;
}

// The comparisons are strict: boxes that merely share an edge, such as 0 to 10 and 10 to 20, are
// clear of each other.
bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(SvgChart, EveryTextStaysInsideThePictureAndClearOfTheOthers) {
    struct Case {
        const char* name;
        SvgChart::Axis x, y;
        std::string title;
        size_t legends;
        int height;
    } cases[] = {
        {"a sweep's chart",
         {"time from a new game (device time)", SvgChart::Scale::Log, SvgChart::Labels::Minutes, 1,
          1440},
         {"coins held", SvgChart::Scale::Log, SvgChart::Labels::Amount, 1, 3e10},
         "Coins held against time",
         2,
         430},
        {"long titles, wide labels, many settings",
         {"time from a new game on the device's own clock, breaks included", SvgChart::Scale::Log,
          SvgChart::Labels::Minutes, 1, 43200},
         {"coins per second earned by every item on the board together", SvgChart::Scale::Linear,
          SvgChart::Labels::Number, 0, 123456789.5},
         "Coins per second against time for every setting and every pattern of this long sweep, "
         "seed by seed",
         8,
         260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SvgChart chart(c.title, c.x, c.y);
        // The line joins the lowest corner of both axis ranges to the highest, so the data covers
        // each axis from end to end.
        chart.AddLine({{{c.x.min, c.y.min}, {c.x.max, c.y.max}}, "#123", 2, 1, false});
        for (size_t i = 0; i < c.legends; ++i)
            chart.AddLegend("setting number " + std::to_string(i + 1) + " · 10m@3h", "#456");
        const std::string svg = chart.Render(1100, c.height);
        std::smatch size;
        // The bounds come from the viewBox as drawn, not from the size asked of Render.
        ASSERT_TRUE(std::regex_search(svg, size, std::regex("viewBox=\"0 0 ([0-9]+) ([0-9]+)\"")));
        const double width = std::stod(size[1]), height = std::stod(size[2]);
        const std::vector<Box> boxes = TextBoxes(svg);
        // Guards the loops below, which would pass on an empty list. Eight legends need at least
        // eleven boxes.
        ASSERT_GT(boxes.size(), 2 + c.legends);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& b = boxes[i];
            EXPECT_GE(b.left, 0) << b.text;
            EXPECT_LE(b.right, width) << b.text;
            EXPECT_GE(b.top, 0) << b.text;
            EXPECT_LE(b.bottom, height) << b.text;
            // Starting after i compares each pair once and never a box with itself.
            for (size_t k = i + 1; k < boxes.size(); ++k)
                EXPECT_FALSE(Overlap(b, boxes[k]))
                    << "\"" << b.text << "\" and \"" << boxes[k].text << "\"";
        }
    }
}

}  // namespace
}  // namespace landmark
