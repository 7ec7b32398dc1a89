// The window loop on SDL's offscreen video driver: SDL events in, engine input and pauses out.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Text.h"
#include "platform/sdl/SdlWindowLoop.h"
#include "sim/HeadlessPlatform.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

// Drives the window loop with hand-made SDL events and checks what comes out of it in the engine.
// A test pushes events onto SDL's queue, where they wait until a step of the loop reads them, and
// then looks at the click and back counters, the recorded pause calls, the text of a field or the
// number of frames drawn. The setup builds one canvas with a button, opens the window and runs a
// first step, so a test starts from a running scene. Steps pass a fixed 1/60 second, so 60 of them
// stand for one second.
class PauseProbe : public Behaviour<PauseProbe> {
  public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

// Records the keys the engine hands on, "Shift+" before a shifted one.
class KeyProbe : public Behaviour<KeyProbe>, public IKeyHandler {
  public:
    std::vector<std::string> got;
    void OnKey(const KeyEventData& e) override {
        got.push_back((e.shift ? "Shift+" : "") + e.name);
    }
};

class SdlWindowLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = std::make_unique<Engine>(MakeHeadlessServices());
        GameObject* canvas = engine->scene().CreateObject("Canvas");
        canvas->rect().Stretch();
        canvas->AddComponent<Canvas>();
        // A button in the middle of the canvas: world (390..690, 860..1060).
        GameObject* b = engine->scene().CreateObject("Button", canvas);
        b->rect().sizeDelta = {300, 200};
        b->AddComponent<Image>()->color = {1, 0, 0};
        b->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
        probe = canvas->AddComponent<PauseProbe>();
        // The software renderer: the same drawing, and no GPU driver state left at exit.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Both hints have to be set before Open, since SDL reads them when it creates the renderer
        // or the window's surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SdlWindowLoop::Options o;
        o.onBack = [this] { ++backs; };
        ASSERT_TRUE(loop.Open(o)) << loop.error() << " (run with SDL_VIDEODRIVER=offscreen)";
        ASSERT_TRUE(loop.Step(*engine, 1.0 / 60));
    }
    // The engine goes first, while the loop and its window still exist; the loop is destroyed
    // later, with the fixture's members.
    void TearDown() override { engine.reset(); }

    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    static void Finger(Uint32 type, float x, float y, SDL_FingerID id = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    static void Key(SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        Push(e);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) loop.Step(*engine, 1.0 / 60);
    }

    SdlWindowLoop loop;
    std::unique_ptr<Engine> engine;
    PauseProbe* probe = nullptr;
    int clicks = 0, backs = 0;
};

TEST_F(SdlWindowLoopTest, MouseAndTouchBecomePointerEventsInWindowPixels) {
    // The 540 x 960 window shows the canvas at half size: the button is around (270, 480).
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    // The release is 2 pixels away from the press, about 4 canvas units, and still has to count as
    // a click on the same button.
    Mouse(SDL_MOUSEBUTTONUP, 272, 482);
    Step();
    EXPECT_EQ(clicks, 1);
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 20);  // beside the button
    Mouse(SDL_MOUSEBUTTONUP, 20, 20);
    Step();
    EXPECT_EQ(clicks, 1);
    // A finger counts once, though SDL also reports it as a mouse.
    Finger(SDL_FINGERDOWN, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 8);  // a second finger is ignored
    // Lifting the first finger completes the tap although finger 8 is still down. The total of 2
    // below is one mouse click plus this one tap.
    Finger(SDL_FINGERUP, 0.5f, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID);
    Step();
    EXPECT_EQ(clicks, 2);
}

TEST_F(SdlWindowLoopTest, KeysReachTheEngineByNameAndTheBackKeyIsTheBackControl) {
    auto* keys = engine->scene().CreateObject("Keys")->AddComponent<KeyProbe>();
    engine->events().SetKeyHandler(keys);
    Key(SDLK_ESCAPE);
    Key(SDLK_ESCAPE, true);  // held down: once
    Key(SDLK_UP);
    Key(SDLK_UP, true);  // held down: repeats, as moving the focus should
    Key(SDLK_TAB, false, KMOD_LSHIFT);
    Key(SDLK_SPACE);
    Key(SDLK_RETURN);
    Key(SDLK_i);
    Key(SDLK_F5);
    Key(SDLK_LCTRL);  // never bound: not handed on
    Key(SDLK_AC_BACK);
    Key(SDLK_AC_BACK, true);  // held down: once
    Step();
    EXPECT_EQ(keys->got, (std::vector<std::string>{"Escape", "ArrowUp", "ArrowUp", "Shift+Tab",
                                                   "Space", "Enter", "I", "F5"}));
    EXPECT_EQ(backs, 1) << "Escape goes to the focus; the phone's back key is the back control";
    EXPECT_EQ(engine->events().lastInputSource(), InputSource::Keyboard);
}

TEST_F(SdlWindowLoopTest, FocusLossAndMinimisingPauseTheApplication) {
    const double t0 = engine->time().unscaledTime;
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Step(5);
    EXPECT_TRUE(engine->applicationPaused());
    EXPECT_TRUE(loop.paused());
    EXPECT_TRUE(engine->audio().IsPaused());
    // The clock must be exactly equal, not just close: five steps while paused may not advance it
    // at all.
    EXPECT_EQ(engine->time().unscaledTime, t0) << "no frames run in the background";
    Window(SDL_WINDOWEVENT_MINIMIZED);
    // Focus and minimising are separate reasons to pause. Focus is back here but the window is
    // still minimised, so the application resumes only after RESTORED.
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised
    Step();
    EXPECT_TRUE(engine->applicationPaused());
    Window(SDL_WINDOWEVENT_RESTORED);
    Step();
    EXPECT_FALSE(engine->applicationPaused());
    EXPECT_FALSE(engine->audio().IsPaused());
    EXPECT_GT(engine->time().unscaledTime, t0);
    // Four window events give one pause and one resume; a second reason to pause must not call the
    // behaviours again.
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
}

