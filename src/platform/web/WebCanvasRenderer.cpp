/*
 * Turns one walk over the scene into a sequence of JavaScript drawing calls, one per visible
 * image, raw image or text. Render first fixes the frame's geometry (page, canvas and safe area in
 * world units, and the world-to-pixel matrix), and the walker then calls Visit for the widgets,
 * which sets the clip and passes each graphic to its draw method. Every draw method sends the
 * transform before its shape, so coordinates go over in the widget's local units. The last clip,
 * the picture numbers and the theme font are remembered here, so that they cross to the page only
 * when they change.
 */
#include "platform/web/WebCanvasRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RawImage.h"
#include "platform/Scene.h"
#include "platform/SpriteCatalog.h"
#include "platform/Text.h"

// clang-format off: the bodies are JavaScript
EM_JS(void, lm_draw_begin, (int width, int height), { LM.draw.begin(width, height); });
EM_JS(void, lm_draw_clip, (int on, float x, float y, float w, float h),
      { LM.draw.clip(on, x, y, w, h); });
EM_JS(void, lm_draw_transform, (float a, float b, float c, float d, float e, float f),
      { LM.draw.transform(a, b, c, d, e, f); });
EM_JS(int, lm_draw_picture, (const char* url, int length, float nw, float nh),
      { return LM.draw.picture(UTF8ToString(url, length), nw, nh); });
EM_JS(void, lm_draw_rect, (float x, float y, float w, float h, float r, float g, float b, float a),
      { LM.draw.rect(x, y, w, h, r, g, b, a); });
EM_JS(void, lm_draw_image,
      (int picture, float x, float y, float w, float h, float r, float g, float b, float a,
       int type, int fillMethod, float fill, int origin, int clockwise, float border, float nw,
       float nh, float el, float eb, float er, float et),
      {
          LM.draw.image(picture, x, y, w, h, r, g, b, a, type, fillMethod, fill, origin, clockwise,
                        border, nw, nh, el, eb, er, et);
      });
EM_JS(void, lm_draw_raw,
      (int picture, float x, float y, float w, float h, float r, float g, float b, float a, float u,
       float v, float uw, float vh),
      { LM.draw.raw(picture, x, y, w, h, r, g, b, a, u, v, uw, vh); });
// The strings go over as addresses into HEAPU8 with lengths in bytes, whereas the URLs of pictures
// and fonts are decoded to JavaScript strings on this side of the call.
EM_JS(void, lm_draw_text,
      (const char* text, int length, const char* shortText, int shortLength, int bold, int size,
       int align, int bestFit, int minSize, int maxSize, int wrap, int maxLines, float spacing,
       float x, float y, float w, float h, float r, float g, float b, float a, float outline,
       float orr, float og, float ob, float oa, float sr, float sg, float sb, float sa),
      {
          LM.draw.text(HEAPU8, text, length, shortText, shortLength, bold, size, align, bestFit,
                       minSize, maxSize, wrap, maxLines, spacing, x, y, w, h, r, g, b, a, outline,
                       orr, og, ob, oa, sr, sg, sb, sa);
      });
EM_JS(void, lm_draw_theme_font, (const char* url, int length),
      { LM.draw.themeFont(UTF8ToString(url, length)); });
// clang-format on

