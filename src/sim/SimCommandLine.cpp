/*
 * Turns the argument list into a SimOptions and an error text, in two stages. A loop walks the
 * arguments from left to right, checks each value by itself and stops at the first error. The
 * checks after the loop then judge the combination, which has to wait until everything is read
 * because options may come in any order. Paths are stored without being opened here. A caller must
 * test the error before using the options, since a refused value may already have been copied into
 * them.
 */
#include "sim/SimCommandLine.h"
#include "reskin/QorString.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace landmark {
namespace {

// Accepts a whole decimal number that fits 64 bits and leaves `out` untouched on failure, so a
// default held there survives.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
    // strtoull would accept "-1" and wrap it to a huge positive number, so a leading sign is
    // refused before the call.
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // errno catches a number too large for the type, and the test of *end catches trailing text:
    // "12x" stops at the x and is refused.
    if (errno != 0 || end == text.c_str() || *end != '\0') return false;
    out = v;
    return true;
}

// The floating-point counterpart of ParseUnsigned(), with the same rule for `out`. Signs and
// exponents are allowed, so "1e3" gives 1000 and callers must check the range themselves.
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan" without an error, hence the isfinite() test.
    if (errno != 0 || end == text.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

}  // namespace

const char* SimCommandLine::Usage() {
    return "usage: landmark-sim [--data-dir DIR] [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--fps "
           "N]\n"
           "                    [--consent yes|no] [--script FILE] [--project FILE] [--language "
           "L]\n"
           "                    [--remote URL] [--size WxH] [--safe-area T,R,B,L] [--verbose]\n"
           "       landmark-sim --bot --hours H [--seed N] [--csv FILE] [--button-taps R]\n"
           "                    [--pattern continuous|SESSION@PERIOD]\n"
           "                    [--data-dir DIR] [--clock ...] [--fps N] [--verbose]\n"
           "       landmark-sim --sweep FILE.json --out DIR [--jobs N] [--processes]\n"
           "       landmark-sim --sweep FILE.json --out DIR --plan\n"
           "       landmark-sim --sweep FILE.json --out DIR --report RUNDIR...\n"
           "Runs the game headless. Without --bot it reads one JSON command per line (stdin or\n"
           "--script) and writes one JSON reply per line; see docs/simulator.md. --sweep runs\n"
           "the bot over seeds, rhythms and data settings and writes DIR/report.html; --plan\n"
           "writes one shell command line per run instead, --report builds the report from\n"
           "runs gathered in RUNDIR...; see docs/sweeps.md.\n";
}

SimCommandLine::Result SimCommandLine::Parse(int argc, char** argv) {
    std::vector<std::string> args;
    // Starts at 1 because argv[0] is the program name, which the other overload does not expect.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return Parse(args);
}

