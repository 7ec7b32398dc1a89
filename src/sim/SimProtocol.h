#pragma once
// The simulator's line protocol: one JSON object per input line, one JSON object per reply
// line, {"ok":true, ...} or {"ok":false,"error":"..."}. A bad line (not JSON, not an object,
// an unknown op, a missing, unknown or wrongly typed field, a value out of range) gets an error
// reply and changes nothing. A request's "id" field, of any type, is echoed in its reply.
// The ops and their fields are documented in docs/simulator.md.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/JsonFwd.h"

namespace landmark {

class Simulator;

class SimProtocol {
  public:
    // Limits that keep one command from running away (a typo of a few zeros).
    static constexpr uint64_t kMaxFramesPerCommand = 400'000'000;  // 77 days at 60 fps
    static constexpr double kMaxPressSeconds = 3600;
    static constexpr double kMaxClockStepSeconds = 1e10;  // about 317 years
    static constexpr int kDragSteps = 6;
    // A line nested deeper than lm::JsonText::kMaxNesting is refused while it is parsed: a
    // tree that deep would take the stack with it when it is copied or destroyed.

    explicit SimProtocol(Simulator& sim) : sim_(sim) {}

    // One input line (without its newline) -> one reply line (without its newline).
    std::string Handle(std::string_view line);
    // The same on a parsed request, for in-process callers.
    lm::Json HandleRequest(const lm::Json& request);
    bool quitRequested() const { return quit_; }

  private:
    lm::Json Dispatch(const std::string& op, const lm::Json& request);

    Simulator& sim_;
    bool quit_ = false;
};

}  // namespace landmark
