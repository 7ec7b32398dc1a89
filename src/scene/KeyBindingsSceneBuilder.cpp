/*
 * Builds the screen on which the player rebinds keys, and the settings button that leads to it.
 * Build() first makes the window with a row for each bindable action, the switch for spoken
 * announcements, the status and game pad texts and the reset button; then it sets the screen's
 * navigator and adds the settings button. The KeyBindingsScreen component receives the labels and
 * the switch as they are made, and the key buttons pass their row's index back to it. The settings
 * content, the navigator and the announcer have to be in the scene beforehand to be found.
 */
#include "scene/KeyBindingsSceneBuilder.h"

#include <string>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "reskin/QorDefaultText.h"
#include "scene/ScreenWidgets.h"
#include "scene/ThemeSceneBuilder.h"
#include "screens/FocusNavigator.h"
#include "screens/GUIManager.h"
#include "screens/Screen.h"
#include "ui/KeyBindingsScreen.h"
#include "ui/SpokenAnnouncements.h"

namespace landmark {

namespace {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;
using Role = QorDefaultText::textColorType;
using Pexlund::UI::ScreenName;

// The step from one row to the next; it also fixes where the part below the rows begins.
constexpr float kRowHeight = 88;

KeyBindingsScreen* BuildScreen(SceneContext& ctx) {
    const std::string name(Pexlund::UI::ToString(ScreenName::KeyBindings));
    lm::GameObject* screen = ctx.scene.CreateObject(name, ctx.screensCanvas);
    screen->rect().Stretch();
    auto* marker = screen->AddComponent<Pexlund::UI::Screen>();
    marker->screenName = ScreenName::KeyBindings;
    ctx.screens[name] = screen;
    W::Window w = W::BuildWindow(ctx, screen, "KEYS", {940, 1560});
    W::OnClick(w.close, [] {
        if (auto* gui = Pexlund::UI::GUIManager::Instance.get()) gui->Back();
    });
    // Added before the rows, because the loop stores the key labels in it and the handlers refer
    // to it.
    auto* keys = w.content->AddComponent<KeyBindingsScreen>();

    for (size_t i = 0; i < Pexlund::UI::kBindableActions.size(); ++i) {
        const auto action = Pexlund::UI::kBindableActions[i];
        // Offsets run down from the top edge and so are negative: the row at index 2 starts at -20
        // - 176 = -196, and its caption and button are placed 46 lower, at -242.
        const float y = -20 - kRowHeight * static_cast<float>(i);
        const std::string id(Pexlund::UI::ToString(action));
        lm::GameObject* caption =
            W::Place(ctx, "Text_" + id, w.content, {0.5f, 1}, {-170, y - 46}, {480, 88});
        lm::Text* text = W::AddText(caption, KeyBindingsScreen::CaptionOf(action), TS::Caption,
                                    W::kPlum, true, lm::TextAnchor::MiddleLeft);
        ThemeSceneBuilder::Fixed(text, Role::TEXT_DEFAULT);
        // The button starts with an empty label, which is handed over as keyLabels[i], so one
        // index ties action, label and button together.
        lm::GameObject* key = W::PillButton(ctx, "Button_Key_" + id, w.content, "button_blue",
                                            "Text_Key", "", {0.5f, 1}, {240, y - 46}, {330, 92});
        keys->keyLabels[i] = W::LabelOf(key);
        // The handler holds a weak reference, so a click after the screen is gone does nothing.
        // The index is copied, so each button listens for its own action.
        lm::WeakRef<KeyBindingsScreen> screenRef = keys;
        W::OnClick(key, [screenRef, i] {
            if (KeyBindingsScreen* s = screenRef.get()) s->Listen(i);
        });
    }
    // The offset at which one more row would start. The parts below hang from it and move down by
    // 88 when an action is added.
    const float below = -20 - kRowHeight * static_cast<float>(Pexlund::UI::kBindableActions.size());
    // Spoken announcements (the desktop's speech service): hidden where there is none.
    lm::GameObject* spokenRow =
        W::Place(ctx, "SpokenRow", w.content, {0.5f, 1}, {0, below - 44}, {820, 88});
    lm::GameObject* spokenCaption =
        W::Place(ctx, "Text_SpokenAnnouncements", spokenRow, {0.5f, 0.5f}, {-170, 0}, {480, 88});
    lm::Text* spokenText = W::AddText(spokenCaption, "SPOKEN ANNOUNCEMENTS", TS::Caption,
                                      W::kPlum, true, lm::TextAnchor::MiddleLeft);
    ThemeSceneBuilder::Fixed(spokenText, Role::TEXT_DEFAULT);
    lm::GameObject* spokenSwitch =
        W::Place(ctx, "Toggle_SpokenAnnouncements", spokenRow, {0.5f, 0.5f}, {240, 0}, {200, 100});
    W::AddImage(spokenSwitch, "toggle_off", lm::Color::White(), true);
    // The off image stays on the switch itself; the on image is a child filling it and serves as
    // the toggle's graphic.
    lm::GameObject* spokenOn = W::Fill(ctx, "Image_On", spokenSwitch);
    W::AddImage(spokenOn, "toggle_on");
    auto* spoken = spokenSwitch->AddComponent<lm::Toggle>();
    spoken->graphic = spokenOn;
    // Set before the listener is added, so this starting value does not reach
    // SpokenAnnouncements::SetOn.
    spoken->SetIsOn(false, true);
    spoken->onValueChanged.AddListener([](bool on) { SpokenAnnouncements::SetOn(on); });
    keys->spoken = spoken;
    // The announcer is given the row and not just the switch, so the caption goes with it when the
    // control is hidden.
    if (auto* speaker = ctx.scene.FindObjectOfType<SpokenAnnouncements>(true))
        speaker->control = spokenRow;
    lm::GameObject* status =
        W::Place(ctx, "Text_Status", w.content, {0.5f, 1}, {0, below - 118}, {800, 50});
    keys->status = W::AddText(status, "", TS::Caption, W::kPlum, true);
    lm::GameObject* pad =
        W::Place(ctx, "Text_GamePad", w.content, {0.5f, 1}, {0, below - 230}, {800, 150});
    lm::Text* padText = W::AddText(
        pad,
        "GAME PAD: D-PAD OR LEFT STICK MOVES, A TAPS, B GOES BACK, X SHOWS INFORMATION, Y "
        "OFFERS THE TRASH CAN.",
        TS::Caption, W::kPlum, false);
    ThemeSceneBuilder::Fixed(padText, Role::TEXT_DEFAULT);
    lm::GameObject* reset = ThemeSceneBuilder::FixedLabel(
        W::PillButton(ctx, "Button_ResetKeys", w.content, "button_orange", "Text_Label",
                      "RESET KEYS", {0.5f, 0}, {0, 60}, {460, 100}));
    lm::WeakRef<KeyBindingsScreen> screenRef = keys;
    W::OnClick(reset, [screenRef] {
        if (KeyBindingsScreen* s = screenRef.get()) s->ResetKeys();
    });
    return keys;
}

// The settings' way in: below the testers' switch, where the testers' buttons show while it is
// on (the way in steps aside for them then).
void BuildWayIn(SceneContext& ctx) {
    lm::GameObject* settings = ctx.Screen("Settings");
    lm::GameObject* content = settings ? settings->FindDescendant("Content") : nullptr;
    if (!content) {
        lm::Log::Warning("KeyBindingsSceneBuilder: no settings content for the keys' button");
        // The keys screen has been built by then; just its button in the settings is missing.
        return;
    }
    lm::GameObject* open = ThemeSceneBuilder::FixedLabel(
        W::PillButton(ctx, "Button_Keys", content, "button_blue", "Text_Label", "KEYS", {0.5f, 1},
                      {0, -1230}, {360, 112}));
    W::OnClick(open, [] {
        if (auto* gui = Pexlund::UI::GUIManager::Instance.get())
            gui->OpenScreenExplicitly(ScreenName::KeyBindings);
    });
    if (lm::GameObject* t = content->FindChild("Toggle_DebugButtons"))
        if (auto* toggle = t->GetComponent<lm::Toggle>()) {
            // Weak again, as the toggle may outlive the button it hides.
            lm::WeakRef<lm::GameObject> button = open;
            toggle->onValueChanged.AddListener([button](bool on) {
                if (lm::GameObject* b = button.get()) b->SetActive(!on);
            });
        }
}

}  // namespace

void KeyBindingsSceneBuilder::Build(SceneContext& ctx) {
    BuildScreen(ctx)->navigator = ctx.scene.FindObjectOfType<Pexlund::UI::FocusNavigator>(true);
    BuildWayIn(ctx);
}

}  // namespace landmark
