// The preference store's typed cases run against the IndexedDB store in the browser. One page
// load runs one case: "write" erases the store, writes, checks before and after the commit;
// the next load, "reopen", reads the store afresh from IndexedDB and checks again. The page
// (store.html) chooses the case and phase and collects the result; tests/web/play.test.js
// loads it once per case and phase.
#include <emscripten.h>
#include <gtest/gtest.h>

#include <iterator>

#include "platform/PreferenceStoreCases.h"
#include "platform/web/WebPreferenceStore.h"

// clang-format off: the bodies are JavaScript
EM_JS(int, lm_test_case, (), { return LM.test.caseIndex; });
EM_JS(int, lm_test_reopen, (), { return LM.test.reopen ? 1 : 0; });
EM_JS(void, lm_test_done, (int failed, int cases), { LM.test.done(failed, cases); });
// clang-format on

namespace lm {
namespace {

constexpr size_t kCaseCount = std::size(test::kStoreCases);

TEST(WebPreferenceStoreContract, TypedValues) {
    const auto index = static_cast<size_t>(lm_test_case());
    ASSERT_LT(index, kCaseCount);
    const test::StoreCase& c = test::kStoreCases[index];
    SCOPED_TRACE(c.name);
    WebPreferenceStore store;
    if (lm_test_reopen()) {
        SCOPED_TRACE("after reopening");
        c.check(store);
        return;
    }
    store.DeleteAll();
    c.write(store);
    {
        SCOPED_TRACE("before the commit");
        c.check(store);
    }
    store.Commit();
    EXPECT_EQ(store.PendingChanges(), 0u);
    SCOPED_TRACE("after the commit");
    c.check(store);
}

}  // namespace
}  // namespace lm

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    lm_test_done(failed, static_cast<int>(lm::kCaseCount));
    return 0;
}
