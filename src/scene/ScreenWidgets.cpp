/*
 * Assembles interface objects out of the platform's components. Place and Fill create an object
 * with its rectangle, the Add methods put a graphic or tween on an object that already exists, and
 * the buttons, windows, lists and the hand are composed of these. Creation order matters, since
 * later siblings draw above earlier ones. Handlers are attached afterwards through OnClick, which
 * relies on the Button component that PillButton and IconButton add. No state is held here between
 * calls; callers keep the returned pointers if they need them.
 */
#include "scene/ScreenWidgets.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/RectMask2D.h"
#include "platform/ScrollRect.h"
#include "platform/Tween.h"
#include "platform/VerticalLayoutGroup.h"
#include "platform/WindowBleed.h"
#include "reskin/QorStrings.h"
#include "scene/ThemeSceneBuilder.h"
#include "screens/FitWithinParent.h"
#include "screens/GUIManager.h"
#include "screens/MirrorForRtl.h"
#include "screens/StyledText.h"

namespace landmark {

// Both anchors lie on one point, so sizeDelta is the object's full size here and not a difference
// from the parent's.
lm::GameObject* ScreenWidgets::Place(SceneContext& ctx, const std::string& name,
                                     lm::GameObject* parent, lm::Vec2 anchor, lm::Vec2 position,
                                     lm::Vec2 size, lm::Vec2 pivot) {
    lm::GameObject* o = ctx.scene.CreateObject(name, parent);
    o->rect().SetAnchor(anchor);
    o->rect().pivot = pivot;
    o->rect().anchoredPosition = position;
    o->rect().sizeDelta = size;
    return o;
}

// A negative margin reaches past the parent's edge instead of inside it; ScrollingList uses this.
lm::GameObject* ScreenWidgets::Fill(SceneContext& ctx, const std::string& name,
                                    lm::GameObject* parent, float left, float bottom, float right,
                                    float top) {
    lm::GameObject* o = ctx.scene.CreateObject(name, parent);
    o->rect().Stretch(left, bottom, right, top);
    return o;
}

lm::Image* ScreenWidgets::AddImage(lm::GameObject* o, const std::string& sprite, lm::Color color,
                                   bool raycastTarget) {
    auto* image = o->AddComponent<lm::Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = raycastTarget;
    // Without a sprite the image is a flat colour with no proportions to keep, and has to cover
    // its whole rect, as the window's backdrop does. Callers that want a named sprite stretched
    // turn this off again.
    image->preserveAspect = !sprite.empty();
    return image;
}

// Unlike AddImage this keeps the aspect even while the sprite name is empty, so a picture assigned
// later is not stretched.
lm::Image* ScreenWidgets::AddPicture(lm::GameObject* o, const std::string& sprite,
                                     bool raycastTarget) {
    auto* image = o->AddComponent<lm::Image>();
    image->sprite = sprite;
    image->raycastTarget = raycastTarget;
    image->preserveAspect = true;
    return image;
}

lm::Image* ScreenWidgets::AddSlicedImage(lm::GameObject* o, const std::string& sprite,
                                         float border) {
    auto* image = o->AddComponent<lm::Image>();
    image->sprite = sprite;
    image->type = lm::Image::Type::Sliced;
    image->sliceBorder = border;
    return image;
}

lm::Text* ScreenWidgets::AddText(lm::GameObject* o, const std::string& text,
                                 Pexlund::UI::TextStyle style, lm::Color color, bool bold,
                                 lm::TextAnchor alignment) {
    auto* t = o->AddComponent<lm::Text>();
    t->text = text;
    t->font = bold ? "bold" : "regular";
    t->color = color;
    t->alignment = alignment;
    // The style stays on the object so that the size can be set anew for another class of screen;
    // Apply sets the starting size.
    o->AddComponent<Pexlund::UI::StyledText>()->style = style;
    Pexlund::UI::TypeScale::Apply(*t, style, Pexlund::UI::ScreenClass::Phone);
    return t;
}

lm::Text* ScreenWidgets::AddLabel(lm::GameObject* o, const std::string& text,
                                  Pexlund::UI::TextStyle style) {
    lm::Text* t = AddText(o, text, style, lm::Color::White(), true);
    t->outlineColor = kPlum;
    t->outlineWidth = 4;
    return t;
}

lm::Text* ScreenWidgets::AddFigure(lm::GameObject* o, const std::string& text, int size) {
    auto* t = o->AddComponent<lm::Text>();
    t->text = text;
    t->font = "bold";
    t->color = lm::Color::White();
    t->fontSize = size;
    t->maxSize = size;
    // Shrinking stops at half the size, but not below 14: a size of 60 may go down to 30, one of
    // 20 only to 14. Sizes are expected to be at least 14, or the minimum would lie above the
    // maximum.
    t->minSize = std::max(14, size / 2);
    t->bestFit = true;
    t->wrap = false;
    t->outlineColor = kPlum;
    t->outlineWidth = 4;
    return t;
}

// A null button gives a null label, so the result of a lookup can be passed in unchecked, but the
// returned pointer needs a test.
lm::Text* ScreenWidgets::LabelOf(lm::GameObject* button) {
    return button ? button->GetComponentInChildren<lm::Text>(true) : nullptr;
}

// The label's margins are shares of the button's size. At the default 440 x 138 they are about 35
// at each side, 22 at the bottom and 11 at the top, which lifts the text above the middle.
lm::GameObject* ScreenWidgets::PillButton(SceneContext& ctx, const std::string& name,
                                          lm::GameObject* parent, const std::string& sprite,
                                          const std::string& labelName, const std::string& label,
                                          lm::Vec2 anchor, lm::Vec2 position, lm::Vec2 size) {
    lm::GameObject* b = Place(ctx, name, parent, anchor, position, size);
    lm::Image* image = AddImage(b, sprite, lm::Color::White(), true);
    // AddImage keeps a named sprite's proportions; the pill must fill the requested size instead.
    image->preserveAspect = false;
    b->AddComponent<lm::Button>();
    // The pill has a darker lip along its bottom: the label sits on the face above it.
    lm::GameObject* text =
        Fill(ctx, labelName, b, size.x * 0.08f, size.y * 0.16f, size.x * 0.08f, size.y * 0.08f);
    AddLabel(text, label);
    return b;
}

lm::GameObject* ScreenWidgets::IconButton(SceneContext& ctx, const std::string& name,
                                          lm::GameObject* parent, const std::string& icon,
                                          lm::Vec2 anchor, lm::Vec2 position, float size) {
    lm::GameObject* b = Place(ctx, name, parent, anchor, position, {size, size});
    AddImage(b, "button_round", lm::Color::White(), true);
    b->AddComponent<lm::Button>();
    lm::GameObject* i = Fill(ctx, "Icon", b, size * 0.2f, size * 0.24f, size * 0.2f, size * 0.16f);
    AddImage(i, icon);
    return b;
}

// The backdrop is created before the panel so that it lies behind it, and inside the panel the
// close button comes last, above the ribbon. The caller fills the content object and binds the
// close button.
ScreenWidgets::Window ScreenWidgets::BuildWindow(SceneContext& ctx, lm::GameObject* parent,
                                                 const std::string& title, lm::Vec2 panelSize,
                                                 float reserveTop) {
    Window w;
    w.backdrop = Fill(ctx, "Backdrop", parent);
    AddImage(w.backdrop, "", kBackdrop, true);
    w.backdrop->AddComponent<lm::WindowBleed>();

    // A little below the middle: the ribbon stands out above the panel.
    w.panel = Place(ctx, "Panel", parent, {0.5f, 0.5f}, {0, -40}, panelSize);
    lm::Image* body = AddSlicedImage(w.panel, "panel", 190);
    body->raycastTarget = true;  // taps on the panel's face do not fall through to the backdrop
    // The large top margin keeps the content clear of the header: in a 900 x 1200 panel it gets
    // 780 x 916.
    w.content = Fill(ctx, "Content", w.panel, 60, 72, 60, 212);

    // The ribbon lies across the top of the panel's blue header band.
    const float ribbonWidth = panelSize.x * 0.9f;
    lm::GameObject* ribbon = Place(ctx, "Ribbon", w.panel, {0.5f, 1}, {0, -34}, {ribbonWidth, 190});
    AddImage(ribbon, "panel_header_ribbon")->preserveAspect = false;
    // The ribbon's band for text: 120..780 x 22..162 of its 900 x 200 picture.
    const float side = ribbonWidth * 120.0f / 900.0f;
    // The picture's y runs downwards, so the band from 22 to 162 of 200 leaves 22 at the top and
    // 38 at the bottom, scaled here to the ribbon's height of 190. With a 900 wide panel the
    // ribbon is 810 wide and each side margin 108, leaving 594 for the title.
    lm::GameObject* titleObject =
        Fill(ctx, "Text_Title", ribbon, side, 190 * 38.0f / 200.0f, side, 190 * 22.0f / 200.0f);
    w.title = AddLabel(titleObject, title, Pexlund::UI::TextStyle::Title);
    // A window built without a title gets its title at run time.
    if (!title.empty())
        ThemeSceneBuilder::Fixed(w.title, QorDefaultText::textColorType::TEXT_TITLE);

    w.close = IconButton(ctx, "Button_Close", w.panel, "icon_close", {1, 1}, {-18, -18}, 128);
    // Never taller or wider than the safe area below the top bar: the ribbon stands out above,
    // the close control beside, and the panel sits 40 below the middle.
    auto* fit = w.panel->AddComponent<Pexlund::UI::FitWithinParent>();
    // The margins make room for what stands out of the panel: the close button's centre is 18
    // inside the corner, so it juts out 64 - 18 = 46, and the ribbon rises 95 - 34 = 61 above the
    // top edge.
    fit->marginX = 70;
    fit->marginY = 150;
    fit->reserveTop = reserveTop;
    return w;
}

lm::Tween* ScreenWidgets::AddTween(lm::GameObject* o, lm::Tween::Kind kind, lm::Vec2 from,
                                   lm::Vec2 to, float duration, lm::Tween::Ease ease,
                                   lm::Tween::Style style, bool enabled, float delay) {
    auto* t = o->AddComponent<lm::Tween>();
    t->kind = kind;
    t->from = from;
    t->to = to;
    t->duration = duration;
    t->delay = delay;
    t->ease = ease;
    t->style = style;
    // Comes last so that a tween enabled here starts with all its values in place.
    t->SetEnabled(enabled);
    return t;
}

// The holder is anchored to the parent's bottom left corner, so its position counts from there.
// The picture's pivot is put on the fingertip, with y turned round because pivots count upwards:
// about (0.15, 0.87).
lm::GameObject* ScreenWidgets::Hand(SceneContext& ctx, const std::string& name,
                                    lm::GameObject* parent) {
    lm::GameObject* holder = Place(ctx, name, parent, {0, 0}, {0, 0}, {8, 8});
    // The fingertip of the picture is at (38, 34) of its 256 box, y down.
    lm::GameObject* hand = Place(ctx, "Image_Hand", holder, {0.5f, 0.5f}, {0, 0}, {200, 200},
                                 {38.0f / 256.0f, 1 - 34.0f / 256.0f});
    AddImage(hand, "hand_pointer");
    hand->AddComponent<Pexlund::UI::FlipInRtl>();  // points the other way in a mirrored screen
    // The tween moves the picture and not the holder, which leaves the holder free to be placed on
    // a target. The fingertip swings between 14 and 44 to the right of and below that point, so it
    // does not cover it.
    auto* bob = hand->AddComponent<lm::Tween>();
    bob->kind = lm::Tween::Kind::Position;
    bob->from = {14, -14};
    bob->to = {44, -44};
    bob->duration = 0.55f;
    bob->style = lm::Tween::Style::PingPong;
    bob->ease = lm::Tween::Ease::EaseInOut;
    bob->ignoreTimeScale = true;
    return holder;
}

std::string ScreenWidgets::T(SceneContext& ctx, const std::string& key) {
    return QorStrings::GetText(key);
}

lm::Image* ScreenWidgets::AddBarFill(SceneContext& ctx, const std::string& name,
                                     lm::GameObject* bar, float inset) {
    lm::Image* fill = AddImage(Fill(ctx, name, bar, inset, inset, inset, inset), "level_bar_fill");
    // The fill has to span the whole bar, whatever the sprite's proportions, for fillAmount to
    // match the visible share.
    fill->preserveAspect = false;
    fill->type = lm::Image::Type::Filled;
    fill->fillMethod = lm::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    return fill;
}

lm::GameObject* ScreenWidgets::ScrollingList(SceneContext& ctx, const std::string& name,
                                             lm::GameObject* parent) {
    lm::GameObject* view = Fill(ctx, name, parent, -20, -30, -20, 0);
    // A clear image draws nothing but takes pointer hits, so a drag that starts between the rows
    // still reaches the scroll view.
    AddImage(view, "", lm::Color::Clear(), true);
    view->AddComponent<lm::RectMask2D>();
    // The pivot at the top centre holds the upper edge in place while the layout changes the
    // height; 100 is just a starting value. The width of 0 becomes the view's full width once the
    // anchors are spread in the next step.
    lm::GameObject* list = Place(ctx, "Content", view, {0.5f, 1}, {0, 0}, {0, 100}, {0.5f, 1});
    list->rect().SetAnchors({0, 1}, {1, 1});  // as wide as the view, growing downwards
    auto* layout = list->AddComponent<lm::VerticalLayoutGroup>();
    layout->spacing = 16;
    layout->padding = {20, 20, 12, 24};
    layout->fitContentHeight = true;
    view->AddComponent<lm::ScrollRect>()->content = list;
    return list;
}

// Handlers add up: binding the same button twice runs both on a click. The function is kept with
// the button, so whatever it captures must live as long or be held weakly.
void ScreenWidgets::OnClick(lm::GameObject* button, std::function<void()> fn) {
    if (auto* b = button ? button->GetComponent<lm::Button>() : nullptr)
        b->onClick.AddListener(std::move(fn));
}

// The stack is looked up at each call, so a handler that uses this may be bound before the
// GUIManager exists.
void ScreenWidgets::OpenScreen(Pexlund::UI::ScreenName screen) {
    if (Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance)
        gui->OpenScreenExplicitly(screen);
}

}  // namespace landmark
