/*
 * Draws one frame of a scene: it clears the output to the bar colour, walks the objects, and turns
 * each enabled image, raw image or text into painter calls. A frame starts by setting up the
 * painter, the window and safe rects and the current clip; the visits read these, so nothing may
 * be drawn before that. Each visit may first widen a backdrop into the bars, then settles the
 * clip, then hands its graphics on. Image sizes are worked out in output pixels before a texture
 * is requested, while geometry stays in local units with the world matrix applied by the painter.
 * The sprite, text and font caches are told of the frame's end once the walk is over.
 */
#include "platform/sdl/SdlWidgetRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/Scene.h"
#include "platform/SpriteCatalog.h"
#include "platform/Text.h"
#include "platform/WindowBleed.h"
#include "platform/sdl/SdlFontLibrary.h"

namespace lm {
namespace {

// Clamping comes before scaling, so a colour above 1 saturates instead of wrapping in the 8-bit
// cast; 0.5 gives 127.5, which rounds to 128.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// The largest rect of the sprite's aspect inside r, centred.
Rect FitAspect(const Rect& r, Vec2 native) {
    // With no usable size there is no aspect to keep; returning r also avoids dividing by zero
    // below.
    if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // The smaller ratio is the one that still fits both ways: a 50 x 50 sprite in a 200 x 100 rect
    // gets min(4, 2) = 2, so it becomes 100 x 100 with 50 units free on either side.
    float s = std::min(r.width / native.x, r.height / native.y);
    float w = native.x * s, h = native.y * s;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

// The part of the texture that covers `dest` at the texture's aspect, cropped at the centre.
SDL_Rect CoverSource(int textureWidth, int textureHeight, const Rect& dest) {
    SDL_Rect src{0, 0, textureWidth, textureHeight};
    if (dest.width <= 0 || dest.height <= 0 || textureWidth <= 0 || textureHeight <= 0) return src;
    const float want = dest.width / dest.height;
    const float have = static_cast<float>(textureWidth) / static_cast<float>(textureHeight);
    // A texture wider than the rect loses its sides, otherwise its top and bottom: 200 x 100 drawn
    // into a square has have = 2 and want = 1, so src is 100 wide from x = 50. The minimum of 1
    // keeps very thin rects from giving an empty source.
    if (have > want) {
        src.w = std::max(1, static_cast<int>(std::lround(textureHeight * want)));
        src.x = (textureWidth - src.w) / 2;
    } else {
        src.h = std::max(1, static_cast<int>(std::lround(textureWidth / want)));
        src.y = (textureHeight - src.h) / 2;
    }
    return src;
}

}  // namespace

// The renderer and the fonts are borrowed, not owned, and have to outlive this object.
SdlWidgetRenderer::SdlWidgetRenderer(SDL_Renderer* renderer, SdlFontLibrary& fonts,
                                     const std::string& rasterCacheDir)
    : renderer_(renderer),
      fonts_(fonts),
      painter_(renderer),
      sprites_(renderer, rasterCacheDir),
      text_(renderer, fonts) {}

void SdlWidgetRenderer::Render(const Scene& scene, const Viewport& viewport) {
    stats_ = {};
    // Has to come first: the canvas rect and the scale read from the painter later in the frame
    // depend on this viewport.
    painter_.Begin(viewport);
    window_ = viewport.WindowWorldRect();
    safe_ = scene.safeRect();
    output_ = {0, 0, viewport.width(), viewport.height()};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(letterbox.r), Byte(letterbox.g), Byte(letterbox.b), 255);
    SDL_RenderClear(renderer_);
    // clip_ mirrors the clip rect set in SDL. ApplyClip and Bleed skip the SDL call when the
    // wanted rect equals it, so code that changes one without the other would leave later widgets
    // with the wrong clip.
    clip_ = painter_.canvasRect();
    SDL_RenderSetClipRect(renderer_, &clip_);
    walker_.Walk(scene, [this](GameObject& o, const CanvasVisit& v) { Visit(o, v); });
    SDL_RenderSetClipRect(renderer_, nullptr);
    stats_.quads = painter_.quadsDrawn();
    // The caches are closed after the walk, when this frame's requests for textures and glyphs
    // have all been made.
    sprites_.EndFrame();
    text_.EndFrame();
    fonts_.EndFrame();
}

// Returns false when nothing of the object can show; clip_ is then left as it was, and the caller
// must skip drawing.
bool SdlWidgetRenderer::ApplyClip(const CanvasVisit& v) {
    // Starting from the canvas rect keeps ordinary widgets out of the bars, with or without a
    // mask. It also restores the clip after a bled backdrop has opened it to the whole output.
    SDL_Rect want = painter_.canvasRect();
    if (v.clipped) {
        SDL_Rect mask = painter_.ToScreenRect(v.clip);
        SDL_Rect both{};
        if (!SDL_IntersectRect(&want, &mask, &both)) return false;
        want = both;
    }
    if (want.w <= 0 || want.h <= 0) return false;
    if (!SameRect(want, clip_)) {
        clip_ = want;
        SDL_RenderSetClipRect(renderer_, &clip_);
    }
    return true;
}

bool SdlWidgetRenderer::Bleed(const CanvasVisit& v, CanvasVisit& out) {
    // Only edges on (or past) the safe area's border move (the canvas's border when the screen
    // has no insets), so a band of a dimming layer grows outwards only.
    constexpr float kOnBorder = 0.5f;
    const Rect& w = v.worldRect;
    const Vec2 s = v.world.AxisScale();
    // The world distances are divided by these scales below, so a collapsed axis cannot be
    // widened.
    if (s.x <= 0 || s.y <= 0) return false;
    float left = 0, right = 0, bottom = 0, top = 0;
    // The distance from the widget's edge to the window's, in world units: with the window
    // starting at -100 and the widget at 0, left is 100. An edge further inside than the tolerance
    // keeps its 0.
    if (w.x < safe_.x + kOnBorder) left = -window_.x + w.x;
    if (w.x + w.width > safe_.x + safe_.width - kOnBorder)
        right = window_.x + window_.width - (w.x + w.width);
    if (w.y < safe_.y + kOnBorder) bottom = -window_.y + w.y;
    if (w.y + w.height > safe_.y + safe_.height - kOnBorder)
        top = window_.y + window_.height - (w.y + w.height);
    // An edge already beyond the window gives a negative distance; without the clamp the widget
    // would shrink back to the window's border.
    left = std::max(0.0f, left);
    right = std::max(0.0f, right);
    bottom = std::max(0.0f, bottom);
    top = std::max(0.0f, top);
    if (left <= 0 && right <= 0 && bottom <= 0 && top <= 0) return false;
    out = v;
    // Only localRect is widened, in the object's own units: a left of 100 at scale 2 moves x by
    // 50. The world matrix and worldRect stay as given. Origin and size change together so that
    // the opposite edge stays where it was.
    out.localRect.x -= left / s.x;
    out.localRect.y -= bottom / s.y;
    out.localRect.width += (left + right) / s.x;
    out.localRect.height += (bottom + top) / s.y;
    if (v.clipped) return true;  // under a mask: clipped as usual (see Visit)
    // Outside a mask the clip opens to the whole output, since the canvas rect would cut off the
    // part in the bars. Visit therefore does not call ApplyClip for such an object.
    if (!SameRect(output_, clip_)) {
        clip_ = output_;
        SDL_RenderSetClipRect(renderer_, &clip_);
    }
    return true;
}

void SdlWidgetRenderer::Visit(GameObject& o, const CanvasVisit& given) {
    ++stats_.objects;
    // 0.002 is about half a step of an 8-bit alpha, so what is dropped here would round to
    // nothing. The object has been counted already.
    if (given.alpha <= 0.002f) return;
    CanvasVisit bled;
    const bool bleeds = o.GetComponent<WindowBleed>() && Bleed(given, bled);
    const CanvasVisit& v = bleeds ? bled : given;
    // The clip is settled at the first enabled graphic and then shared by the object's other
    // graphics, so objects without one cause no clip changes.
    bool clipReady = false, visible = true;
    for (const auto& comp : o.components()) {
        const Component* c = comp.get();
        const Graphic* g = dynamic_cast<const Graphic*>(c);
        if (!g || !g->isActiveAndEnabled()) continue;
        if (!clipReady) {
            visible = (bleeds && !v.clipped) || ApplyClip(v);
            clipReady = true;
        }
        if (!visible) return;
        if (auto* image = dynamic_cast<const Image*>(g)) {
            DrawImage(*image, v, bleeds);
        } else if (auto* text = dynamic_cast<const Text*>(g)) {
            ++stats_.texts;
            text_.Draw(*text, v.world, v.localRect, v.alpha, painter_);
        } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
            DrawRawImage(*raw, v);
        }
    }
}

