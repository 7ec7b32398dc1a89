#pragma once
// The progress of a sweep on the terminal: one bar, redrawn in place, with the runs done, the
// simulated hours per second of wall time and the time left. Draws nothing unless it was made
// for a terminal, so a sweep run by a script writes no extra text.
#include <iosfwd>
#include <string>

#include "sim/SweepRunner.h"

namespace landmark {

class SweepProgress {
  public:
    SweepProgress(std::ostream& out, bool enabled, int columns);
    void Update(const SweepRunnerProgress& p);
    void Finish();  // ends the bar's line

    // The bar's text for `width` columns (without the carriage return).
    static std::string Line(const SweepRunnerProgress& p, int width);

  private:
    std::ostream& out_;
    bool enabled_;
    int columns_;
    bool drawn_ = false;
};

}  // namespace landmark
