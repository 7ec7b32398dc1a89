/*
 * Moves a saved game between a data directory's store and a JSON file. Both commands open the
 * store through OpenStore, leave the file format to SaveTransfer, and turn the outcome into a
 * message and an exit code of 0 or 1. Export only reads the entries, while Import validates the
 * file before it opens the store and replaces the contents.
 */
#include "desktop/SaveFileCommands.h"

#include <cstdio>

#include "platform/SystemClock.h"
#include "platform/json/SaveTransfer.h"
#include "platform/sdl/DesktopPlatform.h"
#include "platform/sqlite/SqlitePreferenceStore.h"

namespace landmark {

using lm::SaveTransfer;
using lm::SqlitePreferenceStore;

namespace {

// Opens the store with its backups folder beside it, which is where Import tells the user to find
// the previous save.
std::unique_ptr<SqlitePreferenceStore> OpenStore(const std::filesystem::path& dataDir) {
    const std::string path = lm::StorePathIn(dataDir).string();
    return SqlitePreferenceStore::Open(path, SqlitePreferenceStore::WithBackupsBeside(path));
}

}  // namespace

int SaveFileCommands::Export(const std::filesystem::path& dataDir, const std::string& file) {
    auto store = OpenStore(dataDir);
    // An empty string means success; otherwise it holds the reason to print.
    const std::string error =
        SaveTransfer::ExportFile(*store, file, LM_GAME_VERSION, lm::SystemClock().Now());
    if (!error.empty()) {
        std::fprintf(stderr, "landmark-merge: the saved game was not exported: %s\n",
                     error.c_str());
        return 1;
    }
    // ForEach is used here only to count the keys for the message.
    size_t keys = 0;
    store->ForEach([&](const lm::PreferenceStore::Entry&) { ++keys; });
    std::printf("Exported the saved game (%zu keys) to %s\n", keys, file.c_str());
    return 0;
}

int SaveFileCommands::Import(const std::filesystem::path& dataDir, const std::string& file) {
    // Checked before the store is even opened: a bad file touches nothing.
    SaveTransfer::Save save = SaveTransfer::ReadFile(file);
    if (!save.ok()) {
        std::fprintf(stderr, "landmark-merge: %s was not imported: %s. Nothing was changed.\n",
                     file.c_str(), save.error.c_str());
        return 1;
    }
    auto store = OpenStore(dataDir);
    // A store that is not persistent is refused before ReplaceAll is tried, since an import into
    // it would not last.
    if (!store->IsPersistent() || !store->ReplaceAll(save.StoreEntries())) {
        std::fprintf(stderr,
                     "landmark-merge: %s was not imported: the saved game in %s cannot be "
                     "written (see %s). Nothing was changed.\n",
                     file.c_str(), dataDir.string().c_str(),
                     lm::LogPathIn(dataDir).string().c_str());
        return 1;
    }
    std::printf(
        "Imported %zu keys from %s (exported %s by version %s). The previous save is kept in "
        "%s.\n",
        save.entries.size(), file.c_str(), save.exportedAt.ToIsoString().c_str(),
        save.gameVersion.c_str(), (dataDir / "backups").string().c_str());
    return 0;
}

}  // namespace landmark
