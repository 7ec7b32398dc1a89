#pragma once
// Maps window pixels (origin top-left, y down) to world space (origin bottom-left, y up).
//
// World space is the canvas: at least the 1080 x 1920 reference, grown along one axis to the
// window's shape (a 20:9 phone gets a taller canvas, a 4:3 tablet a wider one), so objects
// anchored to the canvas's edges follow the screen's edges. Shapes beyond 21:9 and 4:3 are
// letterboxed. The safe area is the part of the window that no notch, rounded corner or gesture
// bar covers, given by the platform as insets in window pixels.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/Math.h"

namespace lm {

// Distances in from the four edges of a window (pixels) or of the canvas (world units).
struct Insets {
    float top = 0, right = 0, bottom = 0, left = 0;
    constexpr bool operator==(const Insets&) const = default;

    // "T,R,B,L" in pixels (as CSS orders them), each a number from 0 to 10000; false for any
    // other text (the insets are then left alone).
    static bool Parse(const std::string& text, Insets& out) {
        float v[4] = {};
        const char* p = text.c_str();
        for (int i = 0; i < 4; ++i) {
            char* end = nullptr;
            const double d = std::strtod(p, &end);
            if (end == p || !(d >= 0 && d <= 10000)) return false;
            v[i] = static_cast<float>(d);
            p = end;
            if (i < 3) {
                if (*p != ',') return false;
                ++p;
            }
        }
        if (*p != '\0') return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

class Viewport {
  public:
    // "WxH" (or "WXH") in pixels, each side 16 to 8192; false for any other text.
    static bool ParseSize(const std::string& text, int& width, int& height) {
        const char* p = text.c_str();
        char* end = nullptr;
        const long w = std::strtol(p, &end, 10);
        if (end == p || (*end != 'x' && *end != 'X')) return false;
        p = end + 1;
        const long h = std::strtol(p, &end, 10);
        if (end == p || *end != '\0' || w < 16 || h < 16 || w > 8192 || h > 8192) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }

    // The shapes the canvas follows: width / height from 21:9 (tall) to 4:3 (wide).
    static constexpr float kTallestAspect = 9.0f / 21.0f;
    static constexpr float kWidestAspect = 3.0f / 4.0f;

    void SetWindowSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
        Update();
    }
    // The platform's insets in window pixels (negative values count as 0).
    void SetSafeAreaInsets(Insets px) {
        insetsPx_ = {std::max(0.0f, px.top), std::max(0.0f, px.right), std::max(0.0f, px.bottom),
                     std::max(0.0f, px.left)};
        Update();
    }
    int width() const { return width_; }
    int height() const { return height_; }
    float scale() const { return scale_; }  // window pixels per world unit
    float offsetX() const { return offsetX_; }
    float offsetY() const { return offsetY_; }
    const Insets& safeAreaInsetsPixels() const { return insetsPx_; }

    // The canvas in world units: (0, 0) to its width and height.
    Rect CanvasRect() const { return {0, 0, canvasWidth_, canvasHeight_}; }
    // The part of the canvas inside the safe area (world units).
    Rect SafeRect() const {
        const Rect c = CanvasRect();
        const Rect w = WindowWorldRect();
        const float x0 = std::max(c.x, w.x + insetsPx_.left / scale_);
        const float x1 = std::min(c.x + c.width, w.x + w.width - insetsPx_.right / scale_);
        const float y0 = std::max(c.y, w.y + insetsPx_.bottom / scale_);
        const float y1 = std::min(c.y + c.height, w.y + w.height - insetsPx_.top / scale_);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    // The whole window in world units: the canvas plus any letterbox bars.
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
    void Update() {
        const float aspect = std::clamp(static_cast<float>(width_) / static_cast<float>(height_),
                                        kTallestAspect, kWidestAspect);
        const float reference = kReferenceWidth / kReferenceHeight;
        // Grown along one axis only, so the reference always fits inside.
        canvasWidth_ = aspect > reference ? kReferenceHeight * aspect : kReferenceWidth;
        canvasHeight_ = aspect > reference ? kReferenceHeight : kReferenceWidth / aspect;
        scale_ = std::min(width_ / canvasWidth_, height_ / canvasHeight_);
        // Under a thousandth of a pixel is rounding, not a letterbox bar.
        const auto bar = [](float v) { return v < 1e-3f ? 0.0f : v; };
        offsetX_ = bar((width_ - canvasWidth_ * scale_) * 0.5f);
        offsetY_ = bar((height_ - canvasHeight_ * scale_) * 0.5f);
    }

    int width_ = 540, height_ = 960;
    Insets insetsPx_;
    float canvasWidth_ = kReferenceWidth, canvasHeight_ = kReferenceHeight;
    float scale_ = 0.5f, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace lm
