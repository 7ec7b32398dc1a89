// Reads arbitrary bytes as an exported saved game (landmark-merge --import-save): no crash, no
// sanitizer report; a refused file gives a message and no entries; an accepted one fills a
// store that writes out as a file which reads back to the same number of keys.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/headless/MemoryPreferenceStore.h"
#include "platform/json/SaveTransfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const lm::SaveTransfer::Save save = lm::SaveTransfer::Read(text);
    if (!save.ok()) {
        if (!save.entries.empty()) std::abort();
        return 0;
    }
    lm::MemoryPreferenceStore store;
    if (!store.ReplaceAll(save.StoreEntries())) std::abort();
    const lm::SaveTransfer::Save again =
        lm::SaveTransfer::Read(lm::SaveTransfer::Write(store, save.gameVersion, save.exportedAt));
    if (!again.ok() || again.entries.size() != save.entries.size()) std::abort();
    return 0;
}
