/*
 * Builds the achievements part of the scene once and hands the results to one AchievementsManager,
 * which the three builders below share. Build creates that manager and copies the sets into it
 * first; BuildScreen then gives it the row template, the list root and the sprite names, and
 * BuildBadge gives it the button that opens the screen. BuildBanner needs no manager, since its
 * references go to a Script_AchievementUnlocked component on the banner's own screen. Click
 * handlers run later and reach the manager through weak references. A missing window or button is
 * logged as a warning and skips its own step alone.
 */
#include "scene/AchievementsSceneBuilder.h"

// What the achievements show:
//   "Achievements/Panel/Content/AchievementList/Content"  the rows, one per set, each named
//       "Row_<ID>" after the achievement it shows, copied from the hidden row template
//       ("AchievementRowTemplate"): "Image_AchivementRibbon", "Star1".."Star3",
//       "Text_AchievementName", "Text_AchivementDescription", "ProgressBar" with
//       "Image_ProgressFg" and "Text_Label_Progress", and "Button_Reward" (children: the coin
//       and the sparkle, then "Text_Reward", the amount);
//   "AchievementUnlocked"  the banner: the window slides in and out over a fading backdrop,
//       naming the achievement ("Panel/Content/Text_AchievementName");
//   "Button_Achievements/Badge/Text_Count"  the rewards waiting;
//   "Achievements/Panel/DebugPanel"  the testers' counter controls ("Button_IncrementBuy" ...
//       for the manager's DummyButton_IncrementBuy ...), hidden; holding the window's title
//       for three seconds shows or hides it.
// Runs after the bottom bar is built.
#include <string>
#include <utility>

#include "game/progression/AchievementsManager.h"
#include "game/progression/Script_AchievementUnlocked.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "scene/ScreenWidgets.h"
#include "ui/DebugPanelToggle.h"

