#include "web/WebFrontEnd.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "platform/posix/DataDirectory.h"
#include "platform/web/WebPageLoop.h"
#include "scene/GameApp.h"
#include "screens/GUIManager.h"
#include "web/WebAccessibility.h"
#include "web/WebPlatform.h"

// The remote-control service named by the page's address (?remote=URL); "" for none.
EM_JS(char*, lm_page_remote_url, (), { return allocateUTF8(LM.remoteUrl()); });
// The browser's prefers-reduced-motion: the game's motion setting until the player chooses.
EM_JS(int, lm_page_prefers_reduced_motion, (), {
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1
                                                                                              : 0;
});

namespace landmark {
namespace {

// The game's files other than the store, in the page's file system.
constexpr const char* kDataDir = "/data";

// The phone's back button closes the top screen, never the main screen beneath (Escape and
// the other keys go to the focus navigation).
void BackOfTopScreen() {
    auto* gui = Pexlund::UI::GUIManager::Instance.get();
    if (gui && gui->navPanel.size() > 1) gui->Back();
}

// The game runs after main has returned, for as long as the page is open.
std::unique_ptr<GameApp> app;
std::unique_ptr<lm::WebPageLoop> loop;
std::unique_ptr<WebAccessibility> accessibility;

// The start after main: each step in a task of its own, so that no one task holds the page for
// the whole start (a phone's browser stays responsive; a long task is what it counts as
// blocking). The data files, then the scene, then the loop, whose first frame comes in the next
// animation frame.
void BuildAndRun(void*) {
    app->BuildScene();
    if (!app->sceneOk())
        lm::Log::Error("The game's data could not be loaded: " + app->sceneError());
    accessibility = std::make_unique<WebAccessibility>(app->engine());
    lm::WebPageLoop::Options loopOptions;
    loopOptions.onBack = BackOfTopScreen;
    loopOptions.afterFrame = [](double nowMs, bool drawn) {
        accessibility->AfterFrame(nowMs, drawn);
    };
    loop = std::make_unique<lm::WebPageLoop>(app->engine(), loopOptions);
    loop->Start();
}

void LoadAssets(void*) {
    app->LoadAssets();
    emscripten_async_call(BuildAndRun, nullptr, 0);
}

}  // namespace

int WebFrontEnd::Run() {
    lm::Log::SetEchoToStderr(true);  // the browser's console
    auto dir = lm::DataDirectory::Prepare(kDataDir);
    if (!dir) {
        std::fprintf(stderr, "landmark-web: cannot prepare %s\n", kDataDir);
        return 1;
    }
    const auto seed = static_cast<uint64_t>(emscripten_get_now() * 1000.0) ^
                      static_cast<uint64_t>(emscripten_random() * 4294967296.0);
    GameSceneOptions options;
    if (char* remote = lm_page_remote_url()) {
        options.remoteUrl = remote;
        std::free(remote);
    }
    options.platformPrefersReducedMotion = lm_page_prefers_reduced_motion() != 0;
    app =
        std::make_unique<GameApp>(lm::MakeWebServices(*dir, seed), options, GameApp::BuildLater{});
    emscripten_async_call(LoadAssets, nullptr, 0);
    return 0;
}

}  // namespace landmark

// From the page's screen-reader layer (landmark.js): the DOM's focus moved to an object, or a
// DOM control was activated (by a screen reader, without a key press).
extern "C" {
EMSCRIPTEN_KEEPALIVE void lm_a11y_focus(const char* path) {
    if (landmark::accessibility && path) landmark::accessibility->FocusPath(path);
}
EMSCRIPTEN_KEEPALIVE void lm_a11y_activate(const char* path) {
    if (landmark::accessibility && path) landmark::accessibility->ActivatePath(path);
}
// The mirror as the page last got it or would get it now, as JSON (tests); the caller frees it.
EMSCRIPTEN_KEEPALIVE char* lm_a11y_describe() {
    const std::string text = landmark::accessibility ? landmark::accessibility->Mirror() : "null";
    char* out = static_cast<char*>(std::malloc(text.size() + 1));
    if (out) std::copy(text.c_str(), text.c_str() + text.size() + 1, out);
    return out;
}
}
