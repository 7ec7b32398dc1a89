#pragma once
// The front end of the browser build: builds the game (landmark::GameApp) on the page's
// platform services and hands it to the page's frame loop. The browser composition root.
namespace landmark {

class WebFrontEnd {
  public:
    // Starts the game; returns at once with 0 (the browser runs the frames), 1 on failure.
    static int Run();
};

}  // namespace landmark
