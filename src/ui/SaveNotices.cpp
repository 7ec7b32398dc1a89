/*
 * Shows the store's notices one after another on the message panel. Start runs a coroutine that
 * waits, takes the notices into pending_ and calls ShowNext, which removes one, shows it and
 * passes itself on as the follow-up action while more remain.
 */
#include "ui/SaveNotices.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "reskin/QorStrings.h"
#include "screens/GUIManager.h"
#include "screens/MessagePanel.h"
#include "ui/TutorialManager.h"

namespace landmark {

using Pexlund::UI::GUIManager;
using Pexlund::UI::MessagePanel;
using Pexlund::UI::ScreenName;

std::string SaveNotices::TitleOf(const lm::StoreNotice& notice) {
    return notice.kind == lm::StoreNotice::Kind::Restored ? "GAME RESTORED" : "SORRY";
}

std::string SaveNotices::MessageOf(const lm::StoreNotice& notice) {
    if (notice.kind == lm::StoreNotice::Kind::Restored)
        return QorStrings::GetText("YOUR GAME WAS RESTORED FROM") + " " + notice.when.ToString();
    return "YOUR PROGRESS CANNOT BE SAVED";
}

void SaveNotices::Start() {
    StartCoroutine(ShowWhenReady());
}

lm::Routine SaveNotices::ShowWhenReady() {
    co_await lm::WaitForSecondsRealtime(static_cast<float>(kDelaySeconds));
    // A tutorial's panels lie above the screens and would cover the message's button.
    co_await lm::WaitUntil([] {
        // Without a tutorial manager there is nothing to wait for.
        const TutorialManager* tutorials = TutorialManager::instance;
        return tutorials == nullptr ||
               (!tutorials->TUT_1_Inprogress && !tutorials->TUT_2_Inprogress);
    });
    // Taken only when they can be shown: a scene reloaded before that still shows them, and
    // once shown they are not shown again.
    pending_ = lm::Engine::Get().prefs().TakeNotices();
    ShowNext();
}

void SaveNotices::ShowNext() {
    GUIManager* gui = GUIManager::Instance;
    if (pending_.empty() || gui == nullptr) return;
    // For a follow-up notice the panel may still be the current screen, and then it is not opened
    // again.
    if (gui->CURRENTSCREENNAME() != ScreenName::MessagePanel)
        gui->OpenScreenExplicitly(ScreenName::MessagePanel);
    lm::GameObject* screen = gui->CURRENTPANEL();
    auto* panel = screen ? screen->GetComponentInChildren<MessagePanel>(true) : nullptr;
    // Returning here, before the erase, keeps the notice in pending_.
    if (panel == nullptr) return;
    const lm::StoreNotice notice = pending_.front();
    // Removed before the test below, so that pending_ holds only what is still to come: with two
    // notices the first gets a follow-up action and the second gets none.
    pending_.erase(pending_.begin());
    // The panel keeps the action until the player answers, and this object may be gone by then.
    lm::WeakRef<SaveNotices> self = this;
    MessagePanel::ConfirmationActions next;
    if (!pending_.empty())
        next = [self] {
            if (SaveNotices* notices = self.get()) notices->ShowNext();
        };
    panel->ShowMessage(TitleOf(notice), MessageOf(notice), "", next);
}

}  // namespace landmark
