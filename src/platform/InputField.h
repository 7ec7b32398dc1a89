#pragma once
// A one-line text entry: a click focuses it, typed text goes into its text label, Return ends
// the edit. Shows the placeholder label while empty. A read-only field takes the focus (so its
// text can be copied) but no typing.
#include <string>

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Selectable.h"

namespace lm {

class Text;

class InputField : public Behaviour<InputField, Selectable>, public IPointerClickHandler {
  public:
    WeakRef<Text> textComponent;
    WeakRef<Text> placeholder;
    size_t characterLimit = 0;  // 0: none
    bool readOnly = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);
    bool focused() const;

    void OnPointerClick(PointerEventData& e) override;
    void RemapReferences(const CloneMap& map) override;
    // From the event system while focused.
    void InsertText(const std::string& utf8);
    void Backspace();
    void Submit();

  private:
    void Refresh();
    std::string text_;
};

}  // namespace lm
