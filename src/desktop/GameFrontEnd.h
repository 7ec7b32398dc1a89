#pragma once
// The front end of landmark-merge: builds the game (landmark::GameApp) on the desktop platform
// and shows it in the window, renders a frame to a PNG with no display at all (--offscreen), or,
// when no display can be opened, lets the balance bot play a short demo headless and reports what
// happened. The desktop composition root: the only place where the window backend meets the game.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Viewport.h"

namespace landmark {

class GameFrontEnd {
  public:
    struct Options {
        std::string dataDir;        // empty: the default data directory
        bool reset = false;         // erase the saved game first (asks on the terminal)
        std::string offscreenFile;  // render to this PNG and exit
        double seconds = 3;         // game time before the offscreen frame
        int width = 0, height = 0;  // window or offscreen size; 0: the default
        // The safe-area insets to lay out for; unset: the display's own.
        std::optional<lm::Insets> safeArea;
        bool headless = false;  // the demo even when a display is there
        double demoSeconds = 30;
        uint64_t seed = 0;           // the random seed; 0: from the time
        std::string projectFile;     // another theme's project description; empty: the shipped one
        std::string exportSave;      // write the saved game to this JSON file and exit
        std::string importSave;      // replace the saved game by this JSON file and exit
        bool deviceIdScene = false;  // the test scene with the device identifier
        std::string remoteUrl;       // the remote-control service; empty: none
        bool verbose = false;        // the log's debug lines on stderr too
    };
    // Runs as the options say; returns the process's exit code.
    static int Run(const Options& options);
};

}  // namespace landmark
