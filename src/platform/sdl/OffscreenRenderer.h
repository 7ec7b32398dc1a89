#pragma once
// Renders frames of a scene into memory with SDL's software renderer: no window and no display
// are needed. The same drawing code as the window, so a saved PNG shows what a player would see
// at that window size. Used for screenshots (--offscreen), tests and the render benchmark.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lm {

class Engine;
class Scene;
class Viewport;
class Text;

class OffscreenRenderer {
  public:
    // rasterCacheDir: where large rasters are kept between runs (see SdlRasterDiskCache).
    OffscreenRenderer(int width, int height, const std::string& rasterCacheDir = {});
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const;
    const std::string& error() const;
    int width() const { return width_; }
    int height() const { return height_; }

    // Sets the engine's window size to this renderer's (so pointer input maps the same way) and
    // draws its scene.
    void Render(Engine& engine);
    // Draws the scene as seen through the given viewport.
    void Render(const Scene& scene, const Viewport& viewport);
    bool SavePng(const std::string& path) const;

    // The last frame's pixel at (x, y) from the top left, as 0xRRGGBB; 0 outside.
    uint32_t Pixel(int x, int y) const;
    // Font files that could not be found (one line each, naming the package).
    const std::vector<std::string>& fontProblems() const;
    // What the text renderer chose for a widget in the last frames (font size, line count).
    float FontSizeOf(const Text& text) const;
    int LineCountOf(const Text& text) const;
    // How the text lays out in a rect of this size (world units), drawn or not.
    struct TextFit {
        float fontSize = 0;
        int lines = 0;
        bool usedShort = false;
        bool fits = true;  // false: at its smallest size it is still wider or taller than its rect
    };
    TextFit Measure(const Text& text, float width, float height);
    // Draw statistics of the last frame.
    int quadsDrawn() const;
    size_t spriteTextureBytes() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int width_, height_;
};

}  // namespace lm
