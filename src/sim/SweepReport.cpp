/*
 * Turns the runs of a sweep into summary.csv and report.html. Both start from MakeGroups, which
 * gathers the finished runs of each setting and pattern and reads their timelines from disk. The
 * curves are drawn from those timelines, while the level times and the end table come from each
 * run's summary JSON. Groups point into the caller's run list, so that list must stay alive and
 * unmoved while they are used. A level that a seed did not reach is carried as infinity through
 * the medians and turned into words or an empty field only on output.
 */
#include "sim/SweepReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "game/board/CurrencyShortHand.h"
#include "sim/MarkupText.h"
#include "sim/SvgChart.h"

namespace landmark {
namespace {

// Infinity sorts after every real time, so unreached seeds weigh on the median without special
// handling: 10, 20, never gives 20, while 10, never, never gives never. With an even count, 10 and
// never also average to never.
constexpr double kNever = std::numeric_limits<double>::infinity();
// Given out in group order and reused from the start after the eighth, so a ninth group shares the
// first one's colour.
constexpr const char* kColours[] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                    "#ff7f0e", "#17becf", "#8c564b", "#e377c2"};

// One run's timeline, a row per minute of device time.
struct Timeline {
    // The vectors grow together, one entry each per row, so an index means the same row in all of
    // them. IdleShareLine subtracts rows of played and idle, so those two must be running totals.
    std::vector<double> minute, level, coins, coinsPerSec, played, idle;
};

// Finds columns by their header name, so their order is free. An unreadable file, or one without
// minute or level, gives an empty timeline; the other columns read as 0 when absent.
Timeline ReadTimeline(const std::string& path) {
    Timeline t;
    std::ifstream in(path);
    std::string header;
    if (!std::getline(in, header)) return t;
    std::vector<std::string> names;
    {
        std::stringstream cells(header);
        for (std::string name; std::getline(cells, name, ',');) names.push_back(name);
    }
    auto column = [&](const char* name) {
        const auto it = std::find(names.begin(), names.end(), name);
        return it == names.end() ? -1 : static_cast<int>(it - names.begin());
    };
    const int cMinute = column("minute"), cLevel = column("level"), cCoins = column("coins"),
              cRate = column("coinsPerSec"), cPlayed = column("playedSeconds"),
              cIdle = column("idleSeconds");
    if (cMinute < 0 || cLevel < 0) return t;
    std::vector<double> cells;
    for (std::string row; std::getline(in, row);) {
        cells.clear();
        std::stringstream parts(row);
        bool good = true;
        for (std::string cell; std::getline(parts, cell, ',');) {
            char* end = nullptr;
            const double v = std::strtod(cell.c_str(), &end);
            // The whole cell has to be one finite number: an empty cell, 12x, nan and inf all
            // spoil the row.
            good = good && end != cell.c_str() && *end == '\0' && std::isfinite(v);
            cells.push_back(v);
        }
        // The count check also keeps the column indexes below within range. Reading stops here
        // instead of skipping the row, so the timeline has no gap in the middle.
        if (!good || cells.size() != names.size()) break;  // a row cut off by a failed run
        auto at = [&](int c) { return c >= 0 ? cells[static_cast<size_t>(c)] : 0.0; };
        t.minute.push_back(at(cMinute));
        t.level.push_back(at(cLevel));
        t.coins.push_back(at(cCoins));
        t.coinsPerSec.push_back(at(cRate));
        t.played.push_back(at(cPlayed));
        t.idle.push_back(at(cIdle));
    }
    return t;
}

// Takes a copy because it sorts. An even count averages the two middle values, so 1, 2, 3, 4 gives
// 2.5. No values at all gives kNever, which callers must test for before printing.
double Median(std::vector<double> v) {
    if (v.empty()) return kNever;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Quotes a field only if it holds a comma, a quote or a line break, and doubles the quotes inside:
// say "hi" becomes "say ""hi""".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Fixed(double v, int decimals) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// A setting under one pattern: the runs that differ only by their seed.
struct Group {
    // runs and timelines are filled in step, so the same index is the same seed. planned also
    // counts runs that failed or did not finish, which lets the tables show 2/3.
    size_t setting = 0, pattern = 0;
    std::string label;
    std::string colour;
    std::vector<const SweepRun*> runs;  // the ones that played to their end
    std::vector<Timeline> timelines;
    size_t planned = 0;
};

// Goes through the settings and, within each, the patterns, in the sweep file's order; that order
// fixes colours, table columns and CSV rows. A group is kept even when none of its runs finished,
// so the end table can say so. The pattern joins the label only when there is more than one to
// tell apart.
std::vector<Group> MakeGroups(const SweepFile& sweep, const std::vector<SweepRun>& runs) {
    std::vector<Group> groups;
    for (size_t s = 0; s < sweep.settings.size(); ++s)
        for (size_t p = 0; p < sweep.patterns.size(); ++p) {
            Group g;
            g.setting = s;
            g.pattern = p;
            g.label = sweep.settings[s].name;
            if (sweep.patterns.size() > 1) g.label += " \xC2\xB7 " + sweep.patternTexts[p];
            g.colour = kColours[groups.size() % std::size(kColours)];
            for (const SweepRun& run : runs) {
                if (run.setting != s || run.pattern != p) continue;
                ++g.planned;
                // Both tests are needed: a run that has no failure text but is not marked done
                // stays out of the curves and medians.
                if (run.failure.empty() && run.done) {
                    g.runs.push_back(&run);
                    g.timelines.push_back(ReadTimeline(run.csvPath));
                }
            }
            groups.push_back(std::move(g));
        }
    return groups;
}

// Minutes to each level per seed (kNever when not reached), from the bot's summary line.
std::vector<double> LevelMinutes(const Group& g, int level) {
    std::vector<double> minutes;
    for (const SweepRun* run : g.runs) {
        const lm::Json& reached = run->summary["levelReachedMinute"];
        const std::string key = std::to_string(level);
        minutes.push_back(reached.is_object() && reached.contains(key) && reached[key].is_number()
                              ? reached[key].get<double>()
                              : kNever);
    }
    return minutes;
}

int HighestLevel(const std::vector<Group>& groups) {
    // Starting at 1 leaves the level table without rows when no seed got further. Keys are
    // compared as numbers, since as text "10" would sort before "9"; a key that is no number reads
    // as 0 and changes nothing.
    int highest = 1;
    for (const Group& g : groups)
        for (const SweepRun* run : g.runs)
            if (run->summary["levelReachedMinute"].is_object())
                for (auto it = run->summary["levelReachedMinute"].begin();
                     it != run->summary["levelReachedMinute"].end(); ++it)
                    highest = std::max(highest, std::atoi(it.key().c_str()));
    return highest;
}

// The per-minute median across the group's seeds of one column.
std::vector<std::pair<double, double>> MedianLine(const Group& g,
                                                  std::vector<double> Timeline::*column) {
    // Only rows that every seed has are used: timelines of 3 and 5 rows give 3 points. Rows are
    // matched by index and take their minute from the first timeline, so the seeds must log the
    // same minutes. Without timelines this would stay at the largest size_t, so the return below
    // has to come before the loop.
    size_t rows = std::numeric_limits<size_t>::max();
    for (const Timeline& t : g.timelines) rows = std::min(rows, t.minute.size());
    std::vector<std::pair<double, double>> line;
    if (g.timelines.empty()) return line;
    std::vector<double> values;
    for (size_t r = 0; r < rows; ++r) {
        values.clear();
        for (const Timeline& t : g.timelines) values.push_back((t.*column)[r]);
        line.emplace_back(g.timelines.front().minute[r], Median(values));
    }
    return line;
}

std::vector<std::pair<double, double>> SeedLine(const Timeline& t,
                                                std::vector<double> Timeline::*column) {
    std::vector<std::pair<double, double>> line;
    for (size_t r = 0; r < t.minute.size(); ++r) line.emplace_back(t.minute[r], (t.*column)[r]);
    return line;
}

// The share of played time spent idle, per window of time growing by a constant factor (so
// the windows are even on the log axis); windows with under a minute of play are left out.
std::vector<std::pair<double, double>> IdleShareLine(const Timeline& t) {
    std::vector<std::pair<double, double>> line;
    size_t from = 0;
    for (size_t r = 1; r < t.minute.size(); ++r) {
        // A window closes once its end is 1.25 times its start, and not before minute 2: one that
        // starts at minute 100 closes at 125. The last row closes whatever window is open, so the
        // end of the run is not dropped.
        if (t.minute[r] < std::max(2.0, t.minute[from] * 1.25) && r + 1 < t.minute.size()) continue;
        const double played = t.played[r] - t.played[from];
        // A minute of play is also what keeps the division away from zero, for instance in a
        // window the player spent away. The next window starts at this row either way, so a
        // skipped stretch is not added to the following one.
        if (played >= 60)
            line.emplace_back(std::sqrt(std::max(t.minute[from], 0.5) * t.minute[r]),
                              (t.idle[r] - t.idle[from]) / played);
        from = r;
    }
    return line;
}

std::vector<std::pair<double, double>> MedianOfLines(
    const std::vector<std::vector<std::pair<double, double>>>& lines) {
    // Stops at the shortest line, so each point has a value from every seed. Points are paired by
    // index and placed at the first line's time.
    size_t n = std::numeric_limits<size_t>::max();
    for (const auto& l : lines) n = std::min(n, l.size());
    std::vector<std::pair<double, double>> median;
    if (lines.empty()) return median;
    for (size_t i = 0; i < n; ++i) {
        std::vector<double> v;
        for (const auto& l : lines) v.push_back(l[i].second);
        median.emplace_back(lines.front()[i].first, Median(v));
    }
    return median;
}

// Interpolates between the two nearest values. For 10, 20, 30, 40 and q = 0.25 the position is
// 0.75, which gives 17.5. The list must be sorted and not empty, because size() - 1 would wrap
// around; a single value is returned as it is.
double Quantile(const std::vector<double>& sorted, double q) {
    const double at = q * static_cast<double>(sorted.size() - 1);
    const size_t below = static_cast<size_t>(at);
    if (below + 1 >= sorted.size()) return sorted.back();
    return sorted[below] + (sorted[below + 1] - sorted[below]) * (at - static_cast<double>(below));
}

// The seeds' values of one column pooled per stretch of time, the stretches growing by a
// constant factor (even on the log axis, each at least a minute): the middle half of what the
// seeds held in each stretch as a band, and its median. Coins held drop at every purchase, so a
// line per seed, or their median minute by minute, is mostly spikes; the pooled stretches show
// the trend and how far the seeds spread around it.
struct PooledBand {
    // Both lists get one point per stretch at the same x. A stretch in which no seed has a row
    // adds to neither.
    std::vector<SvgChart::BandPoint> band;
    std::vector<std::pair<double, double>> median;
};

PooledBand Pooled(const Group& g, std::vector<double> Timeline::*column, double endMinute) {
    constexpr int kStretches = 120;
    // The factor that covers 1 to endMinute in 120 steps, for 24 hours about 1.0625. At that rate
    // a step is shorter than a minute until about minute 16, so up to there the stretches grow by
    // one minute each and the loop makes fewer than 120 of them.
    const double factor = std::pow(std::max(endMinute, 2.0), 1.0 / kStretches);
    PooledBand out;
    // The time axis begins at one minute: earlier rows (the empty start) are left out.
    std::vector<size_t> row;
    // The binary search relies on minutes in ascending order. Each timeline gets its own cursor,
    // as the seeds may have different lengths.
    for (const Timeline& t : g.timelines)
        row.push_back(static_cast<size_t>(std::lower_bound(t.minute.begin(), t.minute.end(), 1.0) -
                                          t.minute.begin()));
    std::vector<double> values;
    for (double from = 0, to = 1; from < endMinute; from = to, to = std::max(to + 1, to * factor)) {
        values.clear();
        for (size_t i = 0; i < g.timelines.size(); ++i) {
            const Timeline& t = g.timelines[i];
            // The cursor only moves forward, so each row falls into exactly one stretch, the one
            // whose end it does not pass. A timeline that has run out adds nothing more, and the
            // later stretches pool the seeds that remain.
            for (; row[i] < t.minute.size() && t.minute[row[i]] <= to; ++row[i])
                values.push_back((t.*column)[row[i]]);
        }
        if (values.empty()) continue;
        std::sort(values.begin(), values.end());
        const double x = std::sqrt(std::max(from, 0.5) * to);
        out.band.push_back({x, Quantile(values, 0.25), Quantile(values, 0.75)});
        out.median.emplace_back(x, Quantile(values, 0.5));
    }
    return out;
}

enum class Measure { Level, Coins, CoinsPerSec, IdleShare };

// Draws all groups into one chart with shared axes, so the settings can be compared directly. The
// top of the y axis comes from the highest value of any seed, not from the medians, so the thin
// lines fit as well. The idle share has a fixed axis from 0 to 1 and does not use that maximum.
std::string Chart(const SweepFile& sweep, const std::vector<Group>& groups, Measure measure) {
    const double endMinute = std::max(2.0, sweep.hours * 60);
    SvgChart::Axis x{"time from a new game (device time)", SvgChart::Scale::Log,
                     SvgChart::Labels::Minutes, 1, endMinute};
    std::vector<double> Timeline::*column = &Timeline::level;
    std::string title;
    SvgChart::Axis y;
    double highest = 0;
    for (const Group& g : groups)
        for (const Timeline& t : g.timelines)
            for (double v : measure == Measure::Level   ? t.level
                            : measure == Measure::Coins ? t.coins
                                                        : t.coinsPerSec)
                highest = std::max(highest, v);
    switch (measure) {
        case Measure::Level:
            title = "Level against time";
            // The lower bound on the top keeps the axis from shrinking to nothing when no run
            // finished or no seed left level 1. The coin charts do the same with 10 and 1.
            y = {"level", SvgChart::Scale::Linear, SvgChart::Labels::Number, 1,
                 std::max(2.0, highest)};
            break;
        case Measure::Coins:
            title =
                "Coins held against time: the median of the seeds over the middle half of "
                "them";
            column = &Timeline::coins;
            y = {"coins held", SvgChart::Scale::Log, SvgChart::Labels::Amount, 1,
                 std::max(10.0, highest)};
            break;
        case Measure::CoinsPerSec:
            title = "Coins per second against time";
            column = &Timeline::coinsPerSec;
            y = {"coins per second", SvgChart::Scale::Log, SvgChart::Labels::Amount, 0.1,
                 std::max(1.0, highest)};
            break;
        case Measure::IdleShare:
            title = "Idle share: played time with nothing to merge, no crate, nothing affordable";
            y = {"share of the time played", SvgChart::Scale::Linear, SvgChart::Labels::Percent, 0,
                 1};
            break;
    }
    SvgChart chart(title, x, y);
    // The first setting's median is drawn widest and each later one narrower on top of it, so
    // settings whose curves coincide still show every colour.
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        // Three groups get widths 5, 3.75 and 2.5. A single group has its own width because the
        // formula would divide by zero.
        const double medianWidth =
            groups.size() > 1
                ? 5.0 - 2.5 * static_cast<double>(i) / static_cast<double>(groups.size() - 1)
                : 3.0;
        if (measure == Measure::Coins) {
            PooledBand pooled = Pooled(g, column, endMinute);
            chart.AddBand({std::move(pooled.band), g.colour, 0.22});
            chart.AddLine({std::move(pooled.median), g.colour, medianWidth, 1, false});
            chart.AddLegend(g.label, g.colour);
            continue;
        }
        // The idle share is computed for each seed first and the median taken over those shares;
        // the other measures take the median of the logged column directly.
        std::vector<std::vector<std::pair<double, double>>> seeds;
        for (const Timeline& t : g.timelines)
            seeds.push_back(measure == Measure::IdleShare ? IdleShareLine(t) : SeedLine(t, column));
        for (const auto& line : seeds)
            chart.AddLine({line, g.colour, 1, 0.35, measure == Measure::Level});
        chart.AddLine({measure == Measure::IdleShare ? MedianOfLines(seeds) : MedianLine(g, column),
                       g.colour, medianWidth, 1, measure == Measure::Level});
        chart.AddLegend(g.label, g.colour);
    }
    return chart.Render(1100, 430);
}

// One row per level from 2 up and one column per group. The heading's underline repeats the
// group's curve colour, so the table also serves as a key to the charts.
std::string LevelTable(const std::vector<Group>& groups, int highest) {
    std::string html = "<table>\n<tr><th>level</th>";
    for (const Group& g : groups)
        html += "<th style=\"border-bottom:3px solid " + g.colour + "\">" +
                MarkupText::Escape(g.label) + "</th>";
    html += "</tr>\n";
    for (int level = 2; level <= highest; ++level) {
        html += "<tr><td>" + std::to_string(level) + "</td>";
        for (const Group& g : groups) {
            std::vector<double> minutes = LevelMinutes(g, level);
            std::vector<double> reached;
            for (double m : minutes)
                if (m != kNever) reached.push_back(m);
            // The median covers all finished seeds, the spread only those that got there. Times
            // 30, 40 and never show 40 in bold, then 30 to 40 and (2/3 seeds); 30, never, never
            // shows "not reached" with (1/3 seeds).
            const double median = Median(minutes);
            std::string cell;
            if (reached.empty() || median == kNever) {
                cell = "not reached";
            } else {
                cell = "<b>" + SvgChart::MinutesText(median) + "</b>";
                const auto [lo, hi] = std::minmax_element(reached.begin(), reached.end());
                if (reached.size() > 1)
                    cell += " <span class=\"spread\">" + SvgChart::MinutesText(*lo) +
                            " \xE2\x80\x93 " + SvgChart::MinutesText(*hi) + "</span>";
            }
            if (!reached.empty() && reached.size() < minutes.size())
                cell += " <span class=\"spread\">(" + std::to_string(reached.size()) + "/" +
                        std::to_string(minutes.size()) + " seeds)</span>";
            html += "<td>" + cell + "</td>";
        }
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

// Takes the final figures from the summaries, where a missing number counts as 0. The share after
// each label is finished runs over planned ones.
std::string EndTable(const std::vector<Group>& groups) {
    std::string html =
        "<table>\n<tr><th></th><th>runs</th><th>level</th><th>coins per second</th><th>idle "
        "share</th><th>purchases</th><th>merges</th></tr>\n";
    for (const Group& g : groups) {
        std::vector<double> level, rate, idle, purchases, merges;
        for (const SweepRun* run : g.runs) {
            const lm::Json& s = run->summary;
            level.push_back(s.value("level", 0.0));
            rate.push_back(s.value("coinsPerSec", 0.0));
            const double played = s.value("simSeconds", 0.0);
            // The share is worked out per seed before the median is taken; a run without played
            // time counts as 0 instead of dividing by zero.
            idle.push_back(played > 0 ? s.value("idleSeconds", 0.0) / played : 0);
            purchases.push_back(s.value("purchases", 0.0));
            merges.push_back(s.value("merges", 0.0));
        }
        const bool any = !g.runs.empty();
        html += "<tr><td style=\"border-left:6px solid " + g.colour + "\">" +
                MarkupText::Escape(g.label) + "</td><td>" + std::to_string(g.runs.size()) + "/" +
                std::to_string(g.planned) + "</td>";
        // Without this branch the medians of empty lists would be infinity and be printed as such.
        // The colspan of 5 covers the columns from level to merges.
        if (any) {
            html += "<td>" + Fixed(Median(level), 0) + "</td><td>" +
                    MarkupText::Escape(
                        CurrencyShortHand::ToShortHandString(static_cast<float>(Median(rate)))) +
                    "</td><td>" + Fixed(Median(idle) * 100, 1) + " %</td><td>" +
                    Fixed(Median(purchases), 0) + "</td><td>" + Fixed(Median(merges), 0) + "</td>";
        } else {
            html += "<td colspan=\"5\">no run finished</td>";
        }
        html += "</tr>\n";
    }
    return html + "</table>\n";
}

// Gives plain text such as levels.json: playerLevels[*].MaxRange × 0.8; the caller has to escape
// it for the page.
std::string OverrideText(const SweepOverride& o) {
    std::string text = o.file + ": " + o.field;
    if (o.scale) {
        std::ostringstream s;
        s << *o.scale;
        text += " \xC3\x97 " + s.str();
    } else if (o.value) {
        // With the replace handler, a value holding invalid UTF-8 is still printed, with
        // substitutes, where the default would throw and cost the whole report. Long values are
        // cut so that one override cannot fill the page.
        std::string value =
            o.value->dump(-1, ' ', false, lm::OrderedJson::error_handler_t::replace);
        if (value.size() > 200) value = value.substr(0, 200) + "...";
        text += " = " + value;
    }
    return text;
}

// Builds the page as one string. Text that comes from the sweep file or from a run goes through
// MarkupText::Escape, and new text of that kind must too, or a name holding < would break the
// markup. Colours and counts are made here and go in directly.
std::string Page(const SweepFile& sweep, const std::vector<SweepRun>& runs) {
    const std::vector<Group> groups = MakeGroups(sweep, runs);
    const std::string title = sweep.name.empty() ? "Balance sweep" : sweep.name;
    std::string seeds;
    for (uint64_t s : sweep.seeds) seeds += (seeds.empty() ? "" : ", ") + std::to_string(s);
    std::string patterns;
    for (const std::string& p : sweep.patternTexts) patterns += (patterns.empty() ? "" : ", ") + p;
    size_t failed = 0;
    for (const SweepRun& r : runs) failed += r.failure.empty() ? 0 : 1;

    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
        MarkupText::Escape(title) +
        "</title>\n<style>\nbody{font-family:sans-serif;margin:24px;color:#222;max-width:1140px}\n"
        "table{border-collapse:collapse;margin:8px 0 24px}td,th{padding:3px 10px;border-bottom:1px "
        "solid #ddd;text-align:left;font-size:13px}\n.spread{color:#777}.failed{color:#b00}\n"
        "svg.chart{display:block;margin:12px 0 24px}\n</style>\n</head>\n<body>\n";
    html += "<h1>" + MarkupText::Escape(title) + "</h1>\n";
    // Whole hours are shown without decimals and others with two: 24 stays 24, 1.5 becomes 1.50.
    html += "<p>" + Fixed(sweep.hours, sweep.hours == std::floor(sweep.hours) ? 0 : 2) +
            " hours of device time per run from " + MarkupText::Escape(sweep.clock.ToIsoString()) +
            "; seeds " + MarkupText::Escape(seeds) + "; player rhythms " +
            MarkupText::Escape(patterns) + "; " + std::to_string(runs.size()) + " runs, " +
            std::to_string(failed) +
            " failed. Thin lines: one seed each; bold: the median of "
            "the seeds.</p>\n";
    html += "<h2>Settings</h2>\n<ul>\n";
    for (size_t s = 0; s < sweep.settings.size(); ++s) {
        const SweepSetting& setting = sweep.settings[s];
        html += "<li><b>" + MarkupText::Escape(setting.name) + "</b>: ";
        if (setting.overrides.empty()) html += "the shipped data";
        for (size_t k = 0; k < setting.overrides.size(); ++k)
            html += (k ? "; " : "") + MarkupText::Escape(OverrideText(setting.overrides[k]));
        html += "</li>\n";
    }
    html += "</ul>\n";
    if (failed > 0) {
        html += "<h2 class=\"failed\">Failed runs</h2>\n<ul>\n";
        for (const SweepRun& r : runs)
            if (!r.failure.empty())
                html += "<li class=\"failed\">" +
                        MarkupText::Escape(sweep.settings[r.setting].name + ", " +
                                           sweep.patternTexts[r.pattern] + ", seed " +
                                           std::to_string(r.seed) + ": " + r.failure) +
                        "</li>\n";
        html += "</ul>\n";
    }
    html += "<h2>Curves</h2>\n";
    for (Measure m : {Measure::Level, Measure::Coins, Measure::CoinsPerSec, Measure::IdleShare})
        html += Chart(sweep, groups, m);
    html +=
        "<h2>Time to each level</h2>\n<p>Median of the seeds in bold, then the fastest and "
        "the slowest seed.</p>\n";
    html += LevelTable(groups, HighestLevel(groups));
    html += "<h2>At the end of the runs</h2>\n<p>Medians of the seeds.</p>\n";
    html += EndTable(groups);
    html += "</body>\n</html>\n";
    return html;
}

// Writes to a .part file beside the target and renames it into place, so a reader sees the old
// file or the complete new one. On failure the earlier file is left as it was.
bool WriteText(const std::string& path, const std::string& text, std::string& error) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Catches a file that could not be opened as well as a failed write. The block around the
        // stream closes it before the rename.
        if (!out.flush()) {
            error = "cannot write " + path;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace

// One row per setting, pattern and level, starting at level 1. The seeds column is the planned
// number, whereas the median is taken over finished runs only, so the two differ when a run
// failed.
std::string SweepReport::SummaryCsv(const SweepFile& sweep, const std::vector<SweepRun>& runs) {
    const std::vector<Group> groups = MakeGroups(sweep, runs);
    const int highest = HighestLevel(groups);
    std::string csv = "setting,pattern,level,seeds,reached,medianMinute,minMinute,maxMinute\n";
    for (const Group& g : groups)
        for (int level = 1; level <= highest; ++level) {
            const std::vector<double> minutes = LevelMinutes(g, level);
            std::vector<double> reached;
            for (double m : minutes)
                if (m != kNever) reached.push_back(m);
            const double median = Median(minutes);
            csv += CsvField(sweep.settings[g.setting].name) + "," +
                   CsvField(sweep.patternTexts[g.pattern]) + "," + std::to_string(level) + "," +
                   std::to_string(g.planned) + "," + std::to_string(reached.size()) + ",";
            if (reached.empty()) {
                // Together with the comma already written, this leaves median, minimum and maximum
                // empty and keeps the row at eight fields.
                csv += ",,\n";
                continue;
            }
            const auto [lo, hi] = std::minmax_element(reached.begin(), reached.end());
            // When half or more of the seeds did not reach the level, the median stays empty while
            // the extremes are still given: 30, never, never ends in 3,1,,30.0,30.0.
            csv += (median == kNever ? std::string() : Fixed(median, 1)) + "," + Fixed(*lo, 1) +
                   "," + Fixed(*hi, 1) + "\n";
        }
    return csv;
}

bool SweepReport::Write(const SweepFile& sweep, const std::vector<SweepRun>& runs,
                        const std::string& outDir, std::string& error) {
    // The CSV goes first, and if it fails the page is not attempted, so error describes the first
    // problem. If only the page fails, the new summary.csv stays. Each of the two builds its own
    // groups, so the timelines are read twice.
    return WriteText(outDir + "/summary.csv", SummaryCsv(sweep, runs), error) &&
           WriteText(outDir + "/report.html", Page(sweep, runs), error);
}

}  // namespace landmark
