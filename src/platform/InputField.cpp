/*
 * Edits a text field at its end. Typing and Backspace go through SetText, which updates the label
 * and placeholder before listeners hear of the value; the event system holds the focus.
 */
#include "platform/InputField.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace lm {

void InputField::SetText(const std::string& value) {
    text_ = value;
    Refresh();
    onValueChanged.Invoke(text_);
}

bool InputField::focused() const {
    return Engine::Get().events().focusedInput() == this;
}

void InputField::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Engine::Get().events().SetFocusedInput(this);
}

void InputField::RemapReferences(const CloneMap& map) {
    map.Remap(textComponent);
    map.Remap(placeholder);
}

void InputField::InsertText(const std::string& utf8) {
    if (readOnly) return;
    // Text that would pass the limit is refused whole, not cut.
    if (characterLimit && text_.size() + utf8.size() > characterLimit) return;
    SetText(text_ + utf8);
}

void InputField::Backspace() {
    if (readOnly || text_.empty()) return;
    size_t n = text_.size() - 1;
    // Steps back over continuation bytes: for 61 C3 A9, n goes from 2 to 1 and "a" remains.
    while (n > 0 && (static_cast<unsigned char>(text_[n]) & 0xC0) == 0x80)
        --n;  // whole UTF-8 character
    SetText(text_.substr(0, n));
}

void InputField::Submit() {
    // Focus is released first, so a listener can focus another field.
    Engine::Get().events().SetFocusedInput(nullptr);
    onEndEdit.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Text* p = placeholder.get()) p->gameObject()->SetActive(text_.empty());
}

}  // namespace lm
