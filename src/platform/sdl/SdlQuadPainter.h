#pragma once
// Puts textured quads of the scene on the renderer: a rect in an object's local space (relative
// to its pivot, y up) under the object's world matrix, mapped through the viewport's letterbox
// scale into window pixels. Unrotated quads are plain copies; rotated (or mirrored) ones turn
// about the object's pivot; arbitrary shapes (radial fills) go through triangle geometry.
#include <SDL.h>

#include <vector>

#include "platform/Math.h"
#include "platform/Viewport.h"

namespace lm {

class SdlQuadPainter {
  public:
    explicit SdlQuadPainter(SDL_Renderer* renderer) : renderer_(renderer) {}

    void Begin(const Viewport& viewport);
    float scale() const { return scale_; }  // window pixels per world unit
    Vec2 ToScreen(Vec2 world) const {
        return {world.x * scale_ + offsetX_, height_ - (world.y * scale_ + offsetY_)};
    }
    // The world rect as a pixel rect of the window (rounded outwards).
    SDL_Rect ToScreenRect(const Rect& world) const;
    // The reference canvas in window pixels (inside the letterbox).
    const SDL_Rect& canvasRect() const { return canvas_; }

    // Draws src of the texture (all of it when src is null) into `local` under `world`.
    void Quad(SDL_Texture* texture, const SDL_Rect* src, const Rect& local, const Affine2D& world,
              const Color& tint, bool opaque = false);
    // A flat colour over `local`: a filled rect when unrotated (exact under clipping), else a
    // quad of the given white texture.
    void Flat(SDL_Texture* white, const Rect& local, const Affine2D& world, const Color& tint);
    // Nine-slice: the corners keep their size; srcBorder in texture pixels, localBorder in local
    // units (both clamped to half the size).
    void Sliced(SDL_Texture* texture, int textureWidth, int textureHeight, float srcBorder,
                const Rect& local, float localBorder, const Affine2D& world, const Color& tint);
    // A triangle fan around local point `center` through `points` (local), texture coordinates
    // from the position inside `uvRect` (the local rect the texture spans).
    void Fan(SDL_Texture* texture, Vec2 center, const std::vector<Vec2>& points, const Rect& uvRect,
             const Affine2D& world, const Color& tint);

    int quadsDrawn() const { return quads_; }

  private:
    SDL_Renderer* renderer_;
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0, height_ = 0;
    SDL_Rect canvas_{};
    int quads_ = 0;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace lm
