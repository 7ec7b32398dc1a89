#include "scene/ScreensSceneBuilder.h"

// The screen stack's manager and every screen of ScreenName, each an object named after its
// name directly under its canvas: "MainMenu" (full screen, the first screen) on the main canvas,
// the windows (overlays) on the screens canvas. A window is "Backdrop" (dims and takes the taps
// beneath), "Panel" with "Panel/Ribbon/Text_Title", "Panel/Button_Close" (closes the top screen,
// or answers as the window's own dismissing control where it has one) and "Panel/Content", where
// the Parts that own a screen put what it shows. The message panel, the new-item announcement and
// the land-fill tutorial are complete here; so is the services' message box ("PXMessagePanel" on
// the services canvas, hidden).

#include <string>

#include "game/board/Rotate.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/WindowBleed.h"
#include "scene/ScreenWidgets.h"
#include "scene/ThemeSceneBuilder.h"
#include "screens/GUIManager.h"
#include "screens/MessagePanel.h"
#include "screens/MirrorForRtl.h"
#include "screens/PXMessagePanel.h"
#include "screens/SafeArea.h"
#include "screens/Screen.h"
#include "screens/ScreenName.h"
#include "services/PXUtilities.h"
#include "ui/NewUnitMessage.h"
#include "ui/SaveNotices.h"
#include "ui/Script_LandFillTut.h"
#include "ui/TutorialManager.h"

