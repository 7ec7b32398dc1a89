// landmark-merge: the game in a window. Parses the command line and hands over to the front end.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "desktop/GameFrontEnd.h"
#include "platform/Viewport.h"

namespace {

// Turns the command line into one GameFrontEnd::Options and ends with the status that
// GameFrontEnd::Run gives back. The loop in main reads the arguments from left to right, and an
// option with a value takes the next argument by advancing the index itself. The first bad
// argument stops everything with a message and status 2 before the game starts, while --help ends
// with 0 as soon as it is reached, so whichever comes first decides. Options that are not given
// keep the values the Options object was built with, and a repeated one overwrites its earlier
// value.
void PrintHelp() {
    std::printf(
        "Usage: landmark-merge [options]\n"
        "\n"
        "Landmark Merge, the idle merge game of the world's monuments, in a portrait window.\n"
        "\n"
        "  --data-dir DIR      keep the saved game, log and analytics in DIR\n"
        "                      (default $XDG_DATA_HOME/landmark-merge or "
        "~/.local/share/landmark-merge)\n"
        "  --reset             erase the saved game first (asks y/N on the terminal;\n"
        "                      a copy is kept in the backups folder of the data directory)\n"
        "  --export-save FILE  write the saved game to the JSON file FILE and exit\n"
        "  --import-save FILE  replace the saved game by the JSON file FILE and exit (the file\n"
        "                      is checked first; the old save is kept in the backups folder)\n"
        "  --offscreen FILE    run without a window, render a frame to the PNG FILE and exit\n"
        "  --seconds N         game time before the offscreen frame (default 3)\n"
        "  --size WxH          window size (default 540x960) or offscreen size (default "
        "1080x1920)\n"
        "  --safe-area T,R,B,L the screen's safe-area insets in pixels (a notch, rounded corners,\n"
        "                      a gesture bar), e.g. 47,0,34,0 (default: from the display)\n"
        "  --seed N            seed of the game's random numbers (default: from the clock)\n"
        "  --project FILE      play another theme: its project description (landmark-reskin)\n"
        "  --remote URL        the remote-control service (ad priorities, cross promotion),\n"
        "                      e.g. http://127.0.0.1:8080 (default: none, the defaults apply)\n"
        "  --headless          play the short demo without a window even when a display is there\n"
        "  --device-id         open the test scene that shows this installation's device\n"
        "                      identifier (printed instead when there is no display)\n"
        "  --demo-seconds N    length of the headless demo (default 30)\n"
        "  --verbose           write the log's debug lines to stderr too (they are always in\n"
        "                      landmark-merge.log in the data directory)\n"
        "  --help              show this help\n"
        "\n"
        "Escape closes the top screen. With no display the game plays a short demo and exits.\n");
}

// The whole text must be a number: for "3s" strtod stops at the s, so *end is not the terminator
// and the text is refused. Writing !(v >= 0) instead of v < 0 also turns away NaN, which fails
// every comparison, and the upper limit turns away infinity. On failure out keeps its old value.
bool ParseNumber(const char* text, double& out) {
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (!end || *end || !(v >= 0) || v > 1e6) return false;
    out = v;
    return true;
}

// Returns the exit status so that a caller can report and leave in one return statement.
int Usage(const char* problem) {
    std::fprintf(stderr, "landmark-merge: %s (see --help)\n", problem);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    landmark::GameFrontEnd::Options o;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // The next argument counts as the value whatever it looks like, even when it starts with
        // dashes.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
            PrintHelp();
            return 0;
        } else if (!std::strcmp(a, "--data-dir")) {
            if (!hasValue) return Usage("--data-dir needs a directory");
            o.dataDir = argv[++i];
        } else if (!std::strcmp(a, "--export-save") || !std::strcmp(a, "--import-save")) {
            // Both options share this branch. a[2] is the first letter after the two dashes, so
            // 'e' selects exportSave and 'i' importSave.
            if (!hasValue) return Usage("--export-save and --import-save need a file name");
            (a[2] == 'e' ? o.exportSave : o.importSave) = argv[++i];
            // Tested after each assignment, so the pair is refused in either order.
            if (!o.exportSave.empty() && !o.importSave.empty())
                return Usage("--export-save and --import-save cannot be used together");
        } else if (!std::strcmp(a, "--reset")) {
            o.reset = true;
        } else if (!std::strcmp(a, "--offscreen")) {
            if (!hasValue) return Usage("--offscreen needs a file name");
            o.offscreenFile = argv[++i];
        } else if (!std::strcmp(a, "--seconds")) {
            // The order of the || matters: without a value argv[++i] would be the null pointer
            // that ends argv, and it must not reach strtod.
            if (!hasValue || !ParseNumber(argv[++i], o.seconds))
                return Usage("--seconds needs a number of seconds");
        } else if (!std::strcmp(a, "--demo-seconds")) {
            if (!hasValue || !ParseNumber(argv[++i], o.demoSeconds))
                return Usage("--demo-seconds needs a number of seconds");
        } else if (!std::strcmp(a, "--size")) {
            if (!hasValue || !lm::Viewport::ParseSize(argv[++i], o.width, o.height))
                return Usage("--size needs WIDTHxHEIGHT, e.g. 540x960");
        } else if (!std::strcmp(a, "--safe-area")) {
            // Parsed into a local first, so o.safeArea is set only from a complete, accepted
            // value.
            lm::Insets insets;
            if (!hasValue || !lm::Insets::Parse(argv[++i], insets))
                return Usage("--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels, e.g. 47,0,34,0");
            o.safeArea = insets;
        } else if (!std::strcmp(a, "--seed")) {
            char* end = nullptr;
            if (!hasValue) return Usage("--seed needs a number");
            unsigned long long v = std::strtoull(argv[++i], &end, 10);
            // Zero is refused, which also covers an empty argument, where strtoull converts
            // nothing and returns 0. Base 10 makes "0x1F" stop at the x and fail.
            if (!end || *end || v == 0) return Usage("--seed needs a positive whole number");
            o.seed = v;
        } else if (!std::strcmp(a, "--project")) {
            if (!hasValue) return Usage("--project needs a project description file");
            o.projectFile = argv[++i];
        } else if (!std::strcmp(a, "--device-id")) {
            o.deviceIdScene = true;
        } else if (!std::strcmp(a, "--remote")) {
            if (!hasValue) return Usage("--remote needs the service's address");
            o.remoteUrl = argv[++i];
        } else if (!std::strcmp(a, "--verbose")) {
            o.verbose = true;
        } else if (!std::strcmp(a, "--headless")) {
            o.headless = true;
        } else {
            std::string msg = std::string("unknown option ") + a;
            return Usage(msg.c_str());
        }
    }
    return landmark::GameFrontEnd::Run(o);
}
