#pragma once
// The whole game, headless, for scene-level tests: the real scene from the real assets on an
// in-memory store (or a given SQLite file), a settable clock, a fixed seed, recorded audio and
// analytics, and pointer input through the real hit test. The player's consent to ads and
// analytics is stored before the first launch unless the test asks for the first-run question.
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/GameObject.h"
#include "platform/headless/AnalyticsRecorder.h"
#include "platform/headless/AudioRecorder.h"
#include "platform/headless/PointerDriver.h"
#include "platform/headless/SettableClock.h"
#include "scene/GameApp.h"
#include "sim/HeadlessPlatform.h"
#include "sim/SeverablePreferenceStore.h"

namespace landmark::testing {

class GameHarness {
  public:
    static constexpr double kFrame = 1.0 / 60;

    explicit GameHarness(lm::HeadlessOptions options = {}, bool askForConsent = false)
        : askForConsent_(askForConsent) {
        Launch(options);
    }
    ~GameHarness() { Kill(); }

    // A game on a store file that has both tutorials recorded as complete, launched again so
    // that the board is the player's own; `seconds` have run since that launch.
    static std::unique_ptr<GameHarness> PastTutorials(const std::string& storePath,
                                                      double seconds = 1.5) {
        lm::HeadlessOptions options;
        options.storePath = storePath;
        auto game = std::make_unique<GameHarness>(options);
        game->engine().prefs().SetInt("TUT_1_COMPLETE", 1);
        game->engine().prefs().SetInt("TUT_2_COMPLETE", 1);
        game->Frames(1);
        game->Restart();
        game->Seconds(seconds);
        return game;
    }

    // Ends the game as by a kill (nothing the dying scene writes reaches the store) and launches
    // it again on the same store file (needs storePath).
    void Restart() {
        Kill();
        Launch(options_);
    }

    lm::Engine& engine() { return app_->engine(); }
    lm::Scene& scene() { return app_->scene(); }
    GameApp& app() { return *app_; }
    lm::AudioRecorder& audio() { return static_cast<lm::AudioRecorder&>(engine().audio()); }
    lm::AnalyticsRecorder& analytics() {
        return static_cast<lm::AnalyticsRecorder&>(engine().analytics());
    }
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
                std::string part = nameOrPath.substr(
                    start, slash == std::string::npos ? std::string::npos : slash - start);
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
        if (options_.soundsDir.empty())
            options_.soundsDir = std::string(LM_GENERATED_ASSETS_DIR) + "/sounds";
        lm::PlatformServices services = lm::MakeHeadlessServices(options_);
        store_ = std::move(services.prefs);
        auto severable = std::make_unique<SeverablePreferenceStore>(*store_);
        severable_ = severable.get();
        services.prefs = std::move(severable);
        if (!askForConsent_ && !store_->HasKey("USERCONSENT")) store_->SetInt("USERCONSENT", 1);
        app_ = std::make_unique<GameApp>(std::move(services));
        pointer_ = std::make_unique<lm::PointerDriver>(app_->engine(), kFrame);
    }
    void Kill() {
        if (severable_) severable_->Sever();
        pointer_.reset();
        app_.reset();
        severable_ = nullptr;
        store_.reset();
    }
    lm::HeadlessOptions options_;
    bool askForConsent_ = false;
    // Outlives the engine, which writes to it through severable_.
    std::unique_ptr<lm::PreferenceStore> store_;
    SeverablePreferenceStore* severable_ = nullptr;
    std::unique_ptr<GameApp> app_;
    std::unique_ptr<lm::PointerDriver> pointer_;
};

}  // namespace landmark::testing
