#pragma once
// Short forms of the protocol requests the end-to-end tests send to landmark-sim again and
// again: the standard start, reading the state, moving the clock, writing stored values, taps.
#include <stdexcept>
#include <string>
#include <vector>

#include "sim/SimProcess.h"

namespace landmark::testing {

// The start every scenario shares (a fixed clock and seed), plus these arguments.
inline std::vector<std::string> Args(std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"--clock", "2026-03-01T10:00:00", "--seed", "3"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

inline json State(SimProcess& sim) {
    return sim.Ok({{"op", "state"}});
}
inline void Advance(SimProcess& sim, double seconds) {
    sim.Ok({{"op", "advance"}, {"seconds", seconds}});
}

inline void SetInt(SimProcess& sim, const std::string& key, int value) {
    sim.Ok({{"op", "setPref"}, {"key", key}, {"type", "int"}, {"value", value}});
}
inline void SetString(SimProcess& sim, const std::string& key, const std::string& value) {
    sim.Ok({{"op", "setPref"}, {"key", key}, {"type", "string"}, {"value", value}});
}

inline void Tap(SimProcess& sim, const std::string& path) {
    sim.Ok({{"op", "tap"}, {"path", path}});
}
inline void TapSlot(SimProcess& sim, int n) {
    sim.Ok({{"op", "tap"}, {"slot", n}});
}
inline std::string Text(SimProcess& sim, const std::string& path) {
    return sim.Ok({{"op", "text"}, {"path", path}})["text"];
}

// The `state` entry of open slot n (throws when it is not open).
inline const json& SlotEntry(const json& state, int n) {
    for (const json& s : state["slots"])
        if (s["n"] == n) return s;
    throw std::runtime_error("slot " + std::to_string(n) +
                             " is not open: " + state["slots"].dump());
}

// The item id in open slot n (items and item crates), or -1.
inline int UnitOf(const json& state, int n) {
    const json& slot = SlotEntry(state, n);
    return slot.contains("unit") && slot["unit"].is_number() ? slot["unit"].get<int>() : -1;
}
// The open slots whose live type is `type` ("Empty", "Box", "Unit"), in board order.
inline std::vector<int> SlotsOfType(const json& state, const std::string& type) {
    std::vector<int> out;
    for (const json& s : state["slots"])
        if (s["type"] == type) out.push_back(s["n"]);
    return out;
}

}  // namespace landmark::testing
