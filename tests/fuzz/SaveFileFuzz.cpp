// Reads arbitrary bytes as an exported saved game (landmark-merge --import-save): no crash, no
// sanitizer report; a refused file gives a message and no entries; an accepted one is checked
// against the types the game reads its keys as (a refusal names a key), and one that passes
// fills a store that writes out as a file which reads back to the same number of keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/json/SaveTransfer.h"
#include "scene/SavedGameKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lm::SaveTransfer::Save save = lm::SaveTransfer::Read(text);
    if (!save.ok()) {
        if (!save.entries.empty()) std::abort();
        return 0;
    }
    const std::string wrong = landmark::SavedGameKeys::Check(save.StoreEntries());
    if (!wrong.empty()) {
        if (wrong.find("the key \"") != 0) std::abort();
        return 0;
    }
    lm::MemoryPreferenceStore store;
    if (!store.ReplaceAll(save.StoreEntries())) std::abort();
    const lm::SaveTransfer::Save again =
        lm::SaveTransfer::Read(lm::SaveTransfer::Write(store, save.gameVersion, save.exportedAt));
    if (!again.ok() || again.entries.size() != save.entries.size()) std::abort();
    return 0;
}