// Picks a raster size in output pixels, fetches the texture, then draws by the image's type. An
// image without a sprite uses the white texture, coloured by the tint.
void SdlWidgetRenderer::DrawImage(const Image& image, const CanvasVisit& v, bool cover) {
    const float alpha = v.alpha;
    Color tint = image.color;
    tint.a *= alpha;
    if (tint.a <= 0.002f) return;
    const Affine2D& m = v.world;
    Rect local = v.localRect;
    if (local.width <= 0 || local.height <= 0) return;
    ++stats_.images;
    // Output pixels per world unit; together with the axis scale s it turns local lengths into
    // pixels.
    const float k = painter_.scale();
    const Vec2 s = m.AxisScale();

    SdlSpriteCache::Texture tex = sprites_.White();
    bool flat = image.sprite.empty(), placeholder = false;
    Vec2 native{1, 1};
    if (!flat) {
        // An unknown size becomes 0 x 0, which switches off the aspect, cover and slicing steps
        // below instead of dividing by zero.
        native = SpriteCatalog::NativeSize(image.sprite).value_or(Vec2{0, 0});
        // Covering wins over preserveAspect: fitting the picture inside the rect would leave the
        // bars uncovered again.
        if (image.preserveAspect && !cover) local = FitAspect(local, native);
        float wantW = local.width * s.x * k, wantH = local.height * s.y * k;
        if (cover && native.x > 0 && native.y > 0) {
            // Rasterised at the picture's aspect, large enough to cover; cropped when drawn.
            const float c = std::max(wantW / native.x, wantH / native.y);
            // The larger ratio covers both ways: a 100 x 50 picture for 300 x 300 pixels has c =
            // max(3, 6) = 6, giving a 600 x 300 raster that is cropped to its middle.
            wantW = native.x * c;
            wantH = native.y * c;
        } else if (image.type == Image::Type::Sliced && image.sliceBorder > 0 && native.x > 0 &&
                   native.y > 0) {
            // Nine slices: only the borders show the picture's detail, drawn at its own scale
            // on screen; the middle is stretched. Rasterising it at the whole rect's size
            // (a board frame: 2048 x 2048) would cost the memory and the time for nothing.
            const float atRect = std::max(wantW / native.x, wantH / native.y);
            const float atBorders = std::max(s.x, s.y) * k;
            // The smaller scale is enough: a 100 x 100 frame over 1000 x 1000 units at scale 1 and
            // k = 0.5 has atRect = 5 and atBorders = 0.5, so the raster is 50 x 50. A frame drawn
            // smaller than its own size takes atRect instead.
            const float c = std::min(atRect, atBorders);
            wantW = native.x * c;
            wantH = native.y * c;
        }
        if (wantW < 0.25f || wantH < 0.25f) return;
        const bool still = std::fabs(s.x - 1) < 0.002f && std::fabs(s.y - 1) < 0.002f;
        if (const SdlSpriteCache::Texture* t = sprites_.Sprite(image.sprite, wantW, wantH, still))
            tex = *t;
        else
            placeholder = true;
    }
    if (!tex.texture) return;

    if (placeholder) {
        // A soft rounded tile in the image's colour where the art is missing.
        const SdlSpriteCache::Texture& p = sprites_.Placeholder();
        Rect r = local;
        if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Horizontal)
            r.width *= std::clamp(image.fillAmount, 0.0f, 1.0f);
        if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Vertical)
            r.height *= std::clamp(image.fillAmount, 0.0f, 1.0f);
        painter_.Sliced(p.texture, p.width, p.height,
                        static_cast<float>(SdlSpriteCache::PlaceholderBorder()), r,
                        std::min(r.width, r.height) * 0.2f, m, tint);
        return;
    }

    switch (image.type) {
        case Image::Type::Sliced:
            if (!flat && image.sliceBorder > 0 && native.x > 0) {
                // Converts the border from the sprite's native units to texels of this raster: a
                // border of 20 on a sprite 100 wide, rasterised 50 wide, is 10 texels. On the
                // widget it keeps its 20 local units.
                const float srcBorder =
                    image.sliceBorder * static_cast<float>(tex.width) / native.x;
                painter_.Sliced(tex.texture, tex.width, tex.height, srcBorder, local,
                                image.sliceBorder, m, tint);
            } else if (flat) {
                painter_.Flat(tex.texture, local, m, tint);
            } else {
                painter_.Quad(tex.texture, nullptr, local, m, tint);
            }
            return;
        case Image::Type::Filled: {
            const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
            if (fill <= 0) return;
            if (image.fillMethod == Image::FillMethod::Radial360) {
                // A nearly full circle is drawn as a plain quad, which needs no fan.
                if (fill >= 0.999f)
                    painter_.Quad(tex.texture, nullptr, local, m, tint);
                else
                    DrawRadial(tex.texture, image, local, m, tint);
                return;
            }
            SDL_Rect src{0, 0, tex.width, tex.height};
            Rect part = local;
            // The rect and the source are cut by the same fraction, so the picture is uncovered
            // rather than squeezed. With fill 0.25 from the right, a texture 200 wide gives src.x
            // = 150 and src.w = 50.
            if (image.fillMethod == Image::FillMethod::Horizontal) {
                part.width = local.width * fill;
                src.w = std::max(1, static_cast<int>(std::lround(tex.width * fill)));
                if (image.fillOrigin == 1) {
                    part.x = local.x + local.width - part.width;
                    src.x = tex.width - src.w;
                }
            } else {
                part.height = local.height * fill;
                src.h = std::max(1, static_cast<int>(std::lround(tex.height * fill)));
                // Local y grows upwards while texture rows count from the top. Filling from the
                // top thus moves the rect and leaves src.y at 0; filling from the bottom leaves
                // the rect and takes the last rows.
                if (image.fillOrigin == 1)  // from the top
                    part.y = local.y + local.height - part.height;
                else
                    src.y = tex.height - src.h;
            }
            if (flat)
                painter_.Flat(tex.texture, part, m, tint);
            else
                painter_.Quad(tex.texture, &src, part, m, tint);
            return;
        }
        default:
            if (flat) {
                painter_.Flat(tex.texture, local, m, tint);
            } else if (cover) {
                // The crop follows the widened rect, so a bled backdrop keeps its proportions and
                // loses what sticks out.
                const SDL_Rect src = CoverSource(tex.width, tex.height, local);
                painter_.Quad(tex.texture, &src, local, m, tint, tex.opaque);
            } else {
                painter_.Quad(tex.texture, nullptr, local, m, tint, tex.opaque);
            }
            return;
    }
}