namespace landmark {
namespace {

using Pexlund::UI::GUIManager;
using Pexlund::UI::ScreenName;
using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;
using Theme = ThemeSceneBuilder;
using Role = QorDefaultText::textColorType;

void CloseTop() {
    if (GUIManager* gui = GUIManager::Instance) gui->Back();
}

lm::GameObject* MakeScreen(SceneContext& ctx, ScreenName name, lm::GameObject* canvas,
                           bool fullScreen, bool firstScreen = false) {
    const std::string objectName(Pexlund::UI::ToString(name));
    lm::GameObject* o = ctx.scene.CreateObject(objectName, canvas);
    o->rect().Stretch();
    o->AddComponent<Pexlund::UI::SafeArea>();      // what it shows keeps clear of notches and bars
    o->AddComponent<Pexlund::UI::MirrorForRtl>();  // read from the right in Arabic
    auto* screen = o->AddComponent<Pexlund::UI::Screen>();
    screen->screenName = name;
    screen->fullScreen = fullScreen;
    screen->firstScreen = firstScreen;
    ctx.screens[objectName] = o;
    return o;
}

// An overlay window; Parts that come later fill "Panel/Content". Its close control closes the
// top screen, or, on a window that must not be left without an answer, presses the content's
// control `closeAnswersAs` (looked up at the press: the content is built later), so every
// handler bound to that control runs.
W::Window MakeWindowScreen(SceneContext& ctx, ScreenName name, const std::string& title,
                           lm::Vec2 panelSize, const char* closeAnswersAs = nullptr) {
    lm::GameObject* screen = MakeScreen(ctx, name, ctx.screensCanvas, false);
    W::Window w = W::BuildWindow(ctx, screen, title, panelSize);
    if (!closeAnswersAs) {
        W::OnClick(w.close, CloseTop);
        return w;
    }
    lm::WeakRef<lm::GameObject> content(w.content);
    const std::string answer(closeAnswersAs);
    W::OnClick(w.close, [content, answer] {
        lm::GameObject* c = content.get();
        lm::GameObject* control = c ? c->FindDescendant(answer) : nullptr;
        if (auto* button = control ? control->GetComponent<lm::Button>() : nullptr)
            button->Press();
        else
            CloseTop();  // a window without its content has nothing to answer
    });
    return w;
}

// A short centred message inside a window's content.
lm::Text* AddBodyText(SceneContext& ctx, lm::GameObject* content, const std::string& name,
                      const std::string& text, float bottom, float top) {
    lm::GameObject* o = W::Fill(ctx, name, content, 30, bottom, 30, top);
    return Theme::Fixed(W::AddText(o, text, TS::Heading, W::kPlum, true), Role::TEXT_DEFAULT);
}

lm::GameObject* AddRays(SceneContext& ctx, lm::GameObject* parent, lm::Vec2 position, float size) {
    lm::GameObject* rays = W::Place(ctx, "Rays", parent, {0.5f, 0.5f}, position, {size, size});
    W::AddImage(rays, "light_rays", lm::Color(1, 1, 1, 0.85f));
    rays->AddComponent<Rotate>()->speed = -24;
    return rays;
}

void BuildMainMenu(SceneContext& ctx) {
    lm::GameObject* main = MakeScreen(ctx, ScreenName::MainMenu, ctx.mainCanvas, true, true);
    // The board screen has no close control: closing it would leave the player nothing to see.
    lm::GameObject* back = W::Fill(ctx, "Background", main);
    W::AddImage(back, "board_background")->preserveAspect = false;
    back->AddComponent<lm::WindowBleed>();  // the sky and hills fill a phone of any shape
}

void BuildMessagePanel(SceneContext& ctx) {
    lm::GameObject* screen = MakeScreen(ctx, ScreenName::MessagePanel, ctx.screensCanvas, false);
    // The rays stand behind the window: created before it.
    lm::GameObject* raysHolder = W::Fill(ctx, "RaysHolder", screen);
    W::Window w = W::BuildWindow(ctx, screen, "", {900, 820});
    raysHolder->SetSiblingIndex(1);  // above the backdrop, below the panel
    lm::GameObject* rays = AddRays(ctx, raysHolder, {0, 60}, 1300);
    rays->SetActive(false);

    lm::GameObject* message = W::Fill(ctx, "Text_Message", w.content, 30, 170, 30, 20);
    lm::Text* messageText = W::AddText(message, "", TS::Body, W::kPlum, true);
    // The hint stands below a one-line message, above the button.
    lm::GameObject* hint = W::Fill(ctx, "Text_Hint", w.content, 30, 180, 30, 250);
    lm::Text* hintText = W::AddText(hint, "", TS::Label, W::kPlum, false);
    hintText->wrap = true;
    hint->SetActive(false);

    lm::GameObject* def =
        Theme::FixedLabel(W::PillButton(ctx, "Button_Default", w.content, "button_green",
                                        "Text_Default", "OKAY", {0.5f, 0}, {0, 80}));
    lm::GameObject* cancel = Theme::FixedLabel(W::PillButton(ctx, "Button_Cancel", w.content,
                                                             "button_red", "Text_Cancel", "CANCEL",
                                                             {0.5f, 0}, {-200, 80}, {340, 132}));
    lm::GameObject* confirm =
        W::PillButton(ctx, "Button_Confirm", w.content, "button_green", "Text_Button",
                      W::T(ctx, "YES"), {0.5f, 0}, {200, 80}, {340, 132});

    auto* panel = screen->AddComponent<Pexlund::UI::MessagePanel>();
    panel->title_Text = w.title;
    panel->message_Text = messageText;
    panel->defaultButton = def;
    panel->textButton = confirm;
    panel->button_Text = confirm->FindChild("Text_Button")->GetComponent<lm::Text>();
    panel->backButton = cancel;
    panel->rays = rays;
    panel->hint_Text = hintText;
    // The close control answers like the dismiss button: a pending choice (delete or keep) is
    // answered "keep", never left open.
    W::OnClick(w.close, [panel] { panel->Button_Cancel(); });
    cancel->SetActive(false);
    confirm->SetActive(false);
}

void BuildNewUnit(SceneContext& ctx) {
    lm::GameObject* screen = MakeScreen(ctx, ScreenName::NewUnit, ctx.screensCanvas, false);
    W::Window w = W::BuildWindow(ctx, screen, "NEW MONUMENT!", {900, 1120});

    AddRays(ctx, w.content, {0, 130}, 760);
    lm::GameObject* item =
        W::Place(ctx, "Image_Item", w.content, {0.5f, 0.5f}, {0, 130}, {460, 460});
    lm::Image* itemImage = W::AddImage(item, "monument_00");
    auto* pop = item->AddComponent<lm::Tween>();
    pop->kind = lm::Tween::Kind::Scale;
    pop->from = {0.4f, 0.4f};
    pop->to = {1, 1};
    pop->duration = 0.45f;
    pop->ease = lm::Tween::Ease::BackOut;
    pop->ignoreTimeScale = true;

    lm::GameObject* name =
        W::Place(ctx, "Text_ItemName", w.content, {0.5f, 0}, {0, 290}, {760, 110});
    lm::Text* nameText = W::AddText(name, "", TS::Heading, W::kPlum, true);
    lm::GameObject* okay = Theme::FixedLabel(W::PillButton(
        ctx, "Button_Okay", w.content, "button_green", "Text_Okay", "GREAT!", {0.5f, 0}, {0, 110}));

    auto* announcement = screen->AddComponent<landmark::NewUnitMessage>();
    announcement->unit_Image = itemImage;
    announcement->unitName_Text = nameText;
    // The announcement closes and tells the first tutorial, also through the close control
    // (the tutorial waits for it).
    auto close = [announcement] {
        announcement->Button_OkayFromNewUnitClicked();
        CloseTop();
        if (TutorialManager* tutorial = TutorialManager::instance) tutorial->CloseNewUnitDLG();
    };
    W::OnClick(okay, close);
    W::OnClick(w.close, close);
}

void BuildLandFillTut(SceneContext& ctx) {
    W::Window w = MakeWindowScreen(ctx, ScreenName::LandFillTUT, "LAND FILL", {900, 1060});
    w.panel->parent()->AddComponent<Script_LandFillTut>();
    lm::GameObject* icon =
        W::Place(ctx, "Image_LandFill", w.content, {0.5f, 1}, {0, -150}, {260, 260});
    W::AddImage(icon, "icon_landfill");
    AddBodyText(ctx, w.content, "Text_Message",
                "OUT OF SPACE? LAND FILL DROPS A CRATE ON EVERY FREE SLOT AT ONCE!", 230, 300);
    lm::GameObject* okay = Theme::FixedLabel(W::PillButton(
        ctx, "Button_Okay", w.content, "button_green", "Text_Okay", "GOT IT", {0.5f, 0}, {0, 110}));
    W::OnClick(okay, CloseTop);
}

void BuildServicesMessageBox(SceneContext& ctx) {
    lm::GameObject* box = W::Fill(ctx, "PXMessagePanel", ctx.servicesCanvas);
    box->AddComponent<Pexlund::UI::SafeArea>();
    box->AddComponent<Pexlund::UI::MirrorForRtl>();
    W::Window w = W::BuildWindow(ctx, box, "", {880, 760});
    lm::GameObject* message = W::Fill(ctx, "Text_Message", w.content, 30, 170, 30, 20);
    lm::Text* messageText = W::AddText(message, "", TS::Body, W::kPlum, false);
    lm::GameObject* okay = Theme::FixedLabel(W::PillButton(
        ctx, "Button_Okay", w.content, "button_blue", "Text_Okay", "OKAY", {0.5f, 0}, {0, 80}));
    auto* panel = box->AddComponent<Pexlund::UI::PXMessagePanel>();
    panel->text_title = w.title;
    panel->text_message = messageText;
    W::OnClick(okay, [panel] { panel->Button_OkayClicked(); });
    W::OnClick(w.close, [panel] { panel->Button_OkayClicked(); });
    box->SetActive(false);

    // The services object is built before the screens; its Awake has not run yet.
    PXUtilities* services = ctx.scene.FindObjectOfType<PXUtilities>(true);
    if (services) {
        services->pxMessagePanel = box;
        lm::WeakRef<Pexlund::UI::PXMessagePanel> shown = panel;
        services->messagePopUpShown.AddListener(
            [shown](const std::string& title, const std::string& message) {
                if (Pexlund::UI::PXMessagePanel* p = shown.get()) p->ShowMessage(title, message);
            });
    } else
        lm::Log::Error("The services' message box has no services object to serve");
}

}  // namespace

void ScreensSceneBuilder::Build(SceneContext& ctx) {
    lm::GameObject* gui = ctx.scene.CreateObject("GUIManager", ctx.managers);
    gui->AddComponent<Pexlund::UI::GUIManager>();
    ctx.scene.CreateObject("SaveNotices", ctx.managers)->AddComponent<SaveNotices>();

    BuildMainMenu(ctx);

    // Windows in the order of their values; the stack moves the open one to the front.
    MakeWindowScreen(ctx, ScreenName::Store, "STORE", {980, 1500});
    MakeWindowScreen(ctx, ScreenName::Settings, "SETTINGS", {900, 1240});
    BuildNewUnit(ctx);
    BuildMessagePanel(ctx);
    MakeWindowScreen(ctx, ScreenName::DoubleCoin, "DOUBLE COINS", {900, 1040});
    MakeWindowScreen(ctx, ScreenName::EarningOnStart, "EARNINGS", {900, 940});
    // Closing the item dialog takes the item: leaving it would redraw the crate on the next tap.
    // Its title is the kind of crate opened (set when it opens).
    MakeWindowScreen(ctx, ScreenName::MystryGiftBox, "", {900, 1160}, "Button_Cancel");
    MakeWindowScreen(ctx, ScreenName::Shop, "SHOP", {980, 1440});
    MakeWindowScreen(ctx, ScreenName::WelcomeBack, "WELCOME BACK!", {900, 1040});
    MakeWindowScreen(ctx, ScreenName::GiftBoxSuccess, "GIFT BOX", {900, 1000});
    MakeWindowScreen(ctx, ScreenName::AutoLandFill, "LAND FILL", {900, 1000});
    BuildLandFillTut(ctx);
    // Closing the level-up screen confirms it (the rating request, the land-fill tutorial).
    MakeWindowScreen(ctx, ScreenName::LevelUp, "LEVEL UP!", {900, 1120}, "Button_Okay");
    MakeWindowScreen(ctx, ScreenName::Achievements, "ACHIEVEMENTS", {980, 1500});
    MakeWindowScreen(ctx, ScreenName::AchievementUnlocked, "ACHIEVEMENT UNLOCKED!", {900, 940});
    MakeWindowScreen(ctx, ScreenName::RateUs, "RATE US", {900, 1000});
    MakeWindowScreen(ctx, ScreenName::ItemInformation, "MONUMENT", {900, 1240});

    BuildServicesMessageBox(ctx);
}

}  // namespace landmark
