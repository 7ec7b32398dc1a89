#pragma once
// Draws the scene's widgets on the page's 2D canvas, in the order and with the canvas-group alpha
// and mask clipping of the hit test (CanvasWalker). The browser does the drawing work: the SVG
// art is drawn from Image objects, texts by the canvas's text engine (which shapes Arabic,
// orders bidi and falls back to the bundled CJK face), so this side only hands over each
// widget's transform, rect and looks (see landmark.js, LM.draw).
#include <string>
#include <unordered_map>

#include "platform/CanvasWalker.h"
#include "platform/RectTransform.h"
#include "platform/Viewport.h"

namespace lm {

class Scene;
class GameObject;
class Image;
class RawImage;
class Text;

class WebCanvasRenderer {
  public:
    // Clears the canvas (its size is the viewport's) and draws every canvas of the scene.
    void Render(const Scene& scene, const Viewport& viewport);

    struct Stats {
        int objects = 0, images = 0, texts = 0;
    };
    const Stats& stats() const { return stats_; }

  private:
    void Visit(GameObject& o, const CanvasVisit& v);
    void DrawImage(const Image& image, const CanvasVisit& v);
    void DrawRawImage(const RawImage& image, const CanvasVisit& v);
    void DrawText(const Text& text, const CanvasVisit& v);
    // Sets the canvas transform to the object's: local units (y up) to canvas pixels.
    void SetTransform(const Affine2D& world);
    bool ApplyClip(const CanvasVisit& v);
    // Where the page's shape differs from the reference canvas, what lies on the canvas's edges
    // reaches the page's, so no bars show: a colour or a sliced panel (the dimming behind a
    // screen) stretches out from the edges it touches, a picture over the whole canvas (a
    // background) grows to cover the page, and another picture on an edge (a bar of the main
    // screen) continues with its outermost pixels. Nothing moves; the hit test is the window's.
    struct Reach {
        float left = 0, bottom = 0, right = 0, top = 0;  // local units beyond the object's rect
        bool whole = false;                              // the object covers the whole canvas
    };
    Reach ReachOf(const CanvasVisit& v) const;
    Rect Cover(const Rect& local, const CanvasVisit& v) const;
    // The page's number for a sprite (registered with its address on first use); 0: none.
    int PictureId(const std::string& sprite);

    CanvasWalker walker_;
    Affine2D screen_;     // world to canvas pixels
    Rect page_;           // the page in world units
    Rect canvas_, safe_;  // the scene's canvas and its safe area, world units
    Stats stats_;
    bool clipped_ = false;
    Rect clip_;
    std::unordered_map<std::string, int> pictures_;
    std::string themeFont_;  // the theme's font file the page was given; empty: none
};

}  // namespace lm
