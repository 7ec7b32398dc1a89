#pragma once
// The report of a sweep: DIR/report.html, one page with everything inline (charts as SVG drawn
// by SvgChart, no scripts, nothing fetched), and DIR/summary.csv, the level times per setting
// and pattern with their median and spread across seeds. Both are made from the runs' own
// files (timelines and summary lines), so the same sweep gives the same summary.
#include <string>
#include <vector>

#include "sim/SweepFile.h"
#include "sim/SweepRunner.h"

namespace landmark {

class SweepReport {
  public:
    // Writes both files; false with `error` set when one cannot be written.
    static bool Write(const SweepFile& sweep, const std::vector<SweepRun>& runs,
                      const std::string& outDir, std::string& error);

    // summary.csv's text.
    static std::string SummaryCsv(const SweepFile& sweep, const std::vector<SweepRun>& runs);
};

}  // namespace landmark