// Builds a fan around the rect's centre whose outer points run along the rect's edge from the
// start angle to the end of the sweep.
void SdlWidgetRenderer::DrawRadial(SDL_Texture* texture, const Image& image, const Rect& r,
                                   const Affine2D& m, const Color& tint) {
    // Origins: 0 bottom, 1 right, 2 top, 3 left; angles counter-clockwise from the right.
    static constexpr float kOrigin[4] = {-90, 0, 90, 180};
    const float start = kOrigin[std::clamp(image.fillOrigin, 0, 3)];
    const float sweep = std::clamp(image.fillAmount, 0.0f, 1.0f) * 360.0f;
    const float dir = image.fillClockwise ? -1.0f : 1.0f;
    const Vec2 c = r.center();
    auto edgePoint = [&](float degrees) {
        float a = degrees * 0.01745329252f, dx = std::cos(a), dy = std::sin(a);
        // Dividing by the larger component puts the point on a square, which is then stretched to
        // the rect. So 45 degrees hits the corner at any aspect: for 200 x 100 it is 100 right of
        // and 50 above the centre. n is never near zero, as sine and cosine do not vanish
        // together.
        float n = std::max(std::fabs(dx), std::fabs(dy));
        return Vec2{c.x + dx / n * r.width * 0.5f, c.y + dy / n * r.height * 0.5f};
    };
    // The corners of the rect lie on the edge path; include those the sweep passes.
    float offsets[6];
    int count = 0;
    offsets[count++] = 0;
    float corners[4];
    int nc = 0;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // The corner's distance from the start, measured in the fill direction; adding 720 keeps
        // the fmod argument positive. From the top, clockwise, the corners at 45, 135, 225 and 315
        // degrees give 45, 315, 225 and 135, so a half fill keeps 45 and 135. Without these points
        // the fan would cut straight across the corners.
        float off = std::fmod(dir * (corner - start) + 720.0f, 360.0f);
        if (off > 0 && off < sweep) corners[nc++] = off;
    }
    // The fan's points must follow the edge in order, and the distances come out unsorted for most
    // starts and directions.
    for (int i = 1; i < nc; ++i)  // at most four: an insertion sort
        for (int j = i; j > 0 && corners[j - 1] > corners[j]; --j)
            std::swap(corners[j - 1], corners[j]);
    for (int i = 0; i < nc; ++i) offsets[count++] = corners[i];
    offsets[count++] = sweep;
    fan_.clear();
    for (int i = 0; i < count; ++i) fan_.push_back(edgePoint(start + dir * offsets[i]));
    painter_.Fan(texture, c, fan_, r, m, tint);
}

