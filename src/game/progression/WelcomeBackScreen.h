#pragma once
// The welcome-back screen: the coins earned while away, what doubling them would give, and the
// two answers ("Button_Confirm" doubles by video, "Button_Cancel" collects). The manager decides
// what each answer does; a missing action closes the screen instead.
#include <functional>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace landmark {

class WelcomeBackScreen : public lm::Behaviour<WelcomeBackScreen> {
  public:
    using ConfirmationActions = std::function<void()>;

    lm::WeakRef<lm::Text> coinText;        // "Text_Reward"
    lm::WeakRef<lm::Text> doubleCoinText;  // "Text_DoubleReward"
    ConfirmationActions confirmedAction;
    ConfirmationActions cancelAction;

    void ShowMessage(float earned, ConfirmationActions confirmedAction,
                     ConfirmationActions cancelAction);
    void Button_Confirm();
    void Button_Cancel();
};

}  // namespace landmark
