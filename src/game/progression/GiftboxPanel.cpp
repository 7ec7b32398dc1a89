/*
 * Reveals a crate's item in two stages and passes the player's answer back to the crate. ShowGift
 * fills in the dialog, stores the two actions and starts Reveal, which plays the animation, waits
 * and then calls ShowItem. The stored actions also mark an unanswered item: OnEnable repeats the
 * reveal while one is set, and OnDisable clears them once the panel has left the screen stack. A
 * button without an action just goes back one screen.
 */
#include "game/progression/GiftboxPanel.h"

#include "game/board/SFXManager.h"
#include "game/board/UnitManager.h"
#include "game/state/ItemDisplayName.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "reskin/QorStrings.h"
#include "screens/GUIManager.h"

namespace landmark {

namespace {
void SetShown(const lm::WeakRef<lm::GameObject>& o, bool shown) {
    if (lm::GameObject* g = o.get()) g->SetActive(shown);
}
// For a component reference, the whole game object that owns it is switched, not just the
// component.
template <class T>
void SetShown(const lm::WeakRef<T>& c, bool shown) {
    if (T* t = c.get()) t->gameObject()->SetActive(shown);
}
void Play(Sound sound) {
    if (SFXManager::instance) SFXManager::instance->PlaySound(sound);
}
}  // namespace

void GiftboxPanel::OnEnable() {
    // Shown again while it still holds an unanswered item (it was hidden under another screen):
    // reveal that item again rather than leave the dialog without it.
    if (confirmedAction || cancelAction)
        Animate();
    else
        ShowAnimation();
}

void GiftboxPanel::OnDisable() {
    // Hidden beneath a full screen the dialog keeps its item; closed (off the stack) it ends it.
    Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance;
    if (!gui) return;
    // The panel is still open if its own object or an ancestor of it is listed here; the actions
    // then survive for the next OnEnable.
    for (const lm::WeakRef<lm::GameObject>& open : gui->navPanel)
        if (lm::GameObject* screen = open.get();
            screen && (screen == gameObject() || gameObject()->IsChildOf(screen)))
            return;
    confirmedAction = nullptr;
    cancelAction = nullptr;
}

void GiftboxPanel::ShowGift(const std::string& title, int id, const std::string& message,
                            ConfirmationActions confirmed, ConfirmationActions cancel) {
    const bool gift = title == kGiftTitle;
    SetShown(giftBoxImage, gift);
    SetShown(mysteryBoxImage, !gift);
    if (lm::Text* t = title_Text.get()) QorStrings::Show(*t, title);
    unitID = id;
    // Reveal looks at the message only after its wait, so the text and the actions set below are
    // in place before ShowItem runs.
    Animate();
    if (lm::Text* t = message_Text.get())
        t->text = message.empty() ? std::string() : QorStrings::GetText(message);
    confirmedAction = std::move(confirmed);
    cancelAction = std::move(cancel);
}

void GiftboxPanel::Animate() {
    StopCoroutine(reveal_);
    reveal_ = StartCoroutine(Reveal());
}

lm::Routine GiftboxPanel::Reveal() {
    ShowAnimation();
    // Real seconds: the reveal is part of the interface and must not stall at time scale 0.
    co_await lm::WaitForSecondsRealtime(kAnimationSeconds);
    // Cleared because this routine is about to end; the next Animate then has no finished reveal
    // to stop.
    reveal_ = 0;
    ShowItem();
}

void GiftboxPanel::ShowAnimation() {
    // Both buttons go first, together with the previous item, so nothing can be answered while the
    // new item is still hidden.
    SetShown(maxButton, false);
    SetShown(rays, false);
    SetShown(unitName_Text, false);
    SetShown(unit_Image, false);
    SetShown(giftAnimation, false);
    SetShown(upgrade_Button, false);
    SetShown(giftAnimation, true);  // hiding and showing restarts its animation
    Play(Sound::MystryBoxAnimation);
}

void GiftboxPanel::ShowItem() {
    if (lm::Text* t = unitName_Text.get()) t->text = ItemDisplayName::Of(unitID);
    if (lm::Image* image = unit_Image.get()) {
        UnitManager* units = UnitManager::instance;
        if (units && unitID >= 0 && unitID < static_cast<int>(units->itemUnlockedSprites.size())) {
            image->sprite = units->itemUnlockedSprites[static_cast<size_t>(unitID)];
            image->SetNativeSize();
        } else {
            lm::Log::Warning("GiftboxPanel: no picture for item " + std::to_string(unitID));
        }
    }
    SetShown(unitName_Text, true);
    SetShown(unit_Image, true);
    SetShown(rays, true);
    const lm::Text* message = message_Text.get();
    // The message text alone picks the variant, and a missing text object counts as empty. In the
    // plain variant item 34 still shows maxButton, while item 35 shows neither button.
    if (!message || message->text.empty()) {
        SetShown(upgrade_Button, false);
        SetShown(maxButton, unitID <= kMaxButtonUpToItem);
    } else {
        SetShown(upgrade_Button, true);
        SetShown(maxButton, false);
    }
    SetShown(giftAnimation, false);
    Play(Sound::MystryBoxItem);
}

void GiftboxPanel::Button_Confirm() {
    // A local copy is called because the action may replace or clear confirmedAction while it
    // runs, through a new ShowGift or by closing the panel.
    ConfirmationActions action = confirmedAction;
    if (!action) {
        if (Pexlund::UI::GUIManager::Instance) Pexlund::UI::GUIManager::Instance->Back();
    } else {
        action();
    }
}

void GiftboxPanel::Button_Cancel() {
    // Copied for the same reason as in Button_Confirm.
    ConfirmationActions action = cancelAction;
    if (!action) {
        if (Pexlund::UI::GUIManager::Instance) Pexlund::UI::GUIManager::Instance->Back();
    } else {
        action();
    }
}

// Lists the panel's object references for cloning; a reference added to the class needs its own
// line here.
void GiftboxPanel::RemapReferences(const lm::CloneMap& map) {
    map.Remap(title_Text);
    map.Remap(unitName_Text);
    map.Remap(message_Text);
    map.Remap(unit_Image);
    map.Remap(upgrade_Button);
    map.Remap(giftAnimation);
    map.Remap(rays);
    map.Remap(maxButton);
    map.Remap(giftBoxImage);
    map.Remap(mysteryBoxImage);
}

}  // namespace landmark
