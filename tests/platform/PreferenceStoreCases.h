/*
 * Holds a table of cases, each a pair of functions: one fills a store, the other asserts on it. A
 * runner has to give every case a store of its own, because keys such as "k" and "f" occur in more
 * than one, and may then call check as often as it needs. The rule that runs through the table is
 * that a getter returns its default when the key is absent or holds another type; nothing is
 * converted.
 */
#pragma once
// The typed cases every preference store must pass: what a case writes and what must read back
// before a commit, after it and (for a durable store) after reopening. Shared by the contract
// test of the desktop stores and the browser's run against the IndexedDB store.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "platform/PreferenceStore.h"

namespace lm::test {

// write may commit in the middle of its work. check gets a const store, so it can be repeated
// before and after a commit and must expect the same each time.
struct StoreCase {
    const char* name;
    std::function<void(PreferenceStore&)> write;
    std::function<void(const PreferenceStore&)> check;
};

inline const std::string kLongText(100000, 'x');
// Both kinds of quotes and a piece of SQL: a store that pasted keys into its statements would fail
// on this one, while a bound parameter keeps it plain data.
inline const std::string kAwkwardKey = "it's \"quoted\"; DROP TABLE prefs; --";
// The length is needed, since a string built from the literal alone would end at the zero byte and
// hold just "a".
inline const std::string kTextWithNul("a\0b", 3);

inline const StoreCase kStoreCases[] = {
    {"int", [](PreferenceStore& s) { s.SetInt("coins", 1250); },
     [](const PreferenceStore& s) {
         EXPECT_TRUE(s.HasKey("coins"));
         EXPECT_EQ(s.GetInt("coins"), 1250);
         // The number would fit a float, but the key holds an int, so the default comes back.
         EXPECT_EQ(s.GetFloat("coins", 2.5f), 2.5f);
         EXPECT_EQ(s.GetString("coins", "none"), "none");
     }},
    {"float", [](PreferenceStore& s) { s.SetFloat("speed", 0.1f); },
     [](const PreferenceStore& s) {
         // Compared exactly on purpose. Widening a float to double and narrowing it again loses
         // nothing, so a store that keeps doubles can meet this.
         EXPECT_EQ(s.GetFloat("speed"), 0.1f);
         EXPECT_EQ(s.GetInt("speed", -3), -3);
         EXPECT_EQ(s.GetString("speed", "none"), "none");
     }},
    {"string",
     [](PreferenceStore& s) {
         s.SetString("date", "03/04/2026 10:20:30");
         s.SetString("empty", "");
         s.SetString("unicode", "Ünïcødé ✓ 名前");
         s.SetString("long", kLongText);
         s.SetString("nul", kTextWithNul);
     },
     [](const PreferenceStore& s) {
         EXPECT_EQ(s.GetString("date"), "03/04/2026 10:20:30");
         EXPECT_TRUE(s.HasKey("empty"));
         // An empty text is a stored value and not an absence, so the default must not take its
         // place.
         EXPECT_EQ(s.GetString("empty", "default"), "");
         EXPECT_EQ(s.GetString("unicode"), "Ünïcødé ✓ 名前");
         EXPECT_EQ(s.GetString("long"), kLongText);
         EXPECT_EQ(s.GetString("nul"), kTextWithNul);
         EXPECT_EQ(s.GetInt("date", 9), 9);
     }},
    {"absent keys give the defaults", [](PreferenceStore& s) { s.SetInt("other", 1); },
     [](const PreferenceStore& s) {
         EXPECT_FALSE(s.HasKey("missing"));
         EXPECT_EQ(s.GetInt("missing", 7), 7);
         EXPECT_EQ(s.GetFloat("missing", 1.5f), 1.5f);
         EXPECT_EQ(s.GetString("missing", "dflt"), "dflt");
         // Without a default argument an absent key reads as 0 or as an empty text.
         EXPECT_EQ(s.GetInt("missing"), 0);
         EXPECT_EQ(s.GetString("missing"), "");
     }},
    {"a later write of another type replaces the value",
     [](PreferenceStore& s) {
         s.SetInt("k", 5);
         s.SetString("k", "five");
         s.SetString("f", "x");
         s.SetFloat("f", 2.0f);
     },
     [](const PreferenceStore& s) {
         // A key has one value of one type. The 5 written first is gone and does not linger beside
         // the text; "f" checks the same from text to float.
         EXPECT_EQ(s.GetInt("k", -1), -1);
         EXPECT_EQ(s.GetString("k"), "five");
         EXPECT_EQ(s.GetString("f", "gone"), "gone");
         EXPECT_EQ(s.GetFloat("f"), 2.0f);
     }},
    {"delete",
     [](PreferenceStore& s) {
         s.SetInt("kept", 1);
         s.SetInt("dropped", 2);
         // Commits both keys first, so the deletion that follows has to reach data already saved
         // and not just a waiting write. Deleting a key that never existed must neither fail nor
         // create it.
         s.Commit();
         s.DeleteKey("dropped");
         s.DeleteKey("never-there");
     },
     [](const PreferenceStore& s) {
         EXPECT_TRUE(s.HasKey("kept"));
         EXPECT_FALSE(s.HasKey("dropped"));
         EXPECT_EQ(s.GetInt("dropped", 42), 42);
         EXPECT_FALSE(s.HasKey("never-there"));
     }},
    {"set, delete and set again within one frame",
     [](PreferenceStore& s) {
         s.SetInt("k", 1);
         // No commit comes between these calls, so a store that gathers changes has to keep the
         // last one for each key: "k" ends as text, "gone" as no key at all.
         s.DeleteKey("k");
         s.SetString("k", "back");
         s.SetInt("gone", 1);
         s.DeleteKey("gone");
     },
     [](const PreferenceStore& s) {
         EXPECT_EQ(s.GetString("k"), "back");
         EXPECT_FALSE(s.HasKey("gone"));
     }},
    {"delete all, then new writes",
     [](PreferenceStore& s) {
         s.SetInt("a", 1);
         s.SetFloat("b", 2.0f);
         s.SetString("c", "3");
         s.Commit();
         s.SetInt("uncommitted", 4);
         // Has to clear the three committed keys as well as the one still waiting. "after" is
         // written later and must survive, so a commit may not apply the erasing after the new
         // write.
         s.DeleteAll();
         s.SetInt("after", 5);
     },
     [](const PreferenceStore& s) {
         for (const char* key : {"a", "b", "c", "uncommitted"}) EXPECT_FALSE(s.HasKey(key)) << key;
         EXPECT_EQ(s.GetInt("after"), 5);
     }},
    {"extreme values",
     [](PreferenceStore& s) {
         s.SetInt("min", INT_MIN);
         s.SetInt("max", INT_MAX);
         s.SetFloat("fmax", std::numeric_limits<float>::max());
         // The smallest positive float; a store that flushed such values to zero would fail here.
         s.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
         s.SetFloat("negzero", -0.0f);
         s.SetFloat("inf", -std::numeric_limits<float>::infinity());
         s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
     },
     [](const PreferenceStore& s) {
         EXPECT_EQ(s.GetInt("min"), INT_MIN);
         EXPECT_EQ(s.GetInt("max"), INT_MAX);
         EXPECT_EQ(s.GetFloat("fmax"), std::numeric_limits<float>::max());
         EXPECT_EQ(s.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
         // -0.0f equals 0.0f, so only the sign bit tells them apart. The default is positive, so a
         // missing value cannot pass.
         EXPECT_TRUE(std::signbit(s.GetFloat("negzero", 1.0f)));
         EXPECT_EQ(s.GetFloat("inf"), -std::numeric_limits<float>::infinity());
         // NaN is not equal even to itself, so a plain comparison could not check it.
         EXPECT_TRUE(std::isnan(s.GetFloat("nan")));
     }},
    {"keys are data, whatever they hold",
     [](PreferenceStore& s) {
         s.SetInt("", 1);
         s.SetString(kAwkwardKey, "v");
         // Two keys that differ in case alone, which a store comparing without regard to case
         // would merge into one.
         s.SetInt("Slot1", 10);
         s.SetInt("slot1", 11);
     },
     [](const PreferenceStore& s) {
         EXPECT_EQ(s.GetInt(""), 1);
         EXPECT_EQ(s.GetString(kAwkwardKey), "v");
         EXPECT_EQ(s.GetInt("Slot1"), 10);
         EXPECT_EQ(s.GetInt("slot1"), 11);
     }},
    {"for-each lists the present keys with their types",
     [](PreferenceStore& s) {
         s.SetInt("i", 3);
         s.SetFloat("f", 1.5f);
         s.SetString("s", "t");
         s.SetInt("deleted", 1);
         s.DeleteKey("deleted");
     },
     [](const PreferenceStore& s) {
         // Gathered in a map, so the order in which ForEach visits the keys does not matter. The
         // type goes into the text, so a right value under a wrong type still shows.
         std::map<std::string, std::string> seen;
         s.ForEach([&](const PreferenceStore::Entry& e) {
             switch (e.type) {
                 case PrefType::Int:
                     seen[std::string(e.key)] = "int " + std::to_string(e.intValue);
                     break;
                 case PrefType::Float:
                     seen[std::string(e.key)] = "float " + std::to_string(e.floatValue);
                     break;
                 case PrefType::String:
                     seen[std::string(e.key)] = "string " + std::string(e.stringValue);
                     break;
             }
         });
         // std::to_string writes a float with six decimals, hence 1.500000. Comparing whole maps
         // also catches an extra key, such as the deleted one.
         const std::map<std::string, std::string> expected = {
             {"i", "int 3"}, {"f", "float 1.500000"}, {"s", "string t"}};
         EXPECT_EQ(seen, expected);
     }},
};

}  // namespace lm::test
