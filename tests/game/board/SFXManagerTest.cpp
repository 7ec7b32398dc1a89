/*
 * Exercises the sound and music managers against an audio service that records what is played, so
 * the tests compare clip names and counts instead of listening. The fixture tests share one
 * manager built in SetUp and must first let the opening second pass, because its sound calls are
 * silent until then. The later tests build their own engine, since they need a scene reload or a
 * music manager set up in a particular way. The last one compares the clip names with the
 * generated files on disk.
 */
#include "game/board/SFXManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "game/board/MusicManager.h"
#include "platform/AudioSource.h"
#include "tests/game/EffectsFixture.h"

namespace landmark {
namespace {

class SFXManagerTest : public testing::EffectsTest {
  protected:
    void SetUp() override {
        EffectsTest::SetUp();
        sfx = BuildSoundManager(scene());
    }

    // As the scene has it: a root object with its own source and a coin source below it.
    static SFXManager* BuildSoundManager(lm::Scene& s) {
        // The clip table, the coin source and the source list are filled before EndBuild, so the
        // manager is fully configured when the build closes.
        s.BeginBuild();
        lm::GameObject* o = s.CreateObject("SFXManager");
        auto* own = o->AddComponent<lm::AudioSource>();
        auto* manager = o->AddComponent<SFXManager>();
        manager->soundClips = SFXManager::DefaultClips();
        auto* coin = s.CreateObject("CoinPopAudio", o)->AddComponent<lm::AudioSource>();
        coin->clip = "coins";
        manager->coinPopAudioSource = coin;
        manager->audios = {own, coin};
        s.EndBuild();
        return manager;
    }

