/*
 * Converts quads, nine-slices and fans from local, y-up coordinates into window pixels and hands
 * them to the SDL renderer. Begin must run before a frame's drawing, since it stores the viewport
 * mapping that ToScreen applies and resets the quad count. Quad splits the matrix into scale,
 * rotation and mirroring, because SDL's copy calls take a rectangle and an angle. Sliced draws
 * through Quad, Flat falls back to it when a plain filled rect will not do, and Fan transforms
 * each vertex itself.
 */
#include "platform/sdl/SdlQuadPainter.h"

#include <algorithm>
#include <cmath>

namespace lm {
namespace {

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void SdlQuadPainter::Begin(const Viewport& vp) {
    scale_ = vp.scale();
    offsetX_ = vp.offsetX();
    offsetY_ = vp.offsetY();
    height_ = static_cast<float>(vp.height());
    canvas_ = ToScreenRect(vp.CanvasRect());
    quads_ = 0;
}

SDL_Rect SdlQuadPainter::ToScreenRect(const Rect& w) const {
    Vec2 tl = ToScreen({w.x, w.y + w.height});
    Vec2 br = ToScreen({w.x + w.width, w.y});
    // World y points up, so the top left corner comes from y + height. The 0.01 slack absorbs
    // rounding noise: an edge at 9.995 starts at pixel 10 instead of taking in all of pixel 9.
    int x0 = static_cast<int>(std::floor(tl.x + 0.01f)),
        y0 = static_cast<int>(std::floor(tl.y + 0.01f));
    int x1 = static_cast<int>(std::ceil(br.x - 0.01f)),
        y1 = static_cast<int>(std::ceil(br.y - 0.01f));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlQuadPainter::Quad(SDL_Texture* texture, const SDL_Rect* src, const Rect& local,
                          const Affine2D& m, const Color& tint, bool opaque) {
    if (!texture || tint.a <= 0.002f || local.width <= 0 || local.height <= 0) return;
    // The scales are the lengths of the matrix columns and the angle is that of the first column:
    // a = 0, b = 2 gives a scale of 2 and 90 degrees. A negative determinant means mirrored. Shear
    // is not represented here.
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (sx <= 0 || sy <= 0) return;
    const bool mirrored = m.a * m.d - m.b * m.c < 0;
    const float degrees = std::atan2(m.b, m.a) * 57.29577951f;
    // The rect before rotation, around the pivot; a mirrored matrix flips it vertically.
    const float x0 = local.x * sx, x1 = (local.x + local.width) * sx;
    float y0 = local.y * sy, y1 = (local.y + local.height) * sy;
    if (mirrored) {
        float t = y0;
        // Negating swaps the two edges, so y0 stays the lower one: 2..10 becomes -10..-2.
        y0 = -y1;
        y1 = -t;
    }
    const Vec2 pivot = ToScreen({m.tx, m.ty});
    SDL_FRect dst{pivot.x + x0 * scale_, pivot.y - y1 * scale_, (x1 - x0) * scale_,
                  (y1 - y0) * scale_};
    if (dst.w < 0.05f || dst.h < 0.05f) return;
    // Colour, alpha and blend mode stay on the texture between draws, so each quad sets all of
    // them anew.
    SDL_SetTextureColorMod(texture, Byte(tint.r), Byte(tint.g), Byte(tint.b));
    SDL_SetTextureAlphaMod(texture, Byte(tint.a));
    // An opaque picture at full alpha needs no blending (the board's backdrop).
    const bool plain = opaque && Byte(tint.a) == 255 && std::fabs(degrees) < 0.01f && !mirrored;
    SDL_SetTextureBlendMode(texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    ++quads_;
    if (!mirrored && std::fabs(degrees) < 0.01f) {
        // Whole pixels: a copy at the texture's own size is then a plain blit (crisp and fast).
        const float x0 = std::round(dst.x), y0 = std::round(dst.y);
        SDL_FRect snapped{x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
        if (snapped.w < 1 || snapped.h < 1) return;
        SDL_RenderCopyF(renderer_, texture, src, &snapped);
        return;
    }
    // SDL wants the centre relative to dst's corner and turns clockwise for positive angles, while
    // the matrix turns the other way with y up; hence the minus sign.
    SDL_FPoint center{pivot.x - dst.x, pivot.y - dst.y};
    SDL_RenderCopyExF(renderer_, texture, src, &dst, -degrees, &center,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void SdlQuadPainter::Flat(SDL_Texture* white, const Rect& local, const Affine2D& m,
                          const Color& tint) {
    if (tint.a <= 0.002f || local.width <= 0 || local.height <= 0) return;
    // A fill rect cannot turn or mirror, so only positive scales without rotation or shear go on
    // below. That path does not use the white texture.
    if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) {
        Quad(white, nullptr, local, m, tint);
        return;
    }
    const Vec2 pivot = ToScreen({m.tx, m.ty});
    SDL_FRect dst{pivot.x + local.x * m.a * scale_,
                  pivot.y - (local.y + local.height) * m.d * scale_, local.width * m.a * scale_,
                  local.height * m.d * scale_};
    if (dst.w < 0.05f || dst.h < 0.05f) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a));
    SDL_RenderFillRectF(renderer_, &dst);
    ++quads_;
}

void SdlQuadPainter::Sliced(SDL_Texture* texture, int tw, int th, float srcBorder, const Rect& r,
                            float localBorder, const Affine2D& m, const Color& tint) {
    if (!texture) return;
    // Both borders shrink together when the rect is smaller than two of them.
    float b = std::min({localBorder, r.width * 0.5f, r.height * 0.5f});
    if (b <= 0) {
        Quad(texture, nullptr, r, m, tint);
        return;
    }
    float sb = srcBorder * (localBorder > 0 ? b / localBorder : 1);
    int s = std::clamp(static_cast<int>(std::lround(sb)), 1, std::min(tw, th) / 2);
    const int sxs[4] = {0, s, tw - s, tw};
    const int sys[4] = {0, s, th - s, th};  // top to bottom in the texture
    const float lx[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
    const float ly[4] = {r.y + r.height, r.y + r.height - b, r.y + b, r.y};  // top to bottom
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect src{sxs[col], sys[row], sxs[col + 1] - sxs[col], sys[row + 1] - sys[row]};
            // ly runs from top to bottom, so a row's lower edge, the rect's y, is the next entry.
            Rect dst{lx[col], ly[row + 1], lx[col + 1] - lx[col], ly[row] - ly[row + 1]};
            if (src.w <= 0 || src.h <= 0 || dst.width <= 0 || dst.height <= 0) continue;
            Quad(texture, &src, dst, m, tint);
        }
}

// The fan is not closed by itself: n points give n - 1 triangles, and a full circle must repeat
// its first point at the end. The texture may be null, which leaves plain coloured triangles.
void SdlQuadPainter::Fan(SDL_Texture* texture, Vec2 center, const std::vector<Vec2>& points,
                         const Rect& uv, const Affine2D& m, const Color& tint) {
    if (points.size() < 2 || tint.a <= 0.002f) return;
    const SDL_Color c{Byte(tint.r), Byte(tint.g), Byte(tint.b), Byte(tint.a)};
    auto vertex = [&](Vec2 local) {
        Vec2 p = ToScreen(m.Apply(local));
        float u = uv.width > 0 ? (local.x - uv.x) / uv.width : 0;
        // Texture v runs downwards while local y runs up, so the top of uv gives v = 0.
        float v = uv.height > 0 ? 1 - (local.y - uv.y) / uv.height : 0;
        return SDL_Vertex{{p.x, p.y}, c, {u, v}};
    };
    vertices_.clear();
    const SDL_Vertex mid = vertex(center);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        vertices_.push_back(mid);
        vertices_.push_back(vertex(points[i]));
        vertices_.push_back(vertex(points[i + 1]));
    }
    // The tint already travels in the vertex colours, so the texture's own modulation, perhaps
    // left by an earlier Quad, is set to neutral.
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    ++quads_;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       nullptr, 0);
}

}  // namespace lm
