#pragma once
// The landmark-sim process: prepares the data directory, launches the simulated game and runs
// either the line protocol (stdin or a script, replies on stdout) or the balance bot.
// End of input ends the process like a kill of the game: no save step.
#include <iosfwd>

#include "sim/SimCommandLine.h"

namespace landmark {

class SimMain {
  public:
    // Exit code: 0 on a normal end, 1 when the process could not start, 2 for a bad command line.
    static int Run(int argc, char** argv);
    static int Run(const SimOptions& options, std::istream& in, std::ostream& out);
    // The same with the process's messages written to `err` instead of stderr; it leaves the
    // process-wide log settings alone, so several may run at once on threads of one process.
    static int Run(const SimOptions& options, std::istream& in, std::ostream& out,
                   std::ostream& err);
};

}  // namespace landmark
