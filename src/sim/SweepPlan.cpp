/*
 * Turns each planned run into one line a POSIX shell can execute. Lines collects a run's words,
 * refuses the plan if one holds a line break, and passes the rest through Quote.
 */
#include "sim/SweepPlan.h"

namespace landmark {

std::string SweepPlan::Quote(const std::string& word) {
    const bool plain = !word.empty() && word.find_first_not_of(
                                            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                            "0123456789_@%+=:,./-") == std::string::npos;
    if (plain) return word;
    std::string quoted = "'";
    // A single quote cannot stand inside single quotes, so it closes them, adds an escaped quote
    // and reopens them: it's becomes 'it'\''s'. An empty word becomes '' and so still counts as an
    // argument.
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

SweepPlan::Result SweepPlan::Lines(const SweepFile& sweep, const std::vector<SweepRun>& runs,
                                   const std::vector<std::string>& assetsDirs,
                                   const std::string& program) {
    Result result;
    for (const SweepRun& run : runs) {
        std::vector<std::string> words = {program};
        for (std::string& arg : SweepRunner::Arguments(sweep, run)) words.push_back(std::move(arg));
        words.push_back(assetsDirs[run.setting]);
        words.push_back(run.summaryPath);
        words.push_back(run.logPath);
        // A line break inside a quoted word would still split the run in two for a tool that
        // reads one command per line.
        for (const std::string& word : words)
            if (word.find_first_of("\n\r") != std::string::npos) {
                result.error = "a run's command line would hold a line break: " + word;
                return result;
            }
        std::string line = "LANDMARK_ASSETS=" + Quote(assetsDirs[run.setting]);
        // The last three words, the assets folder and the two output paths, were added only for
        // the line-break check; they are written separately as the assignment and the
        // redirections.
        for (size_t w = 0; w + 3 < words.size(); ++w) line += " " + Quote(words[w]);
        line += " >" + Quote(run.summaryPath) + " 2>" + Quote(run.logPath) + "\n";
        result.text += line;
    }
    return result;
}

}  // namespace landmark
