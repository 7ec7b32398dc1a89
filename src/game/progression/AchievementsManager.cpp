/*
 * Persists counts of player actions, turns them into reported achievements, and draws and pays the
 * rewards on the achievements screen. An action enters through IncrementAchievementEvent, which
 * raises one stored counter, reports a goal newly reached and refreshes the badge.
 * CreateAchievementItems rebuilds the rows from the same counters and claimed flags, and the
 * button of an unfinished set leads to ClaimReward, which pays, sets the claimed flag and rebuilds
 * again. A row is therefore a snapshot, and a claim is checked anew against the stored values.
 */
#include "game/progression/AchievementsManager.h"

#include <string>

#include "game/board/CurrencyShortHand.h"
#include "game/board/GridManager.h"
#include "game/board/SFXManager.h"
#include "game/progression/LevelManager.h"
#include "game/progression/Script_AchievementUnlocked.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/NumberText.h"
#include "platform/SaturatingAdd.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "reskin/QorStrings.h"
#include "screens/ScreenLookup.h"

namespace landmark {

namespace {

using Pexlund::UI::ScreenName;

// A row that lacks the named object, or whose object has no Text, is skipped silently, so a
// changed template loses a label and nothing else.
void SetText(lm::GameObject& row, const char* name, const std::string& text) {
    lm::GameObject* o = row.FindDescendant(name);
    if (lm::Text* t = o ? o->GetComponent<lm::Text>() : nullptr) t->text = text;
}

// The text of a string-table key, with its short form.
void ShowKey(lm::GameObject& row, const char* name, const std::string& key) {
    lm::GameObject* o = row.FindDescendant(name);
    if (lm::Text* t = o ? o->GetComponent<lm::Text>() : nullptr) QorStrings::Show(*t, key);
}

// An empty sprite name leaves the template's picture and size as they are.
void SetSprite(lm::GameObject* o, const std::string& sprite, bool nativeSize = false) {
    lm::Image* image = o ? o->GetComponent<lm::Image>() : nullptr;
    if (!image || sprite.empty()) return;
    image->sprite = sprite;
    if (nativeSize) image->SetNativeSize();
}

// Takes a plain index because kClaimedSound (10) and kNotReachedSound (11) lie past the last value
// of Sound (9).
void PlayEffect(int index) {
    if (SFXManager* sfx = SFXManager::instance) sfx->PlaySound(index);
}

// Without a LevelManager the level counts as 1, which is below kFromLevelNo and so keeps the
// achievements button hidden.
int LevelNo() {
    return LevelManager::instance ? LevelManager::instance->currentLevel().levelNo : 1;
}

}  // namespace

// The strings name stored player data: changing one would make that counter begin again from its
// start value. A value outside the enum matches no case and falls out to nullptr, which the
// callers test for.
const char* AchievementsManager::CounterKey(AchievementType type) {
    switch (type) {
        case AchievementType::UNLOCK:
            return "ACH_DATA_ITEMSUNLOCKED";
        case AchievementType::REACH:
            return "ACH_DATA_LEVELREACHED";
        case AchievementType::BUY:
            return "ACH_DATA_ITEMSBOUGHT";
        case AchievementType::MERGE:
            return "ACH_DATA_MERGES";
        case AchievementType::TAP:
            return "ACH_DATA_TAPS";
        case AchievementType::OPENCRATE:
            return "ACH_DATA_CRATESOPENED";
        case AchievementType::OPENMYSTERY:
            return "ACH_DATA_MYSTERIESOPENED";
    }
    return nullptr;
}

const char* AchievementsManager::TypeName(AchievementType type) {
    switch (type) {
        case AchievementType::UNLOCK:
            return "UNLOCK";
        case AchievementType::REACH:
            return "REACH";
        case AchievementType::BUY:
            return "BUY";
        case AchievementType::MERGE:
            return "MERGE";
        case AchievementType::TAP:
            return "TAP";
        case AchievementType::OPENCRATE:
            return "OPENCRATE";
        case AchievementType::OPENMYSTERY:
            return "OPENMYSTERY";
    }
    return "";
}

// The start value counts toward the goal: with a TARGET of 2, a single UNLOCK event completes the
// tier, as the counter goes from 1 to 2.
int AchievementsManager::CounterStart(AchievementType type) {
    return type == AchievementType::UNLOCK || type == AchievementType::REACH ? 1 : 0;
}

int AchievementsManager::Counter(AchievementType type) {
    const char* key = CounterKey(type);
    if (!key) return 0;
    if (!lm::PlayerPrefs::HasKey(key)) lm::PlayerPrefs::SetInt(key, CounterStart(type));
    return lm::PlayerPrefs::GetInt(key);
}

void AchievementsManager::IncrementAchievementEvent(AchievementType type) {
    const char* key = CounterKey(type);
    if (!key) return;
    // Counter stores an absent start value first, so the first MERGE stores 1 and the first REACH
    // stores 2. The saturating sum keeps a full counter at its maximum instead of overflowing.
    lm::PlayerPrefs::SetInt(key, lm::SaturatingAdd(Counter(type), 1));
    // This call reports reached goals even below kFromLevelNo, where CaterAchivementsButton
    // returns before its own count. From that level on, the second count finds the reported flags
    // set and opens no second banner.
    ShowBadge(GetRewardsAvailable());
    CaterAchivementsButton();
}

// The goal is inclusive: a counter of 50 completes a TARGET of 50. Unknown kinds are refused
// first, because their counter reads as 0 and would complete a TARGET of 0.
bool AchievementsManager::IsAchievementProgressCompleted(const Achievement& p_ach) {
    if (!CounterKey(p_ach.TYPE)) return false;
    return p_ach.TARGET <= static_cast<float>(Counter(p_ach.TYPE));
}

int AchievementsManager::GetRewardsAvailable() {
    int count = 0;
    // A set adds at most 1, since just its live tier is looked at. When several goals are reached
    // in one pass, the order decides which name the banner ends up with: the set visited last
    // wins.
    for (int position : kVisitingOrder) {
        if (position >= static_cast<int>(achievementSets.size())) continue;
        const Achievement* live = achievementSets[static_cast<size_t>(position)].Live();
        if (!live || !IsAchievementProgressCompleted(*live)) continue;
        // Counted before the reported test, so a reward stays on the badge after its banner was
        // shown, until it is claimed.
        ++count;
        if (live->isREPORTED()) continue;
        // The flag is set before the banner opens and the event fires, so a listener that leads
        // back into this method does not report the same achievement twice.
        live->SetREPORTED(true);
        // Already the top screen: the banner stays and shows the name set last.
        if (auto* banner = Pexlund::UI::OpenScreenFor<Script_AchievementUnlocked>(
                ScreenName::AchievementUnlocked))
            banner->SetAchivementName(live->NAME);
        onAchievementReported.Invoke(live->NAME);
    }
    return count;
}

void AchievementsManager::ShowBadge(int count) {
    lm::GameObject* button = achievementsButton.get();
    lm::GameObject* badge = button ? button->FindChild("Badge") : nullptr;
    if (!badge) return;
    badge->SetActive(count > 0);
    if (count <= 0) return;
    lm::GameObject* label = badge->FindChild("Text_Count");
    if (lm::Text* text = label ? label->GetComponent<lm::Text>() : nullptr)
        text->text = std::to_string(count);
}

void AchievementsManager::CaterAchivementsButton() {
    lm::GameObject* button = achievementsButton.get();
    if (LevelNo() < kFromLevelNo) {
        if (button) button->SetActive(false);
        return;
    }
    if (button) button->SetActive(true);
    ShowBadge(GetRewardsAvailable());
}

void AchievementsManager::Start() {
    StartCoroutine(CreateAchievementItems(kSceneStartWait));
}

void AchievementsManager::AchivementsManagerWorker() {
    StartCoroutine(CreateAchievementItems(0));
}

// A wait of 0 skips the suspension, as after a claim. The button and badge are refreshed even when
// BuildRows finds no grid or template and returns.
lm::Routine AchievementsManager::CreateAchievementItems(float p_waitTime) {
    if (p_waitTime > 0) co_await lm::WaitForSeconds(p_waitTime);
    CaterAchivementsButton();
    BuildRows();
}

// All rows are discarded and made again in the order of achievementSets, so the index given to
// FillRow is the same one a later claim uses to find its set.
void AchievementsManager::BuildRows() {
    lm::GameObject* root = gridRoot.get();
    lm::GameObject* prefab = achievementItemPrefab.get();
    if (!root || !prefab) return;
    lm::Scene* scene = root->scene();
    // Destroyed objects leave their parent at once, so the loop ends.
    while (root->childCount() > 0) scene->Destroy(root->child(root->childCount() - 1));
    for (size_t i = 0; i < achievementSets.size(); ++i) {
        lm::GameObject* row = scene->Instantiate(*prefab, root);
        row->SetActive(true);
        row->rect().anchoredPosition = {0, 0};
        row->rect().localScale = {1, 1};
        FillRow(*row, i);
    }
}

void AchievementsManager::FillRow(lm::GameObject& row, size_t setIndex) {
    const AchievementSet& set = achievementSets[setIndex];
    // The code below takes back() or the live tier, so it needs at least one tier; the row of an
    // empty set keeps the template's contents.
    if (set.ACHIEVEMENTS.empty()) return;
    lm::GameObject* ribbon = row.FindDescendant("Image_AchivementRibbon");
    lm::GameObject* stars[3] = {row.FindDescendant("Star1"), row.FindDescendant("Star2"),
                                row.FindDescendant("Star3")};
    lm::GameObject* reward = row.FindDescendant("Button_Reward");
    lm::Button* button = reward ? reward->GetComponent<lm::Button>() : nullptr;
    // A complete set returns further down without adding a listener, so its button does nothing
    // from here on.
    if (button) button->onClick.RemoveAllListeners();
    const auto showRewardParts = [reward](bool visible) {
        if (!reward) return;
        for (size_t c = 0; c < reward->childCount(); ++c) reward->child(c)->SetActive(visible);
    };

    const int i = set.CURRENTACHIEVEMENTINDEX();
    const bool complete = set.isACHIEVEMENTSETCOMPLETE();
    // For a complete set i equals ACHIEVEMENTS.size() and would index past the end, so the last
    // tier is shown instead.
    const Achievement& shown =
        complete ? set.ACHIEVEMENTS.back() : set.ACHIEVEMENTS[static_cast<size_t>(i)];
    const std::string* ribbons[] = {&ribbonDefault, &ribbon1Star, &ribbon2Star, &ribbon3Star};
    // gold is the number of claimed tiers: i = 1 means tier 0 is claimed, which gives the one-star
    // ribbon, a gold Star1 and two grey stars. The cap at 3 below keeps a set with more tiers
    // inside the ribbons array.
    const int gold = complete ? 3 : i;
    SetSprite(ribbon, *ribbons[gold > 3 ? 3 : gold], true);
    for (int s = 0; s < 3; ++s) SetSprite(stars[s], s < gold ? starGold : starGrey);
    row.name = shown.RowName();
    ShowKey(row, "Text_AchievementName", shown.NAME);
    ShowKey(row, "Text_AchivementDescription", shown.DESCRIPTION);
    SetProgress(shown, row);
    if (complete) {
        showRewardParts(false);
        SetSprite(reward, achievementSetComplete);
        return;
    }
    showRewardParts(true);
    const float perSec = GridManager::instance ? GridManager::instance->CoinsPerSec() : 0;
    // The amount is computed once and captured by the click, so the payment matches the row even
    // if the income changes before the tap. At 20 coins per second a REWARD of 60 gives 1200.
    const float amount = perSec * shown.REWARD;
    if (reward && reward->childCount() > 2)
        if (lm::Text* t = reward->child(2)->GetComponent<lm::Text>())
            t->text = CurrencyShortHand::ToShortHandString(amount);
    SetSprite(reward, IsAchievementProgressCompleted(shown) ? rewardClaim : rewardNotAvailble);
    if (button) {
        // The listener is added even when the goal is not reached; ClaimReward then refuses and
        // plays the other sound. The weak reference turns a click after the manager is gone into
        // nothing.
        lm::WeakRef<AchievementsManager> self(this);
        button->onClick.AddListener([self, setIndex, i, amount] {
            if (AchievementsManager* m = self.get()) m->ClaimReward(setIndex, i, amount);
        });
    }
}

void AchievementsManager::ClaimReward(size_t setIndex, int tier, float reward) {
    if (setIndex >= achievementSets.size()) return;
    const AchievementSet& set = achievementSets[setIndex];
    // A row older than the set's state (claimed meanwhile) pays nothing.
    const Achievement* live = set.Live();
    // On a double tap the first claim of tier 0 moves the live index to 1, so the second, still
    // carrying tier 0, stops here.
    if (!live || set.CURRENTACHIEVEMENTINDEX() != tier || !IsAchievementProgressCompleted(*live)) {
        PlayEffect(kNotReachedSound);
        return;
    }
    if (DataProvider* data = DataProvider::instance; data && data->gameData)
        data->gameData->AddPlayerCoins(reward);
    // The flag must be set before the rebuild, which reads it to pick the row's tier. live still
    // points at the tier just claimed, so the event names that one, although set.Live() would now
    // give the next.
    live->SetACHIEVED(true);
    onRewardClaimed.Invoke(live->NAME);
    PlayEffect(kClaimedSound);
    StartCoroutine(CreateAchievementItems(0));
}

void AchievementsManager::SetProgress(const Achievement& p_ach, lm::GameObject& row) const {
    const float c = static_cast<float>(Counter(p_ach.TYPE));
    // The label stops at the goal: a counter of 70 against a TARGET of 50 reads 50 / 50.
    const float shown = c <= p_ach.TARGET ? c : p_ach.TARGET;
    SetText(row, "Text_Label_Progress",
            lm::DefaultNumberText(shown) + " / " + lm::DefaultNumberText(p_ach.TARGET));
    // A counter below 1 is drawn as 0.1 so that the bar is not quite empty: with a TARGET of 50
    // the fill is 0.002.
    lm::GameObject* bar = row.FindDescendant("Image_ProgressFg");
    if (lm::Image* image = bar ? bar->GetComponent<lm::Image>() : nullptr)
        image->fillAmount = (c >= 1 ? c : 0.1f) / p_ach.TARGET;
}

// Each step runs the whole event path, with its stored write and badge refresh, so a live goal
// passed on the way is reported just as in play.
void AchievementsManager::Increment(AchievementType type, int times) {
    for (int n = 0; n < times; ++n) IncrementAchievementEvent(type);
}

void AchievementsManager::DummyButton_IncrementBuy() {
    Increment(AchievementType::BUY, 450);
}
void AchievementsManager::DummyButton_IncrementMerge() {
    Increment(AchievementType::MERGE, 5999);
}
void AchievementsManager::DummyButton_IncrementOpenCrate() {
    Increment(AchievementType::OPENCRATE, 2999);
}
void AchievementsManager::DummyButton_IncrementOpenMystery() {
    Increment(AchievementType::OPENMYSTERY, 159);
}
void AchievementsManager::DummyButton_IncrementOpenReach() {
    Increment(AchievementType::REACH, 1);
}
void AchievementsManager::DummyButton_IncrementOpenTap() {
    Increment(AchievementType::TAP, 5999);
}
void AchievementsManager::DummyButton_IncrementOpenUnlock() {
    Increment(AchievementType::UNLOCK, 1);
}

}  // namespace landmark