SimCommandLine::Result SimCommandLine::Parse(const std::vector<std::string>& args) {
    Result r;
    SimOptions& o = r.options;
    // These flags are needed because the stored value cannot tell whether an option was given:
    // "--pattern continuous" equals the default pattern and must still be refused without --bot.
    bool hoursGiven = false;
    bool patternGiven = false;
    for (size_t i = 0; i < args.size() && r.error.empty(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the option's value and moves `i` past it, so the loop does
        // not read it as an option. The value is taken whatever it looks like: in "--seed --bot"
        // the text "--bot" becomes the seed and is refused as a number.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--bot") {
            o.bot = true;
        } else if (a == "--data-dir") {
            if (value(v)) {
                if (v.empty()) r.error = "--data-dir needs a directory";
                o.dataDir = v;
            }
        } else if (a == "--seed") {
            // The && keeps the "needs a value" error: when value() fails, the second half is
            // skipped and the message is not overwritten. The other numeric options rely on the
            // same order.
            if (value(v) && !ParseUnsigned(v, o.seed))
                r.error = "--seed needs a whole number >= 0, not '" + v + "'";
        } else if (a == "--clock") {
            if (value(v)) {
                o.clock = lm::DateTime::ParseIso(v);
                if (!o.clock)
                    r.error = "--clock needs a date-time YYYY-MM-DDTHH:MM:SS, not '" + v + "'";
            }
        } else if (a == "--fps") {
            uint64_t fps = 0;
            if (value(v) && (!ParseUnsigned(v, fps) || fps < 1 || fps > kMaxFps))
                r.error = "--fps needs a whole number from 1 to " + std::to_string(kMaxFps) +
                          ", not '" + v + "'";
            // After an error this may store 0 or a number outside the range, which is harmless
            // only because the error makes the caller drop the options.
            o.fps = static_cast<int>(fps);
            o.fpsGiven = true;
        } else if (a == "--project") {
            if (value(v)) {
                if (v.empty()) r.error = "--project needs a project description file";
                o.projectFile = v;
            }
        } else if (a == "--remote") {
            if (value(v)) {
                if (v.empty()) r.error = "--remote needs the service's address";
                o.remoteUrl = v;
            }
        } else if (a == "--language") {
            if (value(v)) {
                if (!QorString::IsLanguage(v))
                    r.error =
                        "--language needs english, portuguese, german, chinese, spanish or "
                        "arabic, not '" +
                        v + "'";
                o.language = v;
            }
        } else if (a == "--size") {
            if (value(v) && !lm::Viewport::ParseSize(v, o.width, o.height))
                r.error = "--size needs WIDTHxHEIGHT in pixels (16 to 8192), not '" + v + "'";
        } else if (a == "--safe-area") {
            if (value(v) && !lm::Insets::Parse(v, o.safeArea))
                r.error = "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels, not '" + v + "'";
        } else if (a == "--consent") {
            if (value(v)) {
                // Consent stays unset unless one of the two words is given, which keeps "not
                // answered" apart from "no".
                if (v == "yes" || v == "no")
                    o.consent = v == "yes";
                else
                    r.error = "--consent needs yes or no, not '" + v + "'";
            }
        } else if (a == "--script") {
            if (value(v)) {
                if (v.empty()) r.error = "--script needs a file";
                o.scriptPath = v;
            }
        } else if (a == "--hours") {
            // The upper limit is 24 * 365 = 8760 hours; the cast to int in the message prints it
            // without decimals.
            if (value(v) && (!ParseNumber(v, o.hours) || o.hours <= 0 || o.hours > kMaxBotHours))
                r.error = "--hours needs a number of hours above 0 and at most " +
                          std::to_string(static_cast<int>(kMaxBotHours)) + ", not '" + v + "'";
            hoursGiven = true;
        } else if (a == "--csv") {
            if (value(v)) {
                if (v.empty()) r.error = "--csv needs a file";
                o.csvPath = v;
            }
        } else if (a == "--pattern") {
            if (value(v)) {
                std::string problem;
                if (std::optional<PlayPattern> p = PlayPattern::Parse(v, &problem))
                    o.pattern = *p;
                else
                    r.error = "--pattern: " + problem;
                patternGiven = true;
            }
        } else if (a == "--sweep") {
            if (value(v)) {
                if (v.empty()) r.error = "--sweep needs a sweep file";
                o.sweepFile = v;
            }
        } else if (a == "--out") {
            if (value(v)) {
                if (v.empty()) r.error = "--out needs a folder";
                o.outDir = v;
            }
        } else if (a == "--jobs") {
            // An explicit 0 is refused, so jobs == 0 after parsing means that the option was not
            // given. The checks after the loop depend on that.
            uint64_t jobs = 0;
            if (value(v) && (!ParseUnsigned(v, jobs) || jobs < 1 || jobs > 256))
                r.error = "--jobs needs a whole number from 1 to 256, not '" + v + "'";
            o.jobs = static_cast<int>(jobs);
        } else if (a == "--processes") {
            o.processes = true;
        } else if (a == "--plan") {
            o.plan = true;
        } else if (a == "--report") {
            // Takes every following argument up to the next one that begins with "--"; rfind with
            // position 0 is a prefix test. A repeated --report adds to the list, whereas a
            // repeated single-value option replaces the earlier value.
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0)
                o.reportDirs.push_back(args[++i]);
            if (o.reportDirs.empty()) r.error = "--report needs the folders of the runs";
        } else if (a == "--button-taps") {
            if (value(v) && (!ParseNumber(v, o.buttonTapsPerSecond) || o.buttonTapsPerSecond < 0 ||
                             o.buttonTapsPerSecond > 10))
                r.error = "--button-taps needs taps per second from 0 to 10, not '" + v + "'";
        } else {
            r.error = "unknown argument '" + a + "'";
        }
    }
    // Help returns before the combination checks, so "--bot --help" shows the usage although
    // --hours is absent. An error found before --help still wins, because the loop has stopped by
    // then.
    if (!r.error.empty() || o.help) return r;
    const bool sweep = !o.sweepFile.empty();
    if (sweep && o.outDir.empty()) {
        r.error = "--sweep needs --out DIR";
        return r;
    }
    if (!sweep &&
        (!o.outDir.empty() || o.jobs > 0 || o.processes || o.plan || !o.reportDirs.empty())) {
        r.error = "--out, --jobs, --processes, --plan and --report go with --sweep";
        return r;
    }
    // Each term is one way to handle a sweep, and at most one may be chosen. "--jobs 4
    // --processes" counts as 1 and passes; "--plan --jobs 4" counts as 2 and is refused.
    if (int(o.plan) + int(!o.reportDirs.empty()) + int(o.jobs > 0 || o.processes) > 1) {
        r.error =
            "--plan, --report and the options of a run here (--jobs, --processes) exclude "
            "each other";
        return r;
    }
    if (sweep && (o.bot || hoursGiven || patternGiven || !o.csvPath.empty() ||
                  !o.scriptPath.empty() || !o.dataDir.empty())) {
        r.error =
            "--sweep takes its runs from the sweep file: --bot, --hours, --pattern, --csv, "
            "--script and --data-dir do not go with it";
        return r;
    }
    // A sweep gets here with `bot` false, so the second branch also refuses --button-taps above 0
    // together with --sweep. A rate of 0 equals the default and passes in any mode.
    if (o.bot && !hoursGiven)
        r.error = "--bot needs --hours H";
    else if (!o.bot &&
             (hoursGiven || patternGiven || !o.csvPath.empty() || o.buttonTapsPerSecond > 0))
        r.error = "--hours, --pattern, --csv and --button-taps go with --bot";
    else if (o.bot && !o.scriptPath.empty())
        r.error = "--script does not go with --bot";
    return r;
}

}  // namespace landmark
