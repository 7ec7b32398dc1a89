#pragma once
// The screen stack. Owns no screen objects: it registers every direct child of an active canvas
// that carries a Screen component (at creation, canvases in scene order), keeps the stack of
// open screens and only shows and hides them. The top of the stack is the current screen.
//
// Opening a full-screen screen hides the one beneath; an overlay leaves it visible. An overlay
// opened over another overlay (a window from a window) takes its place on screen: the one
// beneath stays open and shown, but is not drawn and takes no taps until it is on top again,
// so one window, with one close control, shows at a time. Back pops
// and hides the top and shows the new top. The same screen may stand on the stack more than
// once. Game code opens screens with OpenScreenExplicitly (a no-op for the screen already on top
// and on an empty stack) and closes the top with Back; scene buttons may call OpenScreen.
// One manager per scene, reached through GUIManager::Instance (check it for null).
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/SharedInstance.h"
#include "screens/ScreenName.h"

namespace Pexlund::UI {

class GUIManager : public lm::SharedInstance<GUIManager> {
  public:
    static constexpr lm::Shared<GUIManager> Instance{"GUIManager"};
    static constexpr ScreenName defaultScreenName = ScreenName::MainMenu;

    std::vector<lm::WeakRef<lm::GameObject>> panels;    // registered screens, in order
    std::vector<lm::WeakRef<lm::GameObject>> navPanel;  // the stack; back() is the top

    void OpenScreenExplicitly(ScreenName screenName);
    void OpenScreen(lm::GameObject* screen);
    void Back();

    // The top screen; nullptr on an empty stack.
    lm::GameObject* CURRENTPANEL() const;
    // The top screen's name; defaultScreenName on an empty stack.
    ScreenName CURRENTSCREENNAME() const;

    void showCurrentPanel();
    void hideCurrentPanel();
    void clearStack();
    void StartGUI();

    // The first registered screen with this name, or nullptr.
    lm::GameObject* FindScreen(ScreenName screenName) const;
    // Whether `screen` is open beneath a window that takes its place (see above).
    static bool Covered(const lm::GameObject& screen);

    void Awake() override;
    void Start() override;

  private:
    void RegisterScreens();
    // Covers the overlays beneath an overlay on top, down to the nearest full screen; uncovers
    // every other registered screen.
    void UpdateCovered();
};

}  // namespace Pexlund::UI
