/*
 * Turns queued window input into calls on scene components. The Queue methods only append;
 * ProcessInput drains the queue in order, converts pointer positions to world space and hands each
 * entry to a pointer method, the focused input field or the key handler. HandlerObject climbs from
 * the hit object to the nearest one with an active handler, and Execute runs the handlers there.
 * The state of one press lives in data_ and down_ from PointerDown to PointerUp. Handlers may
 * destroy objects, so targets are read again from weak references between calls.
 */
#include "platform/EventSystem.h"

#include "platform/CanvasWalker.h"
#include "platform/Engine.h"
#include "platform/Guarded.h"
#include "platform/InputField.h"

namespace lm {
namespace {

// Most objects handle nothing: the object's cached lookup by kind answers that without a
// dynamic_cast per component; only an object that has a handler of I looks at each one.
template <class I>
bool MayHandle(const GameObject& o) {
    return o.GetComponent<I>() != nullptr;
}

// The first object from o upwards that has an active component handling I.
template <class I>
GameObject* HandlerObject(GameObject* o) {
    for (; o && !o->isSceneRoot(); o = o->parent()) {
        if (!MayHandle<I>(*o)) continue;
        // MayHandle only says that a handler exists, perhaps a disabled one. An object whose
        // handlers are all inactive is passed over and the climb goes on to its parent.
        for (const auto& c : o->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return o;
    }
    return nullptr;
}

// Calls every active handler of I on the object itself. Returns whether any ran.
template <class I, class Call>
bool Execute(GameObject* o, Call&& call) {
    if (!o || o->isDestroyed() || !MayHandle<I>(*o)) return false;
    // The handlers are collected before any runs (a handler may add or remove components). The
    // few an object has fit on the stack, so the moves of a drag allocate nothing.
    constexpr size_t kOnStack = 8;
    // Weak references, because an earlier handler may destroy a component that is still waiting
    // its turn; its entry then reads null and is skipped.
    WeakRef<Component> onStack[kOnStack];
    std::vector<WeakRef<Component>> more;
    size_t count = 0;
    for (const auto& c : o->components()) {
        if (!dynamic_cast<I*>(c.get()) || !c->isActiveAndEnabled()) continue;
        if (count < kOnStack)
            onStack[count] = c.get();
        else
            more.emplace_back(c.get());
        ++count;
    }
    auto run = [&](const WeakRef<Component>& h) {
        // Checked again at the moment of the call: a handler that ran before this one may have
        // disabled it since the list was made.
        if (Component* c = h.get(); c && c->isActiveAndEnabled())
            Guarded("A pointer handler", c, [&] { call(*dynamic_cast<I*>(c)); });
    };
    // count covers both stores, hence the double bound: with 10 handlers, 8 run from the stack
    // array and 2 from the vector, in component order.
    for (size_t i = 0; i < count && i < kOnStack; ++i) run(onStack[i]);
    for (const auto& h : more) run(h);
    return count > 0;
}

}  // namespace

EventSystem::EventSystem(Engine* engine)
    : engine_(engine), walker_(std::make_unique<CanvasWalker>()) {}

// Defined here because destroying the unique_ptr needs the complete CanvasWalker type, which the
// header only declares.
EventSystem::~EventSystem() = default;

void EventSystem::QueuePointerDown(Vec2 px) {
    queue_.push_back({Queued::Kind::Down, px, {}});
}
void EventSystem::QueuePointerMove(Vec2 px) {
    queue_.push_back({Queued::Kind::Move, px, {}});
}
void EventSystem::QueuePointerUp(Vec2 px) {
    queue_.push_back({Queued::Kind::Up, px, {}});
}
void EventSystem::QueueText(const std::string& utf8) {
    queue_.push_back({Queued::Kind::Text, {}, utf8});
}
void EventSystem::QueueKeyBackspace() {
    queue_.push_back({Queued::Kind::Backspace, {}, {}});
}
void EventSystem::QueueKeySubmit() {
    queue_.push_back({Queued::Kind::Submit, {}, {}});
}

void EventSystem::QueueKey(std::string_view name, bool shift, InputSource source) {
    // The name is copied, since the caller's string_view need not outlive the call; text carries
    // it until DeliverKey.
    Queued q{Queued::Kind::Key, {}, std::string(name)};
    q.shift = shift;
    q.source = source;
    queue_.push_back(std::move(q));
}

void EventSystem::ProcessInput() {
    if (queue_.empty()) return;
    // Swapping first means that input queued by a handler during the loop lands in queue_ and
    // waits for the next call, and cannot invalidate the iteration.
    processing_.swap(queue_);
    const Viewport& vp = engine_->viewport();
    for (const Queued& q : processing_) {
        switch (q.kind) {
            case Queued::Kind::Down:
                PointerDown(vp.ScreenToWorld(q.px));
                break;
            case Queued::Kind::Move:
                PointerMove(vp.ScreenToWorld(q.px));
                break;
            case Queued::Kind::Up:
                PointerUp(vp.ScreenToWorld(q.px));
                break;
            case Queued::Kind::Text:
                // Focus is looked up for each entry, so text queued after a press in the same
                // batch goes to the field which that press focused.
                if (InputField* f = focusedInput()) f->InsertText(q.text);
                break;
            case Queued::Kind::Backspace:
                if (InputField* f = focusedInput()) f->Backspace();
                break;
            case Queued::Kind::Submit:
                if (InputField* f = focusedInput()) f->Submit();
                break;
            case Queued::Kind::Key:
                DeliverKey(q);
                break;
        }
    }
    processing_.clear();
}

// The revision counts changes, not presses: pointer, pointer, key moves it once if the last source
// was already the pointer.
void EventSystem::NoteSource(InputSource source) {
    if (source == lastSource_) return;
    lastSource_ = source;
    ++sourceRevision_;
}

void EventSystem::DeliverKey(const Queued& q) {
    // Source and press time are noted before the handler is looked at, so a key that nobody takes
    // still counts as player activity.
    NoteSource(q.source);
    lastPressTime_ = engine_->time().unscaledTime;
    Component* c = keyHandler_.get();
    auto* handler = dynamic_cast<IKeyHandler*>(c);
    // The cast of a null component is null too, so this one test covers no handler, a destroyed
    // one and one of the wrong type.
    if (!handler || !c->isActiveAndEnabled()) return;
    key_.name.assign(q.text);
    key_.shift = q.shift;
    key_.source = q.source;
    Guarded("A key handler", c, [&] { handler->OnKey(key_); });
}

void EventSystem::SetKeyHandler(Component* handler) {
    keyHandler_ = handler;
}

GameObject* EventSystem::Raycast(Vec2 p) const {
    return walker_->FindHit(engine_->scene(), p);
}

// Hover belongs to the nearest object with an enter handler, not to the hit itself, so moving
// between two children of the same button sends nothing. Exit is sent before hovered_ changes,
// enter after.
void EventSystem::UpdateHover(GameObject* hit) {
    GameObject* enter = HandlerObject<IPointerEnterHandler>(hit);
    GameObject* before = hovered_.get();
    if (enter == before) return;
    if (before)
        Execute<IPointerExitHandler>(before,
                                     [&](IPointerExitHandler& h) { h.OnPointerExit(data_); });
    hovered_ = enter;
    data_.pointerEnter = enter;
    if (enter)
        Execute<IPointerEnterHandler>(enter,
                                      [&](IPointerEnterHandler& h) { h.OnPointerEnter(data_); });
}

void EventSystem::PointerDown(Vec2 world) {
    if (down_) PointerUp(data_.position);  // a lost release: finish the old press first
    down_ = true;
    NoteSource(InputSource::Pointer);
    lastPressTime_ = engine_->time().unscaledTime;
    data_ = PointerEventData{};
    data_.position = data_.pressPosition = world;
    data_.eligibleForClick = true;
    GameObject* hit = Raycast(world);
    UpdateHover(hit);
    data_.rawPointerPress = hit;

    // An object with a down handler claims the press. Only if there is none up the tree does the
    // nearest click handler become the press target, so that it can still be clicked on release.
    GameObject* press = HandlerObject<IPointerDownHandler>(hit);
    if (press)
        Execute<IPointerDownHandler>(press,
                                     [&](IPointerDownHandler& h) { h.OnPointerDown(data_); });
    else
        press = HandlerObject<IPointerClickHandler>(hit);
    data_.pointerPress = press;
    data_.pointerDrag = HandlerObject<IDragHandler>(hit);

    // The press object is still readable if its handler destroyed it, as objects are freed at the
    // end of the frame. Pressing anything without an input field gives null here and so clears the
    // focus.
    InputField* field = press ? press->GetComponent<InputField>() : nullptr;
    if (field != focusedInput()) SetFocusedInput(field);
}

void EventSystem::PointerMove(Vec2 world) {
    data_.delta = world - data_.position;
    data_.position = world;
    UpdateHover(Raycast(world));
    if (!down_) return;
    GameObject* drag = data_.pointerDrag.get();
    if (!drag) return;
    if (!data_.dragging) {
        // World distance times the scale is window pixels: at scale 2, 5 world units make 10
        // pixels and reach the default threshold. It is measured from the press position, so a
        // slow drag adds up over many moves.
        float distancePx = Vec2::Distance(world, data_.pressPosition) * engine_->viewport().scale();
        if (distancePx < dragThresholdPixels) return;
        data_.dragging = true;
        // A drag taken by another object, such as a list around a button, ends the press early:
        // the pressed object gets its up call but no click.
        if (GameObject* press = data_.pointerPress.get(); press && press != drag) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            data_.eligibleForClick = false;
            data_.pointerPress = nullptr;
        }
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
    }
    // Read again because OnBeginDrag may have destroyed the object. The move that crosses the
    // threshold sends both the begin and the first drag call.
    if (GameObject* d = data_.pointerDrag.get())
        Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vec2 world) {
    if (!down_) return;
    data_.delta = world - data_.position;
    data_.position = world;
    GameObject* hit = Raycast(world);
    if (GameObject* press = data_.pointerPress.get())
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    // A click needs the release to resolve to the very object that holds the press; letting go
    // elsewhere gives only the up call.
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(hit);
    if (GameObject* press = data_.pointerPress.get();
        press && press == clickTarget && data_.eligibleForClick)
        Execute<IPointerClickHandler>(press,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    if (data_.dragging) {
        // Drop comes before end of drag, and both before the state below is cleared, so the drop
        // handler can still read what is being dragged from data_.
        if (GameObject* drop = HandlerObject<IDropHandler>(hit))
            Execute<IDropHandler>(drop, [&](IDropHandler& h) { h.OnDrop(data_); });
        if (GameObject* d = data_.pointerDrag.get())
            Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    down_ = false;
    data_.dragging = false;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    UpdateHover(hit);
}

InputField* EventSystem::focusedInput() const {
    return focused_.get();
}

void EventSystem::SetFocusedInput(InputField* field) {
    focused_ = field;
}

}  // namespace lm
