// Game pads through SDL's virtual joystick (no device needed): plugging one in opens it, the
// face buttons and the D-pad become the engine's pad names, the left stick gives a direction
// once per push and repeats while held, and pulling the pad out closes it.
#include "platform/sdl/SdlGamepads.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/sdl/SdlRuntime.h"
#include "sim/HeadlessPlatform.h"

namespace lm {
namespace {

// Sets buttons and axes on a virtual SDL joystick and checks which key names reach a handler in
// the engine. Pump carries one round: SDL turns the device state into events, SdlGamepads
// translates them, and the engine delivers the queued names to the probe. A change on the joystick
// therefore shows only after the next Pump. Time is the number passed to Pump, so repeats are
// tested without waiting. PlugIn must come before any button or axis is set.
class PadProbe : public Behaviour<PadProbe>, public IKeyHandler {
  public:
    std::vector<std::string> got;
    void OnKey(const KeyEventData& e) override {
        got.push_back(e.name);
        EXPECT_EQ(e.source, InputSource::Gamepad);
    }
};

class SdlGamepadsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.ok()) << runtime.error();
        pads = std::make_unique<SdlGamepads>();
        ASSERT_TRUE(pads->started());
        engine = std::make_unique<Engine>(MakeHeadlessServices());
        probe = engine->scene().CreateObject("Probe")->AddComponent<PadProbe>();
        engine->events().SetKeyHandler(probe);
    }
    // Runs after a failed SetUp or PlugIn too, so null and -1 mark what there is nothing to undo
    // for. The pads go while `runtime` still exists.
    void TearDown() override {
        if (joystick) SDL_JoystickClose(joystick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        pads.reset();
        engine.reset();
    }
    // Hands SDL's pending events to the pads, then the queued names to the probe.
    std::vector<std::string> Pump(double now) {
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) pads->Handle(e, engine->events(), now);
        // Comes after the events, so a stick released in this round is known to be released before
        // repeats are considered.
        pads->Repeat(engine->events(), now);
        engine->events().ProcessInput();
        std::vector<std::string> out;
        // Leaves the probe empty, so each Pump returns only the names of its own round.
        out.swap(probe->got);
        return out;
    }
    void PlugIn() {
        // The device gets as many axes and buttons as SDL's controller enums have, so each enum
        // value is a valid index on it.
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(index);
        ASSERT_NE(joystick, nullptr) << SDL_GetError();
        // Lets the pads handle the device-added event before the test goes on.
        Pump(0);
    }
    void Button(SDL_GameControllerButton b, bool down) {
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, b, down ? 1 : 0), 0) << SDL_GetError();
    }

    SdlRuntime runtime;
    std::unique_ptr<SdlGamepads> pads;
    std::unique_ptr<Engine> engine;
    PadProbe* probe = nullptr;
    int index = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlGamepadsTest, ButtonsAndTheDPadBecomePadNamesAndPullingThePadOutClosesIt) {
    PlugIn();
    EXPECT_EQ(pads->open(), 1u);
    const std::pair<SDL_GameControllerButton, const char*> cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "PadA"},
        {SDL_CONTROLLER_BUTTON_B, "PadB"},
        {SDL_CONTROLLER_BUTTON_X, "PadX"},
        {SDL_CONTROLLER_BUTTON_Y, "PadY"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "PadUp"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "PadDown"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "PadLeft"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "PadRight"},
    };
    // The time stays at 1 throughout, so no held direction can come due for a repeat.
    for (const auto& [button, name] : cases) {
        Button(button, true);
        EXPECT_EQ(Pump(1), std::vector<std::string>{name});
        Button(button, false);
        EXPECT_TRUE(Pump(1).empty()) << "a release gives nothing";
    }
    Button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_TRUE(Pump(1).empty()) << "unbound buttons give nothing";

    SDL_JoystickClose(joystick);
    // Null and -1 tell TearDown that the joystick is already closed and detached.
    joystick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(index), 0);
    index = -1;
    Pump(2);
    EXPECT_EQ(pads->open(), 0u);
}

TEST_F(SdlGamepadsTest, TheLeftStickGivesADirectionOncePerPushAndRepeatsWhileHeld) {
    PlugIn();
    // SDL's vertical axis grows downwards, so 30000 of at most 32767 is a firm push down.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 30000), 0);
    EXPECT_EQ(Pump(10), std::vector<std::string>{"PadDown"});
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32000), 0);
    EXPECT_TRUE(Pump(10.1).empty()) << "still the same push";
    // 0.45 s after the push it repeats, while 0.1 s after it did not: the delay lies between the
    // two.
    EXPECT_EQ(Pump(10.45), std::vector<std::string>{"PadDown"}) << "held: it repeats";
    // 1000 is not zero but has to count as centred, since real sticks seldom rest at exactly 0.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 1000), 0);
    EXPECT_TRUE(Pump(11).empty()) << "back in the middle";
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000), 0);
    EXPECT_EQ(Pump(12), std::vector<std::string>{"PadLeft"});
}

}  // namespace
}  // namespace lm
