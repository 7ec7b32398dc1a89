#pragma once
// The generic message panel on the MessagePanel screen: a title, a message, and either one
// default button or a labelled confirm button with a dismiss button beside it. Titles, messages
// and the button label are text keys (English texts), looked up in the current language.
//
// Open it with GUIManager::OpenScreenExplicitly(ScreenName::MessagePanel), then call ShowMessage
// on the MessagePanel of GUIManager::Instance->CURRENTPANEL(). A present action is responsible
// for closing the panel; an absent one closes it (GUIManager::Back).
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace Pexlund::UI {

class MessagePanel : public lm::Behaviour<MessagePanel> {
  public:
    using ConfirmationActions = std::function<void()>;

    lm::WeakRef<lm::Text> title_Text;
    lm::WeakRef<lm::Text> message_Text;
    lm::WeakRef<lm::GameObject> defaultButton;  // "Button_Default": the single button
    lm::WeakRef<lm::GameObject> textButton;     // "Button_Confirm": the labelled button
    lm::WeakRef<lm::Text> button_Text;          // its label
    lm::WeakRef<lm::GameObject> backButton;     // "Button_Cancel": the dismiss button
    lm::WeakRef<lm::GameObject> rays;
    lm::WeakRef<lm::Text> hint_Text;  // a smaller line under the message: what to do about it
    ConfirmationActions confirmedAction;
    ConfirmationActions cancelAction;

    void ShowMessage(const std::string& title, const std::string& message,
                     const std::string& buttonText, ConfirmationActions confirmedAction = {},
                     ConfirmationActions cancelAction = {}, bool showRays = false);
    // Shows `hint` (a text key, looked up) under the message until the next ShowMessage.
    void ShowHint(const std::string& hint);
    void Button_Confirm();  // the default and the labelled button
    void Button_Cancel();   // the dismiss button and the close control

    // Binds the buttons' clicks to Button_Confirm / Button_Cancel.
    void Awake() override;
    void RemapReferences(const lm::CloneMap& map) override;
};

}  // namespace Pexlund::UI
