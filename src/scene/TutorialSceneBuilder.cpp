#include "scene/TutorialSceneBuilder.h"

// The tutorials' panels on the tutorial canvas, and the manager that runs them.
//
// Tutorial 1 (the board was just reset):
//   Tut1_Panel_0  the hint crate on the board: tap it to open it (the hint reports the step)
//   Tut1_Panel_1  the crate button, spotlit: tap it for a second crate (the button reports)
//   Tut1_Panel_2  the board, spotlit: open the crate, merge the two monuments (the merge reports)
//   (the new-monument announcement is closed)
//   Tut1_Panel_3  well done, the game is paused: "Button_Next"
// Tutorial 2 (1000 coins, a free slot, the main menu on top), each panel pausing the game:
//   Tut2_Panel_0  the store is open for you: "Button_Next" (the store button appears)
//   Tut2_Panel_1  the store button, spotlit: "Button_Next" lies on it and opens the store
// Steps that wait for the game dim everything but their control, so no other tap can report a
// step that is not the one shown.
#include <functional>
#include <string>

#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/Viewport.h"
#include "platform/WindowBleed.h"
#include "scene/ScreenWidgets.h"
#include "scene/ThemeSceneBuilder.h"
#include "screens/GUIManager.h"
#include "screens/MirrorForRtl.h"
#include "screens/SafeArea.h"
#include "ui/TutorialManager.h"
#include "ui/TutorialMergeHint.h"
#include "ui/TutorialPointer.h"
#include "ui/TutorialSpotlight.h"

