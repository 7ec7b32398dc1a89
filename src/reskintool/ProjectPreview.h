#pragma once
// Renders one screen of the game, offscreen, with a project description's theme and one of its
// languages: the real scene on an in-memory store (the player's saved game is not touched),
// past the tutorials, the screen opened as the game opens it. The same drawing code as the
// window, through the software renderer.
//
// A fresh game shows few of a theme's texts (a store of locked rows, an empty board), so a
// preview may be of a game played to a player level: that level's slots open, all but two
// holding items 0, 1, 2, ..., every item up to the last of them discovered, and coins for the
// store's dearest unlocked row. The message screens show a message of the game: the MessagePanel
// the store's "not enough land", the NewUnit screen the discovery of the chosen item. Besides
// the screens: "FirstRun", a new installation's very first screen (the consent question before
// the first tutorial), and a tutorial panel by its name ("Tut1_Panel_0" ...), shown over a game.
#include <memory>
#include <string>

#include "platform/Viewport.h"
#include "screens/ScreenName.h"

namespace landmark {

class GameApp;

class ProjectPreview {
  public:
    static constexpr const char* kFirstRun = "FirstRun";

    struct Options {
        std::string projectFile;
        std::string language = "english";
        std::string screen = "MainMenu";  // a screen's name (ScreenName), FirstRun or a panel's
        std::string outFile;
        int width = 1080, height = 1920;
        int item = 7;         // the item the ItemInformation and NewUnit screens show
        int level = 0;        // 0: a fresh game; 1..35: a game played to that player level
        lm::Insets safeArea;  // the screen's safe-area insets, pixels
    };
    // The game as the preview draws it: started on the theme (and played to the level), the
    // screen open and its animations run. Null with `error` when the project cannot be used or
    // the screen is unknown.
    static std::unique_ptr<GameApp> Play(const Options& options, std::string& error);
    // Opens `screen` as the game does, with the message or item the game would give it (the
    // store's "not enough land", the discovery or information of `item`).
    static void OpenScreen(GameApp& app, Pexlund::UI::ScreenName screen, int item);
    // Writes the PNG; false with `error` when the project cannot be read, the screen is
    // unknown or the picture cannot be rendered or written.
    static bool Render(const Options& options, std::string& error);
};

}  // namespace landmark
