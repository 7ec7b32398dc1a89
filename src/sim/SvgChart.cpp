/*
 * Draws a chart of lines and bands as one SVG text. Callers add lines, bands and legend entries in
 * any order, and Render then does all the work without changing the chart: it picks ticks,
 * measures their labels to set the margins, lays out the legend and writes the elements. SVG
 * paints later elements over earlier ones, so the writing order puts the grid below the bands and
 * the bands below the lines. Fraction places a value on its axis, and MapX and MapY turn that into
 * picture coordinates for everything plotted.
 */
#include "sim/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/board/CurrencyShortHand.h"
#include "sim/MarkupText.h"

namespace landmark {
namespace {

constexpr double kPad = 8;  // between the picture's edge and any text
constexpr double kTitleSize = 16, kAxisTitleSize = 12, kLabelSize = 11, kLegendSize = 12;
// Height of one legend row; Render uses it both to enlarge the picture and to place the entries.
constexpr double kLegendRow = 18;

// A text set to fit `room`: at `size`, or smaller down to 8; one still too long is cut short
// with an ellipsis.
struct Fitted {
    std::string text;
    // The font size the text was fitted at, which the caller must write out for the fit to hold.
    double size;
};

Fitted Fit(std::string text, double size, double room) {
    const double needed = SvgChart::TextWidth(text, size);
    // Text that fits is left alone; an empty one has width 0 and must not reach the division
    // below.
    if (needed <= room || needed <= 0) return {std::move(text), size};
    // The width grows in step with the size, so a text of 400 at size 16 with room for 300 is set
    // at 12. With room for 150 it would need 6, gets 8 and is cut.
    const double smaller = std::max(8.0, size * room / needed);
    while (!text.empty() && SvgChart::TextWidth(text, smaller) > room) {
        // Drop the last character (with its UTF-8 continuation bytes) and the ellipsis added.
        if (text.size() >= 3 && text.compare(text.size() - 3, 3, "\xE2\x80\xA6") == 0)
            text.resize(text.size() - 3);
        // Continuation bytes have the form 10xxxxxx. They go first and the lead byte after them,
        // as half a character would make the SVG invalid UTF-8.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        if (!text.empty()) text.pop_back();
        // The first pass swaps a character for the ellipsis and so saves no width; each later pass
        // makes the text one character shorter.
        text += "\xE2\x80\xA6";
    }
    return {std::move(text), smaller};
}

// One decimal is enough for picture units and keeps long paths short: 12.34 becomes 12.3.
std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

// The position of a value on an axis, 0 at its min and 1 at its max.
double Fraction(const SvgChart::Axis& axis, double v) {
    if (axis.scale == SvgChart::Scale::Log) {
        // Keeps log10 away from zero and negative minimums.
        const double lo = std::log10(std::max(axis.min, 1e-300));
        // A log axis spans at least one decade: from 1 to 5 it is laid out as 1 to 10, and 5 then
        // sits at about 0.7.
        const double hi = std::log10(std::max(axis.max, axis.min * 10));
        const double at = std::log10(std::max(v, axis.min));
        return hi > lo ? (at - lo) / (hi - lo) : 0;
    }
    // A flat axis has no length to divide by, so all its values sit at 0.
    return axis.max > axis.min ? (v - axis.min) / (axis.max - axis.min) : 0;
}

}  // namespace

SvgChart::SvgChart(std::string title, Axis x, Axis y)
    : title_(std::move(title)), x_(std::move(x)), y_(std::move(y)) {}

void SvgChart::AddLine(Line line) {
    lines_.push_back(std::move(line));
}

void SvgChart::AddBand(Band band) {
    bands_.push_back(std::move(band));
}

void SvgChart::AddLegend(std::string label, std::string colour) {
    legend_.emplace_back(std::move(label), std::move(colour));
}

// Values beyond the axis are held at the plot's edge, so no line or band leaves the frame.
double SvgChart::MapX(double x, double left, double right) const {
    return left + std::clamp(Fraction(x_, x), 0.0, 1.0) * (right - left);
}

// Measured up from the bottom because SVG's y grows downwards: between 40 and 330, a value a
// quarter up the axis lands at 257.5.
double SvgChart::MapY(double y, double top, double bottom) const {
    return bottom - std::clamp(Fraction(y_, y), 0.0, 1.0) * (bottom - top);
}

// The unit grows with the value: 0.5 gives "30 s", 90 gives "1.5 h", and hours run on to 48, so
// 1500 is "25.0 h" and 2880 is "2.0 d".
std::string SvgChart::MinutesText(double minutes) {
    char text[32];
    if (minutes < 1)
        std::snprintf(text, sizeof text, "%.0f s", minutes * 60);
    else if (minutes < 10)
        std::snprintf(text, sizeof text, "%.1f min", minutes);
    else if (minutes < 60)
        std::snprintf(text, sizeof text, "%.0f min", minutes);
    else if (minutes < 48 * 60)
        std::snprintf(text, sizeof text, "%.1f h", minutes / 60);
    else
        std::snprintf(text, sizeof text, "%.1f d", minutes / 1440);
    return text;
}

// Uses %g, which drops trailing zeros, so round ticks stay short: 120 minutes read "2 h" and 90
// read "1.5 h".
std::string SvgChart::Label(const Axis& axis, double value) {
    char text[32];
    switch (axis.labels) {
        case Labels::Minutes:
            if (value < 60) {
                std::snprintf(text, sizeof text, "%g min", value);
            } else if (value < 1440) {
                std::snprintf(text, sizeof text, "%g h", value / 60);
            } else {
                std::snprintf(text, sizeof text, "%g d", value / 1440);
            }
            return text;
        case Labels::Amount:
            return CurrencyShortHand::ToShortHandString(static_cast<float>(value));
        case Labels::Percent:
            // The value is a share of one: 0.25 reads "25 %".
            std::snprintf(text, sizeof text, "%g %%", value * 100);
            return text;
        case Labels::Number:
            break;
    }
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Durations on a log axis use a fixed list of familiar times, other log axes use powers of ten,
// and linear axes use round steps. A log axis that contains none of its candidates gets no ticks,
// so callers must accept an empty list.
std::vector<double> SvgChart::Ticks(const Axis& axis) const {
    std::vector<double> ticks;
    if (axis.scale == Scale::Log && axis.labels == Labels::Minutes) {
        for (double t : {1.0, 2.0, 5.0, 10.0, 20.0, 30.0, 60.0, 120.0, 360.0, 720.0, 1440.0, 2880.0,
                         4320.0, 10080.0, 20160.0, 43200.0})
            if (t >= axis.min && t <= axis.max) ticks.push_back(t);
        // A short axis keeps its readable ticks only.
        if (ticks.size() > 9) {
            std::vector<double> fewer;
            for (double t : ticks)
                if (t == 1 || t == 10 || t == 60 || t == 360 || t == 1440 || t == 4320 ||
                    t == 10080 || t == 43200)
                    fewer.push_back(t);
            ticks = fewer;
        }
        return ticks;
    }
    if (axis.scale == Scale::Log) {
        // The 1e-9 lets a limit that is itself a power of ten keep its tick when log10 comes out
        // slightly off.
        const int lo = static_cast<int>(std::ceil(std::log10(std::max(axis.min, 1e-300)) - 1e-9));
        const int hi = static_cast<int>(std::floor(std::log10(std::max(axis.max, 1e-300)) + 1e-9));
        // Rounds the number of decades divided by 8 upwards, so there are at most 8 ticks: 12
        // decades give step 2 and 6 ticks.
        const int step = std::max(1, (hi - lo + 1 + 7) / 8);
        for (int e = lo; e <= hi; e += step) ticks.push_back(std::pow(10.0, e));
        return ticks;
    }
    const double span = axis.max - axis.min;
    // Written as a negation so that a NaN span ends here too, with a single tick.
    if (!(span > 0)) return {axis.min};
    // Aims at about six intervals. From 0 to 100, raw is 16.7 and magnitude 10; 1 times 10 is too
    // small, 2 times 10 is enough, so the ticks are 0, 20 and so on to 100.
    const double raw = span / 6;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude;
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * magnitude >= raw) {
            step = m * magnitude;
            break;
        }
    // Starts at the first multiple of step inside the axis. Repeated addition gathers rounding
    // errors, so the end has a little slack, and a value that should be zero is set to exactly 0
    // to keep its label clean.
    for (double t = std::ceil(axis.min / step) * step; t <= axis.max + step * 1e-9; t += step)
        ticks.push_back(std::fabs(t) < step * 1e-9 ? 0 : t);
    return ticks;
}

// An estimate, as no font is at hand: 0.62 of the font size for each UTF-8 character. Ten
// characters at size 11 count as 68.2. Margins, fitting and legend wrapping all rest on it.
double SvgChart::TextWidth(std::string_view text, double fontSize) {
    size_t characters = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    return 0.62 * fontSize * static_cast<double>(characters);
}

// The height given covers the plot and one legend row; further rows make the picture taller.
// Margins are worked out before anything is written, since all coordinates depend on left and
// right.
std::string SvgChart::Render(int width, int height) const {
    const std::vector<double> xTicks = Ticks(x_), yTicks = Ticks(y_);
    const double w = width;
    // Left of the plot: the y title (set sideways), then the widest tick label.
    double labelWidth = 0;
    for (double t : yTicks) labelWidth = std::max(labelWidth, TextWidth(Label(y_, t), kLabelSize));
    // With a widest label of 34.1, left is 8 + 16.8 + 6 + 34.1 + 6 = 70.9.
    const double left = kPad + kAxisTitleSize * 1.4 + 6 + labelWidth + 6;
    // Right of it: half of the last tick's label, which is centred on the axis's end.
    const double lastLabel = xTicks.empty() ? 0 : TextWidth(Label(x_, xTicks.back()), kLabelSize);
    const double right = w - std::max(20.0, lastLabel / 2 + kPad);
    // The legend, in rows as wide as the picture.
    struct Entry {
        double x;
        int row;
    };
    std::vector<Entry> entries;
    int rows = 1;
    // lx runs on from entry to entry as the pen position in the current row.
    for (double lx = left; const auto& [label, colour] : legend_) {
        // The 20 is the swatch of 14 and a gap of 6; the drawing code below starts the label at
        // the same offset.
        const double entryWidth = 20 + TextWidth(label, kLegendSize);
        // An entry at the start of a row is never wrapped, so one wider than the picture leaves no
        // blank row before it.
        if (lx > left && lx + entryWidth > w - kPad) {
            lx = left;
            ++rows;
        }
        entries.push_back({lx, rows - 1});
        lx += entryWidth + 16;
    }
    const double top = 40, bottom = height - 70.0;
    // Three rows add 36 to the picture while the plot keeps its size.
    const int fullHeight = height + (rows - 1) * static_cast<int>(kLegendRow);

    std::string svg;
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(fullHeight) +
           "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(fullHeight) +
           "\" font-family=\"sans-serif\" role=\"img\">\n";
    // The full title goes in here, even when the visible heading below is cut short.
    svg += "<title>" + MarkupText::Escape(title_) + "</title>\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(fullHeight) + "\" fill=\"#fff\"/>\n";
    const Fitted title = Fit(title_, kTitleSize, w - left - kPad);
    svg += "<text x=\"" + Num(left) + "\" y=\"24\" font-size=\"" + Num(title.size) +
           "\" font-weight=\"bold\">" + MarkupText::Escape(title.text) + "</text>\n";
    // Grid and labels.
    for (double t : xTicks) {
        const double px = MapX(t, left, right);
        svg += "<line x1=\"" + Num(px) + "\" y1=\"" + Num(top) + "\" x2=\"" + Num(px) + "\" y2=\"" +
               Num(bottom) + "\" stroke=\"#e3e3e3\"/>\n";
        svg += "<text x=\"" + Num(px) + "\" y=\"" + Num(bottom + 16) + "\" font-size=\"" +
               Num(kLabelSize) + "\" text-anchor=\"middle\" fill=\"#555\">" +
               MarkupText::Escape(Label(x_, t)) + "</text>\n";
    }
    for (double t : yTicks) {
        const double py = MapY(t, top, bottom);
        svg += "<line x1=\"" + Num(left) + "\" y1=\"" + Num(py) + "\" x2=\"" + Num(right) +
               "\" y2=\"" + Num(py) + "\" stroke=\"#e3e3e3\"/>\n";
        // The text is placed by its baseline, so 4 more units down bring it level with its grid
        // line.
        svg += "<text x=\"" + Num(left - 6) + "\" y=\"" + Num(py + 4) + "\" font-size=\"" +
               Num(kLabelSize) + "\" text-anchor=\"end\" fill=\"#555\">" +
               MarkupText::Escape(Label(y_, t)) + "</text>\n";
    }
    svg += "<rect x=\"" + Num(left) + "\" y=\"" + Num(top) + "\" width=\"" + Num(right - left) +
           "\" height=\"" + Num(bottom - top) + "\" fill=\"none\" stroke=\"#888\"/>\n";
    // The axis titles, each set smaller (or cut short) when its place is too short for it.
    const double xCentre = (left + right) / 2;
    // The title is centred, so its room is twice the distance to the nearer edge, less the
    // padding: with a centre of 325 in a width of 600 that is 534.
    const Fitted xTitle = Fit(x_.title + (x_.scale == Scale::Log ? " (log scale)" : ""),
                              kAxisTitleSize, 2 * std::min(xCentre, w - xCentre) - 2 * kPad);
    svg += "<text x=\"" + Num(xCentre) + "\" y=\"" + Num(bottom + 34) + "\" font-size=\"" +
           Num(xTitle.size) + "\" text-anchor=\"middle\">" + MarkupText::Escape(xTitle.text) +
           "</text>\n";
    const Fitted yTitle = Fit(y_.title + (y_.scale == Scale::Log ? " (log scale)" : ""),
                              kAxisTitleSize, bottom - top);
    // Moved first and rotated second, so the text turns about its own middle, at half the plot's
    // height.
    svg += "<text transform=\"translate(" + Num(kPad + yTitle.size) + " " +
           Num((top + bottom) / 2) + ") rotate(-90)\" font-size=\"" + Num(yTitle.size) +
           "\" text-anchor=\"middle\">" + MarkupText::Escape(yTitle.text) + "</text>\n";
    // The bands, under the lines.
    for (const Band& band : bands_) {
        // Without points the path would have no starting move.
        if (band.points.empty()) continue;
        std::string d;
        // The outline follows the high edge forwards and then the low edge backwards, and Z closes
        // it. The points must be in order of x, or the shape crosses itself.
        for (const BandPoint& p : band.points)
            d += (d.empty() ? "M" : "L") + Num(MapX(p.x, left, right)) + " " +
                 Num(MapY(p.high, top, bottom));
        for (auto p = band.points.rbegin(); p != band.points.rend(); ++p)
            d += "L" + Num(MapX(p->x, left, right)) + " " + Num(MapY(p->low, top, bottom));
        char style[64];
        std::snprintf(style, sizeof style, "fill-opacity=\"%.2f\" stroke=\"none\"", band.opacity);
        svg += "<path d=\"" + d + "Z\" fill=\"" + MarkupText::Escape(band.colour) + "\" " + style +
               "/>\n";
    }
    // The lines, thinned per pixel column.
    for (const Line& line : lines_) {
        if (line.points.empty()) continue;
        // Despite its name this holds data values; they are mapped to the picture further down.
        std::vector<std::pair<double, double>> px;
        size_t columnStart = 0;
        // A column keeps at most four points: first, lowest, highest and last. That preserves its
        // vertical extent and its joins to the neighbours, however many points fall into it.
        auto pushColumn = [&](size_t from, size_t to) {  // [from, to) share one column
            if (to - from <= 3) {
                for (size_t i = from; i < to; ++i) px.push_back(line.points[i]);
                return;
            }
            size_t lo = from, hi = from;
            for (size_t i = from; i < to; ++i) {
                if (line.points[i].second < line.points[lo].second) lo = i;
                if (line.points[i].second > line.points[hi].second) hi = i;
            }
            px.push_back(line.points[from]);
            // The earlier of the two extremes goes first, so the points stay in their original
            // order. For 5, 1, 8, 7, 6 the column keeps 5, 1, 8, 6; an extreme that is also an end
            // is simply pushed twice.
            px.push_back(line.points[std::min(lo, hi)]);
            px.push_back(line.points[std::max(lo, hi)]);
            px.push_back(line.points[to - 1]);
        };
        // Runs one step past the last point so that the final column is pushed as well; the size
        // test comes first and prevents a read beyond the end.
        for (size_t i = 1; i <= line.points.size(); ++i) {
            if (i == line.points.size() ||
                std::floor(MapX(line.points[i].first, left, right)) !=
                    std::floor(MapX(line.points[columnStart].first, left, right))) {
                pushColumn(columnStart, i);
                columnStart = i;
            }
        }
        std::string d;
        double lastY = 0;
        for (size_t i = 0; i < px.size(); ++i) {
            const double x = MapX(px[i].first, left, right);
            const double y = MapY(px[i].second, top, bottom);
            if (i == 0)
                d += "M" + Num(x) + " " + Num(y);
            else if (line.steps)
                d += "H" + Num(x) + (y != lastY ? "V" + Num(y) : "");
            else
                d += "L" + Num(x) + " " + Num(y);
            lastY = y;
        }
        char style[160];
        std::snprintf(style, sizeof style,
                      "fill=\"none\" stroke-width=\"%.1f\" stroke-opacity=\"%.2f\" "
                      "stroke-linejoin=\"round\"",
                      line.width, line.opacity);
        svg += "<path d=\"" + d + "\" stroke=\"" + MarkupText::Escape(line.colour) + "\" " + style +
               "/>\n";
    }
    // The legend, under the axis title.
    for (size_t i = 0; i < legend_.size(); ++i) {
        // entries has one element for each legend item in the same order, so the index serves
        // both.
        const auto& [label, colour] = legend_[i];
        // The first row lies 12 below the baseline of the x title, and each further row 18 lower.
        const double y = bottom + 46 + kLegendRow * entries[i].row;
        svg += "<rect x=\"" + Num(entries[i].x) + "\" y=\"" + Num(y) +
               "\" width=\"14\" height=\"4\" fill=\"" + MarkupText::Escape(colour) + "\"/>\n";
        svg += "<text x=\"" + Num(entries[i].x + 20) + "\" y=\"" + Num(y + 6) + "\" font-size=\"" +
               Num(kLegendSize) + "\">" + MarkupText::Escape(label) + "</text>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace landmark
