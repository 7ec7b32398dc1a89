#pragma once
// A line chart drawn as an inline SVG element: two axes (linear or logarithmic), grid lines
// with labels, lines of any colour, width and opacity, bands (a range shaded between a low and
// a high line), a title and a legend. Points that fall on the same pixel column are thinned to
// their first, lowest, highest and last, so a week of minutes stays a small picture. Every text
// is escaped.
//
// The margins are made from the texts they hold (the widest label, the axis titles, the legend
// in as many rows as it needs), so no text leaves the picture or runs into another; a text too
// long for its place is set smaller. Text widths are estimated generously for a sans-serif face.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace landmark {

class SvgChart {
  public:
    enum class Scale { Linear, Log };
    // How the labels of an axis read: minutes as durations (1 min, 1 h, 1 d), plain numbers,
    // amounts in the game's short-hand (1.5K, 2M), or shares as per cent.
    enum class Labels { Minutes, Number, Amount, Percent };

    struct Axis {
        std::string title;
        Scale scale = Scale::Linear;
        Labels labels = Labels::Number;
        double min = 0, max = 1;
    };

    struct Line {
        std::vector<std::pair<double, double>> points;  // (x, y), in x order
        std::string colour = "#333";
        double width = 1;
        double opacity = 1;
        bool steps = false;  // holds each value until the next point (a level)
    };

    struct BandPoint {
        double x, low, high;
    };
    struct Band {
        std::vector<BandPoint> points;  // in x order
        std::string colour = "#333";
        double opacity = 0.25;
    };

    SvgChart(std::string title, Axis x, Axis y);
    void AddLine(Line line);
    // Bands are drawn under every line.
    void AddBand(Band band);
    void AddLegend(std::string label, std::string colour);
    // `height` is the height with one row of legend; more rows make the picture taller.
    std::string Render(int width, int height) const;

    // The width a text takes at a font size, estimated on the wide side.
    static double TextWidth(std::string_view text, double fontSize);

    // Durations as designers read them: "45 s", "8.5 min", "3.2 h", "2.4 d".
    static std::string MinutesText(double minutes);

  private:
    double MapX(double x, double left, double right) const;
    double MapY(double y, double top, double bottom) const;
    std::vector<double> Ticks(const Axis& axis) const;
    static std::string Label(const Axis& axis, double value);

    std::string title_;
    Axis x_, y_;
    std::vector<Line> lines_;
    std::vector<Band> bands_;
    std::vector<std::pair<std::string, std::string>> legend_;
};

}  // namespace landmark