    SFXManager* sfx = nullptr;
};

TEST_F(SFXManagerTest, EverySoundCallIsSilentDuringTheFirstSecond) {
    // Half a second is inside the silent period; the 0.6 s further down bring the total to 1.1 s,
    // just past it. The same four calls are then repeated, so time is the only difference.
    Seconds(0.5);
    sfx->PlaySound(Sound::Merge);
    sfx->PlaySound(SFXManager::kRefused);
    sfx->PlayClip("monument_bell");
    sfx->PlayCoinPopSound();
    EXPECT_TRUE(audio().played().empty());

    Seconds(0.6);
    sfx->PlaySound(Sound::Merge);
    sfx->PlaySound(SFXManager::kRefused);
    sfx->PlayClip("monument_bell");
    sfx->PlayCoinPopSound();
    std::vector<std::string> clips;
    for (const auto& p : audio().played()) clips.push_back(p.clip);
    EXPECT_EQ(clips, (std::vector<std::string>{"merge", "refusal", "monument_bell", "coins"}));
}

TEST_F(SFXManagerTest, AnIndexOutsideTheTablePlaysNothing) {
    PassStartSilence();
    // Valid indices run from 0 to size - 1. The last valid one is played at the end to show that
    // the earlier silence came from the range check and not from a manager that plays nothing.
    const int size = static_cast<int>(sfx->soundClips.size());
    for (int index : {-1, size, size + 7}) sfx->PlaySound(index);
    sfx->PlayClip("");  // an item without a sound
    EXPECT_TRUE(audio().played().empty());
    sfx->PlaySound(size - 1);
    EXPECT_EQ(audio().played().size(), 1u);
}

TEST_F(SFXManagerTest, EffectsPlayOverEachOther) {
    PassStartSilence();
    // No frame runs between the two calls, so the second effect starts while the first has had no
    // time to end, and both must be counted.
    sfx->PlaySound(Sound::BoxTap);
    sfx->PlaySound(Sound::BoxTap);
    EXPECT_EQ(audio().CountOf("box_tap"), 2);
}

TEST_F(SFXManagerTest, TheCoinSoundIsNotRestartedWhileItPlays) {
    // The length has to be fixed for the timing to mean anything: with 0.5 s, the second call at
    // 0.2 s falls inside the clip and the third at 0.6 s falls after its end.
    audio().SetClipLength("coins", 0.5);
    PassStartSilence();
    sfx->PlayCoinPopSound();
    Seconds(0.2);
    sfx->PlayCoinPopSound();  // another item pays while the first coin sound still plays
    EXPECT_EQ(audio().CountOf("coins"), 1);
    Seconds(0.4);
    sfx->PlayCoinPopSound();
    EXPECT_EQ(audio().CountOf("coins"), 2);
}

TEST_F(SFXManagerTest, MuteSwitchesEverySourceOfTheTable) {
    sfx->Mute(true);
    for (auto& source : sfx->audios) EXPECT_TRUE(source->mute());
    sfx->Mute(false);
    for (auto& source : sfx->audios) EXPECT_FALSE(source->mute());
}

// A reloaded scene builds its own sound and music managers; they leave, the first ones stay and
// the music is not started again.
TEST(SoundManagersTest, ASecondManagerInAReloadedSceneRemovesItself) {
    // The reload needs a scene builder that can run twice, so this test owns its engine. The cast
    // below relies on the headless services supplying an AudioRecorder.
    lm::Engine engine(lm::MakeHeadlessServices());
    auto& audio = static_cast<lm::AudioRecorder&>(engine.audio());
    engine.SetSceneBuilder([](lm::Scene& s) {
        SFXManager* sfx = nullptr;
        s.BeginBuild();
        lm::GameObject* o = s.CreateObject("SFXManager");
        o->AddComponent<lm::AudioSource>();
        sfx = o->AddComponent<SFXManager>();
        sfx->soundClips = SFXManager::DefaultClips();
        lm::GameObject* m = s.CreateObject("MusicManager");
        m->AddComponent<lm::AudioSource>()->loop = true;
        m->AddComponent<MusicManager>()->musicClips = {"music_main"};
        s.EndBuild();
    });
    engine.LoadScene();
    // 70 frames of 1/60 s are about 1.17 s, which takes the first manager past its silent second;
    // otherwise the merge sound at the end would not be recorded.
    for (int i = 0; i < 70; ++i) engine.Frame(1.0 / 60);
    SFXManager* firstSfx = SFXManager::instance;
    MusicManager* firstMusic = MusicManager::instance;
    ASSERT_NE(firstSfx, nullptr);
    ASSERT_NE(firstMusic, nullptr);
    EXPECT_EQ(audio.CountOf("music_main"), 1);

    engine.RequestSceneReload();
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);
    EXPECT_EQ(engine.scene().FindObjectsOfType<SFXManager>(true).size(), 1u);
    EXPECT_EQ(engine.scene().FindObjectsOfType<MusicManager>(true).size(), 1u);
    EXPECT_EQ(SFXManager::instance, firstSfx);
    EXPECT_EQ(MusicManager::instance, firstMusic);
    EXPECT_EQ(audio.CountOf("music_main"), 1);
    ASSERT_NE(firstMusic->audioSource.get(), nullptr);
    EXPECT_TRUE(firstMusic->audioSource->isPlaying());
    // Playing through the pointer taken before the reload shows that the surviving manager still
    // works, and a count of one shows that the sound is not doubled.
    firstSfx->PlaySound(Sound::Merge);
    EXPECT_EQ(audio.CountOf("merge"), 1);
}

TEST(SoundManagersTest, MusicIsNotPlayedWhenTheThemeHasNone) {
    lm::Engine engine(lm::MakeHeadlessServices());
    auto& audio = static_cast<lm::AudioRecorder&>(engine.audio());
    lm::GameObject* m = engine.scene().CreateObject("MusicManager");
    m->AddComponent<lm::AudioSource>();
    auto* music = m->AddComponent<MusicManager>();
    EXPECT_EQ(audio.CountOf("music_main"), 0);  // no clips configured: nothing, no crash
    // Clips are now available, so the switched-off music flag is what must keep the music silent
    // when the object is turned off and on again.
    music->music = false;
    music->musicClips = {"music_main"};
    m->SetActive(false);
    m->SetActive(true);
    EXPECT_EQ(audio.CountOf("music_main"), 0);
}

// Every clip the game names must be produced by the sound generator, or it would play silence.
TEST(SoundClipsTest, EveryClipOfTheTablesIsGenerated) {
    const std::filesystem::path dir = std::filesystem::path(LM_GENERATED_ASSETS_DIR) / "sounds";
    std::vector<std::string> clips = SFXManager::DefaultClips();
    // Guards the loop below, which would pass without checking much if the table were empty or cut
    // short.
    ASSERT_GE(clips.size(), static_cast<size_t>(SFXManager::kMinimumClips));
    // These two names are assigned to sources outside the effect table, so they have to be added
    // by hand.
    clips.push_back("coins");
    clips.push_back("music_main");
    for (const std::string& clip : clips)
        EXPECT_TRUE(std::filesystem::exists(dir / (clip + ".wav"))) << clip;
}

}  // namespace
}  // namespace landmark
