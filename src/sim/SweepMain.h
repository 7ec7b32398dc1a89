#pragma once
// landmark-sim --sweep FILE --out DIR [--jobs N]: reads and checks the sweep file, writes and
// checks every setting's assets, runs every combination in parallel (SweepRunner) and writes
// the report (SweepReport). Exit code 0 when every run played to its end, 1 when one failed or
// the report could not be written, 2 when the sweep file was refused (nothing was run).
#include "sim/SimCommandLine.h"

namespace landmark {

class SweepMain {
  public:
    static int Run(const SimOptions& options);
};

}  // namespace landmark
