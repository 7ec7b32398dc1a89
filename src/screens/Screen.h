#pragma once
// The marker of one screen object: which screen it is, whether it covers the screen beneath, and
// whether the stack starts with it. Each time the object is shown after the first 5 seconds of
// the game, it reports a screen view with its name (PXUtilities::LogScreen).
#include "platform/Component.h"
#include "screens/ScreenName.h"

namespace Pexlund::UI {

class Screen : public lm::Behaviour<Screen> {
  public:
    static constexpr double kFirstReportedSecond = 5.0;

    ScreenName screenName = ScreenName::MainMenu;
    bool fullScreen = false;   // true: opening it hides the screen beneath
    bool firstScreen = false;  // the stack starts with the first registered screen that has it

    void OnEnable() override;
};

}  // namespace Pexlund::UI
