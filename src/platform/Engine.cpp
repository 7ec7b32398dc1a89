/*
 * Drives the scene's components through their lifecycle, one frame at a time. Frame advances the
 * clocks, takes input and the services' reports, then runs starts, updates, routines, tweens and
 * layout, and finally handles a requested reload and commits the preferences.
 * ComponentBecameActive and ComponentBecameInactive call the lifecycle methods and feed the queue
 * and the list that RunStarts and RunUpdates work through. Game callbacks can change these lists
 * while they are being walked, so the loops are built to bear it. A thread-local pointer, set and
 * restored by Running, tells static callers which engine they are in.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/AdNetworks.h"
#include "platform/Guarded.h"
#include "platform/HttpClient.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Notifications.h"
#include "platform/RoutineScheduler.h"
#include "platform/Tween.h"
#include "platform/VideoPlayer.h"

namespace lm {
namespace {
// The engines alive on this thread, oldest first, and the one running code now. Plain pointers
// (made with the thread's first engine, freed with its last): an engine held in a static is
// destroyed at exit, after the thread's thread_local objects.
thread_local std::vector<Engine*>* threadEngines = nullptr;
thread_local Engine* current = nullptr;
}  // namespace

// Keeps the previous engine, so that nested scopes of several engines unwind in order.
Engine::Running::Running(Engine* engine) : saved_(current) {
    current = engine;
}

Engine::Running::~Running() {
    current = saved_;
}

Engine::Engine(PlatformServices services) : services_(std::move(services)) {
    assert(services_.prefs && services_.clock && services_.random && services_.audio &&
           services_.analytics);
    if (!threadEngines) threadEngines = new std::vector<Engine*>();
    threadEngines->push_back(this);
    current = this;
    routines_ = std::make_unique<RoutineScheduler>();
    events_ = std::make_unique<EventSystem>(this);
    scene_ = std::make_unique<Scene>(this);
}

Engine::~Engine() {
    {
        Running running(this);
        world_.BeginQuiet();
        scene_.reset();  // every OnDestroy runs while the services still exist
        routines_.reset();
        if (services_.prefs) services_.prefs->Commit();
    }
    std::erase(*threadEngines, this);
    // Running may just have restored this very engine as the current one, so fall back to the
    // youngest one left, or to none.
    if (current == this) current = threadEngines->empty() ? nullptr : threadEngines->back();
    if (threadEngines->empty()) {
        delete threadEngines;
        threadEngines = nullptr;
    }
}

Engine& Engine::Get() {
    assert(current && "no engine is running");
    return *current;
}

Engine* Engine::TryGet() {
    return current;
}

void Engine::SyncCanvas() {
    scene_->SetCanvas(viewport_.CanvasRect(), viewport_.SafeRect());
}

void Engine::LoadScene() {
    Running running(this);
    time_.timeSinceLevelLoad = 0;
    SyncCanvas();
    if (!builder_) return;
    scene_->BeginBuild();
    builder_(*scene_);
    scene_->EndBuild();
}

void Engine::Frame(double unscaledSeconds) {
    Running running(this);
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    time_.unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    // With timeScale 0.5 a frame of 0.02 s gives a deltaTime of 0.01; with 0 scaled time stands
    // still while unscaled time goes on.
    time_.deltaTime = static_cast<float>(unscaledSeconds * time_.timeScale);
    time_.unscaledTime += unscaledSeconds;
    time_.time += time_.deltaTime;
    time_.timeSinceLevelLoad += time_.deltaTime;
    ++time_.frameCount;
    services_.clock->Advance(unscaledSeconds);

    SyncCanvas();  // the window may have changed shape since the last frame
    events_->ProcessInput();
    if (services_.http) services_.http->Poll();  // answers reach the game in this fixed place
    if (services_.ads) services_.ads->Poll(time_.unscaledTime);  // and the ad SDKs' reports
    if (services_.notifications) services_.notifications->Poll();
    if (services_.video) services_.video->Tick(unscaledSeconds);
    RunStarts();
    RunUpdates();
    routines_->ResumeDue(time_.time, time_.unscaledTime, time_.frameCount);
    scene_->ProcessDelayedDestroys(time_.time);
    RunTweens();
    RunLayout();
    scene_->CollectGarbage();
    if (reloadRequested_) {
        // Cleared before the scene is rebuilt, so a request made during the rebuild holds for the
        // next frame.
        reloadRequested_ = false;
        world_.BeginQuiet();
        scene_->DestroyAll();
        scene_->CollectGarbage();
        world_.EndQuiet();
        LoadScene();
    }
    services_.prefs->Commit();
    services_.audio->Tick(unscaledSeconds);
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused_ == paused) return;
    Running running(this);
    paused_ = paused;
    std::vector<Component*> all = scene_->FindObjectsOfType<Component>();
    // Weak references, because a handler may destroy components that come later in the list.
    std::vector<WeakRef<Component>> refs(all.begin(), all.end());
    for (auto& r : refs)
        if (Component* c = r.get(); c && c->isActiveAndEnabled())
            Guarded("OnApplicationPause", c, [&] { c->OnApplicationPause(paused); });
    // Committed at once, since the next frame may be long in coming, or never come, once in the
    // background.
    services_.prefs->Commit();
}

void Engine::ComponentBecameActive(Component* c) {
    if (c->destroyed_ || !c->owner_ || !c->owner_->activeInHierarchy()) return;
    // During a build the component just joins the pending list, so no Awake runs from here on a
    // half-built scene. The null test covers the times when the engine has no scene yet or is
    // giving it up.
    if (scene_ && scene_->building()) {
        scene_->pendingAwake_.push_back(c);
        return;
    }
    if (!c->awoken_) {
        // Set before the call, so that an Awake that toggles its own object cannot run twice.
        c->awoken_ = true;
        Guarded("Awake", c, [c] { c->Awake(); });
    }
    // Checked after Awake, which may have disabled the component or, by toggling it, already led
    // to OnEnable.
    if (!c->isActiveAndEnabled() || c->enabledCalled_) return;
    c->enabledCalled_ = true;
    Guarded("OnEnable", c, [c] { c->OnEnable(); });
    if (!c->isActiveAndEnabled()) return;
    if (!c->started_) {
        // Toggling a component several times before the starts phase queues it once.
        if (!c->startQueued_) {
            c->startQueued_ = true;
            startQueue_.push_back(c);
        }
    } else {
        // A component that has started before rejoins at the end of the update order, not at its
        // old place.
        AddToUpdates(c);
    }
}

void Engine::ComponentBecameInactive(Component* c, bool objectDeactivated) {
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        RemoveFromUpdates(c);
        Guarded("OnDisable", c, [c] { c->OnDisable(); });
    }
    // Disabling the component alone leaves its routines running; deactivating its object stops
    // them.
    if (objectDeactivated) routines_->StopOwned(c, true);
}

void Engine::ComponentDestroyed(Component* c) {
    RemoveFromUpdates(c);
    if (routines_) routines_->StopOwned(c, false);
    const void* p = c;
    // The address of a Tween or LayoutGroup may differ from that of its Component part, so each
    // entry is converted to Component before comparing. The start queue needs no such sweep, as it
    // holds weak references.
    std::erase_if(tweens_, [p](Tween* t) {
        return static_cast<const void*>(static_cast<Component*>(t)) == p;
    });
    std::erase_if(layouts_, [p](LayoutGroup* g) {
        return static_cast<const void*>(static_cast<Component*>(g)) == p;
    });
}

void Engine::AddToUpdates(Component* c) {
    if (!c->wantsUpdate() || c->updateIndex_ >= 0) return;
    c->updateIndex_ = static_cast<int>(updates_.size());
    updates_.push_back(c);
}

void Engine::RemoveFromUpdates(Component* c) {
    if (c->updateIndex_ < 0) return;
    // The slot is emptied rather than erased, so RunUpdates can be in the middle of the list; it
    // closes the gaps afterwards.
    updates_[static_cast<size_t>(c->updateIndex_)] = nullptr;
    c->updateIndex_ = -1;
}

void Engine::RunStarts() {
    if (startQueue_.empty()) return;
    std::vector<WeakRef<Component>> batch;
    // Components queued by a Start land in the emptied queue and wait for the next frame.
    batch.swap(startQueue_);
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared even if Start is skipped below, so a component disabled in the meantime can
        // queue again when it is next enabled.
        c->startQueued_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        Guarded("Start", c, [c] { c->Start(); });
        if (c->isActiveAndEnabled()) AddToUpdates(c);
    }
}

void Engine::RunUpdates() {
    for (size_t i = 0; i < updates_.size(); ++i)
        if (Component* c = updates_[i]) Guarded("Update", c, [c] { c->Update(); });
    // Compact the list, keeping order.
    size_t w = 0;
    // For example A, null, B becomes A, B, and B's updateIndex_ goes from 2 to 1;
    // RemoveFromUpdates relies on that index.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (Component* c = updates_[i]) {
            c->updateIndex_ = static_cast<int>(w);
            updates_[w++] = c;
        }
    }
    updates_.resize(w);
}

void Engine::RegisterTween(Tween* t) {
    if (std::find(tweens_.begin(), tweens_.end(), t) == tweens_.end()) tweens_.push_back(t);
}
void Engine::UnregisterTween(Tween* t) {
    std::erase(tweens_, t);
}
void Engine::RegisterLayout(LayoutGroup* g) {
    if (std::find(layouts_.begin(), layouts_.end(), g) == layouts_.end()) layouts_.push_back(g);
}
void Engine::UnregisterLayout(LayoutGroup* g) {
    std::erase(layouts_, g);
}

void Engine::RunTweens() {
    // Tweens may end and unregister themselves while stepping.
    for (size_t i = 0; i < tweens_.size();) {
        Tween* t = tweens_[i];
        Guarded("A tween", t,
                [&] { t->Step(t->ignoreTimeScale ? time_.unscaledDeltaTime : time_.deltaTime); });
        // If the first of A, B, C unregisters itself, B slides into slot 0, so i stays there and B
        // is not passed over.
        if (i < tweens_.size() && tweens_[i] == t) ++i;
    }
}

void Engine::RunLayout() {
    Running running(this);
    SyncCanvas();
    // Parents before children, so that a child group sees its final size.
    for (int pass = 0; pass < 4; ++pass) {
        // Laying out one group may make another dirty, so the list is walked again until nothing
        // is left to do. After four passes the rest waits for the next call, which bounds groups
        // that keep dirtying each other.
        bool any = false;
        for (size_t i = 0; i < layouts_.size(); ++i) {
            LayoutGroup* g = layouts_[i];
            if (g->dirty() && g->isActiveAndEnabled()) {
                g->RunLayoutPasses();
                any = true;
            }
        }
        if (!any) break;
    }
}

}  // namespace lm
