/*
 * Fills the existing Settings window with its controls and connects them to the managers that act
 * on them. Build loads the studio's settings, creates the SettingsManager and only then lays out
 * the window, because the section builders store their buttons and toggles in that manager and in
 * the script added to the screen. Most handlers look up a manager's static instance at the tap and
 * do nothing without one; the language and corner buttons hold a reference to the screen's script
 * instead. The reminders and the stored mutes follow even when the window is missing.
 */
#include "scene/SettingsSceneBuilder.h"

// The settings window ("Settings" on the screens canvas), its content from the top:
//   sound and music: "Button_SoundOn"/"Button_SoundOff" and, inside "MusicControl" (shown only
//   for a theme with music), "Button_MusicOn"/"Button_MusicOff"; the ON button shows while the
//   channel plays, a tap on it mutes;
//   "Toggle_Notifications";
//   the language buttons "English" ... "Arabic", each with its "Selected" mark;
//   "Button_Facebook", "Button_Twitter", "Button_Instagram";
//   "Toggle_DebugButtons" with "Button_IncreaseLevel" and "Button_AddCoins" below it.
// Over the whole screen, the four invisible corners "Button_TopLeft" ... "Button_BottomRight".

#include <string>
#include <vector>

#include "game/board/MusicManager.h"
#include "game/board/SFXManager.h"
#include "game/progression/LevelManager.h"
#include "game/state/DataProvider.h"
#include "game/state/TutorialFlags.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Toggle.h"
#include "reskin/QorDefaultText.h"
#include "scene/ScreenWidgets.h"
#include "scene/StudioSettings.h"
#include "scene/ThemeSceneBuilder.h"
#include "screens/MotionPreference.h"
#include "services/PXNotificationsManager.h"
#include "ui/ReduceMotionSwitch.h"
#include "ui/Script_Secret_SettingsScreen.h"
#include "ui/SettingsManager.h"

