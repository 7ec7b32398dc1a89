/*
 * Turns game events and changes on the screen into a short queue of sentences, each tagged with
 * its language. Merges and claimed rewards are reported by calls, while Update finds the rest by
 * comparing each frame with what it remembers of the last: the top screen, the tutorial panel and
 * its text, and the coins. Every sentence goes through Say, and Take empties the queue. Start has
 * to run before the first Update, since it sets the coin summary's first deadline and starting
 * amount.
 */
#include "ui/Announcer.h"

#include "game/board/CurrencyShortHand.h"
#include "game/state/DataProvider.h"
#include "game/state/GameData.h"
#include "game/state/Unit.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "reskin/QorStrings.h"
#include "screens/AccessibleText.h"
#include "screens/GUIManager.h"
#include "screens/Screen.h"
#include "screens/TextTemplate.h"

namespace landmark {

namespace {

// The title's key is built from the id: id 3 looks up "ITEM3TITLE".
std::string ItemName(const Unit& unit) {
    return QorStrings::GetText("ITEM" + std::to_string(unit.id) + "TITLE");
}

float Coins() {
    const GameData* data = DataProvider::instance ? DataProvider::instance->gameData : nullptr;
    return data ? data->playerCoins() : 0;
}

}  // namespace

// Languages not listed here, and a missing QorStrings, give "en".
std::string Announcer::LanguageTag() {
    const std::string lang = QorStrings::Instance ? QorStrings::Instance->currentLanguage : "";
    if (lang == "german") return "de";
    if (lang == "spanish") return "es";
    if (lang == "portuguese") return "pt";
    if (lang == "chinese") return "zh";
    if (lang == "arabic") return "ar";
    return "en";
}

// Drops empty text, so callers need not check whether they found any words. When 16 are waiting,
// the oldest makes room. The language is noted now and not in Take, so a sentence queued before a
// language change keeps the right tag.
void Announcer::Say(std::string text) {
    if (text.empty()) return;
    if (queue_.size() >= kKept) queue_.pop_front();
    queue_.push_back({std::move(text), LanguageTag()});
}

// Appends to `out` without clearing what it already holds.
void Announcer::Take(std::vector<Announcement>& out) {
    for (auto& a : queue_) out.push_back(std::move(a));
    queue_.clear();
}

void Announcer::Merged(const Unit& unit, bool isNew) {
    // The pattern is looked up first and the name filled in after, so a translation can place
    // {item} where its word order needs it.
    std::string text =
        QorStrings::GetText(isNew ? "Merged into {item}, new monument!" : "Merged into {item}");
    Pexlund::UI::TextTemplate::Fill(text, "item", ItemName(unit));
    Say(std::move(text));
}

void Announcer::RewardClaimed(const std::string& achievementName) {
    std::string text = QorStrings::GetText("Reward claimed: {name}");
    Pexlund::UI::TextTemplate::Fill(text, "name", QorStrings::GetText(achievementName));
    Say(std::move(text));
}

// Starting from the coins already owned keeps them from being announced as a gain.
void Announcer::Start() {
    nextCoinSummary_ = lm::Engine::Get().time().unscaledTime + kCoinSummarySeconds;
    coinsAtSummary_ = Coins();
}

void Announcer::Update() {
    WatchScreens();
    WatchTutorial();
    SummariseCoins();
}

// Works over two frames: a new top screen is stored at the end of one call and read at the start
// of the next. With the two steps swapped it would be read in the frame it opened, before its
// texts are set.
void Announcer::WatchScreens() {
    if (lm::GameObject* dialog = dialogToRead_.get()) {
        dialogToRead_ = nullptr;
        // Its title and texts, not the labels of its controls (the controls speak for
        // themselves when they take the focus).
        const lm::GameObject* panel = dialog->FindChild("Panel");
        std::string words = Pexlund::UI::AccessibleText::ShownWords(panel ? *panel : *dialog, true);
        Say(std::move(words));
    }
    const auto* gui = Pexlund::UI::GUIManager::Instance.get();
    lm::GameObject* top = gui ? gui->CURRENTPANEL() : nullptr;
    if (top == lastTop_.get()) return;
    // Remembered for screens that are not read as well, so a dialog opened again after the main
    // screen counts as new.
    lastTop_ = top;
    const auto* screen = top ? top->GetComponent<Pexlund::UI::Screen>() : nullptr;
    // The main screen is no news, and a new item is told by its merge.
    if (!screen || screen->screenName == Pexlund::UI::ScreenName::MainMenu ||
        screen->screenName == Pexlund::UI::ScreenName::NewUnit)
        return;
    dialogToRead_ = top;
}

void Announcer::WatchTutorial() {
    const lm::GameObject* canvas = tutorialCanvas.get();
    if (!canvas) return;
    lm::GameObject* active = nullptr;
    for (size_t i = 0; i < canvas->childCount(); ++i)
        if (canvas->child(i)->activeSelf()) {
            active = canvas->child(i);
            break;
        }
    if (!active) {
        // Forgotten while no panel shows, so that the same panel is read again when it comes back.
        tutorialPanel_ = nullptr;
        return;
    }
    const lm::GameObject* body = active->FindDescendant("Text_Body");
    const lm::Text* text = body ? body->GetComponent<lm::Text>() : nullptr;
    const bool samePanel = active == tutorialPanel_.get();
    // A panel already read is repeated only when its body text changes; one without a body text is
    // read once.
    if (samePanel && (!text || text->text == tutorialSaid_)) return;
    tutorialPanel_ = active;
    tutorialSaid_ = text ? text->text : std::string();
    const lm::GameObject* card = active->FindChild("Card");
    Say(Pexlund::UI::AccessibleText::ShownWords(card ? *card : *active, true));
}

void Announcer::SummariseCoins() {
    const double now = lm::Engine::Get().time().unscaledTime;
    if (now < nextCoinSummary_) return;
    // Counted from now and not from the old deadline, so a long gap between frames gives one
    // summary, not several in a row.
    nextCoinSummary_ = now + kCoinSummarySeconds;
    const float coins = Coins();
    // This is the net change: 200 earned and 80 spent take 500 coins to 620 and are told as 120. A
    // minute that spent more than it earned stays silent, but still moves the starting amount.
    const float gained = coins - coinsAtSummary_;
    coinsAtSummary_ = coins;
    if (gained < 1) return;
    std::string text = QorStrings::GetText("{coins} coins, {gained} more in the last minute");
    Pexlund::UI::TextTemplate::Fill(text, "coins", CurrencyShortHand::ToShortHandString(coins));
    Pexlund::UI::TextTemplate::Fill(text, "gained", CurrencyShortHand::ToShortHandString(gained));
    Say(std::move(text));
}

}  // namespace landmark
