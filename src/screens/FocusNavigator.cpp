#include "screens/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ScrollRect.h"
#include "platform/Selectable.h"
#include "platform/Toggle.h"
#include "screens/FocusRing.h"
#include "screens/Focusable.h"
#include "screens/GUIManager.h"

namespace Pexlund::UI {

namespace {

lm::Vec2 CenterOf(const lm::GameObject& o) {
    return o.rect().worldRect().center();
}

// The scroll view a control lies in, or none.
lm::ScrollRect* ListOf(const lm::GameObject& o) {
    for (const lm::GameObject* p = o.parent(); p && !p->isSceneRoot(); p = p->parent())
        if (auto* list = p->GetComponent<lm::ScrollRect>()) return list;
    return nullptr;
}

lm::GameObject* ViewportOf(lm::ScrollRect& list) {
    lm::GameObject* v = list.viewport.get();
    return v ? v : list.gameObject();
}

bool IsOrUnder(const lm::GameObject* hit, const lm::GameObject& o) {
    return hit && (hit == &o || hit->IsChildOf(&o));
}

// The object directly under a canvas that holds o: its screen, panel or overlay.
const lm::GameObject* LayerOf(const lm::GameObject* o) {
    for (; o && o->parent() && !o->parent()->isSceneRoot(); o = o->parent())
        if (o->parent()->GetComponent<lm::Canvas>()) return o;
    return o;
}

// Whether what a pointer hits at o's centre leaves o to be tapped: nothing is hit, o itself
// (or what it holds), or an undecorated part of o's own layer (the board's background beneath
// an empty slot), not a control of its own nor anything of another layer (a dialog, a dim).
bool LeavesReachable(const lm::GameObject* hit, const lm::GameObject& o) {
    if (!hit || IsOrUnder(hit, o)) return true;
    if (LayerOf(hit) != LayerOf(&o)) return false;
    return !hit->GetComponentInParent<lm::Selectable>() && !hit->GetComponentInParent<Focusable>();
}

// Moves a list so the control lies inside its viewport (as far as the list can move).
void BringIntoView(lm::GameObject& o) {
    lm::ScrollRect* list = ListOf(o);
    if (!list) return;
    const lm::Rect view = ViewportOf(*list)->rect().worldRect();
    const lm::Rect r = o.rect().worldRect();
    float dy = 0;
    if (r.y < view.y)
        dy = view.y - r.y;  // below the view: the content moves up
    else if (r.y + r.height > view.y + view.height)
        dy = (view.y + view.height) - (r.y + r.height);
    if (dy != 0) list->ScrollBy({0, dy});
}

}  // namespace

bool FocusNavigator::ringShown() const {
    const FocusRing* r = ring.get();
    return r && r->shown();
}

void FocusNavigator::Awake() {
    lm::Engine::Get().events().SetKeyHandler(this);
}

void FocusNavigator::OnEnable() {
    lm::Engine::Get().events().SetKeyHandler(this);
}

void FocusNavigator::OnDisable() {
    if (lm::Engine* engine = lm::Engine::TryGet()) engine->events().SetKeyHandler(nullptr);
    if (FocusRing* r = ring.get()) r->Hide();
}

void FocusNavigator::Start() {
    bindings_.Load(lm::Engine::Get().prefs());
}

Focusable* FocusNavigator::FocusableOf(lm::GameObject* object) {
    if (!object) return nullptr;
    Focusable* f = object->GetComponent<Focusable>();
    return f && f->isActiveAndEnabled() ? f : nullptr;
}

int FocusNavigator::GroupOf(lm::GameObject* object) {
    const Focusable* f = FocusableOf(object);
    return f ? f->group : 0;
}

bool FocusNavigator::IsCandidate(const lm::GameObject& o) const {
    if (!o.activeInHierarchy()) return false;
    if (const auto* f = o.GetComponent<Focusable>(); f && f->isActiveAndEnabled()) return true;
    const auto* s = o.GetComponent<lm::Selectable>();
    if (!s || !s->navigable || !s->IsInteractable()) return false;
    // A control inside a Focusable (a crate in a slot) is reached through it.
    const lm::GameObject* p = o.parent();
    return !(p && !p->isSceneRoot() && p->GetComponentInParent<Focusable>());
}

bool FocusNavigator::Reachable(const lm::GameObject& o) const {
    if (!IsCandidate(o)) return false;
    const lm::EventSystem& events = lm::Engine::Get().events();
    if (lm::ScrollRect* list = ListOf(o)) {
        // A pointer reaches a list's rows by scrolling: the list itself must be reachable.
        const lm::GameObject* view = ViewportOf(*list);
        const lm::Rect r = o.rect().worldRect();
        const lm::Rect v = view->rect().worldRect();
        const lm::Vec2 probe{std::clamp(r.center().x, v.x + 1, v.x + v.width - 1),
                             std::clamp(r.center().y, v.y + 1, v.y + v.height - 1)};
        return IsOrUnder(events.Raycast(probe), *list->gameObject());
    }
    return LeavesReachable(events.Raycast(CenterOf(o)), o);
}

void FocusNavigator::Candidates(std::vector<lm::GameObject*>& out) const {
    out.clear();
    const lm::Scene& scene = lm::Engine::Get().scene();
    for (lm::Selectable* s : scene.FindObjectsOfType<lm::Selectable>())
        if (Reachable(*s->gameObject())) out.push_back(s->gameObject());
    for (Focusable* f : scene.FindObjectsOfType<Focusable>())
        if (lm::GameObject* o = f->gameObject();
            std::find(out.begin(), out.end(), o) == out.end() && Reachable(*o))
            out.push_back(o);
    SortReadingOrder(out);
}

void FocusNavigator::SortReadingOrder(std::vector<lm::GameObject*>& objects) const {
    // Top to bottom first (world y grows upwards), then rows: an object whose centre lies
    // within half the height of the row's first object shares its row.
    std::stable_sort(objects.begin(), objects.end(), [](lm::GameObject* a, lm::GameObject* b) {
        return CenterOf(*a).y > CenterOf(*b).y;
    });
    const bool rtl = rightToLeft && rightToLeft();
    size_t rowStart = 0;
    while (rowStart < objects.size()) {
        const lm::Rect first = objects[rowStart]->rect().worldRect();
        size_t rowEnd = rowStart + 1;
        while (rowEnd < objects.size() &&
               first.center().y - CenterOf(*objects[rowEnd]).y < first.height * 0.5f)
            ++rowEnd;
        std::stable_sort(objects.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         objects.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [rtl](lm::GameObject* a, lm::GameObject* b) {
                             return rtl ? CenterOf(*a).x > CenterOf(*b).x
                                        : CenterOf(*a).x < CenterOf(*b).x;
                         });
        rowStart = rowEnd;
    }
}

lm::GameObject* FocusNavigator::TopScreen() const {
    const GUIManager* gui = GUIManager::Instance;
    return gui ? gui->CURRENTPANEL() : nullptr;
}

void FocusNavigator::Focus(lm::GameObject* object) {
    lm::GameObject* before = focused_.get();
    if (object == before) return;
    if (Focusable* f = FocusableOf(before)) f->OnFocusExit();
    focused_ = object;
    if (object) {
        BringIntoView(*object);
        if (const int group = GroupOf(object)) {
            auto it = std::find_if(groupMemory_.begin(), groupMemory_.end(),
                                   [group](const auto& m) { return m.first == group; });
            if (it == groupMemory_.end())
                groupMemory_.emplace_back(group, object);
            else
                it->second = object;
        }
        if (Focusable* f = FocusableOf(object)) f->OnFocusEnter();
    }
    onFocusChanged.Invoke(object);
}

lm::GameObject* FocusNavigator::FirstStop() const {
    std::vector<lm::GameObject*> all;
    Candidates(all);
    if (all.empty()) return nullptr;
    // Into a group at the member focused there last.
    if (const int group = GroupOf(all.front()))
        for (const auto& m : groupMemory_)
            if (m.first == group && m.second && Reachable(*m.second.get())) return m.second.get();
    return all.front();
}

void FocusNavigator::MoveSpatially(lm::Vec2 d) {
    lm::GameObject* from = focused_.get();
    std::vector<lm::GameObject*> all;
    Candidates(all);
    const lm::Vec2 c = CenterOf(*from);
    lm::GameObject* best = nullptr;
    float bestScore = 0;
    for (lm::GameObject* o : all) {
        if (o == from) continue;
        const lm::Vec2 v = CenterOf(*o) - c;
        const float along = v.x * d.x + v.y * d.y;
        if (along <= 1) continue;  // not in that direction
        const float across = std::fabs(v.x * d.y - v.y * d.x);
        // Straight ahead wins over a little closer but off to the side.
        const float score = along + 2.5f * across;
        if (!best || score < bestScore) {
            best = o;
            bestScore = score;
        }
    }
    if (best) Focus(best);
}

void FocusNavigator::MoveInTabOrder(int step) {
    std::vector<lm::GameObject*> all;
    Candidates(all);
    // One stop per group: its first member in reading order stands for it.
    std::vector<lm::GameObject*> stops;
    std::vector<int> seenGroups;
    for (lm::GameObject* o : all) {
        const int group = GroupOf(o);
        if (group) {
            if (std::find(seenGroups.begin(), seenGroups.end(), group) != seenGroups.end())
                continue;
            seenGroups.push_back(group);
        }
        stops.push_back(o);
    }
    if (stops.empty()) return;
    lm::GameObject* from = focused_.get();
    const int fromGroup = GroupOf(from);
    int at = -1;
    for (size_t i = 0; i < stops.size(); ++i)
        if (stops[i] == from || (fromGroup && GroupOf(stops[i]) == fromGroup))
            at = static_cast<int>(i);
    const int n = static_cast<int>(stops.size());
    const int next = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    lm::GameObject* target = stops[static_cast<size_t>(next)];
    if (const int group = GroupOf(target))
        for (const auto& m : groupMemory_)
            if (m.first == group && m.second && Reachable(*m.second.get())) {
                target = m.second.get();
                break;
            }
    Focus(target);
}

void FocusNavigator::Activate() {
    lm::GameObject* o = focused_.get();
    if (!o) return;
    if (Focusable* f = FocusableOf(o)) {
        f->OnFocusAction(FocusAction::Activate);
        return;
    }
    if (auto* toggle = o->GetComponent<lm::Toggle>()) {
        if (toggle->IsInteractable()) toggle->SetIsOn(!toggle->isOn());
        return;
    }
    if (auto* button = o->GetComponent<lm::Button>()) button->Press();
}

void FocusNavigator::GoBack() {
    if (Focusable* f = FocusableOf(focused_.get()); f && f->OnFocusAction(FocusAction::Back))
        return;
    GUIManager* gui = GUIManager::Instance;
    // The main screen is never closed: Back on it does nothing.
    if (!gui || gui->navPanel.size() <= 1) return;
    // A screen closes as its own close control closes it (which may do more than close it:
    // the new-item announcement tells the tutorial); one without such a control just closes.
    if (lm::GameObject* top = gui->CURRENTPANEL())
        for (const char* name : {"Button_Close", "Button_Cancel"})
            if (lm::GameObject* close = top->FindDescendant(name);
                close && close->activeInHierarchy())
                if (auto* button = close->GetComponent<lm::Button>();
                    button && button->IsInteractable()) {
                    button->Press();
                    return;
                }
    gui->Back();
}

void FocusNavigator::Perform(FocusAction action) {
    lm::GameObject* o = focused_.get();
    if (!o || !Reachable(*o)) {
        // No focus where the player can see it: the first press only shows where it is, at
        // the end where Shift+Tab would have come from.
        if (action == FocusAction::Previous)
            MoveInTabOrder(-1);
        else
            Focus(FirstStop());
        PlaceRing();
        if (action != FocusAction::Back) return;
    }
    switch (action) {
        case FocusAction::Up:
            MoveSpatially({0, 1});
            break;
        case FocusAction::Down:
            MoveSpatially({0, -1});
            break;
        case FocusAction::Left:
            MoveSpatially({-1, 0});
            break;
        case FocusAction::Right:
            MoveSpatially({1, 0});
            break;
        case FocusAction::Next:
            MoveInTabOrder(1);
            break;
        case FocusAction::Previous:
            MoveInTabOrder(-1);
            break;
        case FocusAction::Activate:
            Activate();
            break;
        case FocusAction::Back:
            GoBack();
            break;
        case FocusAction::Delete:
        case FocusAction::Info:
            if (Focusable* f = FocusableOf(focused_.get())) f->OnFocusAction(action);
            break;
    }
    onAction.Invoke(action);
}

void FocusNavigator::OnKey(const lm::KeyEventData& e) {
    if (captureNextKey) {
        auto capture = std::move(captureNextKey);
        captureNextKey = nullptr;
        capture(e);
        return;
    }
    const auto action = bindings_.ActionOf(e.name, e.shift);
    if (!action) return;
    // A field being typed in keeps its keys; Tab and Back still leave it.
    if (lm::Engine::Get().events().focusedInput() && *action != FocusAction::Next &&
        *action != FocusAction::Previous && *action != FocusAction::Back)
        return;
    Perform(*action);
    nextCheck_ = 0;
    PlaceRing();
}

void FocusNavigator::OnTopChanged(lm::GameObject* previous, lm::GameObject* top) {
    if (previous) {
        auto it = std::find_if(remembered_.begin(), remembered_.end(),
                               [previous](const Remembered& r) { return r.screen == previous; });
        if (it == remembered_.end())
            remembered_.push_back({previous, focused_});
        else
            it->focus = focused_;
    }
    lm::GameObject* restore = nullptr;
    for (auto it = remembered_.begin(); it != remembered_.end(); ++it)
        if (it->screen == top) {
            restore = it->focus.get();
            remembered_.erase(it);
            break;
        }
    // Entries of screens that are gone are dropped, so the list stays as short as the stack.
    remembered_.erase(std::remove_if(remembered_.begin(), remembered_.end(),
                                     [](const Remembered& r) { return !r.screen.get(); }),
                      remembered_.end());
    if (restore && Reachable(*restore)) {
        Focus(restore);
        return;
    }
    Focus(ringShown() ? FirstStop() : nullptr);
}

void FocusNavigator::PlaceRing() {
    FocusRing* r = ring.get();
    if (!r) return;
    const lm::GameObject* o = focused_.get();
    const bool keys = lm::Engine::Get().events().lastInputSource() != lm::InputSource::Pointer;
    if (!keys || !o || !o->activeInHierarchy()) {
        r->Hide();
        return;
    }
    r->Show(o->rect().worldRect());
}

void FocusNavigator::Update() {
    lm::GameObject* top = TopScreen();
    if (top != lastTop_.get()) {
        lm::GameObject* previous = lastTop_.get();
        lastTop_ = top;
        OnTopChanged(previous, top);
    }
    const bool keys = lm::Engine::Get().events().lastInputSource() != lm::InputSource::Pointer;
    if (keys) {
        // While the ring is shown, its object must stay reachable: one that went away or was
        // covered (a tutorial's backdrop, a message over it) hands the focus on.
        const double now = lm::Engine::Get().time().unscaledTime;
        lm::GameObject* o = focused_.get();
        if (!o || !o->activeInHierarchy() || now >= nextCheck_) {
            nextCheck_ = now + kRecheckSeconds;
            if (!o || !Reachable(*o)) Focus(FirstStop());
        }
    }
    PlaceRing();
}

}  // namespace Pexlund::UI
