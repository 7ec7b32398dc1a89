#include "platform/web/WebPageLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

// clang-format off: the bodies are JavaScript
EM_JS(int, lm_canvas_fit, (), { return LM.fitCanvas(); });              // width << 16 | height
EM_JS(int, lm_page_dirty, (), { return LM.takeDirty() ? 1 : 0; });      // a picture or font arrived
EM_JS(int, lm_safe_inset, (int side), { return LM.safeInset(side); });  // canvas pixels
EM_JS(void, lm_first_frame, (), { LM.firstFrameShown(); });
// clang-format on

namespace lm {
namespace {
constexpr double kMaxFrameSeconds = 0.1;  // a stalled tab is not game time
WebPageLoop* running = nullptr;           // the loop the page's events go to
}  // namespace

WebPageLoop::WebPageLoop(Engine& engine, Options options)
    : engine_(engine), options_(std::move(options)) {
    running = this;
}

WebPageLoop::~WebPageLoop() {
    if (running == this) running = nullptr;
}

void WebPageLoop::Start() {
    last_ = emscripten_get_now();
    UpdateViewport();
    emscripten_set_main_loop_arg(&WebPageLoop::StepThunk, this, 0, 0);
}

void WebPageLoop::StepThunk(void* self) {
    static_cast<WebPageLoop*>(self)->Step();
}

void WebPageLoop::UpdateViewport() {
    const int packed = lm_canvas_fit();
    const int w = packed >> 16, h = packed & 0xffff;
    if (lm_page_dirty()) mustDraw_ = true;
    if (w != engine_.viewport().width() || h != engine_.viewport().height()) {
        engine_.viewport().SetWindowSize(w, h);
        // The insets change with the page's shape (a phone turned): read again with it.
        engine_.viewport().SetSafeAreaInsets(
            {static_cast<float>(lm_safe_inset(0)), static_cast<float>(lm_safe_inset(1)),
             static_cast<float>(lm_safe_inset(2)), static_cast<float>(lm_safe_inset(3))});
        mustDraw_ = true;
    }
}

void WebPageLoop::Step() {
    const double now = emscripten_get_now();
    const double dt = std::clamp((now - last_) / 1000.0, 0.0, kMaxFrameSeconds);
    last_ = now;
    if (hidden_) return;
    UpdateViewport();
    engine_.Frame(dt);
    ++counts_.frames;
    const Viewport& vp = engine_.viewport();
    const uint64_t look = look_.Of(engine_.scene(), vp.width(), vp.height());
    const bool draw = mustDraw_ || look != shown_;
    if (options_.afterFrame) options_.afterFrame(now, draw);
    if (!draw) return;
    renderer_.Render(engine_.scene(), vp);
    ++counts_.drawn;
    shown_ = look;
    mustDraw_ = false;
    if (!firstFrameTold_) {
        firstFrameTold_ = true;
        lm_first_frame();
    }
}

void WebPageLoop::Pointer(PointerKind kind, float x, float y) {
    EventSystem& ev = engine_.events();
    switch (kind) {
        case PointerKind::Down:
            ev.QueuePointerDown({x, y});
            break;
        case PointerKind::Move:
            ev.QueuePointerMove({x, y});
            break;
        case PointerKind::Up:
            ev.QueuePointerUp({x, y});
            break;
    }
}

void WebPageLoop::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    engine_.SetApplicationPaused(hidden);
    // The device is paused here only when nothing else (an ad) holds it paused already.
    AudioDevice& audio = engine_.audio();
    if (hidden && !audio.IsPaused()) {
        audio.SetPaused(true);
        pausedAudio_ = true;
    } else if (!hidden && pausedAudio_) {
        audio.SetPaused(false);
        pausedAudio_ = false;
    }
    if (!hidden) {
        last_ = emscripten_get_now();  // the time away is the game's business, not a frame
        mustDraw_ = true;
    }
}

void WebPageLoop::Key(std::string_view name, bool shift) {
    const bool pad = name.size() > 3 && name.substr(0, 3) == "Pad";
    engine_.events().QueueKey(name, shift, pad ? InputSource::Gamepad : InputSource::Keyboard);
}

void WebPageLoop::Back() {
    if (options_.onBack) options_.onBack();
}

std::string WebPageLoop::Describe(std::string_view nameOrPath) const {
    const GameObject* o = engine_.scene().Find(nameOrPath);
    if (!o) return "null";
    const Viewport& vp = engine_.viewport();
    const Rect r = o->rect().worldRect();
    const Vec2 a = vp.WorldToScreen({r.x, r.y + r.height});
    const Vec2 b = vp.WorldToScreen({r.x + r.width, r.y});
    nlohmann::json children = nlohmann::json::array();
    for (size_t i = 0; i < o->childCount(); ++i)
        if (o->child(i)->activeInHierarchy()) children.push_back(o->child(i)->name);
    return nlohmann::json{{"path", o->Path()},
                          {"active", o->activeInHierarchy()},
                          {"x", a.x},
                          {"y", a.y},
                          {"width", b.x - a.x},
                          {"height", b.y - a.y},
                          {"children", children}}
        .dump();
}

}  // namespace lm

// Called by the page (landmark.js) with canvas pixels (CSS pixels times the device pixel ratio).
extern "C" {
EMSCRIPTEN_KEEPALIVE void lm_pointer(int kind, float x, float y) {
    if (lm::running && kind >= 0 && kind <= 2)
        lm::running->Pointer(static_cast<lm::WebPageLoop::PointerKind>(kind), x, y);
}
EMSCRIPTEN_KEEPALIVE void lm_page_hidden(int hidden) {
    if (lm::running) lm::running->SetHidden(hidden != 0);
}
// A key or game-pad control by the engine's name for it ("ArrowUp", "PadA" ...).
EMSCRIPTEN_KEEPALIVE void lm_key(const char* name, int shift) {
    if (lm::running && name) lm::running->Key(name, shift != 0);
}
// Frames run (0) or drawn (1) since the start.
EMSCRIPTEN_KEEPALIVE double lm_frame_count(int drawn) {
    if (!lm::running) return 0;
    return drawn ? lm::running->counts().drawn : lm::running->counts().frames;
}
EMSCRIPTEN_KEEPALIVE void lm_back() {
    if (lm::running) lm::running->Back();
}
// Where an object is drawn, in canvas pixels, and its active children, as JSON (for tests and
// automation; "null" when there is no such object). The caller frees the text.
EMSCRIPTEN_KEEPALIVE char* lm_describe(const char* nameOrPath) {
    const std::string text = lm::running ? lm::running->Describe(nameOrPath) : "null";
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::copy(text.c_str(), text.c_str() + text.size() + 1, out);
    return out;
}
}