void SdlWidgetRenderer::DrawRawImage(const RawImage& image, const CanvasVisit& v) {
    const float alpha = v.alpha;
    Color tint = image.color;
    tint.a *= alpha;
    if (tint.a <= 0.002f) return;
    const Affine2D& m = v.world;
    const Rect& local = v.localRect;
    if (local.width <= 0 || local.height <= 0) return;
    ++stats_.images;
    const Vec2 s = m.AxisScale();
    const float k = painter_.scale();
    SdlSpriteCache::Texture tex = sprites_.White();
    // Stays true when no texture is named or the cache returns none; the rect is then filled with
    // the tint alone.
    bool flat = true;
    if (!image.texture.empty())
        if (const SdlSpriteCache::Texture* t =
                sprites_.Raw(image.texture, local.width * s.x * k, local.height * s.y * k)) {
            tex = *t;
            flat = false;
        }
    if (flat) {
        painter_.Flat(tex.texture, local, m, tint);
        return;
    }
    const Rect& uv = image.uvRect;
    // uvRect counts v from the bottom and texture rows from the top, hence the flip: y = 0 with
    // height 0.25 on a texture 100 high starts at row 75.
    SDL_Rect src{static_cast<int>(std::lround(uv.x * tex.width)),
                 static_cast<int>(std::lround((1 - uv.y - uv.height) * tex.height)),
                 static_cast<int>(std::lround(uv.width * tex.width)),
                 static_cast<int>(std::lround(uv.height * tex.height))};
    // A very small uvRect can round to zero texels; at least one is kept so that the source is not
    // empty.
    src.w = std::max(1, src.w);
    src.h = std::max(1, src.h);
    painter_.Quad(tex.texture, &src, local, m, tint);
}

}  // namespace lm