namespace landmark {
namespace {

using W = ScreenWidgets;
using TS = Pexlund::UI::TextStyle;

constexpr float kRowWidth = 860;
constexpr float kRowHeight = 250;
constexpr lm::Vec2 kRewardSize{288, 90};  // the pill's own proportions

// Turns the plain definitions into the manager's runtime sets, keeping the order of sets and of
// the achievements inside them. The types are cast without a range check, so the numbers in the
// data must match the values of AchievementType.
std::vector<AchievementSet> MakeSets(const DataAssets& data) {
    std::vector<AchievementSet> sets;
    for (const AchievementSetDefinition& d : data.achievementSets) {
        AchievementSet set;
        set.TYPE = static_cast<AchievementType>(d.TYPE);
        for (const AchievementDefinition& a : d.ACHIEVEMENTS)
            set.ACHIEVEMENTS.emplace_back(a.name, a.ID, static_cast<AchievementType>(a.TYPE),
                                          a.NAME, a.DESCRIPTION, a.TARGET, a.REWARD);
        sets.push_back(std::move(set));
    }
    return sets;
}

// Puts a left-aligned text in the middle column of a row. With the pivot on the left edge, x = 200
// is where the text starts, so it spans 200 to 530; the reward pill begins at 860 - 24 - 288 =
// 548. A wider text would run into the pill. The string stays empty in the template.
lm::Text* RowText(SceneContext& ctx, const std::string& name, lm::GameObject* row, float y,
                  float height, Pexlund::UI::TextStyle style, bool bold) {
    lm::GameObject* o = W::Place(ctx, name, row, {0, 0.5f}, {200, y}, {330, height}, {0, 0.5f});
    return W::AddText(o, "", style, W::kPlum, bold, lm::TextAnchor::MiddleLeft);
}

// Offsets are measured from the row's vertical middle, so 125 is the top edge and -125 the bottom
// one. The name takes 124 to 28, the description 26 to -50 and the bar -60 to -116; raising one
// height means moving its neighbours. The names given to the children are the ones listed at the
// top and must stay in step with the code that looks them up.
lm::GameObject* BuildRowTemplate(SceneContext& ctx, lm::GameObject* holder) {
    lm::GameObject* row = W::Place(ctx, "AchievementRowTemplate", holder, {0.5f, 1}, {0, 0},
                                   {kRowWidth, kRowHeight}, {0.5f, 1});
    W::AddSlicedImage(row, "slot_tile", 64)->color = lm::Color(1, 1, 1, 0.92f);

    lm::GameObject* ribbon =
        W::Place(ctx, "Image_AchivementRibbon", row, {0, 0.5f}, {100, 0}, {160, 200});
    W::AddImage(ribbon, "achievement_ribbon_0");

    RowText(ctx, "Text_AchievementName", row, 76, 96, TS::Label, true);
    RowText(ctx, "Text_AchivementDescription", row, -12, 76, TS::Caption, false);

    lm::GameObject* bar =
        W::Place(ctx, "ProgressBar", row, {0, 0.5f}, {200, -88}, {330, 56}, {0, 0.5f});
    W::AddSlicedImage(bar, "level_bar_back", 28);
    W::AddBarFill(ctx, "Image_ProgressFg", bar, 8);
    W::AddLabel(W::Fill(ctx, "Text_Label_Progress", bar, 12, 4, 12, 4), "0 / 1", TS::Label);

    // The stars of the tiers claimed, above the reward control.
    const float rewardX = -kRewardSize.x / 2 - 24;
    // The stars are centred on the pill: rewardX is -144 - 24 = -168, so they sit at -232, -168
    // and -104 from the right edge. At 58 wide and 64 apart they leave gaps of 6.
    for (int s = 0; s < 3; ++s) {
        lm::GameObject* star = W::Place(ctx, "Star" + std::to_string(s + 1), row, {1, 0.5f},
                                        {rewardX + static_cast<float>(s - 1) * 64, 62}, {58, 58});
        W::AddImage(star, "star_empty");
    }

    lm::GameObject* reward =
        W::Place(ctx, "Button_Reward", row, {1, 0.5f}, {rewardX, -40}, kRewardSize);
    W::AddImage(reward, "button_grey", lm::Color::White(), true);
    reward->AddComponent<lm::Button>();
    lm::GameObject* coin = W::Place(ctx, "Image_Coin", reward, {0, 0.5f}, {46, 4}, {62, 62});
    W::AddImage(coin, "coin");
    lm::GameObject* sparkle = W::Place(ctx, "Image_Sparkle", reward, {0, 0.5f}, {70, 28}, {30, 30});
    W::AddImage(sparkle, "particle_star");
    // The left inset of 84 keeps the amount clear of the coin, which is centred at 46 and 62 wide
    // and so ends at 77.
    lm::Text* amount =
        W::AddLabel(W::Fill(ctx, "Text_Reward", reward, 84, 14, 18, 10), "0", TS::Number);
    amount->alignment = lm::TextAnchor::MiddleCenter;
    return row;
}

// The testers' controls: each counts a fixed number of actions of one kind.
void BuildDebugPanel(SceneContext& ctx, lm::GameObject* window, AchievementsManager& manager) {
    lm::GameObject* panel = W::Place(ctx, "DebugPanel", window, {0.5f, 0}, {0, 330}, {860, 560});
    W::AddSlicedImage(panel, "slot_tile", 64)->color = lm::Color::Hex(0x3b2c4f, 0.94f);
    using Action = void (AchievementsManager::*)();
    // Matched by index with the labels below. The loop runs over this array's length, so a new
    // control needs a label at the same position or the read goes past the end of labels.
    const std::pair<const char*, Action> controls[] = {
        {"Button_IncrementBuy", &AchievementsManager::DummyButton_IncrementBuy},
        {"Button_IncrementMerge", &AchievementsManager::DummyButton_IncrementMerge},
        {"Button_IncrementOpenCrate", &AchievementsManager::DummyButton_IncrementOpenCrate},
        {"Button_IncrementOpenMystery", &AchievementsManager::DummyButton_IncrementOpenMystery},
        {"Button_IncrementOpenReach", &AchievementsManager::DummyButton_IncrementOpenReach},
        {"Button_IncrementOpenTap", &AchievementsManager::DummyButton_IncrementOpenTap},
        {"Button_IncrementOpenUnlock", &AchievementsManager::DummyButton_IncrementOpenUnlock},
    };
    const char* labels[] = {"BUY +450", "MERGE +5999", "CRATE +2999", "MYSTERY +159",
                            "REACH +1", "TAP +5999",   "UNLOCK +1"};
    // The click handlers may outlive the manager, so they hold it weakly and do nothing once it is
    // gone.
    lm::WeakRef<AchievementsManager> self(&manager);
    for (size_t i = 0; i < std::size(controls); ++i) {
        // Two columns, filled left to right. The seventh control (i = 6) lands at x = -210, y =
        // -70 - 3 * 128 = -454, and its lower edge at -509 is still inside the 560 high panel; a
        // fifth line would not fit.
        const float x = i % 2 == 0 ? -210.0f : 210.0f;
        const float y = -70.0f - static_cast<float>(i / 2) * 128;
        lm::GameObject* b = W::PillButton(ctx, controls[i].first, panel, "button_blue", "Text",
                                          labels[i], {0.5f, 1}, {x, y}, {400, 110});
        const Action action = controls[i].second;
        W::OnClick(b, [self, action] {
            AchievementsManager* m = self.get();
            if (!m) return;
            (m->*action)();
            // The same call as a tap on the achievements button makes, so the open list follows
            // the new count without being reopened.
            m->AchivementsManagerWorker();
        });
    }
    panel->SetActive(false);
    // The toggle sits on the title, whose image must take raycasts for the hold to reach it.
    // Without a "Ribbon" in the window the panel is built but stays hidden.
    if (lm::GameObject* title = window->FindDescendant("Ribbon")) {
        if (auto* image = title->GetComponent<lm::Image>()) image->raycastTarget = true;
        title->AddComponent<DebugPanelToggle>()->panel = panel;
    }
}

// Each lookup passes a null on to the next, so one test of content covers a missing screen, panel
// or content. In that case the manager gets no template, list root or sprite names, and there is
// no testers' panel either.
void BuildScreen(SceneContext& ctx, AchievementsManager& manager) {
    lm::GameObject* screen = ctx.Screen("Achievements");
    lm::GameObject* window = screen ? screen->FindChild("Panel") : nullptr;
    lm::GameObject* content = window ? window->FindChild("Content") : nullptr;
    if (!content) {
        lm::Log::Warning("AchievementsSceneBuilder: no Achievements window; no rows");
        return;
    }
    // The inactive holder hides the template. The row itself is left active, so a copy placed
    // under a shown list appears without being switched on.
    lm::GameObject* holder = ctx.scene.CreateObject("AchievementTemplates", screen);
    holder->rect().Stretch();
    holder->SetActive(false);
    manager.achievementItemPrefab = BuildRowTemplate(ctx, holder);
    manager.gridRoot = W::ScrollingList(ctx, "AchievementList", content);
    // These are sprite names, not loaded pictures. The grey button, ribbon 0 and the empty star
    // repeat what the template starts with, so change them in both places.
    manager.rewardClaim = "button_green";
    manager.rewardNotAvailble = "button_grey";
    manager.achievementSetComplete = "checkmark";
    manager.ribbonDefault = "achievement_ribbon_0";
    manager.ribbon1Star = "achievement_ribbon_1";
    manager.ribbon2Star = "achievement_ribbon_2";
    manager.ribbon3Star = "achievement_ribbon_3";
    manager.starGrey = "star_empty";
    manager.starGold = "star";
    BuildDebugPanel(ctx, window, manager);
}

void BuildBanner(SceneContext& ctx) {
    lm::GameObject* screen = ctx.Screen("AchievementUnlocked");
    lm::GameObject* panel = screen ? screen->FindChild("Panel") : nullptr;
    lm::GameObject* backdrop = screen ? screen->FindChild("Backdrop") : nullptr;
    lm::GameObject* content = panel ? panel->FindChild("Content") : nullptr;
    if (!content || !backdrop) {
        lm::Log::Warning("AchievementsSceneBuilder: no AchievementUnlocked window; no banner");
        return;
    }
    // A banner rather than a dialog: short, high on the screen, gone by itself.
    const lm::Vec2 shown{0, 380};
    // Far enough up to be out of sight: both slides run between this point and the resting place,
    // so the banner leaves the way it came.
    const lm::Vec2 away{0, 1500};
    panel->rect().sizeDelta = {900, 560};
    panel->rect().anchoredPosition = shown;
    // It takes no taps but its close control's: the player plays on beneath it.
    if (auto* image = backdrop->GetComponent<lm::Image>()) image->raycastTarget = false;
    if (auto* image = panel->GetComponent<lm::Image>()) image->raycastTarget = false;

    // The medal spans 20 to 160 from the left edge, and the name's left inset of 190 keeps the
    // text clear of it.
    lm::GameObject* medal = W::Place(ctx, "Image_Medal", content, {0, 0.5f}, {90, 0}, {140, 175});
    W::AddImage(medal, "achievement_ribbon_3");
    W::AddTween(medal, lm::Tween::Kind::Scale, {0.94f, 0.94f}, {1.06f, 1.06f}, 0.4f,
                lm::Tween::Ease::EaseInOut, lm::Tween::Style::PingPong, true);
    lm::GameObject* name = W::Fill(ctx, "Text_AchievementName", content, 190, 10, 10, 10);
    lm::Text* nameText = W::AddText(name, "", TS::Heading, W::kPlum, true);

    auto* banner = screen->AddComponent<Script_AchievementUnlocked>();
    banner->container = panel;
    banner->overlay = backdrop;
    banner->text_label_achievementName = nameText;
    // In, then out just before the banner closes (1.8 s).
    W::AddTween(panel, lm::Tween::Kind::Position, away, shown, 0.35f, lm::Tween::Ease::BackOut,
                lm::Tween::Style::Once, false);
    // Waits 1.5 s and runs 0.3 s, ending at 1.8 s as the banner closes. The backdrop's second fade
    // uses the same delay and length; change both together, along with the closing time.
    W::AddTween(panel, lm::Tween::Kind::Position, shown, away, 0.3f, lm::Tween::Ease::EaseIn,
                lm::Tween::Style::Once, false, 1.5f);
    // The fade peaks at the usual backdrop's own alpha, so the banner dims the game no more than
    // other windows do.
    const float dim = ScreenWidgets::kBackdrop.a;
    W::AddTween(backdrop, lm::Tween::Kind::Alpha, {0, 0}, {dim, dim}, 0.25f,
                lm::Tween::Ease::Linear, lm::Tween::Style::Once, false);
    W::AddTween(backdrop, lm::Tween::Kind::Alpha, {dim, dim}, {0, 0}, 0.3f, lm::Tween::Ease::Linear,
                lm::Tween::Style::Once, false, 1.5f);
}

// The badge hangs on the button's top right corner, moved 14 units inwards, and starts hidden with
// an empty count.
void BuildBadge(SceneContext& ctx, AchievementsManager& manager) {
    lm::GameObject* button = ctx.Get("Button_Achievements");
    if (!button) {
        lm::Log::Warning("AchievementsSceneBuilder: no achievements button; no badge");
        return;
    }
    lm::GameObject* badge = W::Place(ctx, "Badge", button, {1, 1}, {-14, -14}, {64, 64});
    W::AddImage(badge, "badge_dot");
    W::AddLabel(W::Fill(ctx, "Text_Count", badge, 6, 8, 6, 8), "", TS::Caption);
    badge->SetActive(false);
    button->SetActive(false);  // shown from level 2 on by the manager
    // The button has just been switched off, so the manager needs this reference to show it again.
    manager.achievementsButton = button;
    // Opening the screen rebuilds its rows, so the rewards shown are those of the board now.
    lm::WeakRef<AchievementsManager> self(&manager);
    W::OnClick(button, [self] {
        if (AchievementsManager* m = self.get()) m->AchivementsManagerWorker();
    });
}

}  // namespace

// Call once per scene, after the screens and the achievements button exist, because the steps
// below look them up by name.
void AchievementsSceneBuilder::Build(SceneContext& ctx) {
    lm::GameObject* holder = ctx.scene.CreateObject("AchievementsManager", ctx.managers);
    auto* manager = holder->AddComponent<AchievementsManager>();
    manager->achievementSets = MakeSets(ctx.data);
    BuildScreen(ctx, *manager);
    BuildBanner(ctx);
    BuildBadge(ctx, *manager);
}

}  // namespace landmark
