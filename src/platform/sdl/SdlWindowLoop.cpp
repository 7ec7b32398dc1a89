#include "platform/sdl/SdlWindowLoop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/Engine.h"
#include "platform/FrameFingerprint.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/SpriteCatalog.h"
#include "platform/sdl/SdlFontLibrary.h"
#include "platform/sdl/SdlGamepads.h"
#include "platform/sdl/SdlKeyNames.h"
#include "platform/sdl/SdlRuntime.h"
#include "platform/sdl/SdlWidgetRenderer.h"

namespace lm {
namespace {
bool IsSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}
constexpr double kMaxFrameSeconds = 0.1;  // a stall (a dragged window) is not game time
constexpr double kTargetFrameSeconds = 1.0 / 60;
// With no input for this long the window is idle: the game still runs every frame, but what
// moves on its own (rotating rays, a pointing hand, a countdown bar, coins) is drawn twice a
// second, and once a second when it has been left alone for longer. The first input draws at
// once and at the full rate again.
constexpr double kIdleAfterSeconds = 2.0;
constexpr double kIdleDrawSeconds = 0.5;
constexpr double kLongIdleAfterSeconds = 10.0;
constexpr double kLongIdleDrawSeconds = 1.0;
}  // namespace

struct SdlWindowLoop::Impl {
    SdlRuntime runtime;
    std::string error;
    Options options;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlFontLibrary> fonts;
    std::unique_ptr<SdlWidgetRenderer> widgets;
    SdlGamepads gamepads;  // after the runtime: it starts SDL's game-controller part
    bool quit = false;
    bool minimised = false, focusLost = false;
    bool pausedApp = false, pausedAudio = false;
    bool textInput = false;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    bool vsync = false;
    bool iconSet = false;
    bool windowShown = false;
    bool shownReportPending = false;
    // What the window shows; a frame that would look the same is neither drawn nor presented.
    FrameFingerprint look;
    uint64_t shown = 0;
    bool mustDraw = true;  // the window lost its content (exposed, resized, renderer reset)
    double clock = 0;      // seconds of the frames stepped (the loop's own time)
    double lastInput = 0, lastDraw = -1e9;
    uint64_t framesDrawn = 0;
    Uint64 openedAt = 0;  // performance counter when the window opened

