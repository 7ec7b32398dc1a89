// The saved game as a JSON file: what is written, that it reads back to the same store, and
// that every kind of bad file is refused with a message and no entries.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/json/Json.h"
#include "platform/json/SaveTransfer.h"

namespace lm {
namespace {

using json = lm::Json;

// A fixed time keeps the written text the same on each run, so the date can be compared exactly.
const DateTime kExportedAt{2026, 12, 24, 5, 30, 0};

// The values sit at the edges of each type: the lowest int, a float with no exact decimal, a very
// small one, NaN, infinity, text outside ASCII and an empty string.
MemoryPreferenceStore SampleStore() {
    MemoryPreferenceStore store;
    store.SetInt("TUT_1_COMPLETE", 1);
    store.SetInt("maxGridSlotsGameData", 40);
    store.SetInt("lowest", std::numeric_limits<int>::min());
    store.SetFloat("playerCoinsGameData", 123456.789f);
    store.SetFloat("tiny", 1e-30f);
    // JSON has no number for NaN or infinity, so these two need another form in the file to come
    // back as floats.
    store.SetFloat("broken", std::numeric_limits<float>::quiet_NaN());
    store.SetFloat("endless", -std::numeric_limits<float>::infinity());
    store.SetString("giftboxTime", "12/24/2026 05:00:00");
    store.SetString("currentLanguage", "العربية");
    store.SetString("empty", "");
    return store;
}

TEST(SaveTransfer, WrittenSaveReadsBackToTheSameKeysTypesAndValues) {
    MemoryPreferenceStore store = SampleStore();
    const std::string text = SaveTransfer::Write(store, "0.1.0", kExportedAt);
    const json document = json::parse(text);
    EXPECT_EQ(document["format"], "landmark-merge-save");
    EXPECT_EQ(document["formatVersion"], 1);
    EXPECT_EQ(document["gameVersion"], "0.1.0");
    EXPECT_EQ(document["exportedAt"], "2026-12-24T05:30:00");
    // In byte order capitals come before lower-case letters, which puts this key ahead of
    // "broken".
    EXPECT_EQ(document["keys"][0]["key"], "TUT_1_COMPLETE") << "keys are sorted";

    const SaveTransfer::Save save = SaveTransfer::Read(text);
    ASSERT_TRUE(save.ok()) << save.error;
    EXPECT_EQ(save.gameVersion, "0.1.0");
    EXPECT_EQ(save.exportedAt, kExportedAt);
    MemoryPreferenceStore copy;
    // This key is not in the save. ReplaceAll has to remove it, as the last check confirms; a
    // merge would leave it in place.
    copy.SetInt("stale", 1);
    ASSERT_TRUE(copy.ReplaceAll(save.StoreEntries()));
    size_t keys = 0;
    // Walks the original store, so a key lost on the way is noticed. The ASSERT inside leaves only
    // this lambda call, and the remaining keys are still compared.
    store.ForEach([&](const PreferenceStore::Entry& e) {
        ++keys;
        SCOPED_TRACE(std::string(e.key));
        ASSERT_TRUE(copy.HasKey(e.key));
        switch (e.type) {
            case PrefType::Int:
                // The fallbacks -1 and "?" occur nowhere in the sample, so a getter that fell back
                // to them would fail the comparison.
                EXPECT_EQ(copy.GetInt(e.key, -1), e.intValue);
                break;
            case PrefType::Float: {
                const float f = copy.GetFloat(e.key, -1);
                // NaN is unequal even to itself, so EXPECT_EQ would fail on a correct copy.
                if (std::isnan(e.floatValue)) {
                    EXPECT_TRUE(std::isnan(f));
                } else {
                    EXPECT_EQ(f, e.floatValue) << "bit for bit, not nearly";
                }
                break;
            }
            case PrefType::String:
                EXPECT_EQ(copy.GetString(e.key, "?"), e.stringValue);
                break;
        }
    });
    // The walk above finds missing keys; equal counts also rule out extra ones in the file.
    EXPECT_EQ(save.entries.size(), keys);
    EXPECT_FALSE(copy.HasKey("stale"));
}

// A good document with one change.
std::string Edited(const std::function<void(json&)>& edit) {
    // Each call writes and parses a new document, so an edit never carries over into another case.
    json document = json::parse(SaveTransfer::Write(SampleStore(), "0.1.0", kExportedAt));
    edit(document);
    return document.dump();
}

// Returns a reference into the document, so assigning through it edits the entry in place. An
// unknown key throws, which stops a mistyped case from passing an unchanged document along.
json& Entry(json& document, const char* key) {
    for (json& e : document["keys"])
        if (e["key"] == key) return e;
    throw std::runtime_error(key);
}

struct BadFile {
    const char* name;
    std::string text;
    const char* reason;  // part of the message
};

TEST(SaveTransfer, BadFilesAreRefusedWithAMessageAndNoEntries) {
    const std::string good = SaveTransfer::Write(SampleStore(), "0.1.0", kExportedAt);
    // From "another format" on, each case is a good document with a single change, so the message
    // can be tied to that change. The 5000 nested arrays are valid JSON and are refused for depth
    // alone. 4294967296 is 2^32, too large for 32 bits, and 1e300 fits a double but not a float,
    // whose maximum is about 3.4e38. The key with a zero byte is given its length of 3, since the
    // literal would otherwise end at the zero.
    const BadFile cases[] = {
        {"empty", "", "not JSON"},
        {"malformed", "{\"format\": ", "not JSON"},
        {"truncated", good.substr(0, good.size() / 2), "not JSON"},
        {"not an object", "[1, 2]", "not an object"},
        {"deeply nested", std::string(5000, '[') + std::string(5000, ']'), "nested deeper"},
        {"another format", Edited([](json& d) { d["format"] = "other-game"; }), "format"},
        {"a newer version", Edited([](json& d) { d["formatVersion"] = 2; }), "format version 2"},
        {"a version as text", Edited([](json& d) { d["formatVersion"] = "1"; }), "formatVersion"},
        {"no export date", Edited([](json& d) { d.erase("exportedAt"); }), "exportedAt"},
        {"no keys", Edited([](json& d) { d.erase("keys"); }), "keys"},
        {"an unknown field", Edited([](json& d) { d["cheats"] = true; }), "unknown field"},
        {"an int with a fraction",
         Edited([](json& d) { Entry(d, "maxGridSlotsGameData")["value"] = 2.5; }), "whole number"},
        {"an int beyond 32 bits",
         Edited([](json& d) { Entry(d, "maxGridSlotsGameData")["value"] = 4294967296LL; }),
         "32 bits"},
        {"an int as text", Edited([](json& d) { Entry(d, "TUT_1_COMPLETE")["value"] = "1"; }),
         "TUT_1_COMPLETE"},
        {"a float as text",
         Edited([](json& d) { Entry(d, "playerCoinsGameData")["value"] = "lots"; }), "text"},
        {"a float too large",
         Edited([](json& d) { Entry(d, "playerCoinsGameData")["value"] = 1e300; }), "range"},
        {"a string as number", Edited([](json& d) { Entry(d, "giftboxTime")["value"] = 5; }),
         "no text"},
        {"an unknown type", Edited([](json& d) { Entry(d, "TUT_1_COMPLETE")["type"] = "bool"; }),
         "unknown type"},
        {"no value", Edited([](json& d) { Entry(d, "TUT_1_COMPLETE").erase("value"); }),
         "no \"value\""},
        {"a key twice", Edited([](json& d) { d["keys"].push_back(Entry(d, "TUT_1_COMPLETE")); }),
         "twice"},
        {"a key with a zero byte",
         Edited([](json& d) { Entry(d, "empty")["key"] = std::string("a\0b", 3); }), "zero byte"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveTransfer::Save save = SaveTransfer::Read(c.text);
        EXPECT_FALSE(save.ok());
        // Only a part of the message is matched, so its wording may change around that part; the
        // full text is printed on failure.
        EXPECT_NE(save.error.find(c.reason), std::string::npos) << save.error;
        // This holds for late errors too: the repeated key is appended after ten good entries, and
        // none of those may be returned.
        EXPECT_TRUE(save.entries.empty());
    }
}

}  // namespace
}  // namespace lm
