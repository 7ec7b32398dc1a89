// The simulator's protocol reader on arbitrary bytes: every input is split into lines as
// landmark-sim reads them and each line goes to one live simulator. Whatever the line, the
// reply must be a single JSON object with "ok", and the simulator must stay usable.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Log.h"
#include "platform/json/Json.h"
#include "sim/SimDataDirectory.h"
#include "sim/SimProtocol.h"
#include "sim/Simulator.h"

namespace {

using landmark::SimProtocol;
using landmark::Simulator;
using json = lm::Json;

// Ops that run game time are cut down to a few frames: the reader's checks are what is
// fuzzed here, not how long a day of play takes under the sanitizers.
constexpr double kMaxSeconds = 0.25;
constexpr int64_t kMaxFrames = 15;

bool Shorten(json& request) {
    if (!request.is_object() || !request.contains("op") || !request["op"].is_string()) return false;
    bool changed = false;
    for (const char* field : {"seconds", "frames"}) {
        if (!request.contains(field) || !request[field].is_number()) continue;
        const double limit = field == std::string_view("frames") ? kMaxFrames : kMaxSeconds;
        if (request[field].get<double>() > limit) {
            request[field] = limit;
            changed = true;
        }
    }
    return changed;
}

struct Harness {
    landmark::SimDataDirectory dataDir;
    std::unique_ptr<Simulator> sim;
    std::unique_ptr<SimProtocol> protocol;

    Harness() {
        lm::Log::SetEchoToStderr(false);  // the simulator keeps the lines; the log op reads them
        std::string error;
        if (!dataDir.Prepare("", error)) {
            std::cerr << "SimProtocolFuzz: " << error << "\n";
            std::abort();
        }
        landmark::SimulatorConfig config;
        config.dataDir = dataDir.path();
        config.memoryStore = true;
        config.seed = 7;
        sim = std::make_unique<Simulator>(config);
        protocol = std::make_unique<SimProtocol>(*sim);
    }
};

Harness& Instance() {
    static Harness harness;
    return harness;
}

void CheckReply(const std::string& reply) {
    const json parsed = json::parse(reply, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("ok") ||
        !parsed["ok"].is_boolean() || reply.find('\n') != std::string::npos) {
        std::cerr << "SimProtocolFuzz: a reply that breaks the protocol: " << reply << "\n";
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Harness& h = Instance();
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);

        json request = json::parse(line.begin(), line.end(), nullptr, false);
        const std::string reply = !request.is_discarded() && Shorten(request)
                                      ? h.protocol->Handle(request.dump())
                                      : h.protocol->Handle(line);
        CheckReply(reply);
    }
    // Keep the recorders from growing across millions of inputs.
    h.sim->TakeLog();
    h.sim->TakeEvents();
    return 0;
}
