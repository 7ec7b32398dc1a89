#pragma once
// Draws the scene's widgets on an SDL renderer, in the order and with the canvas-group alpha and
// mask clipping that the hit test uses (CanvasWalker): images (sprite, colour, alpha, simple,
// sliced, or filled horizontally, vertically or radially), raw images and texts, each under its
// object's world matrix (position, scale, rotation about the pivot). The reference canvas is
// scaled to fit the output with letterboxing, as the viewport maps pointer input; backdrops
// marked WindowBleed reach into the bars.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/CanvasWalker.h"
#include "platform/Math.h"
#include "platform/Viewport.h"
#include "platform/sdl/SdlQuadPainter.h"
#include "platform/sdl/SdlSpriteCache.h"
#include "platform/sdl/SdlTextRenderer.h"

namespace lm {

class Scene;
class GameObject;
class Image;
class RawImage;
class SdlFontLibrary;

class SdlWidgetRenderer {
  public:
    // rasterCacheDir: where large rasters are kept between starts; empty for none.
    SdlWidgetRenderer(SDL_Renderer* renderer, SdlFontLibrary& fonts,
                      const std::string& rasterCacheDir = {});

    // Clears the output and draws every canvas of the scene; does not present.
    void Render(const Scene& scene, const Viewport& viewport);

    struct Stats {
        int objects = 0, images = 0, texts = 0, quads = 0;
    };
    const Stats& stats() const { return stats_; }
    SdlTextRenderer& texts() { return text_; }
    SdlSpriteCache& sprites() { return sprites_; }

    // The colour of the bars around the canvas when the window's shape differs from it.
    Color letterbox = Color::Hex(0x10152a);

  private:
    void Visit(GameObject& o, const CanvasVisit& v);
    // cover: a picture fills the rect at its own aspect, cropped (a bled backdrop).
    void DrawImage(const Image& image, const CanvasVisit& v, bool cover = false);
    // The visit of a WindowBleed object with its canvas-border edges carried to the window's;
    // false when nothing moves (the window has the canvas's shape).
    bool Bleed(const CanvasVisit& v, CanvasVisit& out);
    void DrawRawImage(const RawImage& image, const CanvasVisit& v);
    void DrawRadial(SDL_Texture* texture, const Image& image, const Rect& local, const Affine2D& m,
                    const Color& tint);
    bool ApplyClip(const CanvasVisit& v);

    SDL_Renderer* renderer_;
    SdlFontLibrary& fonts_;
    CanvasWalker walker_;
    SdlQuadPainter painter_;
    SdlSpriteCache sprites_;
    SdlTextRenderer text_;
    std::vector<Vec2> fan_;
    SDL_Rect clip_{};
    SDL_Rect output_{};
    Rect window_;
    Rect safe_;  // the scene's safe area, world units
    Stats stats_;
};

}  // namespace lm
