/*
 * Fills one reusable panel with a message and keeps the two actions its buttons run. Awake
 * connects the buttons once, and the handlers read the stored actions at the time of the click, so
 * a later ShowMessage changes what they do without binding again. References that no longer
 * resolve are skipped.
 */
#include "screens/MessagePanel.h"

#include "platform/Button.h"
#include "reskin/QorStrings.h"
#include "screens/GUIManager.h"

namespace Pexlund::UI {
namespace {

void SetShown(const lm::WeakRef<lm::GameObject>& object, bool shown) {
    if (lm::GameObject* o = object.get()) o->SetActive(shown);
}

// Adds a listener and removes none, so a second call for the same button would run its handler
// twice per click.
void Bind(const lm::WeakRef<lm::GameObject>& object, std::function<void()> handler) {
    lm::GameObject* o = object.get();
    lm::Button* button = o ? o->GetComponent<lm::Button>() : nullptr;
    if (button) button->onClick.AddListener(std::move(handler));
}

void CloseTop() {
    if (GUIManager* gui = GUIManager::Instance) gui->Back();
}

}  // namespace

void MessagePanel::Awake() {
    // The panel is scene content, never copied: its buttons live and die with this component.
    Bind(defaultButton, [this] { Button_Confirm(); });
    Bind(textButton, [this] { Button_Confirm(); });
    Bind(backButton, [this] { Button_Cancel(); });
}

void MessagePanel::ShowMessage(const std::string& title, const std::string& message,
                               const std::string& buttonText, ConfirmationActions confirmed,
                               ConfirmationActions cancel, bool showRays) {
    if (lm::Text* t = title_Text.get()) landmark::QorStrings::Show(*t, title);
    if (lm::Text* m = message_Text.get()) landmark::QorStrings::Show(*m, message);
    // The button text picks the layout: empty shows the default button alone, anything else the
    // labelled button with the dismiss button.
    if (buttonText.empty()) {
        SetShown(defaultButton, true);
        SetShown(backButton, false);
        SetShown(textButton, false);
    } else {
        SetShown(defaultButton, false);
        SetShown(backButton, true);
        if (lm::Text* b = button_Text.get()) landmark::QorStrings::Show(*b, buttonText);
        SetShown(textButton, true);
    }
    // Both actions are replaced even when left out, so none survives from the previous message.
    confirmedAction = std::move(confirmed);
    cancelAction = std::move(cancel);
    SetShown(rays, showRays);
    // Hides the last message's hint, so ShowHint has to be called after ShowMessage.
    if (lm::Text* h = hint_Text.get()) h->gameObject()->SetActive(false);
}

void MessagePanel::ShowHint(const std::string& hint) {
    lm::Text* h = hint_Text.get();
    if (!h) return;
    h->text = landmark::QorStrings::GetText(hint);
    h->gameObject()->SetActive(true);
}

void MessagePanel::Button_Confirm() {
    if (!confirmedAction) {
        CloseTop();
        return;
    }
    // The action may show the next message on this panel, replacing itself: run a copy.
    ConfirmationActions action = confirmedAction;
    action();
}

void MessagePanel::Button_Cancel() {
    if (!cancelAction) {
        CloseTop();
        return;
    }
    // Copied for the same reason as in Button_Confirm.
    ConfirmationActions action = cancelAction;
    action();
}

// A reference added to the class needs its own line here to be remapped as well.
void MessagePanel::RemapReferences(const lm::CloneMap& map) {
    map.Remap(title_Text);
    map.Remap(message_Text);
    map.Remap(defaultButton);
    map.Remap(textButton);
    map.Remap(button_Text);
    map.Remap(backButton);
    map.Remap(rays);
    map.Remap(hint_Text);
}

}  // namespace Pexlund::UI