namespace landmark {
namespace {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;
using Theme = ThemeSceneBuilder;
using Role = QorDefaultText::textColorType;

lm::GameObject* MakePanel(SceneContext& ctx, const std::string& name) {
    lm::GameObject* panel = W::Fill(ctx, name, ctx.tutorialCanvas);
    panel->AddComponent<Pexlund::UI::SafeArea>();      // its cards keep clear of a notch
    panel->AddComponent<Pexlund::UI::MirrorForRtl>();  // and read from the right in Arabic
    // Built hidden: nothing of a panel (the hint's crate above all) may wake before its step.
    panel->SetActive(false);
    return panel;
}

// A card with a blue header and a short text, its centre at `center` as on the 1080 x 1920
// reference screen (y up). On other shapes it keeps to the middle of the width and to the edge
// it is near: a card low on the screen stays as far above the bottom, a high one as far below
// the top, one about the middle as far from the middle. With `buttonLabel`, the card ends in
// the step's "Button_Next" below the text; returns the card.
lm::GameObject* Card(SceneContext& ctx, lm::GameObject* panel, const std::string& title,
                     const std::string& text, lm::Vec2 center, lm::Vec2 size,
                     const char* buttonLabel = nullptr, std::function<void()> onNext = nullptr) {
    constexpr float kHeight = 1920;
    const float edge = center.y < kHeight / 3 ? 0 : center.y > kHeight * 2 / 3 ? 1 : 0.5f;
    lm::GameObject* card =
        W::Place(ctx, "Card", panel, {0.5f, edge},
                 {center.x - lm::kReferenceWidth / 2, center.y - edge * kHeight}, size);
    W::AddSlicedImage(card, "panel", 190)->raycastTarget = false;
    lm::GameObject* header = W::Fill(ctx, "Text_Header", card, 50, size.y - 160, 50, 26);
    Theme::Fixed(W::AddLabel(header, title, TS::Title), Role::TEXT_TITLE);
    lm::GameObject* body = W::Fill(ctx, "Text_Body", card, 60, buttonLabel ? 210 : 50, 60, 196);
    Theme::Fixed(W::AddText(body, text, TS::Body, W::kPlum, true), Role::TEXT_DEFAULT);
    if (buttonLabel) {
        lm::GameObject* next =
            Theme::FixedLabel(W::PillButton(ctx, "Button_Next", card, "button_green", "Text_Next",
                                            buttonLabel, {0.5f, 0}, {0, 120}, {460, 144}));
        W::OnClick(next, std::move(onNext));
    }
    return card;
}

void AddFullDim(SceneContext& ctx, lm::GameObject* panel) {
    lm::GameObject* dim = W::Fill(ctx, "Backdrop", panel);
    W::AddImage(dim, "", W::kBackdrop, true);
    dim->AddComponent<lm::WindowBleed>();
}

void AddSpotlight(SceneContext& ctx, lm::GameObject* panel, lm::GameObject* target, float padding) {
    lm::GameObject* holder = W::Fill(ctx, "Spotlight", panel);
    auto* spot = holder->AddComponent<TutorialSpotlight>();
    spot->target = target;
    spot->padding = padding;
    for (const char* band : {"Dim_Top", "Dim_Bottom", "Dim_Left", "Dim_Right"}) {
        lm::GameObject* o = ctx.scene.CreateObject(band, holder);
        W::AddImage(o, "", W::kBackdrop, true);
        o->AddComponent<lm::WindowBleed>();  // the bands reach into the letterbox bars
        lm::WeakRef<lm::GameObject>& slot = band[4] == 'T'   ? spot->top
                                            : band[4] == 'B' ? spot->bottom
                                            : band[4] == 'L' ? spot->left
                                                             : spot->right;
        slot = o;
    }
    // The soft rim inside the hole; it takes no taps (the hole is where the step is done).
    lm::GameObject* edge = ctx.scene.CreateObject("Dim_Edge", holder);
    lm::Image* rim = W::AddImage(edge, "spotlight_edge", W::kBackdrop, false);
    rim->type = lm::Image::Type::Sliced;
    rim->sliceBorder = spot->feather;
    rim->preserveAspect = false;
    spot->edge = edge;
}

lm::GameObject* PointAt(SceneContext& ctx, lm::GameObject* panel, lm::GameObject* target,
                        lm::Vec2 point) {
    lm::GameObject* hand = W::Hand(ctx, "Hand", panel);
    auto* pointer = hand->AddComponent<TutorialPointer>();
    pointer->target = target;
    pointer->targetPoint = point;
    return hand;
}

void CompleteTut1() {
    if (TutorialManager* t = TutorialManager::instance) t->CompleteTask_TUT1();
}

void CompleteTut2() {
    if (TutorialManager* t = TutorialManager::instance) t->CompleteTask_TUT2();
}

lm::GameObject* Find(SceneContext& ctx, const char* name) {
    if (lm::GameObject* o = ctx.Get(name)) return o;
    lm::GameObject* main = ctx.Screen("MainMenu");
    return main ? main->FindDescendant(name) : nullptr;
}

}  // namespace

void TutorialSceneBuilder::Build(SceneContext& ctx) {
    if (!ctx.tutorialCanvas) {
        lm::Log::Error("TutorialSceneBuilder: no tutorial canvas");
        return;
    }
    lm::GameObject* crateButton = Find(ctx, "Button_Box");
    lm::GameObject* storeButton = Find(ctx, "Button_Store");
    if (!crateButton) lm::Log::Warning("TutorialSceneBuilder: no crate button to point at");
    if (!storeButton) lm::Log::Warning("TutorialSceneBuilder: no store button to point at");

    auto* manager =
        ctx.scene.CreateObject("TutorialManager", ctx.managers)->AddComponent<TutorialManager>();
    manager->BottomUI = ctx.bottomBar;
    manager->storeButton = storeButton;
    manager->gameLogoAnimation = Find(ctx, "GameLogoAnimation");

    // --- Tutorial 1 ------------------------------------------------------------------------
    lm::GameObject* p0 = MakePanel(ctx, "Tut1_Panel_0");
    AddFullDim(ctx, p0);
    Card(ctx, p0, "WELCOME!", "A CRATE HAS ARRIVED ON YOUR LAND. TAP IT TO OPEN IT!", {540, 340},
         {940, 480});
    if (lm::GameObject* hint = ctx.Get("Tutorial_HintSlot")) {
        hint->SetParent(p0);  // over the dim: the only thing to tap
        hint->SetActive(true);
    } else {
        lm::Log::Error(
            "TutorialSceneBuilder: no Tutorial_HintSlot; the first step shows a button instead");
        lm::GameObject* next = Theme::FixedLabel(W::PillButton(
            ctx, "Button_Next", p0, "button_green", "Text_Next", "OKAY", {0.5f, 0}, {0, 700}));
        W::OnClick(next, CompleteTut1);
    }

    lm::GameObject* p1 = MakePanel(ctx, "Tut1_Panel_1");
    AddSpotlight(ctx, p1, crateButton, 24);
    // Over the board's top row: the monument just opened (the hint slot, bottom row) stays seen.
    Card(ctx, p1, "MORE CRATES", "TAP THE CRATE BUTTON TO GET ANOTHER CRATE!", {540, 1430},
         {940, 420});
    if (crateButton) {
        PointAt(ctx, p1, crateButton, {0.62f, 0.38f});
    } else {
        lm::GameObject* next = Theme::FixedLabel(W::PillButton(
            ctx, "Button_Next", p1, "button_green", "Text_Next", "OKAY", {0.5f, 0}, {0, 700}));
        W::OnClick(next, CompleteTut1);
    }

    lm::GameObject* p2 = MakePanel(ctx, "Tut1_Panel_2");
    AddSpotlight(ctx, p2, ctx.boardArea, 0);
    Card(ctx, p2, "MERGE!",
         "OPEN THE NEW CRATE, THEN DRAG ONE MONUMENT ONTO THE OTHER TO MERGE THEM!", {540, 290},
         {980, 500});
    W::Hand(ctx, "Hand", p2)->AddComponent<TutorialMergeHint>();

    lm::GameObject* p3 = MakePanel(ctx, "Tut1_Panel_3");
    AddFullDim(ctx, p3);
    Card(ctx, p3, "WELL DONE!",
         "YOU MERGED YOUR FIRST MONUMENT! CRATES NOW DROP BY THEMSELVES. MERGE HIGHER MONUMENTS TO "
         "EARN MORE COINS.",
         {540, 1000}, {960, 860}, "LET'S GO!", CompleteTut1);

    manager->Tut1_Panel = {p0, p1, p2, p3};
    manager->Tut1_Part.assign(manager->Tut1_Panel.size(), false);

    // --- Tutorial 2 ------------------------------------------------------------------------
    lm::GameObject* q0 = MakePanel(ctx, "Tut2_Panel_0");
    AddFullDim(ctx, q0);
    Card(ctx, q0, "1000 COINS!",
         "YOU CAN NOW BUY MONUMENTS IN THE STORE. THE MORE YOU MERGE, THE MORE YOU EARN!",
         {540, 1000}, {960, 800}, "OKAY", CompleteTut2);

    lm::GameObject* q1 = MakePanel(ctx, "Tut2_Panel_1");
    auto openStore = [] {
        CompleteTut2();
        if (auto* gui = Pexlund::UI::GUIManager::Instance.get())
            gui->OpenScreenExplicitly(Pexlund::UI::ScreenName::Store);
    };
    if (storeButton) {
        AddSpotlight(ctx, q1, storeButton, 16);
        Card(ctx, q1, "THE STORE", "TAP THE STORE BUTTON TO BUY YOUR NEXT MONUMENT!", {540, 1000},
             {940, 480});
        // The step's button lies on the store button itself.
        lm::GameObject* area = W::Place(ctx, "Button_Next", q1, {0, 0}, {0, 0}, {10, 10});
        W::AddImage(area, "", lm::Color::Clear(), true);
        area->AddComponent<lm::Button>()->pressedScale = 1;
        auto* follow = area->AddComponent<TutorialPointer>();
        follow->target = storeButton;
        follow->matchSize = true;
        W::OnClick(area, openStore);
        PointAt(ctx, q1, storeButton, {0.6f, 0.4f});
    } else {
        AddFullDim(ctx, q1);
        Card(ctx, q1, "THE STORE", "OPEN THE STORE TO BUY YOUR NEXT MONUMENT!", {540, 1000},
             {940, 640}, "OPEN STORE", openStore);
    }

    manager->Tut2_Panel = {q0, q1};
    manager->Tut2_Part.assign(manager->Tut2_Panel.size(), false);
}

}  // namespace landmark