TEST_F(SdlWindowLoopTest, AudioPausedBySomethingElseStaysPausedAfterResume) {
    // The hold is placed before the focus is lost, so the loop finds the audio already paused and
    // must leave it that way when it resumes.
    engine->audio().SetPaused(true);  // a full-screen ad holds the audio
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Step();
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Step();
    EXPECT_FALSE(engine->applicationPaused());
    EXPECT_TRUE(engine->audio().IsPaused());
}

TEST_F(SdlWindowLoopTest, TypedTextGoesToTheFocusedInputField) {
    GameObject* o = engine->scene().CreateObject("Input", engine->scene().Find("Canvas"));
    auto* label = o->AddComponent<Text>();
    auto* field = o->AddComponent<InputField>();
    field->textComponent = label;
    std::string ended;
    field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "abc");
    Push(e);  // nothing focused: dropped
    // This step has to come before the focus is set. Otherwise "abc" would still be queued and
    // would land in the field.
    Step();
    engine->events().SetFocusedInput(field);
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "hé");
    Push(e);
    // The "é" takes two bytes in UTF-8, and one backspace must remove both: "hé" becomes "h", and
    // the "y" makes it "hy".
    Key(SDLK_BACKSPACE);
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "y");
    Push(e);
    Key(SDLK_RETURN);
    Step();
    EXPECT_EQ(field->text(), "hy");
    EXPECT_EQ(label->text, "hy");
    EXPECT_EQ(ended, "hy");
    EXPECT_FALSE(field->focused());
}

TEST_F(SdlWindowLoopTest, ResizingRefitsTheCanvasAndThePointerMapping) {
    // A mapping left over from the old size would miss the button: at half scale, pixel (500, 500)
    // is canvas point (1000, 920), outside 390..690.
    loop.Resize(1000, 1000);
    Step(2);
    EXPECT_EQ(engine->viewport().width(), 1000);
    EXPECT_EQ(engine->viewport().height(), 1000);
    // The canvas is 562.5 px wide, centred; the button's centre is still the window's centre.
    Mouse(SDL_MOUSEBUTTONDOWN, 500, 500);
    Mouse(SDL_MOUSEBUTTONUP, 500, 500);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(SdlWindowLoopTest, OnlyAChangedFrameIsDrawnAndAWindowLeftAloneDrawsAFewTimesASecond) {
    Image* image = engine->scene().Find("Button")->GetComponent<Image>();
    const uint64_t first = loop.framesDrawn();
    Step(10);
    EXPECT_EQ(loop.framesDrawn(), first) << "a still scene is not drawn again";
    image->color = {0, 1, 0};
    Step();
    EXPECT_EQ(loop.framesDrawn(), first + 1) << "a change is drawn in its own frame";
    Window(SDL_WINDOWEVENT_EXPOSED);
    Step();
    EXPECT_EQ(loop.framesDrawn(), first + 2) << "a window that lost its content draws again";

    // Something moves on every frame and nobody touches the window: full rate for two
    // seconds, then twice a second.
    auto moveFor = [&](int frames) {
        const uint64_t before = loop.framesDrawn();
        for (int i = 0; i < frames; ++i) {
            // Blue alternates between 0 and 1. If it is already 0, the first pass changes nothing
            // and draws nothing, which is why 60 frames may give 59 drawings.
            image->color.b = static_cast<float>(i % 2);
            Step();
        }
        return loop.framesDrawn() - before;
    };
    EXPECT_GE(moveFor(60), 59u);
    moveFor(90);
    const uint64_t twiceASecond = moveFor(240);  // seconds 2.5 to 6.5 alone
    // 240 frames are 4 seconds, so two drawings a second make 8; one either way allows for where
    // the interval starts.
    EXPECT_GE(twiceASecond, 7u);
    EXPECT_LE(twiceASecond, 9u);
    moveFor(300);
    const uint64_t onceASecond = moveFor(240);  // seconds 11.5 to 15.5 alone
    // After a longer time alone the rate has halved again: 4 drawings in 4 seconds, give or take
    // one.
    EXPECT_GE(onceASecond, 3u);
    EXPECT_LE(onceASecond, 5u);
    // The first input after that is drawn at once, and the full rate is back.
    Mouse(SDL_MOUSEMOTION, 10, 10);
    image->color = {1, 1, 1};
    // The motion event is still queued at this point, so the count is taken before the loop has
    // seen any input.
    const uint64_t before = loop.framesDrawn();
    Step();
    EXPECT_EQ(loop.framesDrawn(), before + 1);
    EXPECT_GE(moveFor(30), 29u);
}

TEST_F(SdlWindowLoopTest, ScreenshotWritesWhatTheWindowShows) {
    test::TempDirectory dir;
    ASSERT_TRUE(loop.SaveScreenshot(*engine, dir.File("shot.png")));
    EXPECT_GT(std::filesystem::file_size(dir.File("shot.png")), 500u);
}

TEST_F(SdlWindowLoopTest, ClosingTheWindowEndsTheLoop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    // Calls the loop directly because the fixture's Step drops the return value, and false is how
    // the loop reports that it should end.
    EXPECT_FALSE(loop.Step(*engine, 1.0 / 60));
}

}  // namespace
}  // namespace lm
