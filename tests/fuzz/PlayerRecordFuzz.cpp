// The player record's reads of stored values: arbitrary bytes become typed writes (int, float,
// text or a deletion) to the record's keys, then every property is read. Whatever the store
// holds, the coins are finite, the multiplier is 1, 2 or 4 and the open slots fit the board.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "game/state/GameData.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "sim/HeadlessPlatform.h"

namespace {

// Decodes the input as a list of small write commands against one long-lived headless engine, then
// checks what GameData makes of the result. Each command starts with two bytes, a key choice and a
// kind, and may carry a payload; a single byte left at the end is ignored. The store is shared
// between inputs, so it has to be emptied before the commands run.
constexpr const char* kLiterals[] = {
    "playerCoins",         "playerCoinsMultiplier",   "currentBoxLevel",
    "highestUnitUnlocked", "currentPlayerLevelIndex", "playerLevelValue",
    "maxGridSlots"};

lm::Engine& TheEngine() {
    // Logging is silenced before the engine is made, so lines logged during its construction stay
    // quiet too.
    static std::unique_ptr<lm::Engine> engine = [] {
        lm::Log::SetEchoToStderr(false);
        lm::Log::SetListener([](lm::LogLevel, std::string_view) {});
        return std::make_unique<lm::Engine>(lm::MakeHeadlessServices());
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lm::PreferenceStore& prefs = TheEngine().prefs();
    // Without this, values from an earlier input would survive and a failure could not be
    // reproduced from its own bytes.
    prefs.DeleteAll();
    landmark::GameData player;
    player.name = "PlayerData";
    size_t at = 0;
    while (at + 2 <= size) {
        const std::string key =
            std::string(kLiterals[data[at] % std::size(kLiterals)]) + player.name;
        const uint8_t kind = data[at + 1] % 4;
        at += 2;
        // Starting from zero gives a short tail a defined value: with one byte 05 left, bits is 5
        // on a little-endian machine.
        uint32_t bits = 0;
        const size_t n = std::min<size_t>(4, size - at);
        std::memcpy(&bits, data + at, n);
        switch (kind) {
            case 0:
                prefs.SetInt(key, static_cast<int32_t>(bits));
                at += n;
                break;
            case 1: {
                float f = 0;
                // Copying the raw bits lets NaN and the infinities reach the store, which the
                // finite check below depends on.
                std::memcpy(&f, &bits, sizeof f);
                prefs.SetFloat(key, f);
                at += n;
                break;
            }
            case 2: {
                // The low five bits give a length of 0 to 31, cut to what is left. The position
                // has not moved, so the text begins with the very bytes that gave its length.
                const size_t length = std::min<size_t>(bits & 0x1f, size - at);
                prefs.SetString(key, std::string(reinterpret_cast<const char*>(data + at), length));
                at += length;
                break;
            }
            default:
                prefs.DeleteKey(key);
                break;
        }
    }
    // The second pass repeats the checks after the getters have run once, so a read that alters
    // the store is covered as well.
    for (int read = 0; read < 2; ++read) {
        if (!std::isfinite(player.playerCoins())) std::abort();
        const int m = player.playerCoinsMultiplier();
        if (m != 1 && m != 2 && m != 4) std::abort();
        const int slots = player.maxGridSlots();
        if (slots < landmark::GameData::kFewestGridSlots ||
            slots > landmark::GameData::kMostGridSlots)
            std::abort();
        (void)player.currentBoxLevel();
        (void)player.highestUnitUnlocked();
        (void)player.currentPlayerLevelIndex();
        (void)player.playerLevelValue();
    }
    return 0;
}
