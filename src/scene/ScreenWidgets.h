#pragma once
// The building blocks of the screens and the tutorial panels, in the game's look: rounded cream
// panels with a red title ribbon, pill buttons with outlined bold labels, round icon buttons,
// dimmed backdrops and the bobbing pointing hand. Scene content only (used while building).
#include <functional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "scene/SceneContext.h"
#include "screens/ScreenName.h"
#include "screens/TypeScale.h"

namespace landmark {

class ScreenWidgets {
  public:
    static constexpr lm::Color kPlum = lm::Color::Hex(0x3b2c4f);
    static constexpr lm::Color kCream = lm::Color::Hex(0xfff7e8);
    static constexpr lm::Color kBackdrop = lm::Color::Hex(0x140c22, 0.62f);
    static constexpr lm::Color kGold = lm::Color::Hex(0xffc53a);

    // An object of `size` whose pivot sits at `position` relative to the anchor point `anchor`
    // of its parent (both 0..1 anchors, pivot in the centre unless given).
    static lm::GameObject* Place(SceneContext& ctx, const std::string& name, lm::GameObject* parent,
                                 lm::Vec2 anchor, lm::Vec2 position, lm::Vec2 size,
                                 lm::Vec2 pivot = {0.5f, 0.5f});
    // An object stretched over its parent, inset by the margins (left, bottom, right, top).
    static lm::GameObject* Fill(SceneContext& ctx, const std::string& name, lm::GameObject* parent,
                                float left = 0, float bottom = 0, float right = 0, float top = 0);

    static lm::Image* AddImage(lm::GameObject* o, const std::string& sprite,
                               lm::Color color = lm::Color::White(), bool raycastTarget = false);
    // A picture that keeps its aspect inside its rect (items, crates, icons on the board).
    static lm::Image* AddPicture(lm::GameObject* o, const std::string& sprite,
                                 bool raycastTarget = false);
    static lm::Image* AddSlicedImage(lm::GameObject* o, const std::string& sprite, float border);
    // A text in a style of the type scale (screens/TypeScale.h), at its phone size until the
    // scene's ScreenTypeScale gives it the size of the screen it is shown on.
    static lm::Text* AddText(lm::GameObject* o, const std::string& text,
                             Pexlund::UI::TextStyle style, lm::Color color, bool bold,
                             lm::TextAnchor alignment = lm::TextAnchor::MiddleCenter);
    // White bold text with the plum outline (titles, button labels).
    static lm::Text* AddLabel(lm::GameObject* o, const std::string& text,
                              Pexlund::UI::TextStyle style = Pexlund::UI::TextStyle::Label);
    // A figure shown as large as a picture (the level reached, a reward's amount): white bold
    // outlined digits at one size of their own, outside the type scale, shrinking to fit.
    static lm::Text* AddFigure(lm::GameObject* o, const std::string& text, int size);

    // A pill button (sprite "button_green" ...) with a label child `labelName`.
    static lm::GameObject* PillButton(SceneContext& ctx, const std::string& name,
                                      lm::GameObject* parent, const std::string& sprite,
                                      const std::string& labelName, const std::string& label,
                                      lm::Vec2 anchor, lm::Vec2 position,
                                      lm::Vec2 size = {440, 138});
    // The label of a button made by PillButton (its first text), or nullptr.
    static lm::Text* LabelOf(lm::GameObject* button);
    // A round blue button with an icon on top.
    static lm::GameObject* IconButton(SceneContext& ctx, const std::string& name,
                                      lm::GameObject* parent, const std::string& icon,
                                      lm::Vec2 anchor, lm::Vec2 position, float size);

    // A window: the dimmed backdrop that takes every tap beneath, a panel with the title ribbon
    // ("Panel/Ribbon/Text_Title"), the content container ("Panel/Content") and the close control
    // ("Panel/Button_Close"), not yet bound.
    struct Window {
        lm::GameObject* backdrop = nullptr;
        lm::GameObject* panel = nullptr;
        lm::Text* title = nullptr;
        lm::GameObject* content = nullptr;
        lm::GameObject* close = nullptr;
    };
    // A window centred in the room below `reserveTop` (by default the main screen's top bar, so
    // its coins and coins per second stay in sight).
    static Window BuildWindow(SceneContext& ctx, lm::GameObject* parent, const std::string& title,
                              lm::Vec2 panelSize, float reserveTop = SceneContext::kTopBarHeight);

    // The pointing hand: a holder whose pivot is the fingertip, with the picture ("Image_Hand")
    // bobbing towards it and back, also while the game is paused.
    static lm::GameObject* Hand(SceneContext& ctx, const std::string& name, lm::GameObject* parent);

    // A configured tween on o; it plays at once when enabled.
    static lm::Tween* AddTween(lm::GameObject* o, lm::Tween::Kind kind, lm::Vec2 from, lm::Vec2 to,
                               float duration, lm::Tween::Ease ease, lm::Tween::Style style,
                               bool enabled, float delay = 0);

    // The fill of a progress bar: "level_bar_fill" inset by `inset` on every side, filled from
    // the left, empty at first.
    static lm::Image* AddBarFill(SceneContext& ctx, const std::string& name, lm::GameObject* bar,
                                 float inset);
    // A scroll view `name` over `parent` (inset 20 at the sides, 30 at the bottom) that a drag
    // anywhere in it scrolls, with its stacking list ("name/Content") inside; returns the list.
    static lm::GameObject* ScrollingList(SceneContext& ctx, const std::string& name,
                                         lm::GameObject* parent);

    // Adds fn to the click handlers of the button on `button` (nothing when it has none).
    static void OnClick(lm::GameObject* button, std::function<void()> fn);
    // Opens the screen on the screen stack (nothing without a stack).
    static void OpenScreen(Pexlund::UI::ScreenName screen);

    // Looks up the English key in the string table (the key itself when it has no entry).
    static std::string T(SceneContext& ctx, const std::string& key);
};

}  // namespace landmark
