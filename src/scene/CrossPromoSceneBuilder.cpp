#include "scene/CrossPromoSceneBuilder.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/RawImage.h"
#include "platform/Text.h"
#include "scene/ScreenWidgets.h"
#include "screens/KeepClearOfControls.h"
#include "screens/SafeArea.h"
#include "services/PXCrossPromoBannerCanvasScript.h"
#include "services/PXCrossPromoPlacement.h"
#include "services/PXUtilities.h"

namespace landmark {
namespace {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;
using AdType = PXUtilities::CrossPromoAdType;

constexpr lm::Vec2 kBannerSize{900, 240};

// "http://host:port" -> "http://host:port/GSrvrsControl/"; empty stays empty.
std::string BaseUrlOf(std::string address) {
    if (address.empty()) return address;
    while (!address.empty() && address.back() == '/') address.pop_back();
    // Trailing slashes are gone by now, so "host//" and "host" both give "host/GSrvrsControl/"
    // without a doubled slash.
    return address + "/GSrvrsControl/";
}

lm::GameObject* MakeCanvas(SceneContext& ctx, const char* name, lm::GameObject* parent) {
    lm::GameObject* c = ctx.scene.CreateObject(name, parent);
    c->rect().Stretch();
    c->AddComponent<lm::Canvas>()->sortOrder = CrossPromoSceneBuilder::kSortOrder;
    // What it shows keeps clear of notches and bars. Not mirrored in Arabic: the remote control
    // names the placements by the side of the screen they stand on.
    c->AddComponent<Pexlund::UI::SafeArea>();
    return c;
}

void BuildBannerCanvas(SceneContext& ctx, lm::GameObject* services) {
    lm::GameObject* canvas = MakeCanvas(ctx, "PXCrossPromoBannerCanvas", services);
    auto* script = canvas->AddComponent<PXCrossPromoBannerCanvasScript>();
    lm::WeakRef<PXCrossPromoBannerCanvasScript> ref(script);
    // Nine placements on a 3 x 3 grid: columns left, centre, right; rows top, middle, bottom.
    for (int i = 0; i < 9; ++i) {
        const float ax = 0.5f * static_cast<float>(i % 3);
        const float ay = 1.0f - 0.5f * static_cast<float>(i / 3);
        const lm::Vec2 inward{(0.5f - ax) * 2 * 40, (0.5f - ay) * 2 * 180};
        lm::GameObject* placement =
            W::Place(ctx, PXUtilities::CrossPromoAdTypeName(static_cast<AdType>(i)), canvas,
                     {ax, ay}, inward, kBannerSize, {ax, ay});
        placement->AddComponent<lm::RawImage>()->raycastTarget = false;
        // The tap area over the picture, so the control carries a control's name.
        lm::GameObject* button = W::Fill(ctx, "Button_CrossPromo", placement);
        W::AddImage(button, "", lm::Color::Hex(0xffffff, 0.0f), true);
        button->AddComponent<lm::Button>();
        W::OnClick(button, [ref] {
            if (PXCrossPromoBannerCanvasScript* s = ref.get()) s->BannerClicked();
        });
        // Its corner or edge is where it wants to be; it never lies over a control.
        placement->AddComponent<Pexlund::UI::KeepClearOfControls>();
        placement->SetActive(false);
    }
    canvas->SetActive(false);
}

void BuildVideoCanvas(SceneContext& ctx, lm::GameObject* services) {
    lm::GameObject* canvas = MakeCanvas(ctx, "PXCrossPromoVideoCanvas", services);
    lm::GameObject* holder =
        // Wished beside the board's lower corner, above the bottom bar; it moves off any slot.
        W::Place(ctx, "CrossPromoVideoHolder", canvas, {1, 0}, {-24, 262}, {340, 500}, {1, 0});
    W::AddImage(holder, "", lm::Color::Hex(0x000000, 0.85f));
    lm::GameObject* picture = W::Fill(ctx, "Picture", holder, 12, 90, 12, 12);
    picture->AddComponent<lm::RawImage>()->raycastTarget = false;
    lm::GameObject* label = W::Place(ctx, "Text_Label_Name", holder, {0.5f, 0}, {0, 45}, {316, 70});
    W::AddLabel(label, "", TS::Label);
    lm::GameObject* button = W::Fill(ctx, "Button_CrossPromoVideo", holder);
    W::AddImage(button, "", lm::Color::Hex(0xffffff, 0.0f), true);
    button->AddComponent<lm::Button>();
    W::OnClick(button, [] {
        if (PXUtilities::Instance) PXUtilities::Instance->ItemClicked();
    });
    holder->AddComponent<Pexlund::UI::KeepClearOfControls>();
    holder->SetActive(false);
    ctx.scene.CreateObject("CrossPromoVideoPlayer", canvas);
}

}  // namespace

void CrossPromoSceneBuilder::Build(SceneContext& ctx, lm::GameObject* services, PXUtilities* px) {
    px->baseUrl = BaseUrlOf(ctx.remoteUrl);
    BuildBannerCanvas(ctx, services);
    BuildVideoCanvas(ctx, services);
}

void CrossPromoSceneBuilder::PlaceOnScreens(SceneContext& ctx) {
    // A name the context does not know gives null and is skipped.
    for (const char* name : {"Achievements", "LevelUp"})
        if (lm::GameObject* screen = ctx.Screen(name))
            screen->AddComponent<PXCrossPromoPlacement>();
}

}  // namespace landmark
