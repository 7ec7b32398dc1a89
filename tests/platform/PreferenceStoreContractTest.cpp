// The typed behaviour every preference store shares, run against the in-memory store and the
// SQLite store; the SQLite store is checked again after a commit and a reopen. (The browser runs
// the same cases against its IndexedDB store: tests/web.)
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/PreferenceStoreCases.h"
#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

// Runs each test body once for every kind of store. The two structs give the body the same
// interface: Open, which returns a store the caller owns, and kDurable, which says whether data
// outlive the store object. The body reaches them through TypeParam and uses kDurable at compile
// time to choose the steps that fit one kind. Each test declares its directory before the store,
// so the store is destroyed first.
struct MemoryStores {
    static constexpr bool kDurable = false;
    static std::unique_ptr<PreferenceStore> Open(const test::TempDirectory&) {
        return std::make_unique<MemoryPreferenceStore>();
    }
};

// The file name is fixed, so a second Open on the same directory finds what the first store saved
// there.
struct SqliteStores {
    static constexpr bool kDurable = true;
    static std::unique_ptr<PreferenceStore> Open(const test::TempDirectory& dir) {
        return SqlitePreferenceStore::Open(dir.File("prefs.db"));
    }
};

template <typename Stores>
class PreferenceStoreContract : public ::testing::Test {};

using StoreKinds = ::testing::Types<MemoryStores, SqliteStores>;
// Ties the fixture to the list of kinds and has to stand before the first TYPED_TEST. A new kind
// joins the tests by being added to that list.
TYPED_TEST_SUITE(PreferenceStoreContract, StoreKinds);

TYPED_TEST(PreferenceStoreContract, TypedValues) {
    for (const test::StoreCase& c : test::kStoreCases) {
        SCOPED_TRACE(c.name);
        test::TempDirectory dir;
        auto store = TypeParam::Open(dir);
        c.write(*store);
        {
            // At this point the store must already answer from changes it has not saved. The same
            // check after the commit shows that saving changes nothing a reader sees.
            SCOPED_TRACE("before the commit");
            c.check(*store);
        }
        store->Commit();
        {
            SCOPED_TRACE("after the commit");
            c.check(*store);
        }
        if constexpr (TypeParam::kDurable) {
            // The first store goes before the file is opened again, so what is checked next comes
            // from the file and not from the old object.
            store.reset();
            auto reopened = TypeParam::Open(dir);
            SCOPED_TRACE("after reopening");
            c.check(*reopened);
        }
    }
}

TYPED_TEST(PreferenceStoreContract, WritingTheSameValueChangesNothing) {
    test::TempDirectory dir;
    auto store = TypeParam::Open(dir);
    // The stores are held by their base class, so the count is read through a cast to the concrete
    // one. kDurable doubles as the choice of class here, so a third kind would need a branch of
    // its own.
    auto pending = [&] {
        if constexpr (TypeParam::kDurable)
            return static_cast<SqlitePreferenceStore&>(*store).PendingChanges();
        else
            return static_cast<MemoryPreferenceStore&>(*store).PendingChanges();
    };
    store->SetInt("i", 1);
    store->SetFloat("f", 0.5f);
    store->SetString("s", "x");
    EXPECT_EQ(pending(), 3u);
    store->Commit();
    EXPECT_EQ(pending(), 0u);

    // These equal the committed values in type and number, so none of them may be noted as a
    // change.
    store->SetInt("i", 1);
    store->SetFloat("f", 0.5f);
    store->SetString("s", "x");
    EXPECT_EQ(pending(), 0u);

    store->SetFloat("i", 1.0f);  // same number, another type: a change
    store->SetFloat("f", -0.5f);
    store->SetFloat("f", -0.25f);  // a key changed twice is written once
    // Three writes but two keys, "i" and "f", so two changes wait.
    EXPECT_EQ(pending(), 2u);
}

TYPED_TEST(PreferenceStoreContract, TheRevisionsMoveWithTheirKindsOfChangeOnly) {
    struct Step {
        const char* what;
        std::function<void(PreferenceStore&)> write;
        bool intMoves;  // IntRevision
        bool moves;     // Revision
    };
    // The steps share one store and build on each other, so their order matters: "i" must hold 1
    // before the same int is written again. Revision moves with every real change. IntRevision
    // moves when an int changes and when a key of any type appears, goes or changes its type, but
    // stays when a float or a text merely gets another value.
    const std::vector<Step> steps = {
        {"a new int key", [](PreferenceStore& s) { s.SetInt("i", 1); }, true, true},
        {"the same int", [](PreferenceStore& s) { s.SetInt("i", 1); }, false, false},
        {"another int", [](PreferenceStore& s) { s.SetInt("i", 2); }, true, true},
        {"a new float key", [](PreferenceStore& s) { s.SetFloat("f", 1); }, true, true},
        {"another float", [](PreferenceStore& s) { s.SetFloat("f", 2); }, false, true},
        {"the same float", [](PreferenceStore& s) { s.SetFloat("f", 2); }, false, false},
        {"a new text key", [](PreferenceStore& s) { s.SetString("s", "a"); }, true, true},
        {"another text", [](PreferenceStore& s) { s.SetString("s", "b"); }, false, true},
        {"the same text", [](PreferenceStore& s) { s.SetString("s", "b"); }, false, false},
        {"an int key becoming a float", [](PreferenceStore& s) { s.SetFloat("i", 2); }, true, true},
        {"a float key becoming text", [](PreferenceStore& s) { s.SetString("f", "2"); }, true,
         true},
        {"a text key becoming an int", [](PreferenceStore& s) { s.SetInt("s", 0); }, true, true},
        {"a commit", [](PreferenceStore& s) { s.Commit(); }, false, false},
        {"a deleted key", [](PreferenceStore& s) { s.DeleteKey("s"); }, true, true},
        {"deleting a missing key", [](PreferenceStore& s) { s.DeleteKey("nothing"); }, false,
         false},
        {"reads",
         [](PreferenceStore& s) {
             // "i" holds a float by now, so this read falls back to the default, and that must not
             // count as a change either.
             s.GetInt("i");
             s.GetFloat("i");
             s.HasKey("f");
         },
         false, false},
        {"everything erased", [](PreferenceStore& s) { s.DeleteAll(); }, true, true},
    };
    test::TempDirectory dir;
    auto store = TypeParam::Open(dir);
    for (const Step& step : steps) {
        const uint64_t intBefore = store->IntRevision(), before = store->Revision();
        step.write(*store);
        // Compared for difference alone, so how far a number moves in one step is left open.
        EXPECT_EQ(store->IntRevision() != intBefore, step.intMoves) << step.what;
        EXPECT_EQ(store->Revision() != before, step.moves) << step.what;
    }
    // Another store never hands out a number this one did.
    test::TempDirectory other;
    // Nothing is written to this store, so its starting numbers must already differ. Counters that
    // began at the same value in every store would not do.
    auto second = TypeParam::Open(other);
    EXPECT_NE(second->IntRevision(), store->IntRevision());
    EXPECT_NE(second->Revision(), store->Revision());
}

}  // namespace
}  // namespace lm
