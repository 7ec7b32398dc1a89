/*
 * Keeps a label in step with the input device last used, choosing between two string-table keys
 * and filling in the names of the controls. Update watches the event system's revision number and
 * the label's own text, and calls Apply when either differs from what was last seen or written.
 */
#include "screens/InputHintText.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "reskin/QorDefaultText.h"
#include "reskin/QorStrings.h"
#include "screens/FocusNavigator.h"
#include "screens/KeyDisplayName.h"
#include "screens/TextTemplate.h"

namespace Pexlund::UI {

std::string InputHintText::KeysText(bool gamepad) const {
    using landmark::QorStrings;
    std::string text = QorStrings::GetText(keysKey);
    const FocusNavigator* nav = navigator.get();
    // A remapped key is read from the navigator's bindings; without a navigator the default key is
    // named.
    const std::string activate =
        gamepad ? "A"
                : KeyDisplayName::Of(nav ? nav->bindings().KeyOf(FocusAction::Activate)
                                         : KeyBindings::DefaultKey(FocusAction::Activate));
    TextTemplate::Fill(text, "activate", activate);
    TextTemplate::Fill(text, "move", QorStrings::GetText(gamepad ? "THE D-PAD" : "THE ARROW KEYS"));
    return text;
}

void InputHintText::OnEnable() {
    // Right as it shows: what reads it in the same frame (the announcements) reads the text
    // for the device in use.
    seenRevision_ = lm::Engine::Get().events().inputSourceRevision();
    Apply();
}

void InputHintText::Apply() {
    const lm::InputSource source = lm::Engine::Get().events().lastInputSource();
    const bool keys = source != lm::InputSource::Pointer;
    auto* label = gameObject()->GetComponent<lm::Text>();
    if (!label) return;
    // The tag gets the key of the text now in use, so that a rewrite by the string table picks the
    // right one of the two.
    if (auto* tag = gameObject()->GetComponent<landmark::QorDefaultText>())
        tag->text = keys ? keysKey : pointerKey;
    shown_ = keys ? KeysText(source == lm::InputSource::Gamepad)
                  : landmark::QorStrings::GetText(pointerKey);
    label->text = shown_;
}

void InputHintText::Update() {
    const uint64_t revision = lm::Engine::Get().events().inputSourceRevision();
    const auto* label = gameObject()->GetComponent<lm::Text>();
    // A label that differs from shown_ was rewritten by something else and has to be filled in
    // again. Without a label only the revision counts.
    if (revision == seenRevision_ && (!label || label->text == shown_)) return;
    seenRevision_ = revision;
    Apply();
}

}  // namespace Pexlund::UI
