#pragma once
// The game's window: a resizable portrait window (540 x 960 by default) showing the 1080 x 1920
// canvas letterboxed, and the loop that feeds it. Mouse and touch become the engine's pointer
// events (window pixels; one finger at a time), keys go to the engine by name (KeyEvents.h; the
// Android back key calls the back handler), typed text goes to the focused input field, and
// minimising the window or moving the focus away pauses the application (no frames run while
// paused; the game computes the time away when it returns). A frame that looks like the one shown
// is not drawn, and with no input for a while what moves by itself is drawn at a few frames a
// second, so a window left alone costs little.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lm {

class Engine;

class SdlWindowLoop {
  public:
    struct Options {
        std::string title = "Landmark Merge";
        int width = 540, height = 960;
        // The top screen's back control (a phone's back key).
        std::function<void()> onBack;
        // The window icon: a sprite id, looked up once the art is known (at the first frame).
        std::string iconSprite = "crate_button";
        // Where large rasters are kept between starts (a folder in the data directory); empty:
        // every start rasterises its pictures anew.
        std::string rasterCacheDir;
    };

    SdlWindowLoop();
    ~SdlWindowLoop();
    SdlWindowLoop(const SdlWindowLoop&) = delete;
    SdlWindowLoop& operator=(const SdlWindowLoop&) = delete;

    // Whether a display can be reached at all (DISPLAY, WAYLAND_DISPLAY or an explicit
    // SDL_VIDEODRIVER in the environment).
    static bool DisplayConfigured();
    // Opens the window and its renderer; false, with error(), when that is not possible.
    bool Open(const Options& options);
    const std::string& error() const;

    // Runs frames of real duration until the window is closed.
    void Run(Engine& engine);
    // Handles the pending window events, then, unless paused, runs one engine frame of
    // `seconds` and draws it, unless it would look exactly like what the window shows (see
    // FrameFingerprint); after two seconds without input, what changes on its own is drawn
    // twice a second, after ten seconds once a second. False once the window has been asked to
    // close.
    bool Step(Engine& engine, double seconds);
    // Draws the engine's scene now (without running a frame) and shows it.
    void Draw(Engine& engine);
    bool paused() const;
    // Frames drawn by Step so far (those skipped as unchanged or idle not counted).
    uint64_t framesDrawn() const;
    // Resizes the window (as a person dragging its border would).
    void Resize(int width, int height);
    // Draws the scene and saves what the window shows to a PNG file.
    bool SaveScreenshot(Engine& engine, const std::string& path);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lm
