#pragma once
// The whole game, headless, for scene-level tests: the real scene from the real assets on an
// in-memory store (or a given SQLite file), a settable clock, a fixed seed, recorded audio and
// analytics, and pointer input through the real hit test.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/GameObject.h"
#include "platform/headless/AnalyticsRecorder.h"
#include "platform/headless/AudioRecorder.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/PointerDriver.h"
#include "platform/headless/SettableClock.h"
#include "scene/GameApp.h"

namespace landmark::testing {

class GameHarness {
public:
    static constexpr double kFrame = 1.0 / 60;

    explicit GameHarness(lm::HeadlessOptions options = {}) { Launch(options); }

    // Ends the game as by a kill and launches it again on the same store file (needs storePath).
    void Restart() {
        app_.reset();
        Launch(options_);
    }

    lm::Engine& engine() { return app_->engine(); }
    lm::Scene& scene() { return app_->scene(); }
    GameApp& app() { return *app_; }
    lm::AudioRecorder& audio() { return static_cast<lm::AudioRecorder&>(engine().audio()); }
    lm::AnalyticsRecorder& analytics() { return static_cast<lm::AnalyticsRecorder&>(engine().analytics()); }
    lm::SettableClock& clock() { return static_cast<lm::SettableClock&>(engine().clock()); }
    lm::PointerDriver& pointer() { return *pointer_; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->Frame(kFrame);
    }
    void Seconds(double s) { Frames(static_cast<int>(s / kFrame + 0.5)); }

    // An object by name or path ("MainMenu/Button_Box"), active ones preferred; throws when absent
    // so a test fails with the name in the message.
    lm::GameObject& Find(const std::string& nameOrPath) {
        if (lm::GameObject* o = scene().Find(nameOrPath)) return *o;
        // Inactive objects too: each segment is a descendant of the object found before it.
        for (lm::GameObject* r : {scene().root(), scene().persistentRoot()}) {
            lm::GameObject* cur = r;
            size_t start = 0;
            while (cur && start <= nameOrPath.size()) {
                size_t slash = nameOrPath.find('/', start);
                std::string part = nameOrPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                cur = cur->FindDescendant(part);
                if (slash == std::string::npos) break;
                start = slash + 1;
            }
            if (cur) return *cur;
        }
        throw std::runtime_error("no object named " + nameOrPath);
    }
    lm::GameObject* Tap(lm::GameObject& o) { return pointer_->Tap(lm::PointerDriver::CenterOf(o)); }
    lm::GameObject* Tap(const std::string& nameOrPath) { return Tap(Find(nameOrPath)); }

private:
    void Launch(const lm::HeadlessOptions& options) {
        options_ = options;
        if (options_.soundsDir.empty()) options_.soundsDir = std::string(LM_GENERATED_ASSETS_DIR) + "/sounds";
        app_ = std::make_unique<GameApp>(lm::MakeHeadlessServices(options_));
        pointer_ = std::make_unique<lm::PointerDriver>(app_->engine(), kFrame);
    }
    lm::HeadlessOptions options_;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<lm::PointerDriver> pointer_;
};

}  // namespace landmark::testing
