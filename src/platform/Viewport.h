#pragma once
// Maps window pixels (origin top-left, y down) to world space (the 1080 x 1920 reference canvas,
// origin bottom-left, y up), scaled to fit the window with letterboxing.
#include "platform/Math.h"

namespace lm {

class Viewport {
  public:
    void SetWindowSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
        scale_ = std::min(width_ / kReferenceWidth, height_ / kReferenceHeight);
        offsetX_ = (width_ - kReferenceWidth * scale_) * 0.5f;
        offsetY_ = (height_ - kReferenceHeight * scale_) * 0.5f;
    }
    int width() const { return width_; }
    int height() const { return height_; }
    float scale() const { return scale_; }  // window pixels per world unit
    float offsetX() const { return offsetX_; }
    float offsetY() const { return offsetY_; }

    // The whole window in world units: the reference canvas plus the letterbox bars.
    Rect WindowWorldRect() const {
        return {-offsetX_ / scale_, -offsetY_ / scale_, width_ / scale_, height_ / scale_};
    }

    Vec2 ScreenToWorld(Vec2 px) const {
        return {(px.x - offsetX_) / scale_, (height_ - px.y - offsetY_) / scale_};
    }
    Vec2 WorldToScreen(Vec2 w) const {
        return {w.x * scale_ + offsetX_, height_ - (w.y * scale_ + offsetY_)};
    }

  private:
    int width_ = 540, height_ = 960;
    float scale_ = 0.5f, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace lm
