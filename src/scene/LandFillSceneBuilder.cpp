/*
 * Creates the land-fill manager under the shared managers object, gives it the default stock from
 * the settings and ties it to the badge and count label of the bottom bar's button. BuildOffer
 * then fills the window and connects its button to the same manager. The button and the window are
 * looked up by name in the context, so both have to be registered before Build runs. If either is
 * absent, a warning is logged and that part is left out, while the manager exists all the same.
 */
#include "scene/LandFillSceneBuilder.h"

// The AutoLandFill window's content: the land-fill picture, what a video gives, the stock and
// "Button_Watch", which asks for the video. Runs after the bottom bar is built.
#include <string>

#include "game/board/LandFillManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "scene/ScreenWidgets.h"
#include "scene/ThemeSceneBuilder.h"

namespace landmark {
namespace {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;
using Theme = ThemeSceneBuilder;
using Role = QorDefaultText::textColorType;

constexpr const char* kOffer = "WATCH A VIDEO FOR 20 LAND FILLS!";

void BuildOffer(SceneContext& ctx, LandFillManager& manager) {
    lm::GameObject* screen = ctx.Screen("AutoLandFill");
    lm::GameObject* content = screen ? screen->FindDescendant("Content") : nullptr;
    if (!content) {
        lm::Log::Warning("LandFillSceneBuilder: no AutoLandFill window; no offer of more fills");
        return;
    }
    lm::GameObject* icon =
        W::Place(ctx, "Image_LandFill", content, {0.5f, 1}, {0, -150}, {260, 260});
    W::AddImage(icon, "icon_landfill");
    W::AddTween(icon, lm::Tween::Kind::Scale, {0.92f, 0.92f}, {1.04f, 1.04f}, 0.8f,
                lm::Tween::Ease::EaseInOut, lm::Tween::Style::PingPong, true);
    lm::GameObject* message =
        W::Place(ctx, "Text_Message", content, {0.5f, 0.5f}, {0, -20}, {720, 170});
    Theme::Fixed(W::AddText(message, kOffer, TS::Body, W::kPlum, true), Role::TEXT_DEFAULT);

    lm::GameObject* watch =
        Theme::FixedLabel(W::PillButton(ctx, "Button_Watch", content, "button_green", "Text_Watch",
                                        "WATCH", {0.5f, 0}, {0, 110}, {500, 138}));
    // Centred 70 from the button's left edge and 84 wide, the icon spans 28 to 112, so the label's
    // left inset of 124 below leaves a gap of 12.
    lm::GameObject* videoIcon = W::Place(ctx, "Image_Video", watch, {0, 0.5f}, {70, 8}, {84, 84});
    W::AddImage(videoIcon, "icon_video");
    // The label beside the icon, not under it (long words shrink to fit).
    if (lm::GameObject* label = watch->FindChild("Text_Watch"))
        label->rect().Stretch(124, 22, 30, 14);
    // The handler is stored on the button while the manager sits on another object, so it holds a
    // weak reference: a click after the manager is gone does nothing.
    lm::WeakRef<LandFillManager> self(&manager);
    W::OnClick(watch, [self] {
        if (LandFillManager* m = self.get()) m->WatchVideoToFillLand();
    });
}

}  // namespace

void LandFillSceneBuilder::Build(SceneContext& ctx) {
    lm::GameObject* holder = ctx.scene.CreateObject("LandFillManager", ctx.managers);
    auto* manager = holder->AddComponent<LandFillManager>();
    manager->defaultFills = ctx.data.settings.defaultFills;
    if (lm::GameObject* button = ctx.Get("Button_LandFill")) {
        manager->fillsBadge = button->FindDescendant("FillsBadge");
        if (lm::GameObject* label = button->FindDescendant("Text_Fills"))
            manager->fillsText = label->GetComponent<lm::Text>();
    } else {
        lm::Log::Warning("LandFillSceneBuilder: no land-fill button; the stock is not shown");
    }
    BuildOffer(ctx, *manager);
}

}  // namespace landmark
