/*
 * Builds a chain of SDL runtime, surface, software renderer, fonts and widget renderer, then draws
 * scenes into the surface's memory, from which pixels and PNG files are taken. The constructor
 * stops at the first step that fails and keeps its message. The widget renderer is made last, so
 * its presence is what ok() tests. After a failed setup, drawing does nothing and the measuring
 * calls answer with defaults.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/sdl/SdlFontLibrary.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/SdlWidgetRenderer.h"

namespace lm {

struct OffscreenRenderer::Impl {
    // Declared first and so destroyed last, once the surface, the renderer and the fonts are gone.
    SdlRuntime runtime;
    std::string error;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlFontLibrary> fonts;
    std::unique_ptr<SdlWidgetRenderer> widgets;

    ~Impl() {
        // The widget renderer was built on the SDL renderer and the fonts, so it goes before both,
        // and the SDL renderer goes before the surface it draws into.
        widgets.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// Sizes below 1 are raised to 1: a request for 0 by 720 gives a surface of 1 by 720.
OffscreenRenderer::OffscreenRenderer(int width, int height, const std::string& rasterCacheDir)
    : impl_(std::make_unique<Impl>()),
      width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1) {
    Impl& m = *impl_;
    if (!m.runtime.ok()) {
        m.error = m.runtime.error();
        return;
    }
    m.surface = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m.surface) {
        m.error = std::string("Cannot make an offscreen surface: ") + SDL_GetError();
        return;
    }
    m.renderer = SDL_CreateSoftwareRenderer(m.surface);
    if (!m.renderer) {
        m.error = std::string("Cannot make the software renderer: ") + SDL_GetError();
        return;
    }
    m.fonts = std::make_unique<SdlFontLibrary>();
    m.widgets = std::make_unique<SdlWidgetRenderer>(m.renderer, *m.fonts, rasterCacheDir);
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::ok() const {
    return impl_->widgets != nullptr;
}
const std::string& OffscreenRenderer::error() const {
    return impl_->error;
}

void OffscreenRenderer::Render(Engine& engine) {
    engine.viewport().SetWindowSize(width_, height_);
    Render(engine.scene(), engine.viewport());
}

void OffscreenRenderer::Render(const Scene& scene, const Viewport& viewport) {
    if (!ok()) return;
    impl_->widgets->Render(scene, viewport);
    // SDL may queue draw calls; the flush carries them out, so the surface holds the whole frame
    // when Pixel or SavePng reads it.
    SDL_RenderFlush(impl_->renderer);
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
    if (!ok()) return false;
    if (IMG_SavePNG(impl_->surface, path.c_str()) != 0) {
        Log::Error("Cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

uint32_t OffscreenRenderer::Pixel(int x, int y) const {
    SDL_Surface* s = impl_->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    // pitch is a row's length in bytes and may exceed four times the width, so the row is located
    // in bytes before the cast to 32-bit pixels.
    const auto* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    // Drops the alpha byte: 0xff336699 becomes 0x336699.
    return row[x] & 0x00ffffffu;
}

const std::vector<std::string>& OffscreenRenderer::fontProblems() const {
    // Static, so the returned reference stays valid when there is no font library.
    static const std::vector<std::string> none;
    return impl_->fonts ? impl_->fonts->problems() : none;
}

float OffscreenRenderer::FontSizeOf(const Text& text) const {
    return ok() ? impl_->widgets->texts().InfoOf(text).fontSize : 0;
}

int OffscreenRenderer::LineCountOf(const Text& text) const {
    return ok() ? impl_->widgets->texts().InfoOf(text).lines : 0;
}

OffscreenRenderer::TextFit OffscreenRenderer::Measure(const Text& text, float width, float height) {
    // The default result has fits set to true with a font size of 0, so only ok() tells it from a
    // real measurement.
    if (!ok()) return {};
    const SdlTextRenderer::LayoutInfo info =
        impl_->widgets->texts().Measure(text, Rect{0, 0, width, height});
    return {info.fontSize, info.lines, info.usedShort, info.fits};
}

int OffscreenRenderer::quadsDrawn() const {
    return ok() ? impl_->widgets->stats().quads : 0;
}

size_t OffscreenRenderer::spriteTextureBytes() const {
    return ok() ? impl_->widgets->sprites().textureBytes() : 0;
}

}  // namespace lm