namespace lm {
namespace {

// The largest rect of the sprite's aspect inside r, centred.
Rect FitAspect(const Rect& r, Vec2 native) {
    // Without a known native size there is no aspect to keep, so the rect is returned as it is;
    // this also keeps the divisions below from a zero.
    if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    // The tighter side decides: a 50 x 50 sprite in a 200 x 100 rect gets min(4, 2) = 2, so it
    // becomes 100 x 100 and starts 50 units in from the left.
    const float s = std::min(r.width / native.x, r.height / native.y);
    const float w = native.x * s, h = native.y * s;
    return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

}  // namespace

WebCanvasRenderer::Reach WebCanvasRenderer::ReachOf(const CanvasVisit& v) const {
    const Rect& w = v.worldRect;
    // Edges on the safe area's border (the canvas's, without insets) reach out to the page's.
    const Rect& root = safe_;
    // The four reaches belong to the sides of the local rect, so they only mean something while
    // local and world axes point the same way. The positive a and d also make the divisions below
    // valid.
    const bool upright = v.world.b == 0 && v.world.c == 0 && v.world.a > 0 && v.world.d > 0;
    if (v.clipped || !upright) return {};
    // From each canvas edge the object touches (or passes), out to the page's edge.
    constexpr float kTouch = 1.0f;
    // An object that already extends past the page's edge gives a negative distance, which counts
    // as no reach.
    const auto out = [](float distance) { return std::max(0.0f, distance); };
    Reach r;
    // World distances are divided by the object's scale, because the rect they extend is local.
    // With page_.x = -240, an object at x = 0 scaled by 2 gets a left reach of 120.
    if (w.x <= root.x + kTouch) r.left = out(w.x - page_.x) / v.world.a;
    if (w.y <= root.y + kTouch) r.bottom = out(w.y - page_.y) / v.world.d;
    if (w.x + w.width >= root.x + root.width - kTouch)
        r.right = out(page_.x + page_.width - (w.x + w.width)) / v.world.a;
    if (w.y + w.height >= root.y + root.height - kTouch)
        r.top = out(page_.y + page_.height - (w.y + w.height)) / v.world.d;
    const bool all = w.x <= root.x + kTouch && w.y <= root.y + kTouch &&
                     w.x + w.width >= root.x + root.width - kTouch &&
                     w.y + w.height >= root.y + root.height - kTouch;
    // When the page is no larger than the canvas there is nothing to cover, and a full-canvas
    // picture is drawn with its ordinary rect.
    r.whole = all && (r.left > 0 || r.bottom > 0 || r.right > 0 || r.top > 0);
    return r;
}

Rect WebCanvasRenderer::Cover(const Rect& local, const CanvasVisit& v) const {
    // Grows about the canvas's centre, keeping the picture's shape, until it covers the page.
    const Rect& root = canvas_;
    // The larger ratio wins, so that neither direction falls short: for a 1000 x 2000 canvas on a
    // 1000 x 2500 page k is 1.25, and the wanted rect is 1250 x 2500 starting at (-125, -250) from
    // the canvas's corner.
    const float k = std::max(page_.width / root.width, page_.height / root.height);
    const Rect want{root.x + root.width * (1 - k) * 0.5f, root.y + root.height * (1 - k) * 0.5f,
                    root.width * k, root.height * k};
    // Two opposite corners are enough to carry the rect into local units, since ReachOf reports a
    // whole cover only for objects that are neither rotated nor mirrored.
    const Affine2D inv = v.world.Inverse();
    const Vec2 a = inv.Apply({want.x, want.y});
    const Vec2 b = inv.Apply({want.x + want.width, want.y + want.height});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

void WebCanvasRenderer::Render(const Scene& scene, const Viewport& viewport) {
    stats_ = {};
    // Dividing by the scale turns pixels into world units: an offset of 100 pixels at scale 2 puts
    // the page's left edge at x = -50.
    const float s = viewport.scale();
    // The whole page in world units: wider or taller than the reference canvas when the
    // screen's shape differs from it (a phone is taller).
    page_ = {-viewport.offsetX() / s, -viewport.offsetY() / s,
             static_cast<float>(viewport.width()) / s, static_cast<float>(viewport.height()) / s};
    // window pixel = (x * s + offsetX, height - (y * s + offsetY))
    screen_ = {s,
               0,
               0,
               -s,
               viewport.offsetX(),
               static_cast<float>(viewport.height()) - viewport.offsetY()};
    // Both rects must be set before the walk, because ReachOf and Cover read them for each image.
    canvas_ = scene.canvasRect();
    safe_ = scene.safeRect();
    lm_draw_begin(viewport.width(), viewport.height());
    // Each frame starts as unclipped, so the first clipped widget sends its rect even if it equals
    // the last one of the frame before.
    clipped_ = false;
    walker_.Walk(scene, [this](GameObject& o, const CanvasVisit& v) { Visit(o, v); });
}

int WebCanvasRenderer::PictureId(const std::string& sprite) {
    // 0 stands for no picture; DrawImage then treats the widget as a plain colour.
    if (sprite.empty()) return 0;
    auto it = pictures_.find(sprite);
    if (it != pictures_.end()) return it->second;
    int id = 0;
    if (const std::optional<std::string> path = SpriteCatalog::PathOf(sprite)) {
        // The files of the page's file system are served beside it under the same names.
        std::string url = *path;
        if (!url.empty() && url.front() == '/') url.erase(0, 1);
        const Vec2 native = SpriteCatalog::NativeSize(sprite).value_or(Vec2{0, 0});
        id = lm_draw_picture(url.data(), static_cast<int>(url.size()), native.x, native.y);
    }
    // A sprite without a path is remembered too, as 0, so the catalog is not asked for its path
    // again on later frames.
    pictures_.emplace(sprite, id);
    return id;
}

void WebCanvasRenderer::SetTransform(const Affine2D& world) {
    // The object's matrix applies first and the screen's second; the latter has a negative y
    // scale, which turns y-up units into y-down pixels.
    const Affine2D m = screen_ * world;
    lm_draw_transform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

// Brings the page's clip in line with the widget's and returns false when nothing of the widget
// can show. clipped_ and clip_ mirror what the page was last told, so neighbours under the same
// mask cost one call.
bool WebCanvasRenderer::ApplyClip(const CanvasVisit& v) {
    if (!v.clipped) {
        if (clipped_) lm_draw_clip(0, 0, 0, 0, 0);
        clipped_ = false;
        return true;
    }
    // The page's clip and its mirror are both left untouched here, so they still agree for the
    // next widget.
    if (v.clip.width <= 0 || v.clip.height <= 0) return false;
    if (!clipped_ || v.clip.x != clip_.x || v.clip.y != clip_.y || v.clip.width != clip_.width ||
        v.clip.height != clip_.height) {
        // The y flip makes the clip's upper world edge the smaller pixel y, so a is the top-left
        // corner and the size comes out positive. At scale 2 on a 200 pixel high canvas without
        // offsets, y 10 to 40 becomes pixels 120 to 180.
        const Vec2 a = screen_.Apply({v.clip.x, v.clip.y + v.clip.height});
        const Vec2 b = screen_.Apply({v.clip.x + v.clip.width, v.clip.y});
        lm_draw_clip(1, a.x, a.y, b.x - a.x, b.y - a.y);
        clipped_ = true;
        clip_ = v.clip;
    }
    return true;
}

void WebCanvasRenderer::Visit(GameObject& o, const CanvasVisit& v) {
    // Counted before the alpha test, so the number includes objects that draw nothing.
    ++stats_.objects;
    if (v.alpha <= 0.002f) return;
    bool clipReady = false;
    for (const auto& comp : o.components()) {
        const Graphic* g = dynamic_cast<const Graphic*>(comp.get());
        if (!g || !g->isActiveAndEnabled()) continue;
        // The clip is set at the first enabled graphic and holds for the object's other graphics;
        // objects without one never touch it.
        if (!clipReady) {
            if (!ApplyClip(v)) return;
            clipReady = true;
        }
        if (auto* image = dynamic_cast<const Image*>(g))
            DrawImage(*image, v);
        else if (auto* text = dynamic_cast<const Text*>(g))
            DrawText(*text, v);
        else if (auto* raw = dynamic_cast<const RawImage*>(g))
            DrawRawImage(*raw, v);
    }
}

void WebCanvasRenderer::DrawImage(const Image& image, const CanvasVisit& v) {
    Color tint = image.color;
    tint.a *= v.alpha;
    // Visit tested the group's alpha alone; the product can still vanish, as 0.01 times a tint of
    // 0.1 does.
    if (tint.a <= 0.002f) return;
    Rect local = v.localRect;
    if (local.width <= 0 || local.height <= 0) return;
    ++stats_.images;
    SetTransform(v.world);
    const int picture = image.sprite.empty() ? 0 : PictureId(image.sprite);
    Vec2 native{0, 0};
    if (picture) {
        native = SpriteCatalog::NativeSize(image.sprite).value_or(Vec2{0, 0});
        if (image.preserveAspect) local = FitAspect(local, native);
    }
    Reach reach;
    // A Filled image keeps a zero reach, so its fill amount stays a share of its own rect.
    if (image.type != Image::Type::Filled) reach = ReachOf(v);
    // Once a reach has been worked into the local rect it is cleared, or the page would extend the
    // image a second time. Other pictures keep their rect and send the reach along in the last
    // four arguments.
    if (reach.whole && picture && image.type == Image::Type::Simple) {
        local = Cover(local, v);  // a background
        reach = {};
    } else if (!picture || image.type == Image::Type::Sliced) {
        local = {local.x - reach.left, local.y - reach.bottom,
                 local.width + reach.left + reach.right, local.height + reach.bottom + reach.top};
        reach = {};
    }
    lm_draw_image(picture, local.x, local.y, local.width, local.height, tint.r, tint.g, tint.b,
                  tint.a, static_cast<int>(image.type), static_cast<int>(image.fillMethod),
                  image.fillAmount, image.fillOrigin, image.fillClockwise ? 1 : 0,
                  image.sliceBorder, native.x, native.y, reach.left, reach.bottom, reach.right,
                  reach.top);
}

void WebCanvasRenderer::DrawRawImage(const RawImage& image, const CanvasVisit& v) {
    Color tint = image.color;
    tint.a *= v.alpha;
    if (tint.a <= 0.002f) return;
    const Rect& local = v.localRect;
    if (local.width <= 0 || local.height <= 0) return;
    ++stats_.images;
    SetTransform(v.world);
    const Rect& uv = image.uvRect;
    // No reach is worked out for raw images, so they stay within their own rect even at the
    // canvas's edge.
    lm_draw_raw(PictureId(image.texture), local.x, local.y, local.width, local.height, tint.r,
                tint.g, tint.b, tint.a, uv.x, uv.y, uv.width, uv.height);
}

void WebCanvasRenderer::DrawText(const Text& t, const CanvasVisit& v) {
    if (t.text.empty()) return;
    const float a = t.color.a * v.alpha;
    // The fill colour decides alone: a text with a transparent fill is skipped together with its
    // outline and shadow.
    if (a <= 0.002f) return;
    const Rect& r = v.localRect;
    ++stats_.texts;
    SetTransform(v.world);
    // A theme's font file is the page's first face once it has loaded (one for the whole game:
    // texts without one do not switch it back). Compared, not copied, on every other frame.
    if (!t.fontFile.empty() && t.fontFile != themeFont_) {
        themeFont_ = t.fontFile;
        // The files of the page's file system are served beside it under the same names.
        const size_t start = themeFont_.front() == '/' ? 1 : 0;
        // The leading slash is skipped here instead of being erased from themeFont_, which has to
        // stay equal to fontFile; otherwise the comparison above would send the font again on
        // every frame.
        lm_draw_theme_font(themeFont_.data() + start, static_cast<int>(themeFont_.size() - start));
    }
    // A fully transparent outline is sent as width 0, whatever width the text asks for.
    const float outline = t.outlineColor.a > 0 ? t.outlineWidth : 0;
    // The group's alpha is multiplied into the outline and shadow as well as the fill, so all
    // three fade together.
    lm_draw_text(t.text.data(), static_cast<int>(t.text.size()), t.shortText.data(),
                 static_cast<int>(t.shortText.size()), t.font == "bold" ? 1 : 0, t.fontSize,
                 static_cast<int>(t.alignment), t.bestFit ? 1 : 0, t.minSize, t.maxSize,
                 t.wrap ? 1 : 0, t.maxLines, t.lineSpacing, r.x, r.y, r.width, r.height, t.color.r,
                 t.color.g, t.color.b, a, outline, t.outlineColor.r, t.outlineColor.g,
                 t.outlineColor.b, t.outlineColor.a * v.alpha, t.shadowColor.r, t.shadowColor.g,
                 t.shadowColor.b, t.shadowColor.a * v.alpha);
}

}  // namespace lm
