/*
 * Answers a line of JSON with a line of JSON by driving a simulated game. Handle parses the line,
 * HandleRequest checks its envelope and turns exceptions into error replies, and Dispatch wraps
 * the body in a Request and finds the op's handler in a table. A handler first refuses unknown
 * fields, then reads its values, resolves a slot or path to a scene object where it needs one, and
 * acts on the Simulator passed to it. Refusals anywhere below HandleRequest travel as a thrown
 * CommandError, so a handler returns only on success. State between requests lives in the
 * Simulator and in the quit_ flag.
 */
#include "sim/SimProtocol.h"

// Sections: request fields and their checks; targets (paths and slots); the ops; dispatch.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <functional>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/board/GridManager.h"
#include "game/board/Slot.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/headless/PointerDriver.h"
#include "platform/headless/SettableClock.h"
#include "platform/json/Json.h"
#include "platform/json/SaveTransfer.h"
#include "platform/simads/SimulatedAdNetworks.h"
#include "scene/GameSnapshot.h"
#include "scene/SavedGameKeys.h"
#include "services/PXAdCanvas.h"
#include "sim/FocusStateReport.h"
#include "sim/GameStateReport.h"
#include "sim/ObjectPath.h"
#include "sim/SceneTreeReport.h"
#include "sim/ScrollIntoView.h"
#include "sim/SimJson.h"
#include "sim/Simulator.h"
#include "ui/Announcer.h"

namespace landmark {
namespace {

using json = lm::Json;

// A request that cannot be carried out; its message becomes the error reply.
struct CommandError {
    // Sent unchanged as the reply's "error". The struct does not derive from std::exception, so
    // HandleRequest catches it in a clause of its own and does not log it.
    std::string message;
};

// Being noreturn lets value-returning functions such as Request::Integer end in a call to it, and
// lets code after a check rely on what was checked.
[[noreturn]] void Fail(std::string message) {
    throw CommandError{std::move(message)};
}

// Adds quotes only; characters that JSON must escape are left to the serialiser in Dump.
std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// --- request fields ----------------------------------------------------------------------------

class Request {
  public:
    // Keeps a reference to the body, so the body must outlive the Request. Dispatch builds one on
    // its stack for a single call.
    Request(const json& body, std::string op) : body_(body), op_(std::move(op)) {}

    // Refuses fields the op does not take (a misspelt field must not be silently ignored).
    void Allow(std::initializer_list<const char*> names) const {
        // Stops at the first unknown field. "op" and "id" belong to the envelope and pass for
        // every op.
        for (const auto& [key, value] : body_.items()) {
            if (key == "op" || key == "id") continue;
            bool known = false;
            for (const char* n : names) known = known || key == n;
            if (known) continue;
            // The list is built only for the error text: pause with a field "x" gives "op 'pause'
            // has no field 'x' (it takes none)".
            std::string list;
            for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
            Fail("op " + Quote(op_) + " has no field " + Quote(key) +
                 (list.empty() ? std::string(" (it takes none)") : " (it takes: " + list + ")"));
        }
    }
    // A field set to null counts as present, so it reaches the type check and is refused there
    // instead of getting the default.
    bool Has(const char* name) const { return body_.contains(name); }
    // The reference points into the request body and lives as long as that does.
    const json& At(const char* name) const {
        if (!Has(name)) Fail("op " + Quote(op_) + " needs the field " + Quote(name));
        return body_.at(name);
    }
    // Exactly one of a set of alternative fields.
    const char* OneOf(std::initializer_list<const char*> names) const {
        // The result is one of the pointers passed in, not a copy. Callers pass string literals,
        // so it stays valid after the initializer list is gone.
        const char* found = nullptr;
        std::string list;
        for (const char* n : names) {
            list += (list.empty() ? "" : " or ") + Quote(n);
            if (!Has(n)) continue;
            // Two alternatives together are refused, since choosing one would silently ignore the
            // other.
            if (found)
                Fail("op " + Quote(op_) + " takes only one of " + Quote(found) + " and " +
                     Quote(n));
            found = n;
        }
        if (!found) Fail("op " + Quote(op_) + " needs " + list);
        return found;
    }