    ~Impl() {
        widgets.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Window coordinates to output pixels (they differ on high-density displays).
    Vec2 ToPixels(float x, float y) const {
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        return {x * static_cast<float>(ow) / static_cast<float>(std::max(ww, 1)),
                y * static_cast<float>(oh) / static_cast<float>(std::max(wh, 1))};
    }
    Vec2 FingerPixels(float nx, float ny) const {
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        return {nx * static_cast<float>(ow), ny * static_cast<float>(oh)};
    }
    void UpdateViewport(Engine& engine) const {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        if (ow != engine.viewport().width() || oh != engine.viewport().height())
            engine.viewport().SetWindowSize(ow, oh);
    }
    void UpdatePause(Engine& engine) {
        const bool want = minimised || focusLost;
        if (want == pausedApp) return;
        pausedApp = want;
        engine.SetApplicationPaused(want);
        // The device is paused here only when nothing else (an ad) holds it paused already.
        AudioDevice& audio = engine.audio();
        if (want && !audio.IsPaused()) {
            audio.SetPaused(true);
            pausedAudio = true;
        } else if (!want && pausedAudio) {
            audio.SetPaused(false);
            pausedAudio = false;
        }
    }
    void Handle(Engine& engine, const SDL_Event& e) {
        EventSystem& ev = engine.events();
        lastInput = clock;  // every event counts: a person is at the window
        if (gamepads.Handle(e, ev, clock)) return;
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                // Any change to the window may have lost what it showed, except the report that
                // it was shown with the frame just presented (an exposure still redraws).
                if (e.window.event == SDL_WINDOWEVENT_SHOWN && shownReportPending)
                    shownReportPending = false;
                else
                    mustDraw = true;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateViewport(engine);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimised = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focusLost = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focusLost = false;
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        quit = true;
                        break;
                    default:
                        break;
                }
                UpdatePause(engine);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    ev.QueuePointerDown(
                        ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    ev.QueuePointerUp(
                        ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    ev.QueuePointerMove(
                        ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
                if (!fingerDown) {
                    fingerDown = true;
                    finger = e.tfinger.fingerId;
                    ev.QueuePointerDown(FingerPixels(e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_FINGERMOTION:
                if (fingerDown && e.tfinger.fingerId == finger)
                    ev.QueuePointerMove(FingerPixels(e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (fingerDown && e.tfinger.fingerId == finger) {
                    fingerDown = false;
                    ev.QueuePointerUp(FingerPixels(e.tfinger.x, e.tfinger.y));
                }
                break;
            case SDL_KEYDOWN:
                // A held key repeats only where repeating helps: moving the focus.
                if (const std::string name = SdlKeyNames::Of(e.key.keysym.sym);
                    !name.empty() && (!e.key.repeat || SdlKeyNames::Repeats(name)))
                    ev.QueueKey(name, (e.key.keysym.mod & KMOD_SHIFT) != 0);
                switch (e.key.keysym.sym) {
                    case SDLK_AC_BACK:
                        if (!e.key.repeat && options.onBack) options.onBack();
                        break;
                    case SDLK_BACKSPACE:
                        ev.QueueKeyBackspace();
                        break;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                        ev.QueueKeySubmit();
                        break;
                    case SDLK_c:
                        // Copy the focused field's text (a read-only field's too).
                        if ((e.key.keysym.mod & KMOD_CTRL) && ev.focusedInput())
                            SDL_SetClipboardText(ev.focusedInput()->text().c_str());
                        break;
                    default:
                        break;
                }
                break;
            case SDL_TEXTINPUT:
                ev.QueueText(e.text.text);
                break;
            case SDL_RENDER_DEVICE_RESET:
                // The GPU lost every texture: start the caches afresh.
                Log::Warning("The renderer was reset; reloading the art");
                widgets =
                    std::make_unique<SdlWidgetRenderer>(renderer, *fonts, options.rasterCacheDir);
                mustDraw = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
                mustDraw = true;
                break;
            default:
                break;
        }
    }
    // Shows the window once, with its first frame rendered and about to be presented.
    void ShowWindow() {
        if (windowShown || !window) return;
        SDL_ShowWindow(window);
        windowShown = true;
        shownReportPending = true;
    }

    void SetIcon() {
        iconSet = true;
        auto path = SpriteCatalog::PathOf(options.iconSprite);
        if (!path) return;
        SDL_RWops* rw = SDL_RWFromFile(path->c_str(), "rb");
        if (!rw) return;
        if (SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, 64, 64)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        }
        SDL_RWclose(rw);
    }
    void SyncTextInput(Engine& engine) {
        const bool want = engine.events().focusedInput() != nullptr;
        if (want == textInput) return;
        textInput = want;
        if (want)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
};

SdlWindowLoop::SdlWindowLoop() : impl_(std::make_unique<Impl>()) {}
SdlWindowLoop::~SdlWindowLoop() = default;

bool SdlWindowLoop::DisplayConfigured() {
    return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER");
}

const std::string& SdlWindowLoop::error() const {
    return impl_->error;
}
bool SdlWindowLoop::paused() const {
    return impl_->pausedApp;
}
uint64_t SdlWindowLoop::framesDrawn() const {
    return impl_->framesDrawn;
}

void SdlWindowLoop::Resize(int width, int height) {
    if (impl_->window)
        SDL_SetWindowSize(impl_->window, std::max(width, 100), std::max(height, 100));
}

bool SdlWindowLoop::Open(const Options& options) {
    Impl& m = *impl_;
    m.options = options;
    if (!m.runtime.ok()) {
        m.error = m.runtime.error();
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m.error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    m.videoStarted = true;
    m.openedAt = SDL_GetPerformanceCounter();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    m.window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(options.width, 100), std::max(options.height, 100),
                         // Hidden until its first frame is drawn: a player never sees an
                         // empty black window while the scene's pictures are prepared.
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!m.window) {
        m.error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(m.window, 180, 320);
    m.renderer =
        SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (m.renderer) {
        m.vsync = true;
    } else {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m.renderer) {
        m.error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m.renderer, &info) == 0) {
        Log::Debug(std::string("Window renderer: ") + info.name);
        m.vsync = m.vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    }
    m.fonts = std::make_unique<SdlFontLibrary>();
    for (const std::string& p : m.fonts->problems()) SDL_Log("%s", p.c_str());
    m.widgets = std::make_unique<SdlWidgetRenderer>(m.renderer, *m.fonts, options.rasterCacheDir);
    // Text input is on by default in SDL; it follows the focused input field instead.
    SDL_StopTextInput();
    return true;
}

void SdlWindowLoop::Draw(Engine& engine) {
    Impl& m = *impl_;
    if (!m.widgets) return;
    if (!m.iconSet) m.SetIcon();
    m.UpdateViewport(engine);
    m.widgets->Render(engine.scene(), engine.viewport());
    m.ShowWindow();
    SDL_RenderPresent(m.renderer);
    if (m.openedAt != 0) {  // the start-up's length, for the log
        const double ms = static_cast<double>(SDL_GetPerformanceCounter() - m.openedAt) * 1000.0 /
                          static_cast<double>(SDL_GetPerformanceFrequency());
        m.openedAt = 0;
        // With the monotonic clock's reading, so that a script that started the process can
        // tell the whole start-up (scripts/measure-start.py).
        // and the process's CPU time (steadier than the wall clock on a busy machine).
        timespec now{}, cpu{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
        char line[200];
        std::snprintf(
            line, sizeof line,
            "First frame shown %.0f ms after opening the window (monotonic %lld.%06ld, "
            "process CPU %.0f ms)",
            ms, static_cast<long long>(now.tv_sec), now.tv_nsec / 1000,
            static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6);
        Log::Debug(line);
    }
}

bool SdlWindowLoop::Step(Engine& engine, double seconds) {
    Impl& m = *impl_;
    if (!m.widgets) return false;
    m.UpdateViewport(engine);
    SDL_Event e;
    while (SDL_PollEvent(&e)) m.Handle(engine, e);
    m.gamepads.Repeat(engine.events(), m.clock);
    if (m.quit) return false;
    if (m.pausedApp) return true;
    const double dt = std::clamp(seconds, 0.0, kMaxFrameSeconds);
    m.clock += dt;
    engine.Frame(dt);
    m.SyncTextInput(engine);
    // Drawing is nearly all of a frame's cost: a frame that looks like the one on screen is
    // skipped, so a still game costs next to nothing while input is still read every pass.
    const uint64_t look =
        m.look.Of(engine.scene(), engine.viewport().width(), engine.viewport().height());
    const double alone = m.clock - m.lastInput;
    const double interval = alone > kLongIdleAfterSeconds ? kLongIdleDrawSeconds
                            : alone > kIdleAfterSeconds   ? kIdleDrawSeconds
                                                          : 0;
    const bool due = m.clock - m.lastDraw >= interval - 1e-9;
    if (m.mustDraw || (look != m.shown && due)) {
        Draw(engine);
        m.shown = look;
        m.mustDraw = false;
        m.lastDraw = m.clock;
        ++m.framesDrawn;
    }
    return !m.quit;
}

void SdlWindowLoop::Run(Engine& engine) {
    Impl& m = *impl_;
    if (!m.widgets) return;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    engine.viewport().SetWindowSize(1, 1);  // forces the first UpdateViewport
    while (!m.quit) {
        if (m.pausedApp) {
            // Nothing runs in the background; redraw when the window shows again.
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 200)) {
                m.Handle(engine, e);
                if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED)
                    Draw(engine);
            }
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - last) / frequency;
        last = now;
        if (!Step(engine, dt)) break;
        // Without vsync (or with a display that does not wait) keep to about 60 frames a second.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < kTargetFrameSeconds - 0.001)
            SDL_Delay(static_cast<Uint32>((kTargetFrameSeconds - spent) * 1000));
    }
}

bool SdlWindowLoop::SaveScreenshot(Engine& engine, const std::string& path) {
    Impl& m = *impl_;
    if (!m.widgets) return false;
    // Read back before presenting: after a present the back buffer's content is undefined.
    m.UpdateViewport(engine);
    m.widgets->Render(engine.scene(), engine.viewport());
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m.renderer, &w, &h);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                   s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    m.ShowWindow();
    SDL_RenderPresent(m.renderer);
    return ok;
}

}  // namespace lm
