/*
 * Runs the timed coin multipliers and the earnings offered after an absence. A heartbeat stores
 * the current time every second, counts the boosts down and sets the multiplier in GameData;
 * OnStart, at launch and on each return, measures the absence from that stored time, fills free
 * land with crates and restores or ends the double boost. Away earnings become a pending reward
 * kept in PlayerPrefs until CollectReward or DoubleReward pays it. Rewarded videos are requested
 * through an event whose listener answers with one of two callbacks.
 */
#include "game/progression/Coin2XManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/board/CurrencyShortHand.h"
#include "game/board/GridManager.h"
#include "game/progression/BoxManager.h"
#include "game/progression/WelcomeBackScreen.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/TutorialFlags.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "screens/GUIManager.h"
#include "screens/MessagePanel.h"
#include "screens/ScreenLookup.h"

namespace landmark {
namespace {

using Pexlund::UI::MessagePanel;
using Pexlund::UI::OpenScreenFor;
using Pexlund::UI::ScreenName;

lm::DateTime Now() {
    return lm::Engine::Get().clock().Now();
}

GameData* Game() {
    return DataProvider::instance ? DataProvider::instance->gameData : nullptr;
}

// Goes back from whatever screen is on top, so callers use it just after a payment succeeded, when
// the offer is expected there.
void CloseTopScreen() {
    if (Pexlund::UI::GUIManager* gui = Pexlund::UI::GUIManager::Instance) gui->Back();
}

// Pays the reward still on offer, `times` over, and takes the offer away; false when there is
// none (it was answered already).
bool PayPendingReward(float times, float* paid) {
    // The key, not the amount, tells whether an offer exists, so an offer worth 0 can still be
    // answered and its screen closed.
    if (!lm::PlayerPrefs::HasKey(Coin2XManager::kPendingRewardKey)) return false;
    // The amount is read before the key is deleted, and the key is deleted before the coins are
    // added, so a second answer finds no offer and pays nothing.
    const float reward = Coin2XManager::PendingReward();
    lm::PlayerPrefs::DeleteKey(Coin2XManager::kPendingRewardKey);
    *paid = times * reward;
    if (GameData* g = Game()) g->AddPlayerCoins(*paid);
    return true;
}

}  // namespace

float Coin2XManager::PendingReward() {
    const float reward = lm::PlayerPrefs::GetFloat(kPendingRewardKey, 0);
    // A stored value that is negative, infinite or not a number counts as 0, so it can't spoil the
    // player's coins or the sum in ShowEarnings.
    return std::isfinite(reward) && reward > 0 ? reward : 0;
}

void Coin2XManager::Awake() {
    SharedInstance::Awake();
    // The full length of the time bar in seconds: a maxHours of 2 would give 7200.
    maxTime = maxHours * 3600;
}

void Coin2XManager::Start() {
    // The start-or-return step comes before the heartbeat: its first tick overwrites the time
    // of the last heartbeat that the step measures the absence from.
    OnStart();
    started_ = true;
    StartCoroutine(Coin2XUpdateWorker());
}

void Coin2XManager::OnApplicationPause(bool paused) {
    // A resume before Start is ignored, since Start runs the same step itself. The heartbeat is
    // not started again here, as a second one would count every boost down twice as fast.
    if (!paused && started_) OnStart();
}

std::optional<lm::DateTime> Coin2XManager::ReadTime(const char* key) {
    if (!lm::PlayerPrefs::HasKey(key)) return std::nullopt;
    const std::string text = lm::PlayerPrefs::GetString(key);
    if (std::optional<lm::DateTime> t = lm::DateTime::Parse(text)) return t;
    // The same unreadable text is logged once, not on each read; just the text logged last is
    // remembered.
    if (text != lastUnreadableTime_) {
        lastUnreadableTime_ = text;
        lm::Log::Warning(std::string("Coin2XManager: the stored ") + key + " \"" + text +
                         "\" is not a date-time; it counts as absent");
    }
    return std::nullopt;
}

void Coin2XManager::SetMultiplier(int value) {
    if (GameData* g = Game()) g->SetPlayerCoinsMultiplier(value);
}

// Touches the object just when its state differs, since the heartbeat calls this every second.
void Coin2XManager::Show(const lm::WeakRef<lm::GameObject>& o, bool shown) {
    if (lm::GameObject* object = o.get(); object && object->activeSelf() != shown)
        object->SetActive(shown);
}

void Coin2XManager::OnStart() {
    const lm::DateTime now = Now();
    currentDateTime = now;
    targetDateTime = now;
    // Without a stored heartbeat currentDateTime stays at now, so the absence is 0 and brings
    // neither crates nor earnings.
    if (std::optional<lm::DateTime> last = ReadTime(kCurrentTimeKey)) currentDateTime = *last;

    // The absence is passed by value because the routine waits first, and the heartbeat overwrites
    // currentDateTime in the meantime.
    if (TutorialFlags::TUT_1_COMPLETE())
        StartCoroutine(CheckLandFill(static_cast<double>(now.SecondsSince(currentDateTime))));

    double r = 0;
    if (std::optional<lm::DateTime> end = ReadTime(kTargetTimeKey)) {
        targetDateTime = *end;
        // The double boost runs on while the game is closed: its remainder comes from the stored
        // end time, and an end already past gives 0.
        r = std::max<double>(0, static_cast<double>(targetDateTime.SecondsSince(now)));
    }
    remainingSeconds = r;

    rewardSeconds = static_cast<double>(now.SecondsSince(currentDateTime));
    bool offer = false;
    // A negative absence means the clock was set back; it earns nothing.
    if (rewardSeconds < 0) {
        rewardSeconds = 0;
    } else if (rewardSeconds > kMinAwaySeconds) {
        // Long absences are cut to the cap: with startRewardMaxHours at 3, five hours away (18000
        // s) count as 10800 s.
        rewardSeconds = std::min(rewardSeconds, startRewardMaxHours * 3600);
        offer = true;
    }
    // An offer left unanswered (the game was killed with it open) comes back with this one.
    if (!offer && PendingReward() > 0) offer = true;
    if (offer && TutorialFlags::TUTCompleted()) StartCoroutine(ShowEarnings());

    // This sets the multiplier to 2 or 1 even during a four-fold boost; the next heartbeat sets 4
    // again while that boost has time left.
    if (remainingSeconds > 0) {
        SetMultiplier(2);
    } else {
        if (lm::PlayerPrefs::HasKey(kTargetTimeKey)) lm::PlayerPrefs::DeleteKey(kTargetTimeKey);
        targetDateTime = now;
        SetMultiplier(1);
    }
}

lm::Routine Coin2XManager::Coin2XUpdateWorker() {
    for (;;) {
        currentDateTime = Now();
        // This is the time OnStart later measures the absence from, so it is written on every tick
        // and not just on leaving.
        lm::PlayerPrefs::SetString(kCurrentTimeKey, currentDateTime.ToString());
        UpdateUI();
        GameData* g = Game();
        bool quadrupleTick = coin4xOverride;
        if (remainingSeconds > 0) {
            Show(Cash2X, true);
            // The four-fold block below runs after this and overrides the 2 with 4 while that
            // boost lasts.
            SetMultiplier(2);
            // Held during a four-fold boost, so remainingSeconds can still be above 0 when the
            // stored end time has already passed.
            if (!coin4xOverride) remainingSeconds -= 1;
        } else {
            // The test for 2 makes this clean-up run once, at the end of a double boost, and
            // leaves a multiplier of 4 alone.
            if (g && g->playerCoinsMultiplier() == 2) {
                SetMultiplier(1);
                if (lm::PlayerPrefs::HasKey(kTargetTimeKey))
                    lm::PlayerPrefs::DeleteKey(kTargetTimeKey);
            }
            Show(Cash2X, false);
        }
        if (quadrupleTick) {
            // The double-coins countdown is held in this second.
            Show(Cash2X, false);
            Show(Cash4X, true);
            // Lowered before it is tested, so the tick that reaches 0 already ends the boost: with
            // 30 seconds, 29 ticks set 4 and the 30th sets 1.
            remainingSeconds4x -= 1;
            if (remainingSeconds4x > 0) {
                SetMultiplier(4);
                ShowCoins4xOffers(true);
            } else {
                Show(Cash4X, false);
                ShowCoins4xOffers(false);
                coin4xOverride = false;
                SetMultiplier(1);  // a running double boost sets 2 again on the next tick
            }
        }
        co_await lm::WaitForSeconds(1);
    }
}

void Coin2XManager::UpdateUI() {
    if (remainingSeconds <= 0) {
        if (lm::Image* bar = timeBar.get()) bar->fillAmount = 0;
        if (lm::Text* t = timeText.get()) t->text = "00:00:00";
    } else {
        // The bar shows the share of maxTime left and stops at full: 1800 of 7200 seconds gives
        // 0.25.
        if (lm::Image* bar = timeBar.get())
            bar->fillAmount =
                maxTime > 0 ? static_cast<float>(std::min(1.0, remainingSeconds / maxTime)) : 0;
        const std::string left = CurrencyShortHand::ToTimeString(remainingSeconds);
        if (lm::Text* t = timeText.get()) t->text = left;
        if (lm::Text* t = text_label_timer2x.get()) t->text = left;
    }
    if (coin4xOverride) {
        const std::string left = CurrencyShortHand::ToTimeString(remainingSeconds4x);
        if (lm::Text* t = text_label_timer4x.get()) t->text = left;
        if (lm::Text* t = text_label_coin4xItemTimer.get()) t->text = left;
        for (const Coins4xOffer& offer : moreCoins4xOffers)
            if (lm::Text* t = offer.timerText.get()) t->text = left;
    }
}

void Coin2XManager::ShowVideoNotAvailable() {
    if (auto* panel = OpenScreenFor<MessagePanel>(ScreenName::MessagePanel))
        panel->ShowMessage("VIDEO NOT AVAILABLE", "TRY AGAIN LATER !", "GOT IT", {}, {}, false);
}

void Coin2XManager::DoubleCoins() {
    // The limit is tested before the video, not after it, so the last one allowed may carry the
    // end time beyond kMaxBankedSeconds.
    if (static_cast<double>(targetDateTime.SecondsSince(Now())) > kMaxBankedSeconds) return;
    onDoubleCoinsClicked.Invoke();
    lm::WeakRef<Coin2XManager> self(this);
    // The answer may come after this object is gone, so both callbacks hold a weak reference and
    // check it first.
    auto completed = [self] {
        Coin2XManager* m = self.get();
        if (!m) return;
        m->onDoubleCoinsEarned.Invoke();
        const lm::DateTime now = Now();
        // The hour is added to the boost still running; an end already past (the key is kept
        // while a four-fold boost runs) counts from now, so a watched video always gives it.
        lm::DateTime base = now;
        if (std::optional<lm::DateTime> end = m->ReadTime(kTargetTimeKey);
            end && end->SecondsSince(now) > 0)
            base = *end;
        // With 3600 seconds per video, 600 seconds still running become 4200, and an expired boost
        // becomes 3600.
        const lm::DateTime newEnd = base.AddSeconds(static_cast<int64_t>(kBoostSecondsPerVideo));
        m->targetDateTime = newEnd;
        // Stored at once so that OnStart can restore the boost after a restart; remainingSeconds
        // exists just in memory.
        lm::PlayerPrefs::SetString(kTargetTimeKey, newEnd.ToString());
        m->remainingSeconds = static_cast<double>(newEnd.SecondsSince(now));
        m->SetMultiplier(m->remainingSeconds > 0 ? 2 : 1);
        m->UpdateUI();
    };
    auto notAvailable = [self] {
        Coin2XManager* m = self.get();
        if (!m) return;
        m->ShowVideoNotAvailable();
        m->onDoubleCoinsVideoNotAvailable.Invoke();
    };
    // With no listener nobody would call either callback, so the request is answered here as
    // unavailable.
    if (onRewardedVideoRequested.empty())
        notAvailable();
    else
        onRewardedVideoRequested.Invoke(completed, notAvailable);
}

void Coin2XManager::EnableCoin4xOverride() {
    coin4xOverride = true;
    // Set, not added: calling this during a running four-fold boost starts its time afresh. The
    // multiplier itself becomes 4 on the next heartbeat.
    remainingSeconds4x = coins4xTime;
    // At once, not at the next heartbeat: no second video can be asked for meanwhile.
    UpdateUI();
    ShowCoins4xOffers(true);
}

// Each offer shows either its timer or its free-ad button, so no further video can be asked for
// from these buttons while the boost runs.
void Coin2XManager::ShowCoins4xOffers(bool running) {
    Show(coins4xItemTimerPanel, running);
    Show(coins4xItemfreeAdButton, !running);
    for (const Coins4xOffer& offer : moreCoins4xOffers) {
        Show(offer.timerPanel, running);
        Show(offer.freeAdButton, !running);
    }
}

lm::Routine Coin2XManager::CheckLandFill(double timeElapsed) {
    co_await lm::WaitForSeconds(0.25f);
    BoxManager* boxes = BoxManager::instance;
    GridManager* grid = GridManager::instance;
    // The negated comparison also turns away a time that is not a number, along with zero and a
    // clock set back.
    if (!boxes || !grid || !(timeElapsed > 0)) co_return;
    const int free = grid->FREESLOTS();
    const double interval = boxes->boxSpawnInterval();
    // Limited to the free slots before it becomes an integer: a clock moved by years would
    // otherwise not fit one.
    double n = interval > 0 ? std::floor(timeElapsed / interval) : free;
    // One crate per whole interval, up to the free slots: 95 seconds at 10 per crate give 9, cut
    // to 4 when 4 slots are free.
    n = std::min(n, static_cast<double>(free));
    if (n > 0) boxes->FillLand(static_cast<int>(n));
}

lm::Routine Coin2XManager::ShowEarnings() {
    co_await lm::WaitForSeconds(0.05f);
    float fresh = 0;
    // False when the routine runs just to bring back an unanswered offer after a short absence;
    // the old amount is then shown unchanged.
    if (rewardSeconds > kMinAwaySeconds) {
        const double perSec = GridManager::instance ? GridManager::instance->CoinsPerSec() : 0;
        fresh = static_cast<float>(rewardSeconds * perSec);
        rewardSeconds = 0;  // paid into the offer: a second look at it adds nothing
    }
    // New earnings join an unanswered offer: 600 seconds at 2 coins add 1200 to a pending 300,
    // making 1500.
    const float reward = PendingReward() + (std::isfinite(fresh) ? fresh : 0);
    // Stored before the screen opens, so the offer survives if the game is closed with it
    // unanswered.
    lm::PlayerPrefs::SetFloat(kPendingRewardKey, reward);
    if (auto* screen = OpenScreenFor<WelcomeBackScreen>(ScreenName::WelcomeBack)) {
        lm::WeakRef<Coin2XManager> self(this);
        screen->ShowMessage(
            reward,
            [self] {
                if (Coin2XManager* m = self.get()) m->DoubleReward();
            },
            [self] {
                if (Coin2XManager* m = self.get()) m->CollectReward();
            });
    }
}

void Coin2XManager::CollectReward() {
    float paid = 0;
    // The screen is closed just when something was answered, so a second tap does not close the
    // screen beneath it.
    if (PayPendingReward(1, &paid)) CloseTopScreen();
}

void Coin2XManager::DoubleReward() {
    onDoubleRewardClicked.Invoke();
    lm::WeakRef<Coin2XManager> self(this);
    // The offer stays stored while the video plays, so it can still be collected if the video
    // fails. Payment does not need this object; just the event does.
    auto completed = [self] {
        float paid = 0;
        if (!PayPendingReward(2, &paid)) return;  // answered already: nothing more to pay
        if (Coin2XManager* m = self.get()) m->onDoubleRewardEarned.Invoke(paid);
        // The offer is closed before the result panel opens, because going back afterwards would
        // close the panel instead.
        CloseTopScreen();
        if (auto* panel = OpenScreenFor<MessagePanel>(ScreenName::MessagePanel))
            panel->ShowMessage("EARNINGS DOUBLED",
                               "Amount Earned : " + CurrencyShortHand::ToShortHandString(paid), "",
                               {}, {}, false);
    };
    auto notAvailable = [self] {
        Coin2XManager* m = self.get();
        if (!m) return;
        m->ShowVideoNotAvailable();
        m->onDoubleRewardVideoNotAvailable.Invoke();
    };
    if (onRewardedVideoRequested.empty())
        notAvailable();
    else
        onRewardedVideoRequested.Invoke(completed, notAvailable);
}

}  // namespace landmark