    // Takes integers as well as fractions, so 3 and 3.0 both pass. Ranges are left to the caller.
    double Number(const char* name) const {
        const json& v = At(name);
        if (!v.is_number()) Fail(Field(name) + " must be a number");
        const double d = v.get<double>();
        if (!std::isfinite(d)) Fail(Field(name) + " must be finite");
        return d;
    }
    // Accepts a whole number written either way: 5 and 5.0 both give 5, while 5.5 and "5" are
    // refused.
    int64_t Integer(const char* name) const {
        const json& v = At(name);
        if (v.is_number_integer()) {
            // An unsigned value above the int64_t maximum would turn negative in the conversion
            // below, and could then slip past a caller's upper limit.
            if (v.is_number_unsigned() &&
                v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                Fail(Field(name) + " is too large");
            return v.get<int64_t>();
        }
        if (v.is_number_float()) {
            const double d = v.get<double>();
            // The bound lies just under 2^53 (9007199254740992), so the double holds the whole
            // number exactly and the cast cannot overflow.
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
                return static_cast<int64_t>(d);
        }
        Fail(Field(name) + " must be a whole number");
    }
    std::string String(const char* name) const {
        const json& v = At(name);
        if (!v.is_string()) Fail(Field(name) + " must be a string");
        return v.get<std::string>();
    }
    // Only an absent field gives the default; a present one of another type is an error, so 0 or
    // "false" does not pass for false.
    bool Bool(const char* name, bool defaultValue) const {
        if (!Has(name)) return defaultValue;
        const json& v = body_.at(name);
        if (!v.is_boolean()) Fail(Field(name) + " must be true or false");
        return v.get<bool>();
    }
    lm::Vec2 Point(const char* name) const {
        const json& v = At(name);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            Fail(Field(name) + " must be [x, y] in window pixels");
        // Read as doubles so that the range is checked before narrowing. Within 1e6 a float still
        // holds each whole pixel exactly.
        const double x = v[0].get<double>(), y = v[1].get<double>();
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6)
            Fail(Field(name) + " must hold two finite numbers");
        return {static_cast<float>(x), static_cast<float>(y)};
    }
    // Public because the handlers use it too, so that range errors name the field and op in the
    // same words as type errors.
    std::string Field(const char* name) const {
        return "the field " + Quote(name) + " of op " + Quote(op_);
    }

