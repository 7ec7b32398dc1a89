#pragma once
// The commands of landmark-reskin, the reskin toolkit's command line for studios: create,
// check, show and edit a project description, move its string table to and from a CSV
// spreadsheet, list missing translations and render a screen of the game with the theme.
// Every write replaces the file whole (a temporary file, then a rename) and only after the new
// text has been read back successfully, so a failed command leaves the file as it was.
#include <cstdio>
#include <string>
#include <vector>

namespace landmark {

class ReskinTool {
  public:
    // Runs one command line (without the program name); returns the exit status:
    // 0 success, 1 the command found or met a problem, 2 a usage error.
    static int Run(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);
    static void PrintHelp(std::FILE* out);
};

}  // namespace landmark
