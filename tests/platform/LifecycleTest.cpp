// Object lifecycle, destruction, handles and template copies.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Log.h"
#include "tests/platform/EngineFixture.h"

namespace lm::testing {
namespace {

// AddComponent builds a Recorder without arguments, so this pointer is how it reaches the running
// test's list. It is null outside a LifecycleTest.
std::vector<std::string>* g_log = nullptr;

// Logs each lifecycle call as "tag:call". The tag is read at the moment of the call, so a test
// that wants its own tag in the Awake entry must set it before the component wakes. The value and
// target fields serve the template copy test.
class Recorder : public Behaviour<Recorder> {
  public:
    std::string tag = "r";
    int value = 0;
    WeakRef<GameObject> target;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    // Without this a copied component would keep pointing at the original's object instead of its
    // counterpart in the copy.
    void RemapReferences(const CloneMap& map) override { map.Remap(target); }

  private:
    void Note(const char* what) {
        if (g_log) g_log->push_back(tag + ":" + what);
    }
};

// Overrides nothing, so it serves as the component without an Update and as a plain marker for
// lookups by kind.
class NoUpdate : public Behaviour<NoUpdate> {};

// Throws on each Update, not just the first, so the number of logged errors tells how many frames
// reached it.
class Thrower : public Behaviour<Thrower> {
  public:
    void Update() override { throw std::runtime_error("broken"); }
};

class LifecycleTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log = &log;
    }
    void TearDown() override {
        // The engine goes first, while g_log still points at a live list, because components
        // destroyed along with it may still write to it.
        EngineTest::TearDown();
        g_log = nullptr;
    }
    std::vector<std::string> log;
};

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateAndOnlyOnce) {
    GameObject* o = scene().CreateObject("o", canvas);
    o->AddComponent<Recorder>();
    // On an active object Awake and OnEnable run inside AddComponent; Start waits for the next
    // frame.
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update",
                                             "r:Update"}));
}

TEST_F(LifecycleTest, AnExceptionFromOneComponentIsLoggedAndTheFrameGoesOn) {
    std::vector<std::string> errors;
    Log::SetListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    scene().CreateObject("Broken", canvas)->AddComponent<Thrower>();
    scene().CreateObject("Fine", canvas)->AddComponent<Recorder>();
    log.clear();
    Frames(2);
    // The listener holds a reference to the local errors vector, so it must be removed before the
    // test returns.
    Log::SetListener({});
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:Update"), 2)
        << "the next component still updates";
    // One error per frame: a component that threw is updated again in the next frame. The message
    // names both the object's path and the exception's text.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Canvas/Broken"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("broken"), std::string::npos) << errors[0];
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenShown) {
    GameObject* o = scene().CreateObject("o", canvas);
    // Hidden before the component is added; otherwise AddComponent would wake it on the spot.
    o->SetActive(false);
    o->AddComponent<Recorder>();
    Frames(1);
    EXPECT_TRUE(log.empty());
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update"}));
    log.clear();
    o->SetActive(false);
    Frames(1);
    // Hiding logs OnDisable alone: the frame after it brings no Update, and nothing is destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable"}));
}

TEST_F(LifecycleTest, BuildBatchWakesEverythingBeforeAnyOnEnable) {
    // Inside the batch AddComponent does not wake anything, which leaves room to set the tags.
    // Outside it, the first entry would read "r:Awake", since the tag would be assigned too late.
    scene().BeginBuild();
    auto* a = scene().CreateObject("a", canvas)->AddComponent<Recorder>();
    a->tag = "a";  // configured before it wakes
    auto* b = scene().CreateObject("b", canvas)->AddComponent<Recorder>();
    b->tag = "b";
    EXPECT_TRUE(log.empty());
    scene().EndBuild();
    // EndBuild makes two passes in creation order, so an OnEnable can rely on the other objects of
    // the batch having run their Awake.
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "b:Awake", "a:OnEnable", "b:OnEnable"}));
}