  private:
    // Not owned; see the constructor.
    const json& body_;
    std::string op_;
};

// --- targets -----------------------------------------------------------------------------------

struct Target {
    lm::GameObject* object = nullptr;  // what the pointer aims at
    // Taken when the target is resolved; it does not follow the object if that moves later, which
    // is why OpTap computes it again after scrolling.
    lm::Vec2 world;                    // its centre
};

// Slot numbers in the protocol start at 1. The grid's own list is tried first; without a grid, or
// with no entry for n, the object is looked up in the scene by name. The slot found may be
// inactive, so callers check that themselves.
lm::GameObject* SlotObject(Simulator& sim, int64_t n) {
    if (n < 1 || n > GridManager::kBoardSlots)
        Fail("there is no slot " + std::to_string(n) + " (slots are numbered 1 to " +
             std::to_string(GridManager::kBoardSlots) + ")");
    if (GridManager* grid = GridManager::instance) {
        // The range check above ensures n is at least 1, so neither the cast nor n - 1 can wrap:
        // slot 1 is gridSlots[0].
        if (static_cast<size_t>(n) <= grid->gridSlots.size())
            if (Slot* slot = grid->gridSlots[static_cast<size_t>(n - 1)].get())
                return slot->gameObject();
    }
    // For n = 7 the name looked up is "GridSlot - (7)".
    ObjectPath::Result r =
        ObjectPath::Resolve(sim.engine().scene(), "GridSlot - (" + std::to_string(n) + ")");
    if (!r.object) Fail("slot " + std::to_string(n) + " is not in the scene: " + r.error);
    return r.object;
}

// An object that is active itself but not in the hierarchy must have an inactive ancestor, and the
// message says so. `what` starts the sentence shown to the user.
void RequireActive(const lm::GameObject& o, const std::string& what) {
    if (!o.activeInHierarchy())
        Fail(what + " (" + Quote(ObjectPath::Of(o)) + ") is not active in the hierarchy" +
             (o.activeSelf() ? " (a parent of it is hidden)" : ""));
}

// The centre of slot n's content (a crate or an item), else of the slot itself.
Target SlotTarget(Simulator& sim, int64_t n, bool needContent) {
    lm::GameObject* slot = SlotObject(sim, n);
    const std::string what = "slot " + std::to_string(n);
    // Tested before RequireActive so that a slot that is itself switched off gets the message
    // about open slots. A slot hidden by a parent passes here and is refused by the next check.
    if (!slot->activeSelf()) {
        int open =
            GridManager::instance ? static_cast<int>(GridManager::instance->slots.size()) : 0;
        // The count is 0 when there is no grid.
        Fail(what + " is not open (the board has " + std::to_string(open) + " open slots)");
    }
    RequireActive(*slot, what);
    lm::GameObject* content = nullptr;
    if (Slot* s = slot->GetComponent<Slot>()) content = s->item();
    if (needContent && !content) Fail(what + " is empty");
    // Content that is present but inactive satisfies needContent, yet the pointer then aims at the
    // slot itself.
    lm::GameObject* aim = content && content->activeInHierarchy() ? content : slot;
    return {aim, lm::PointerDriver::CenterOf(*aim)};
}

// Inactive objects are accepted, so tree and text can inspect hidden parts of the scene;
// PathTarget adds the check that pointer ops need.
lm::GameObject* PathObject(Simulator& sim, const std::string& path) {
    ObjectPath::Result r = ObjectPath::Resolve(sim.engine().scene(), path);
    if (!r.object) Fail(r.error);
    return r.object;
}

Target PathTarget(Simulator& sim, const std::string& path) {
    lm::GameObject* o = PathObject(sim, path);
    RequireActive(*o, "the object");
    return {o, lm::PointerDriver::CenterOf(*o)};
}

// `path` or `slot`.
Target TapTarget(Simulator& sim, const Request& r) {
    // The std::string makes this compare characters; two const char* would compare addresses.
    // OneOf has already refused a request with both fields or neither.
    if (std::string(r.OneOf({"path", "slot"})) == "path") return PathTarget(sim, r.String("path"));
    // Content is not required, so an empty slot can be tapped.
    return SlotTarget(sim, r.Integer("slot"), false);
}

json PathOrNull(const lm::GameObject* o) {
    return o ? json(ObjectPath::Of(*o)) : json(nullptr);
}

// Pointer and key handlers call this after resolving their arguments and before any input, so a
// bad target is reported first and a refused request sends nothing to the game.
void RequireForeground(Simulator& sim) {
    if (sim.paused()) Fail("the application is in the background: send resume first");
}

// What the last pointer-down hit: the object that took the press (after bubbling up to the
// first handler) and the object under the pointer.
json PressReport(Simulator& sim) {
    // OpTap and OpPress read this between Down and Up, while the press is still current.
    const lm::PointerEventData& e = sim.engine().events().current();
    lm::GameObject* raw = e.rawPointerPress.get();
    lm::GameObject* press = e.pointerPress.get();
    // An object that takes drags but no presses is reported as the hit. With neither handler,
    // "hit" equals "raw", and both are null when nothing lay under the pointer.
    if (!press) press = e.pointerDrag.get();
    return {{"hit", PathOrNull(press ? press : raw)}, {"raw", PathOrNull(raw)}};
}

uint64_t FramesFor(Simulator& sim, double seconds) {
    // Rounds up, so a hold is not shorter than asked: at 60 fps, 0.051 s is 3.06 frames and gives
    // 4. The small subtraction keeps a rounding error just above a whole number from adding a
    // frame; 0 seconds gives 0.
    const double frames = std::ceil(seconds * sim.config().fps - 1e-9);
    return frames <= 0 ? 0 : static_cast<uint64_t>(frames);
}

// --- the ops -----------------------------------------------------------------------------------

json OpAdvance(Simulator& sim, const Request& r) {
    r.Allow({"seconds", "frames"});
    uint64_t frames = 0;
    if (std::string(r.OneOf({"seconds", "frames"})) == "seconds") {
        const double s = r.Number("seconds");
        if (s < 0) Fail(r.Field("seconds") + " must not be negative");
        // Rounds to the nearest frame, unlike FramesFor: at 60 fps, 0.01 s is 0.6 and runs one
        // frame, while 0.008 s is 0.48 and runs none.
        const double f = std::round(s * sim.config().fps);
        // Compared as a double before the cast, because converting a double too large for uint64_t
        // is undefined.
        if (f > static_cast<double>(SimProtocol::kMaxFramesPerCommand))
            Fail("at most " + std::to_string(SimProtocol::kMaxFramesPerCommand) +
                 " frames per advance");
        frames = static_cast<uint64_t>(f);
    } else {
        const int64_t f = r.Integer("frames");
        if (f < 0) Fail(r.Field("frames") + " must not be negative");
        // f is not negative here, so the cast to unsigned keeps its value.
        if (static_cast<uint64_t>(f) > SimProtocol::kMaxFramesPerCommand)
            Fail("at most " + std::to_string(SimProtocol::kMaxFramesPerCommand) +
                 " frames per advance");
        frames = static_cast<uint64_t>(f);
    }
    if (sim.paused()) {
        // A phone runs no frames for an app in the background; only the device's time passes.
        sim.clock().AddSeconds(static_cast<double>(frames) * sim.frameSeconds());
        // No frame runs here, so notifications that fell due during the jump have to be shown
        // explicitly.
        sim.ShowDueNotifications();
        // "frames" is 0 because none ran, although the clock moved by the time they would have
        // taken: 90 seconds asked at 60 fps moves it 90 seconds.
        return {{"frames", 0}, {"paused", true}, {"clock", sim.clock().Now().ToIsoString()}};
    }
    sim.RunFrames(frames);
    return {{"frames", frames}, {"clock", sim.clock().Now().ToIsoString()}};
}

// Waits in real time, without running frames, until the HTTP requests under way have been
// answered (their answers are picked up by the next frame, as in the game).
json OpAwaitNetwork(Simulator& sim, const Request& r) {
    r.Allow({"seconds"});
    // The limit is in real seconds, not game time; 20 applies when the field is absent.
    const double limit = r.Has("seconds") ? r.Number("seconds") : 20;
    if (!(limit >= 0 && limit <= 60)) Fail(r.Field("seconds") + " must be from 0 to 60");
    return {{"idle", sim.AwaitNetwork(limit)}};
}

json OpClock(Simulator& sim, const Request& r) {
    r.Allow({"set", "add"});
    if (std::string(r.OneOf({"set", "add"})) == "set") {
        const std::string text = r.String("set");
        std::optional<lm::DateTime> t = lm::DateTime::ParseIso(text);
        if (!t)
            Fail(r.Field("set") + " must be a date-time YYYY-MM-DDTHH:MM:SS, not " + Quote(text));
        sim.clock().Set(*t);
    } else {
        // May be negative, which turns the clock back.
        const double s = r.Number("add");
        if (std::fabs(s) > SimProtocol::kMaxClockStepSeconds)
            Fail(r.Field("add") + " must be within " +
                 std::to_string(static_cast<int64_t>(SimProtocol::kMaxClockStepSeconds)) +
                 " seconds");
        // Tries the step on a copy, so a refused one leaves the clock alone. The clock's fraction
        // of a second joins in before rounding down, so carries count: fraction 0.75 plus 0.5
        // moves one second on, and fraction 0.25 minus 0.5 moves one second back.
        const lm::DateTime after = sim.clock().Now().AddSeconds(
            static_cast<int64_t>(std::floor(s + sim.clock().Fraction())));
        if (after.year < 1 || after.year > 9999) Fail("the clock would leave the years 1 to 9999");
        sim.clock().AddSeconds(s);
    }
    // Runs after both forms, as either can carry the clock past the time of a notification.
    sim.ShowDueNotifications();
    return {{"clock", sim.clock().Now().ToIsoString()}};
}

// Serves both pause and resume. The state in the reply is read back from the simulator, not copied
// from the argument.
json OpPause(Simulator& sim, const Request& r, bool paused) {
    r.Allow({});
    sim.SetPaused(paused);
    return {{"paused", sim.paused()}};
}

json OpRestart(Simulator& sim, const Request& r) {
    r.Allow({});
    sim.Restart();
    // A scene that did not load properly is not an error reply: "ok" is still true, so a caller
    // has to look at "sceneOk".
    return {{"launch", sim.launches()},
            {"sceneOk", sim.sceneOk()},
            {"clock", sim.clock().Now().ToIsoString()}};
}

json OpTap(Simulator& sim, const Request& r) {
    r.Allow({"path", "slot"});
    Target t = TapTarget(sim, r);
    RequireForeground(sim);
    // Counted from before the scrolling, so "frames" in the reply includes the frames spent on it.
    const uint64_t before = sim.frameCount();
    // A control in a scrolling list is dragged into view first, as a finger would.
    const int scrolls = ScrollIntoView::Run(sim.pointer(), *t.object);
    // Scrolling has moved the object, so the centre found earlier would miss it.
    if (scrolls > 0) t.world = lm::PointerDriver::CenterOf(*t.object);
    sim.pointer().Down(t.world);
    // Must come before Up, since it describes the press in progress.
    json reply = PressReport(sim);
    sim.pointer().Up(t.world);
    reply["frames"] = sim.frameCount() - before;
    // The point actually pressed, in world coordinates, after any scrolling.
    reply["at"] = {SimJson::Float(t.world.x), SimJson::Float(t.world.y)};
    if (scrolls > 0) reply["scrolled"] = scrolls;
    return reply;
}

// The key names `key` accepts: those the game's windows and page send (KeyEvents.h).
bool KnownKeyName(const std::string& name) {
    static const char* const kNamed[] = {
        "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Enter",  "Space",    "Escape", "Tab",
        "Delete",  "Backspace", "Home",      "End",        "PageUp", "PageDown", "Insert", "PadUp",
        "PadDown", "PadLeft",   "PadRight",  "PadA",       "PadB",   "PadX",     "PadY"};
    for (const char* n : kNamed)
        if (name == n) return true;
    // Lower-case letters are refused: the key is named "A", and shift is a separate field.
    if (name.size() == 1)
        return (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9');
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
        const int n = std::atoi(name.c_str() + 1);
        // Comparing the number written back with the text rejects spellings that atoi lets
        // through: "F01" and "F1x" both read as 1, but "1" is neither "01" nor "1x". "F13" fails
        // the range.
        return n >= 1 && n <= 12 && std::to_string(n) == name.substr(1);
    }
    return false;
}

json OpKey(Simulator& sim, const Request& r) {
    r.Allow({"name", "shift"});
    const std::string name = r.String("name");
    if (!KnownKeyName(name))
        Fail(r.Field("name") + " is no key name: " + Quote(name) +
             " (ArrowUp, ArrowDown, ArrowLeft, ArrowRight, Enter, Space, Escape, Tab, Delete, "
             "Backspace, Home, End, PageUp, PageDown, Insert, A..Z, 0..9, F1..F12, PadUp, "
             "PadDown, PadLeft, PadRight, PadA, PadB, PadX, PadY)");
    const bool shift = r.Bool("shift", false);
    RequireForeground(sim);
    // A prefix test, which "PageUp" does not meet. A key counts as gamepad input by its name
    // alone.
    const bool pad = name.rfind("Pad", 0) == 0;
    sim.engine().events().QueueKey(name, shift,
                                   pad ? lm::InputSource::Gamepad : lm::InputSource::Keyboard);
    // The key is only queued above; this frame lets the game handle it before the focus is
    // reported.
    sim.RunFrames(1);
    json reply = FocusStateReport::Build(sim.engine().scene());
    // With no focus to report, the reply is still an object and carries just the frame count.
    if (reply.is_null()) reply = json::object();
    reply["frames"] = 1;
    return reply;
}

// What the game said by itself since the last call (Announcer), oldest first.
json OpAnnouncements(Simulator& sim, const Request& r) {
    r.Allow({});
    json out = json::array();
    // A scene without an Announcer gives an empty list, not an error.
    if (auto* announcer = sim.engine().scene().FindObjectOfType<Announcer>()) {
        std::vector<Announcer::Announcement> said;
        announcer->Take(said);
        for (const auto& a : said) out.push_back({{"text", a.text}, {"lang", a.lang}});
    }
    return {{"announcements", out}};
}

json OpPress(Simulator& sim, const Request& r) {
    r.Allow({"path", "slot", "seconds"});
    const double seconds = r.Number("seconds");
    if (seconds < 0 || seconds > SimProtocol::kMaxPressSeconds)
        Fail(r.Field("seconds") + " must be between 0 and " +
             std::to_string(static_cast<int>(SimProtocol::kMaxPressSeconds)));
    // Unlike tap, press does not scroll, so an object outside the visible part of a list is
    // pressed at its centre as it stands.
    const Target t = TapTarget(sim, r);
    RequireForeground(sim);
    const uint64_t before = sim.frameCount();
    sim.pointer().Down(t.world);
    json reply = PressReport(sim);
    // The down frame is part of the hold.
    const uint64_t hold = FramesFor(sim, seconds);
    // At 60 fps a press of 0.5 s is 30 frames: the one of Down and 29 here. The test for 0 keeps
    // the unsigned subtraction from wrapping to a huge count.
    sim.RunFrames(hold > 0 ? hold - 1 : 0);
    sim.pointer().Up(t.world);
    reply["frames"] = sim.frameCount() - before;
    return reply;
}

json OpDrag(Simulator& sim, const Request& r) {
    r.Allow({"from", "to", "to_path", "release"});
    const int64_t from = r.Integer("from");
    // With false the pointer stays down after the last step, so later requests can look at the
    // drag in progress or end it with pointer "up".
    const bool release = r.Bool("release", true);
    const bool toSlot = std::string(r.OneOf({"to", "to_path"})) == "to";
    const int64_t to = toSlot ? r.Integer("to") : 0;
    const std::string toPath = toSlot ? std::string() : r.String("to_path");
    // The source must hold something to drag; an empty slot is refused before the pointer moves.
    const Target start = SlotTarget(sim, from, true);
    Target end;
    if (toSlot) {
        lm::GameObject* slot = SlotObject(sim, to);
        RequireActive(*slot, "slot " + std::to_string(to));
        // The end is the slot itself, whatever it holds, while the start aims at the content.
        end = {slot, lm::PointerDriver::CenterOf(*slot)};
    } else {
        end = PathTarget(sim, toPath);
    }
    RequireForeground(sim);
    const uint64_t before = sim.frameCount();
    sim.pointer().Drag(start.world, end.world, SimProtocol::kDragSteps, release);
    json reply;
    reply["frames"] = sim.frameCount() - before;
    // Slots count from 1, so a value of 0 or less means nothing is being dragged and becomes null.
    const int dragged = GameSnapshot::DraggedFromSlot();
    reply["dragging"] = dragged > 0 ? json(dragged) : json(nullptr);
    return reply;
}

json OpPointer(Simulator& sim, const Request& r) {
    r.Allow({"down", "move", "up"});
    const std::string kind = r.OneOf({"down", "move", "up"});
    // The field's name is the kind of event and its value the point, as in {"op": "pointer",
    // "down": [100, 200]}.
    const lm::Vec2 px = r.Point(kind.c_str());
    RequireForeground(sim);
    // Works one level below tap and drag: it takes window pixels instead of world points, and
    // looks up no target, so a gesture can be built from separate requests.
    lm::EventSystem& events = sim.engine().events();
    if (kind == "down")
        events.QueuePointerDown(px);
    else if (kind == "move")
        events.QueuePointerMove(px);
    else
        events.QueuePointerUp(px);
    // The event is only queued until a frame runs, so the press report below has to wait for this.
    sim.RunFrames(1);
    const lm::Vec2 w = sim.engine().viewport().ScreenToWorld(px);
    // Move and up start no press, so they report only the frame and the world point.
    json reply = kind == "down" ? PressReport(sim) : json::object();
    reply["frames"] = 1;
    reply["world"] = {SimJson::Float(w.x), SimJson::Float(w.y)};
    return reply;
}

json OpState(Simulator& sim, const Request& r) {
    r.Allow({});
    return GameStateReport::Build(sim);
}

json OpPrefs(Simulator& sim, const Request& r) {
    r.Allow({});
    json prefs = json::object();
    // Keys and strings are copied into the reply. The type travels with each value, because an int
    // 1 and a float 1 look alike in JSON.
    sim.engine().prefs().ForEach([&](const lm::PreferenceStore::Entry& e) {
        json value;
        switch (e.type) {
            case lm::PrefType::Int:
                value = e.intValue;
                break;
            case lm::PrefType::Float:
                value = SimJson::Float(e.floatValue);
                break;
            case lm::PrefType::String:
                value = std::string(e.stringValue);
                break;
        }
        prefs[std::string(e.key)] = {{"type", lm::PrefTypeName(e.type)},
                                     {"value", std::move(value)}};
    });
    return {{"prefs", std::move(prefs)}};
}

json OpSetPref(Simulator& sim, const Request& r) {
    r.Allow({"key", "type", "value"});
    const std::string key = r.String("key");
    if (key.empty()) Fail(r.Field("key") + " must not be empty");
    // The store takes a key with a zero byte for a sign of a damaged file.
    if (key.find('\0') != std::string::npos) Fail(r.Field("key") + " must not hold a zero byte");
    const std::string type = r.String("type");
    lm::PreferenceStore& prefs = sim.engine().prefs();
    if (type == "int") {
        const int64_t v = r.Integer("value");
        // Checked in 64 bits before the cast: 2147483647 fits, 2147483648 is refused.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            Fail(r.Field("value") + " does not fit a 32-bit int");
        prefs.SetInt(key, static_cast<int>(v));
    } else if (type == "float") {
        const double v = r.Number("value");
        // Tests the range only; a value such as 0.1 passes and is stored as the nearest float.
        if (std::fabs(v) > std::numeric_limits<float>::max())
            Fail(r.Field("value") + " does not fit a float");
        prefs.SetFloat(key, static_cast<float>(v));
    } else if (type == "string") {
        prefs.SetString(key, r.String("value"));
    } else {
        // Nothing has been written yet, so an unknown type leaves the store as it was.
        Fail(r.Field("type") + " must be \"int\", \"float\" or \"string\", not " + Quote(type));
    }
    prefs.Commit();  // set-up written between frames is durable at once
    return json::object();
}

json OpExportSave(Simulator& sim, const Request& r) {
    r.Allow({"path"});
    const std::string path = r.String("path");
    // An empty string means success; anything else is the reason for the failure.
    const std::string error =
        lm::SaveTransfer::ExportFile(sim.store(), path, LM_GAME_VERSION, sim.clock().Now());
    if (!error.empty()) Fail("the save was not exported: " + error);
    // Counted by walking the store after the export succeeded.
    size_t keys = 0;
    sim.store().ForEach([&](const lm::PreferenceStore::Entry&) { ++keys; });
    return {{"keys", keys}};
}

// Replaces the save and starts the game anew on it, as the player would after an import.
json OpImportSave(Simulator& sim, const Request& r) {
    r.Allow({"path"});
    const lm::SaveTransfer::Save save = lm::SaveTransfer::ReadFile(r.String("path"));
    // Three steps share one error text: reading, checking the entries, replacing the store. Each
    // runs only if the one before it succeeded, so a bad file does not reach ReplaceAll.
    std::string error = save.ok() ? SavedGameKeys::Check(save.StoreEntries()) : save.error;
    if (error.empty() && !sim.store().ReplaceAll(save.StoreEntries()))
        error = "the saved game cannot be written now (see the log)";
    if (!error.empty()) Fail("the save was not imported: " + error + "; nothing was changed");
    // Reached only once the store holds the new save. On failure the running game goes on
    // undisturbed.
    sim.Restart();
    return {{"keys", save.entries.size()},
            {"gameVersion", save.gameVersion},
            {"exportedAt", save.exportedAt.ToIsoString()},
            {"launch", sim.launches()}};
}

json OpDeletePref(Simulator& sim, const Request& r) {
    r.Allow({"key"});
    const std::string key = r.String("key");
    lm::PreferenceStore& prefs = sim.engine().prefs();
    // Asked before the deletion, since afterwards the answer would be false in either case. A
    // missing key is reported this way, not refused.
    const bool existed = prefs.HasKey(key);
    prefs.DeleteKey(key);
    prefs.Commit();
    return {{"existed", existed}};
}

json OpTree(Simulator& sim, const Request& r) {
    r.Allow({"path", "depth"});
    // Marks that no depth was given. A request cannot send it, as negative depths are refused.
    int depth = -1;
    if (r.Has("depth")) {
        const int64_t d = r.Integer("depth");
        if (d < 0 || d > 1000) Fail(r.Field("depth") + " must be between 0 and 1000");
        depth = static_cast<int>(d);
    }
    if (r.Has("path"))
        return {{"tree", SceneTreeReport::Of(*PathObject(sim, r.String("path")), depth)}};
    return {{"tree", SceneTreeReport::OfScene(sim.engine().scene(), depth)}};
}

json OpText(Simulator& sim, const Request& r) {
    r.Allow({"path"});
    lm::GameObject* o = PathObject(sim, r.String("path"));
    const lm::Text* text = o->GetComponent<lm::Text>();
    json reply;
    if (!text) {
        // A button or panel: the first label inside it.
        text = o->GetComponentInChildren<lm::Text>(true);
        if (!text) Fail(Quote(ObjectPath::Of(*o)) + " has no text label");
        // "label" appears only when the text came from a child, and tells which one.
        reply["label"] = ObjectPath::Of(*text->gameObject());
    }
    reply["text"] = text->text;
    // Describes the label itself, which may be hidden inside a visible button.
    reply["active"] = text->gameObject()->activeInHierarchy();
    return reply;
}

json OpEvents(Simulator& sim, const Request& r) {
    r.Allow({});
    json list = json::array();
    uint64_t dropped = 0;
    // TakeEvents fills `dropped` before the loop starts, so the count is ready for the reply.
    for (auto& e : sim.TakeEvents(&dropped))
        list.push_back({{"name", e.name}, {"parameters", e.parameters}});
    return {{"events", std::move(list)}, {"dropped", dropped}};
}

const char* LevelName(lm::LogLevel level) {
    switch (level) {
        case lm::LogLevel::Debug:
            return "debug";
        case lm::LogLevel::Warning:
            return "warning";
        case lm::LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new level is not handled.
    return "?";
}

json OpLog(Simulator& sim, const Request& r) {
    r.Allow({});
    uint64_t dropped = 0;
    json lines = json::array();
    for (auto& line : sim.TakeLog(&dropped))
        lines.push_back({{"level", LevelName(line.level)}, {"text", line.text}});
    return {{"lines", std::move(lines)}, {"dropped", dropped}};
}

// The simulated ad networks: how one network loads one kind of ad.
json OpAds(Simulator& sim, const Request& r) {
    r.Allow({"network", "kind", "fill", "latency", "outcome"});
    const std::string network = r.String("network");
    const std::optional<int> n = lm::SimulatedAdSettings::NetworkIndex(network);
    if (!n)
        Fail(r.Field("network") + " must be \"ironsource\", \"engineads\" or \"vungle\", not " +
             Quote(network));
    const std::string kind = r.String("kind");
    const std::optional<int> k = lm::SimulatedAdSettings::KindIndex(kind);
    if (!k) Fail(r.Field("kind") + " must be \"interstitial\" or \"video\", not " + Quote(kind));
    // A copy of the current settings: omitted fields keep their values, and a bad field further
    // down fails before ConfigureAds, so a request applies as a whole or not at all.
    lm::SimulatedAdKindSettings s = sim.config().ads.At(*n, *k);
    if (r.Has("fill")) {
        const double fill = r.Number("fill");
        if (fill < 0 || fill > 1) Fail(r.Field("fill") + " must be from 0 to 1");
        s.fill = fill;
    }
    if (r.Has("latency")) {
        const double latency = r.Number("latency");
        if (latency < 0 || latency > lm::SimulatedAdKindSettings::kMaxLatency)
            Fail(r.Field("latency") + " must be seconds from 0 to 3600");
        // Both ends of the range get the same value, which makes the delay fixed.
        s.latency = s.latencyMax = latency;
    }
    if (r.Has("outcome")) {
        const std::string outcome = r.String("outcome");
        std::optional<lm::SimulatedAdKindSettings::Outcome> o =
            lm::SimulatedAdSettings::OutcomeFrom(outcome);
        if (!o)
            Fail(r.Field("outcome") +
                 " must be \"player\", \"completed\", \"skipped\" or \"failed\", not " +
                 Quote(outcome));
        s.outcome = *o;
    }
    // The only step that changes anything; the reply then shows the merged settings, including
    // fields the request left out.
    sim.ConfigureAds(*n, *k, s);
    return {{"network", network},
            {"kind", kind},
            {"fill", s.fill},
            {"latency", s.latency},
            {"outcome", lm::SimulatedAdSettings::OutcomeName(s.outcome)}};
}

// Ends the ad on screen as the player would: watched to the end, closed early, or failed.
json OpAdResult(Simulator& sim, const Request& r) {
    r.Allow({"result"});
    const std::string result = r.String("result");
    // Set by each accepted branch; the last one does not return.
    lm::AdNetworks::Outcome outcome;
    if (result == "completed")
        outcome = lm::AdNetworks::Outcome::Completed;
    else if (result == "skipped")
        outcome = lm::AdNetworks::Outcome::Skipped;
    else if (result == "failed")
        outcome = lm::AdNetworks::Outcome::Failed;
    else
        Fail(r.Field("result") + " must be \"completed\", \"skipped\" or \"failed\", not " +
             Quote(result));
    const lm::AdNetworks::ShownAd* shown = sim.ads().Showing();
    if (!shown) Fail("no ad is showing");
    // Read before EndShownAd, because `shown` describes the ad that call ends.
    json reply = {{"network", shown->network}, {"kind", lm::AdNetworks::KindName(shown->kind)}};
    sim.ads().EndShownAd(outcome);
    // The ad canvas goes at once, as the ad did: the next tap reaches the game.
    if (auto* canvas = sim.engine().scene().FindObjectOfType<PXAdCanvas>()) canvas->Sync();
    reply["result"] = result;
    return reply;
}

json OpOpened(Simulator& sim, const Request& r) {
    r.Allow({});
    return {{"opened", sim.TakeOpened()}};
}

// "ok" first, then "error" or "id", then the rest in name order: easy to read by eye.
std::string Dump(const json& reply) {
    // The plain Json type sorts its keys by name; the ordered one keeps the order of insertion,
    // which puts the three leading fields first.
    lm::OrderedJson out;
    for (const char* first : {"ok", "error", "id"})
        if (reply.contains(first)) out[first] = reply[first];
    for (const auto& [key, value] : reply.items())
        if (key != "ok" && key != "error" && key != "id") out[key] = value;
    // The indent of -1 keeps the reply on one line, as a line protocol needs. Bytes that are not
    // valid UTF-8 are replaced instead of throwing: Handle calls this outside any try block, and
    // may quote text cut in the middle of a character.
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// --- dispatch ----------------------------------------------------------------------------------

json SimProtocol::Dispatch(const std::string& op, const json& body) {
    const Request r(body, op);
    using Handler = std::function<json(Simulator&, const Request&)>;
    // Built once, on the first call, and shared by all SimProtocol objects. The handlers get the
    // simulator as an argument and hold none, so protocols on different threads can use the table
    // at once.
    static const std::map<std::string, Handler, std::less<>> ops = {
        {"advance", OpAdvance},
        {"clock", OpClock},
        {"pause", [](Simulator& s, const Request& q) { return OpPause(s, q, true); }},
        {"resume", [](Simulator& s, const Request& q) { return OpPause(s, q, false); }},
        {"restart", OpRestart},
        {"tap", OpTap},
        {"key", OpKey},
        {"announcements", OpAnnouncements},
        {"press", OpPress},
        {"drag", OpDrag},
        {"pointer", OpPointer},
        {"state", OpState},
        {"prefs", OpPrefs},
        {"setPref", OpSetPref},
        {"deletePref", OpDeletePref},
        {"exportSave", OpExportSave},
        {"importSave", OpImportSave},
        {"tree", OpTree},
        {"text", OpText},
        {"events", OpEvents},
        {"log", OpLog},
        {"ads", OpAds},
        {"adResult", OpAdResult},
        {"opened", OpOpened},
        {"awaitNetwork", OpAwaitNetwork},
    };
    // Kept out of the table because it sets a member, while the handlers there see only the
    // simulator and the request. It stops nothing itself; the reply is still returned.
    if (op == "quit") {
        r.Allow({});
        quit_ = true;
        return json::object();
    }
    auto it = ops.find(op);
    if (it == ops.end()) {
        // The map is sorted, so the names after "quit" come in alphabetical order.
        std::string known = "quit";
        for (const auto& [name, handler] : ops) known += ", " + name;
        Fail("unknown op " + Quote(op) + " (known: " + known + ")");
    }
    return it->second(sim_, r);
}

json SimProtocol::HandleRequest(const json& request) {
    json reply;
    try {
        // Checked in this order because each test relies on the one before: fields can be looked
        // up only in an object, and "op" read as a string only if it is one.
        if (!request.is_object()) Fail("a request must be a JSON object");
        if (!request.contains("op")) Fail("the request has no field 'op'");
        if (!request["op"].is_string()) Fail("the field 'op' must be a string");
        reply = Dispatch(request["op"].get<std::string>(), request);
        // Set after the handler has returned, so handlers leave it out of their replies.
        reply["ok"] = true;
    } catch (const CommandError& e) {
        // Replaces the reply whole, so no part of a result is mixed with an error.
        reply = {{"ok", false}, {"error", e.message}};
    } catch (const std::exception& e) {
        // A fault in the game or the simulator: reported, and the process carries on.
        lm::Log::Error(std::string("landmark-sim: a command failed with an exception: ") +
                       e.what());
        reply = {{"ok", false}, {"error", std::string("internal error: ") + e.what()}};
    }
    // Copied for failures too, and whatever its JSON type, so a caller can match each reply to its
    // request.
    if (request.is_object() && request.contains("id")) reply["id"] = request["id"];
    return reply;
}

std::string SimProtocol::Handle(std::string_view line) {
    // Lets input with CRLF line ends through: splitting at the newline leaves the carriage return
    // on the line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lm::JsonParsed<json> parsed = lm::JsonText::Parse(line);
    // Tested before the value is used. This reply and the one for bad JSON carry no "id", as there
    // is no parsed request to take it from.
    if (parsed.tooDeep)
        return Dump({{"ok", false}, {"error", "the line is " + lm::JsonText::TooDeepError()}});
    json request = std::move(parsed.value);
    if (request.is_discarded()) {
        // Limits how much of a bad line is echoed: of 100 bytes the first 80 are shown, followed
        // by "...". An empty line is quoted as ''.
        std::string shown(line.substr(0, 80));
        if (line.size() > 80) shown += "...";
        return Dump({{"ok", false}, {"error", "the line is not JSON: " + Quote(shown)}});
    }
    return Dump(HandleRequest(request));
}

}  // namespace landmark
