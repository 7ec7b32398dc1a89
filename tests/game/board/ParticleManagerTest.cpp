/*
 * Checks that experience particles credit their points when they reach the level bar, and that
 * opened crates show a burst of the right size for a limited time. The fixture builds a small
 * scene by hand: a level manager, an offset effects layer, and three inactive templates that the
 * particle manager clones into that layer. Each test launches effects through the manager,
 * advances simulated time, then reads the player's level value or checks whether the clone still
 * exists.
 */
#include "game/board/ParticleManager.h"

#include <gtest/gtest.h>

#include "game/board/ScorePointsToAdd.h"
#include "game/progression/LevelManager.h"
#include "platform/ParticleBurst.h"
#include "platform/Tween.h"
#include "scene/GameWiring.h"
#include "tests/game/EffectsFixture.h"

namespace landmark {
namespace {

// World position where the flights end. The tests launch from y 900, so a particle on its way
// moves upwards.
constexpr lm::Vec2 kLevelBar{900, 1800};

class ParticleManagerTest : public testing::EffectsTest {
  protected:
    void SetUp() override {
        EffectsTest::SetUp();
        scene().BeginBuild();
        levels = scene().CreateObject("LevelManager")->AddComponent<LevelManager>();
        levels->playerLevels = {{1, 40}, {2, 50}};

        // The effects layer is offset, so world and anchored positions differ.
        layer = scene().CreateObject("Effects", canvas);
        layer->rect().Stretch(100, 50, 0, 0);
        lm::GameObject* star = scene().CreateObject("LevelPointsParticle", layer);
        star->SetActive(false);
        star->rect().SetAnchor({0, 0});
        star->AddComponent<ScorePointsToAdd>();
        auto* flight = star->AddComponent<lm::Tween>();
        // The flight's end is stored as an anchored position, so the star must already have its
        // parent and anchor when it is placed on the bar and read back. The tween stays disabled
        // on the template.
        flight->kind = lm::Tween::Kind::Position;
        flight->duration = 0.5f;
        star->rect().SetPosition(kLevelBar);
        flight->to = star->rect().anchoredPosition;
        flight->SetEnabled(false);

        auto makeBurst = [&](const char* name) {
            lm::GameObject* o = scene().CreateObject(name, layer);
            o->SetActive(false);
            // The template is inactive, so playOnEnable takes effect on a clone once that is
            // activated.
            o->AddComponent<lm::ParticleBurst>()->playOnEnable = true;
            return o;
        };
        particles = scene().CreateObject("ParticleManager")->AddComponent<ParticleManager>();
        particles->levelPointsAddParticle = star;
        particles->boxOpenedParticle = makeBurst("BoxOpenedParticle");
        particles->boxOpenedParticle_Small = makeBurst("BoxOpenedParticle_Small");
        particles->particleParentTransform = layer;
        GameWiring::Connect(scene());
        scene().EndBuild();
        Frames(1);
    }

    LevelManager* levels = nullptr;
    ParticleManager* particles = nullptr;
    lm::GameObject* layer = nullptr;
};

TEST_F(ParticleManagerTest, PointsAreCreditedOnArrivalOnly) {
    lm::GameObject* particle = particles->LevelIncShowParticle({300, 900}, 5);
    ASSERT_NE(particle, nullptr);
    // The particle is destroyed on arrival, which would leave the raw pointer dangling; the weak
    // reference turns false instead.
    lm::WeakRef<lm::GameObject> handle = particle;
    EXPECT_TRUE(particle->activeSelf());
    EXPECT_EQ(particle->GetComponent<ScorePointsToAdd>()->pointsToAdd, 5);
    const lm::Vec2 start = particle->rect().position();
    EXPECT_NEAR(start.x, 300, 0.01);
    EXPECT_NEAR(start.y, 900, 0.01);

    // Half of the 0.5 second flight. The next wait brings the total to 0.65 seconds, past the
    // arrival, and the value goes from 1 to 1 + 5 = 6.
    Seconds(0.25);
    EXPECT_EQ(player.playerLevelValue(), 1);  // still flying
    ASSERT_TRUE(handle);
    EXPECT_GT(handle->rect().position().y, 900);

    Seconds(0.4);
    EXPECT_EQ(player.playerLevelValue(), 6);
    EXPECT_FALSE(handle);
    Seconds(1);
    EXPECT_EQ(player.playerLevelValue(), 6);  // once
    EXPECT_EQ(layer->childCount(), 3u);       // only the templates are left
}

TEST_F(ParticleManagerTest, AParticleDestroyedBeforeArrivalCreditsNothing) {
    lm::GameObject* lost = particles->LevelIncShowParticle({300, 900}, 7);
    lm::GameObject* kept = particles->LevelIncShowParticle({500, 900}, 2);
    Seconds(0.2);
    scene().Destroy(lost);
    Seconds(1);
    // The starting 1 plus the surviving particle's 2; the destroyed one's 7 never arrive.
    EXPECT_EQ(player.playerLevelValue(), 3);
    (void)kept;
}

TEST_F(ParticleManagerTest, EachParticleCarriesItsOwnPoints) {
    particles->LevelIncShowParticle({300, 900}, 4);
    Seconds(0.1);
    // Launched while the first is still flying, so shared points would show up as a wrong sum: 1 +
    // 4 + 10 = 15.
    particles->LevelIncShowParticle({300, 900}, 10);
    Seconds(1);
    EXPECT_EQ(player.playerLevelValue(), 15);
}

// 16 and 17 open slots sit on either side of the switch to the small burst. Each clone is checked
// at 0.9 and 1.1 seconds, around its one-second life.
TEST_F(ParticleManagerTest, CrateBurstSizeFollowsTheOpenSlotsAndLastsOneSecond) {
    const struct {
        int slots;
        const char* burst;
    } cases[] = {{6, "BoxOpenedParticle(Clone)"},
                 {16, "BoxOpenedParticle(Clone)"},
                 {17, "BoxOpenedParticle_Small(Clone)"},
                 {40, "BoxOpenedParticle_Small(Clone)"}};
    for (const auto& c : cases) {
        player.SetMaxGridSlots(c.slots);
        lm::GameObject* burst = particles->ShowBoxOpenedParticle({540, 700});
        ASSERT_NE(burst, nullptr);
        lm::WeakRef<lm::GameObject> handle = burst;
        EXPECT_EQ(burst->name, c.burst) << c.slots << " slots";
        EXPECT_EQ(burst->parent(), layer);
        EXPECT_TRUE(burst->activeInHierarchy());
        EXPECT_NEAR(burst->rect().position().x, 540, 0.01);
        EXPECT_NEAR(burst->rect().position().y, 700, 0.01);
        EXPECT_TRUE(burst->GetComponent<lm::ParticleBurst>()->playing());
        Seconds(0.9);
        EXPECT_TRUE(handle) << c.slots << " slots";
        Seconds(0.2);
        EXPECT_FALSE(handle) << c.slots << " slots";
    }
}

TEST_F(ParticleManagerTest, WithoutTemplatesNothingIsShown) {
    particles->levelPointsAddParticle = nullptr;
    particles->boxOpenedParticle = nullptr;
    EXPECT_EQ(particles->LevelIncShowParticle({1, 1}, 3), nullptr);
    // Six slots select the large burst, the template cleared above; the small one is still set.
    player.SetMaxGridSlots(6);
    EXPECT_EQ(particles->ShowBoxOpenedParticle({1, 1}), nullptr);
}

}  // namespace
}  // namespace landmark
