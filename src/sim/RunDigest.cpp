/*
 * Feeds a game's state into one running 64-bit hash and prints it as hex. Of() copies the store
 * into rows, sorts and hashes them, then hashes the events and last the frame count. Each list is
 * preceded by its length and each string by its size, so the boundaries between fields count too.
 */
#include "sim/RunDigest.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/PreferenceStore.h"
#include "sim/Simulator.h"

namespace landmark {

void RunDigest::Add(std::string_view bytes) {
    Add(static_cast<uint64_t>(bytes.size()));  // so "ab"+"c" differs from "a"+"bc"
    hash_ = lm::Fnv1a(hash_, bytes.data(), bytes.size());
}

void RunDigest::Add(uint64_t value) {
    unsigned char little[8];  // the same bytes on every machine
    for (int i = 0; i < 8; ++i) little[i] = static_cast<unsigned char>(value >> (8 * i));
    hash_ = lm::Fnv1a(hash_, little, sizeof little);
}

std::string RunDigest::Hex() const {
    // Sixteen digits and the terminating null; shorter numbers are padded with leading zeros.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

std::string RunDigest::Of(Simulator& sim) {
    struct Row {
        std::string key;
        lm::PrefType type;
        uint64_t number;
        std::string text;
    };
    std::vector<Row> rows;
    sim.store().ForEach([&](const lm::PreferenceStore::Entry& e) {
        uint64_t number = 0;
        if (e.type == lm::PrefType::Int) {
            // Sign-extended, so -1 is hashed as eight 0xff bytes.
            number = static_cast<uint64_t>(static_cast<int64_t>(e.intValue));
        } else if (e.type == lm::PrefType::Float) {
            uint32_t bits = 0;
            // Copies the bit pattern, so 0.0 and -0.0 hash differently although they compare
            // equal.
            std::memcpy(&bits, &e.floatValue, sizeof bits);
            number = bits;
        }
        rows.push_back({std::string(e.key), e.type, number, std::string(e.stringValue)});
    });
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    RunDigest d;
    d.Add(static_cast<uint64_t>(rows.size()));
    for (const Row& r : rows) {
        d.Add(r.key);
        d.Add(static_cast<uint64_t>(r.type));
        d.Add(r.number);
        d.Add(r.text);
    }
    // The events are gone afterwards, so a second call would hash only those sent since.
    const std::vector<lm::AnalyticsRecorder::Event> events = sim.TakeEvents();
    d.Add(static_cast<uint64_t>(events.size()));
    for (const auto& e : events) {
        d.Add(e.name);
        d.Add(static_cast<uint64_t>(e.parameters.size()));
        for (const auto& [name, value] : e.parameters) {  // a std::map: in name order
            d.Add(name);
            d.Add(value);
        }
    }
    d.Add(sim.frameCount());
    return d.Hex();
}

}  // namespace landmark
