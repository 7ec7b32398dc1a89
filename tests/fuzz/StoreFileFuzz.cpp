// Opens arbitrary bytes as the game's store file, with a good backup beside it: no crash, no
// sanitizer report, and whatever the bytes, the store comes up usable (its own file, or the
// backup restored, or a fresh one) and keeps a value written to it across a reopen.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace {

namespace fs = std::filesystem;

struct Scratch {
    fs::path dir;
    fs::path store;
    fs::path backups;
    fs::path goodBackup;
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "lm-fuzz-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        store = dir / "prefs.sqlite";
        backups = dir / "backups";
        // One good backup, made once, that every damaged input may be restored from.
        auto good = lm::SqlitePreferenceStore::Open(store.string(), Options());
        good->SetInt("coins", 42);
        goodBackup = good->BackupNow();
        if (goodBackup.empty()) std::abort();
        good.reset();
        fs::remove(store);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    lm::SqlitePreferenceStore::Options Options() const {
        auto options = lm::SqlitePreferenceStore::WithBackupsBeside(store.string());
        options.backupAtOpen = false;  // no new backups: the good one stays the newest
        options.backupIntervalSeconds = 1e9;
        return options;
    }
    // Everything but the good backup goes, so each input starts alike.
    void Clear() const {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.path() != backups) fs::remove_all(entry.path(), ec);
        for (const auto& entry : fs::directory_iterator(backups, ec))
            if (entry.path() != goodBackup) fs::remove_all(entry.path(), ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (lm::Log::SetEchoToStderr(false), true);
    (void)quiet;
    static const Scratch scratch;
    scratch.Clear();
    std::ofstream(scratch.store, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        auto store = lm::SqlitePreferenceStore::Open(scratch.store.string(), scratch.Options());
        if (!store->IsPersistent()) std::abort();
        if (store->RestoredFrom() && store->GetInt("coins") != 42) std::abort();
        store->ForEach([](const lm::PreferenceStore::Entry&) {});
        store->SetString("fuzz", "written");
    }
    auto again = lm::SqlitePreferenceStore::Open(scratch.store.string(), scratch.Options());
    if (!again->MovedAsidePath().empty() || again->GetString("fuzz") != "written") std::abort();
    return 0;
}