namespace landmark {
namespace {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;

// The controls stand at fixed offsets from the top of the content. The lowest row is centred at
// -1230 and 112 high, so it ends at -1286; a row added below it has to fit into this height as
// well.
constexpr lm::Vec2 kPanelSize{960, 1610};
// The label "+1M COINS" in BuildDebugButtons is a separate literal, so the two have to change
// together.
constexpr float kDebugCoins = 1e6f;

// A caption; a translated one is one of the theme's fixed texts (the developer's controls keep
// their English words).
lm::Text* Caption(SceneContext& ctx, const std::string& name, lm::GameObject* parent,
                  const std::string& text, lm::Vec2 position, lm::Vec2 size,
                  Pexlund::UI::TextStyle style,
                  lm::TextAnchor alignment = lm::TextAnchor::MiddleCenter, bool translated = true) {
    lm::GameObject* o = W::Place(ctx, name, parent, {0.5f, 1}, position, size);
    lm::Text* t = W::AddText(o, text, style, W::kPlum, true, alignment);
    // Fixed takes the text already set as its key into the string table, so the English words must
    // be in place before this call.
    return translated ? ThemeSceneBuilder::Fixed(t, QorDefaultText::textColorType::TEXT_DEFAULT)
                      : t;
}

// An on/off switch: the off picture takes the taps, the on picture is the toggle's graphic.
lm::Toggle* Switch(SceneContext& ctx, const std::string& name, lm::GameObject* parent,
                   lm::Vec2 position) {
    lm::GameObject* o = W::Place(ctx, name, parent, {0.5f, 1}, position, {200, 100});
    W::AddImage(o, "toggle_off", lm::Color::White(), true);
    lm::GameObject* on = W::Fill(ctx, "Image_On", o);
    W::AddImage(on, "toggle_on");
    // The toggle shares its object with the off picture. Neither a listener nor a starting state
    // is set here; what a change does is up to the caller.
    auto* toggle = o->AddComponent<lm::Toggle>();
    toggle->graphic = on;
    return toggle;
}

struct Language {
    const char* name;   // the object's name; its lower case is the language
    const char* label;  // the language's own name
};
// The order here is the order on screen, three to a row. A seventh entry would open a third row at
// y = -540 - 2 * 125 = -790, exactly where BuildSocialButtons puts its caption.
constexpr Language kLanguages[] = {
    {"English", "English"}, {"Portuguese", "Português"}, {"German", "Deutsch"},
    {"Chinese", "中文"},    {"Spanish", "Español"},      {"Arabic", "العربية"},
};

void BuildMuteButtons(SceneContext& ctx, lm::GameObject* content, SettingsManager& settings) {
    auto pair = [&](lm::GameObject* parent, float x, const char* onName, const char* offName,
                    const char* onIcon, const char* offIcon, const char* caption) {
        // Both buttons of a pair get the same place and size, so only one of them may be active at
        // a time.
        lm::GameObject* on = W::IconButton(ctx, onName, parent, onIcon, {0.5f, 1}, {x, -110}, 180);
        lm::GameObject* off =
            W::IconButton(ctx, offName, parent, offIcon, {0.5f, 1}, {x, -110}, 180);
        Caption(ctx, std::string("Text_") + caption, parent, caption, {x, -238}, {300, 60},
                TS::Label);
        return std::pair{on, off};
    };
    auto [soundOn, soundOff] = pair(content, -200, "Button_SoundOn", "Button_SoundOff",
                                    "icon_sound_on", "icon_sound_off", "SOUND");
    // The group fills the content, so x = 200 inside it mirrors the sound pair at -200. Hiding
    // this one object takes away both music buttons and their caption.
    lm::GameObject* music = W::Fill(ctx, "MusicControl", content);
    auto [musicOn, musicOff] = pair(music, 200, "Button_MusicOn", "Button_MusicOff",
                                    "icon_music_on", "icon_music_off", "MUSIC");
    settings.soundON_Button = soundOn;
    settings.soundOFF_Button = soundOff;
    settings.musicON_Button = musicOn;
    settings.musicOFF_Button = musicOff;
    // The value is the mute state to set, not the one shown: the ON buttons pass true and the OFF
    // buttons pass false.
    auto bind = [](lm::GameObject* button, void (SettingsManager::*mute)(bool), bool value) {
        W::OnClick(button, [mute, value] {
            if (SettingsManager* s = SettingsManager::instance) (s->*mute)(value);
        });
    };
    bind(soundOn, &SettingsManager::Button_MuteSound, true);
    bind(soundOff, &SettingsManager::Button_MuteSound, false);
    bind(musicOn, &SettingsManager::Button_MuteMusic, true);
    bind(musicOff, &SettingsManager::Button_MuteMusic, false);
    // Each pair starts with its ON button showing. The stored mutes are not read here, so this is
    // only a starting picture that leaves one button per place.
    soundOff->SetActive(false);
    musicOff->SetActive(false);
}

// Returns weak references in the order of kLanguages; the caller hands them to the script, which
// therefore does not keep the buttons alive.
std::vector<lm::WeakRef<lm::GameObject>> BuildLanguageButtons(
    SceneContext& ctx, lm::GameObject* content, Script_Secret_SettingsScreen& secret) {
    Caption(ctx, "Text_Language", content, "LANGUAGE", {0, -440}, {700, 64}, TS::Heading);
    std::vector<lm::WeakRef<lm::GameObject>> buttons;
    for (size_t i = 0; i < std::size(kLanguages); ++i) {
        // The remainder picks the column and the quotient the row: Spanish, i = 4, lands at x = 0,
        // y = -665, and Arabic, i = 5, at x = 280 in the same row.
        const float x = -280.0f + 280.0f * static_cast<float>(i % 3);
        const float y = -540.0f - 125.0f * static_cast<float>(i / 3);
        lm::GameObject* b =
            W::PillButton(ctx, kLanguages[i].name, content, "button_blue", "Text_Language",
                          kLanguages[i].label, {0.5f, 1}, {x, y}, {260, 112});
        // The mark's name comes from the script's own constant, so that the builder and the script
        // agree on it.
        lm::GameObject* mark = W::Place(ctx, Script_Secret_SettingsScreen::kSelectedMark, b, {1, 1},
                                        {-10, -10}, {72, 72});
        W::AddImage(mark, "checkmark");
        mark->SetActive(false);
        // The script is captured by reference and the button as a plain pointer. The script sits
        // on the screen that contains these buttons and has to stay there as long as they can be
        // tapped.
        W::OnClick(b, [&secret, b] { secret.SelectLanguage(b); });
        buttons.emplace_back(b);
    }
    return buttons;
}

void BuildSocialButtons(SceneContext& ctx, lm::GameObject* content) {
    Caption(ctx, "Text_FollowUs", content, "FOLLOW US", {0, -790}, {700, 64}, TS::Heading);
    struct Social {
        const char* name;
        const char* sprite;
        const char* label;
        void (SettingsManager::*open)();
    };
    static constexpr Social kSocial[] = {
        {"Button_Facebook", "button_blue", "FACEBOOK", &SettingsManager::Button_FacebookClicked},
        {"Button_Twitter", "button_blue", "TWITTER", &SettingsManager::Button_TwitterClicked},
        {"Button_Instagram", "button_orange", "INSTAGRAM",
         &SettingsManager::Button_InstagramClicked},
    };
    for (size_t i = 0; i < std::size(kSocial); ++i) {
        // The three buttons stand at -280, 0 and 280. A fourth would be centred at 560, beyond the
        // panel's half width of 480.
        const float x = -280.0f + 280.0f * static_cast<float>(i);
        lm::GameObject* b =
            W::PillButton(ctx, kSocial[i].name, content, kSocial[i].sprite, "Text_Label",
                          kSocial[i].label, {0.5f, 1}, {x, -885}, {260, 112});
        const auto open = kSocial[i].open;
        W::OnClick(b, [open] {
            if (SettingsManager* settings = SettingsManager::instance) (settings->*open)();
        });
    }
}

void BuildDebugButtons(SceneContext& ctx, lm::GameObject* content, SettingsManager& settings) {
    Caption(ctx, "Text_DebugButtons", content, "DEBUG BUTTONS", {-130, -1115}, {480, 64}, TS::Label,
            lm::TextAnchor::MiddleLeft);
    lm::Toggle* toggle = Switch(ctx, "Toggle_DebugButtons", content, {270, -1115});
    lm::GameObject* level =
        W::PillButton(ctx, "Button_IncreaseLevel", content, "button_grey", "Text_Label", "LEVEL UP",
                      {0.5f, 1}, {-200, -1230}, {360, 112});
    lm::GameObject* coins =
        W::PillButton(ctx, "Button_AddCoins", content, "button_grey", "Text_Label", "+1M COINS",
                      {0.5f, 1}, {200, -1230}, {360, 112});
    // The listener below drops the new value and calls a method without arguments, so the manager
    // gets the toggle itself here, along with the two buttons that belong to it.
    settings.toggle_dummyButtons = toggle;
    settings.dummyButton_IncreaseLevel = level;
    settings.dummyButton_AddVirtualCurrency = coins;
    toggle->onValueChanged.AddListener([](bool) {
        if (SettingsManager* s = SettingsManager::instance) s->Button_ToggleDummyButtons();
    });
    W::OnClick(level, [] {
        if (LevelManager* levels = LevelManager::instance) levels->TestLevelInc();
    });
    W::OnClick(coins, [] {
        if (DataProvider* data = DataProvider::instance) data->TestCurrency(kDebugCoins);
    });
}

// "REDUCE MOTION": looping motion stands still and transitions are short (MotionPreference).
void BuildMotionSetting(SceneContext& ctx, lm::GameObject* content) {
    Caption(ctx, "Text_ReduceMotion", content, "REDUCE MOTION", {-130, -1010}, {480, 64}, TS::Label,
            lm::TextAnchor::MiddleLeft);
    // Unlike the other switches, this one gets no listener here: a component on the toggle's own
    // object takes that part, added once the toggle exists.
    Switch(ctx, "Toggle_ReduceMotion", content, {270, -1010})
        ->gameObject()
        ->AddComponent<ReduceMotionSwitch>();
}

// Invisible buttons in the screen's corners, above everything of the window.
void BuildCorners(SceneContext& ctx, lm::GameObject* screen, Script_Secret_SettingsScreen& secret) {
    struct Corner {
        const char* name;
        lm::Vec2 anchor;
        void (Script_Secret_SettingsScreen::*tap)();
    };
    static constexpr Corner kCorners[] = {
        {"Button_TopLeft", {0, 1}, &Script_Secret_SettingsScreen::Button_TopLeftClicked},
        {"Button_TopRight", {1, 1}, &Script_Secret_SettingsScreen::Button_TopRightClicked},
        {"Button_BottomLeft", {0, 0}, &Script_Secret_SettingsScreen::Button_BottomLeftClicked},
        {"Button_BottomRight", {1, 0}, &Script_Secret_SettingsScreen::Button_BottomRightClicked},
    };
    for (const Corner& c : kCorners) {
        // The anchor is passed as the pivot too, which keeps the whole 160 by 160 square inside
        // the screen. With a centred pivot three quarters of it would lie outside.
        lm::GameObject* o = W::Place(ctx, c.name, screen, c.anchor, {0, 0}, {160, 160}, c.anchor);
        // The picture is fully clear but still takes taps; without it the button would have no
        // area to hit.
        W::AddImage(o, "", lm::Color::Clear(), true);
        o->AddComponent<lm::Button>();
        const auto tap = c.tap;
        W::OnClick(o, [&secret, tap] { (secret.*tap)(); });
    }
}

void BuildSettingsScreen(SceneContext& ctx, SettingsManager& settings,
                         const StudioSettings& studio) {
    lm::GameObject* screen = ctx.Screen("Settings");
    // A missing screen, panel or content all end in the same error below. The manager then keeps
    // no controls, while Build carries on with the rest.
    lm::GameObject* panel = screen ? screen->FindChild("Panel") : nullptr;
    lm::GameObject* content = panel ? panel->FindChild("Content") : nullptr;
    if (!content) {
        lm::Log::Error("The scene has no Settings window to fill");
        return;
    }
    panel->rect().sizeDelta = kPanelSize;
    auto* secret = screen->AddComponent<Script_Secret_SettingsScreen>();
    secret->accessCounts = studio.accessCounts;

    BuildMuteButtons(ctx, content, settings);
    // Looks the group up by name, so it has to come after BuildMuteButtons, which creates it.
    secret->musicButton = content->FindChild("MusicControl");

    // The caption is centred at -130 and 480 wide, so it spans -370 to 110; the 200 wide switch at
    // 270 spans 170 to 370. The row is thus symmetric, and the two other switch rows use the same
    // x values.
    Caption(ctx, "Text_Notifications", content, "NOTIFICATIONS", {-130, -330}, {480, 64}, TS::Label,
            lm::TextAnchor::MiddleLeft);
    lm::Toggle* reminders = Switch(ctx, "Toggle_Notifications", content, {270, -330});
    settings.localNotificationToggle = reminders;
    reminders->onValueChanged.AddListener([](bool) {
        if (SettingsManager* s = SettingsManager::instance) s->Button_ToggleNotification();
    });

    secret->languageButtons = BuildLanguageButtons(ctx, content, *secret);
    BuildSocialButtons(ctx, content);
    BuildMotionSetting(ctx, content);
    BuildDebugButtons(ctx, content, settings);
    // The corners come last, as later children of the screen than the panel, so they lie over the
    // window and get the taps first.
    BuildCorners(ctx, screen, *secret);
}

void BuildReminders(SceneContext& ctx, const StudioSettings& studio) {
    lm::GameObject* o = ctx.scene.CreateObject("PXNotificationsManager", ctx.managers);
    auto* reminders = o->AddComponent<PXNotificationsManager>();
    // Only a word present in the settings is written; an absent one leaves the component's default
    // untouched.
    if (studio.themeText) reminders->THEME_TEXT = *studio.themeText;
    if (studio.currencyText) reminders->CURRENCY_TEXT = *studio.currencyText;
    if (studio.landText) reminders->LAND_TEXT = *studio.landText;
    if (studio.boxText) reminders->BOX_TEXT = *studio.boxText;
    // Both conditions are handed over as functions, so they are evaluated when the manager asks
    // and follow later changes instead of keeping the state at build time.
    reminders->tutorialComplete = [] { return TutorialFlags::TUT_1_COMPLETE(); };
    reminders->notificationsOn = [] { return SettingsManager::LOCALNOTIFICATION(); };
}

// The audio managers are enabled when the scene's build ends: with the stored mutes set now,
// a muted channel never makes a sound.
void ApplyStoredMutes(SceneContext& ctx) {
    // A manager that is not in the scene is passed over silently, so running this before the audio
    // managers exist would lose the stored mutes without a message.
    if (auto* music = ctx.scene.FindObjectOfType<MusicManager>(true))
        music->muted = SettingsManager::MUSICMUTE();
    if (auto* sfx = ctx.scene.FindObjectOfType<SFXManager>(true))
        sfx->Mute(SettingsManager::SOUNDMUTE());
}

}  // namespace

void SettingsSceneBuilder::Build(SceneContext& ctx) {
    // Loading yields settings together with a list of problems. Each problem is only a warning,
    // and the build goes on with whatever was read.
    const StudioSettings::Result studio = StudioSettings::Load(ctx.assetsDir + "/data");
    for (const std::string& problem : studio.problems) lm::Log::Warning(problem);

    lm::GameObject* o = ctx.scene.CreateObject("SettingsManager", ctx.managers);
    auto* settings = o->AddComponent<SettingsManager>();
    settings->facebookPageUrl = studio.settings.facebookPageUrl;
    settings->twitterPageUrl = studio.settings.twitterPageUrl;
    settings->instagramAccount = studio.settings.instagramAccount;

    BuildSettingsScreen(ctx, *settings, studio.settings);
    BuildReminders(ctx, studio.settings);
    ApplyStoredMutes(ctx);
    Pexlund::UI::MotionPreference::Apply();
}

}  // namespace landmark