TEST_F(LifecycleTest, OnlyComponentsThatDefineUpdateAreUpdated) {
    // The answer depends on whether the class overrides Update, not on whether the object is
    // active.
    EXPECT_TRUE(scene().CreateObject("a", canvas)->AddComponent<Recorder>()->wantsUpdate());
    EXPECT_FALSE(scene().CreateObject("b", canvas)->AddComponent<NoUpdate>()->wantsUpdate());
}

TEST_F(LifecycleTest, DestroyDetachesAtOnceAndHandlesGoEmpty) {
    GameObject* parent = scene().CreateObject("parent", canvas);
    GameObject* child = scene().CreateObject("child", parent);
    GameObject* grandchild = scene().CreateObject("grandchild", child);
    auto* rec = grandchild->AddComponent<Recorder>();
    WeakRef<GameObject> childRef = child;
    WeakRef<Recorder> recRef = rec;
    log.clear();

    // The Recorder sits two levels down, so this also shows that destruction reaches the whole
    // subtree.
    scene().Destroy(child);
    EXPECT_EQ(parent->childCount(), 0u) << "detached in the same call";
    // Handles go empty at once, although the object's memory is still there.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(log, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
    EXPECT_EQ(grandchild->name, "grandchild") << "memory stays valid until the frame ends";
    // The raw pointer may still be passed here only because no frame has run since the first
    // destroy.
    scene().Destroy(child);  // a second destroy is harmless
    Frames(1);
    EXPECT_EQ(log.size(), 2u) << "no update after destruction";
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    GameObject* o = scene().CreateObject("o", canvas);
    WeakRef<GameObject> ref = o;
    scene().Destroy(o, 0.5f);
    // 24 frames of 1/60 s, short of the 0.5 s delay. The 12 frames below bring the total to 0.6 s,
    // so neither check hangs on the exact frame of the deadline.
    Seconds(0.4);
    EXPECT_TRUE(ref);
    Seconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, TemplateCopyCarriesValuesAndPointsIntoTheCopy) {
    GameObject* tmpl = scene().CreateObject("Item", canvas);
    tmpl->SetActive(false);
    tmpl->rect().sizeDelta = {123, 45};
    GameObject* picture = scene().CreateObject("Picture", tmpl);
    auto* img = picture->AddComponent<Image>();
    img->sprite = "monument_07";
    img->fillAmount = 0.25f;
    GameObject* outside = scene().CreateObject("Outside", canvas);
    auto* rec = tmpl->AddComponent<Recorder>();
    rec->value = 42;
    // One reference points inside the template and the one on rec2 points outside it; the copy
    // must treat them differently.
    rec->target = picture;
    auto* rec2 = picture->AddComponent<Recorder>();
    rec2->target = outside;

    // Shown just for the copying, so that the copy comes out active, as the last check expects.
    // Hiding the template afterwards must not affect the copy.
    tmpl->SetActive(true);
    GameObject* copy = scene().Instantiate(*tmpl, canvas);
    tmpl->SetActive(false);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Item(Clone)");
    EXPECT_EQ(copy->rect().sizeDelta, (Vec2{123, 45}));
    auto* copyRec = copy->GetComponent<Recorder>();
    ASSERT_NE(copyRec, nullptr);
    EXPECT_NE(copyRec, rec);
    EXPECT_EQ(copyRec->value, 42);
    // Looked up below the copy, so this is the copied picture and not the template's.
    GameObject* copyPicture = copy->FindChild("Picture");
    ASSERT_NE(copyPicture, nullptr);
    EXPECT_EQ(copyRec->target.get(), copyPicture)
        << "a reference inside the template points into the copy";
    EXPECT_EQ(copyPicture->GetComponent<Recorder>()->target.get(), outside)
        << "outside references stay";
    EXPECT_EQ(copyPicture->GetComponent<Image>()->sprite, "monument_07");
    EXPECT_FLOAT_EQ(copyPicture->GetComponent<Image>()->fillAmount, 0.25f);
    EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(LifecycleTest, KeptAliveObjectsSurviveASceneReload) {
    int builds = 0;
    engine->SetSceneBuilder([&](Scene& s) {
        ++builds;
        s.CreateObject("Built");
    });
    // This runs the builder once. The reload requested below is carried out by the following frame
    // and makes it two.
    engine->LoadScene();
    GameObject* kept = scene().CreateObject("Kept");
    // Kept is not made by the builder, so a reload would not bring it back; finding the same
    // pointer afterwards proves it survived.
    scene().DontDestroyOnLoad(kept);
    WeakRef<GameObject> built = scene().Find("Built");
    ASSERT_TRUE(built);
    engine->RequestSceneReload();
    Frames(1);
    EXPECT_EQ(builds, 2);
    // The old object is gone even though an object named Built is found again: the reload built a
    // new one.
    EXPECT_FALSE(built);
    EXPECT_EQ(scene().Find("Kept"), kept);
    EXPECT_NE(scene().Find("Built"), nullptr);
}

TEST_F(LifecycleTest, FindByNamePathAndKind) {
    GameObject* a = scene().CreateObject("A", canvas);
    GameObject* b = scene().CreateObject("B", a);
    b->AddComponent<NoUpdate>();
    EXPECT_EQ(scene().Find("B"), b);
    // A path given to the scene starts at a root object, while FindChild takes one relative to the
    // object it is called on.
    EXPECT_EQ(scene().Find("Canvas/A/B"), b);
    EXPECT_EQ(canvas->FindChild("A/B"), b);
    EXPECT_EQ(scene().FindObjectOfType<NoUpdate>()->gameObject(), b);
    b->SetActive(false);
    EXPECT_EQ(scene().Find("B"), nullptr) << "find by name sees active objects only";
    EXPECT_EQ(canvas->FindDescendant("B"), b) << "a child lookup sees inactive ones too";
    EXPECT_EQ(scene().FindObjectOfType<NoUpdate>(), nullptr);
    // Passing true includes inactive objects, which the call above leaves out.
    EXPECT_NE(scene().FindObjectOfType<NoUpdate>(true), nullptr);
}

// What siblings ask of their enclosing objects is remembered between them; every change of the
// tree above them must show at once, in whichever sibling asks first.
TEST_F(LifecycleTest, EnclosingComponentsFollowEveryChangeAboveSiblings) {
    GameObject* outer = scene().CreateObject("outer", canvas);
    GameObject* grid = scene().CreateObject("grid", outer);
    GameObject* a = scene().CreateObject("a", grid);
    GameObject* b = scene().CreateObject("b", grid);
    GameObject* elsewhere = scene().CreateObject("elsewhere", canvas);
    // The order in which the two arguments are evaluated is not fixed, so this helper cannot say
    // which sibling asks first.
    auto both = [&] {
        return std::make_pair(a->GetComponentInParent<NoUpdate>(),
                              b->GetComponentInParent<NoUpdate>());
    };
    using Pair = std::pair<NoUpdate*, NoUpdate*>;
    EXPECT_EQ(both(), (Pair{nullptr, nullptr}));

    NoUpdate* onOuter = outer->AddComponent<NoUpdate>();
    EXPECT_EQ(both(), (Pair{onOuter, onOuter})) << "a component added above";
    NoUpdate* onGrid = grid->AddComponent<NoUpdate>();
    // Separate statements make b ask first here, so the new answer must not depend on a having
    // asked before.
    EXPECT_EQ(b->GetComponentInParent<NoUpdate>(), onGrid) << "a nearer one added";
    EXPECT_EQ(a->GetComponentInParent<NoUpdate>(), onGrid);
    scene().DestroyComponent(onGrid);
    EXPECT_EQ(both(), (Pair{onOuter, onOuter})) << "the nearer one destroyed";
    NoUpdate* onA = a->AddComponent<NoUpdate>();
    // A component on the object itself counts as the nearest. It must not leak into the answer for
    // b, which shares the same parent.
    EXPECT_EQ(both(), (Pair{onA, onOuter})) << "one on a sibling itself";
    grid->SetParent(elsewhere);
    // Nothing above the grid holds the component now, but a still finds its own.
    EXPECT_EQ(both(), (Pair{onA, nullptr})) << "the grid moved out from under it";
    grid->SetParent(outer);
    EXPECT_EQ(b->GetComponentInParent<NoUpdate>(), onOuter) << "and back";
}

TEST_F(LifecycleTest, WorldRectsFollowAnchorsPivotAndScale) {
    GameObject* panel = scene().CreateObject("Panel", canvas);
    panel->rect().SetAnchor({0.5f, 0.5f});
    panel->rect().sizeDelta = {400, 200};
    panel->rect().anchoredPosition = {100, 0};
    // The canvas centre is (540, 960). Moved by (100, 0) the pivot lies at (640, 960), and half of
    // 400 by 200 taken off gives (440, 860).
    EXPECT_EQ(panel->rect().worldRect(), (Rect{440, 860, 400, 200}));
    GameObject* corner = scene().CreateObject("Corner", panel);
    corner->rect().SetAnchor({1, 1});
    corner->rect().pivot = {1, 1};
    corner->rect().sizeDelta = {50, 50};
    // Anchor and pivot of (1, 1) put this object's far corner on the panel's, at (840, 1060); less
    // its size of 50 that is (790, 1010).
    EXPECT_EQ(corner->rect().worldRect(), (Rect{790, 1010, 50, 50}));
    panel->rect().localScale = {2, 2};
    // The panel grows about its pivot (640, 960), so its far corner moves to (1040, 1160). The
    // child doubles to 100 by 100 and starts at (940, 1060).
    EXPECT_EQ(corner->rect().worldRect(), (Rect{940, 1060, 100, 100}));
    corner->rect().SetPosition({100, 100});
    // The position must read back as set even under the panel's doubled scale.
    EXPECT_EQ(corner->rect().position(), (Vec2{100, 100}));
}

// The world matrix is worked out in one climb; it must be the product parent-times-child from the
// root, to the bit, at every depth (past the depth it works out in one go as well).
TEST_F(LifecycleTest, WorldMatrixIsTheProductFromTheRootAtAnyDepth) {
    std::vector<GameObject*> chain{canvas};
    // The different cycles for anchors, offsets and rotation vary the levels along the chain, so
    // using a neighbour's values by mistake would show.
    for (int i = 0; i < 45; ++i) {
        GameObject* o = scene().CreateObject("level", chain.back());
        RectTransform& r = o->rect();
        r.SetAnchors({0.1f, 0.2f}, {0.9f - 0.01f * static_cast<float>(i % 7), 0.95f});
        r.pivot = {0.3f, 0.6f};
        r.anchoredPosition = {3.5f * static_cast<float>(i % 5), -2.25f * static_cast<float>(i % 3)};
        r.sizeDelta = {-4, 6};
        r.localScale = {1.01f, 0.99f};
        r.localRotation = i % 4 == 0 ? 7.5f : 0;
        chain.push_back(o);
    }
    // The plain recursion: a child's rect in its parent's, its matrix times the parent's.
    Affine2D world;
    Rect parentRect = chain[0]->rect().RootRect();
    for (size_t depth = 0; depth < chain.size(); ++depth) {
        const RectTransform& r = chain[depth]->rect();
        const Affine2D local = r.LocalMatrixIn(parentRect);
        // The grouping matters: floating-point products round differently when grouped another
        // way, and the comparison below allows no difference.
        world = depth == 0 ? local : world * local;
        // Done only after the local matrix was taken from the parent's rect. From here on
        // parentRect holds this level's own rect, which is what Bounds needs below.
        parentRect = r.LocalRectIn(parentRect);
        SCOPED_TRACE(depth);
        const Affine2D got = r.WorldMatrix();
        // Comparing bytes is stricter than comparing values: it even tells 0 from -0.
        EXPECT_EQ(std::memcmp(&got, &world, sizeof world), 0);
        EXPECT_EQ(r.worldRect(), RectTransform::Bounds(world, parentRect));
    }
}

}  // namespace
}  // namespace lm::testing
