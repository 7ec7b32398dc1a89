/*
 * Keeps no count of its own: every read and write of the stock goes straight to PlayerPrefs, and
 * each change made here is followed by ShowStock so the badge agrees. FillLand takes a fill out
 * and leaves the work on the board to the listeners of onLandAutoFilled. The video path hands two
 * callbacks to whoever listens, and its reward comes back in through AddLandFills.
 */
#include "game/board/LandFillManager.h"

#include <climits>
#include <string>

#include "game/board/GridManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "screens/GUIManager.h"
#include "screens/MessagePanel.h"
#include "screens/ScreenLookup.h"

namespace landmark {

using Pexlund::UI::ScreenName;

int LandFillManager::TotalFills() const {
    return lm::PlayerPrefs::GetInt(kTotalFillsKey, defaultFills);
}

void LandFillManager::SetTotalFills(int value) const {
    lm::PlayerPrefs::SetInt(kTotalFillsKey, value);
}

void LandFillManager::Start() {
    ShowStock();
}

void LandFillManager::ShowStock() const {
    if (lm::Text* text = fillsText.get()) text->text = std::to_string(TotalFills());
    // An empty stock shows no badge: a "0" in the alert colour reads as a warning, and the
    // button then offers more fills.
    if (lm::GameObject* badge = fillsBadge.get()) badge->SetActive(TotalFills() > 0);
}

void LandFillManager::FillLand() {
    if (TotalFills() <= 0) {
        if (Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance)
            gui->OpenScreenExplicitly(ScreenName::AutoLandFill);
        return;
    }
    GridManager* grid = GridManager::instance;
    if (!grid || !grid->hasFreeSlot()) return;  // a full board spends nothing
    // Spent before the event is raised, so a listener that reads TotalFills sees the reduced
    // stock.
    SetTotalFills(TotalFills() - 1);
    ShowStock();
    onLandAutoFilled.Invoke();
}

void LandFillManager::AddLandFills(int fills) {
    // Summed in 64 bits so it cannot overflow, then clamped: 2147483640 + 20 is stored as
    // 2147483647, and 3 - 5 as 0.
    const long long total = static_cast<long long>(TotalFills()) + fills;
    SetTotalFills(static_cast<int>(total > INT_MAX ? INT_MAX : total < 0 ? 0 : total));
    ShowStock();
    onLandFillsAdded.Invoke(fills);
}

void LandFillManager::WatchVideoToFillLand() {
    // The callbacks may run after this manager is gone, so they hold it weakly; the not-available
    // message is still shown then.
    lm::WeakRef<LandFillManager> self(this);
    auto completed = [self] {
        LandFillManager* m = self.get();
        if (!m) return;
        m->AddLandFills(kFillsPerVideo);
        m->onVideoWatchedToGetLandFill.Invoke();
    };
    auto notAvailable = [self] {
        if (auto* panel =
                Pexlund::UI::OpenScreenFor<Pexlund::UI::MessagePanel>(ScreenName::MessagePanel))
            panel->ShowMessage("VIDEO NOT AVAILABLE", "TRY AGAIN LATER !", "GOT IT", {}, {}, false);
        if (LandFillManager* m = self.get()) m->onVideoNotAvailableLandFill.Invoke();
    };
    if (onRewardedVideoRequested.empty())
        notAvailable();
    else
        onRewardedVideoRequested.Invoke(completed, notAvailable);
}

void LandFillManager::RemapReferences(const lm::CloneMap& map) {
    map.Remap(fillsText);
    map.Remap(fillsBadge);
}

}  // namespace landmark
