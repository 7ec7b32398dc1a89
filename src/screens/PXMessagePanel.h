#pragma once
// The services layer's plain message box: a title, a message and one OK button. Not one of the
// stacked screens; shown and hidden by the services object.
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Text.h"

namespace Pexlund::UI {

class PXMessagePanel : public lm::Behaviour<PXMessagePanel> {
  public:
    lm::WeakRef<lm::Text> text_title;
    lm::WeakRef<lm::Text> text_message;

    void ShowMessage(const std::string& p_title, const std::string& p_message);
    void Button_OkayClicked();
    void RemapReferences(const lm::CloneMap& map) override;
};

}  // namespace Pexlund::UI
