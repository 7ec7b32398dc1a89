#pragma once
// Renders one screen of the game, offscreen, with a project description's theme and one of its
// languages: the real scene on an in-memory store (the player's saved game is not touched),
// past the tutorials, the screen opened as the game opens it. The same drawing code as the
// window, through the software renderer.
#include <string>

namespace landmark {

class ProjectPreview {
  public:
    struct Options {
        std::string projectFile;
        std::string language = "english";
        std::string screen = "MainMenu";  // a screen's name (ScreenName)
        std::string outFile;
        int width = 1080, height = 1920;
        int item = 7;  // the item the ItemInformation screen shows
    };
    // Writes the PNG; false with `error` when the project cannot be read, the screen is
    // unknown or the picture cannot be rendered or written.
    static bool Render(const Options& options, std::string& error);
};

}  // namespace landmark
