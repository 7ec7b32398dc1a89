/*
 * Creates the Announcer and connects it to the board's merges and the claimed rewards, through
 * weak references so that a late event after its destruction is ignored.
 */
#include "scene/AnnouncerSceneBuilder.h"

#include "game/board/GridManager.h"
#include "game/progression/AchievementsManager.h"
#include "game/state/Unit.h"
#include "ui/Announcer.h"
#include "ui/SpokenAnnouncements.h"

namespace landmark {

// Run this after the builders that create GridManager and AchievementsManager: a manager not found
// here is skipped without a warning, and its events are then never announced.
void AnnouncerSceneBuilder::Build(SceneContext& ctx) {
    auto* announcer = ctx.scene.CreateObject("Announcer", ctx.managers)->AddComponent<Announcer>();
    announcer->tutorialCanvas = ctx.tutorialCanvas;
    announcer->gameObject()->AddComponent<SpokenAnnouncements>()->announcer = announcer;
    lm::WeakRef<Announcer> say = announcer;
    if (GridManager* grid = ctx.scene.FindObjectOfType<GridManager>(true))
        grid->onMerged.AddListener([say](Unit& unit) {
            // Still locked while the merge reaches the level for the first time.
            if (Announcer* a = say.get()) a->Merged(unit, unit.status() == UnitStatus::locked);
        });
    if (auto* achievements = ctx.scene.FindObjectOfType<AchievementsManager>(true))
        achievements->onRewardClaimed.AddListener([say](const std::string& name) {
            if (Announcer* a = say.get()) a->RewardClaimed(name);
        });
}

}  // namespace landmark
