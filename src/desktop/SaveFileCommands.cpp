/*
 * Both commands open the store under the data directory through one helper and answer with an exit
 * code, failures on stderr and the summary on stdout. Export shares the store and leaves the
 * writing to SaveTransfer. Import climbs a row of checks, the file, its keys, sole hold of the
 * store, then the write, and returns 1 at the first that fails. The replacement is the last step
 * that can fail, which is why each refusal can say that nothing was changed.
 */
#include "desktop/SaveFileCommands.h"

#include <cstdio>

#include "desktop/DesktopPlatform.h"
#include "platform/SystemClock.h"
#include "platform/json/SaveTransfer.h"
#include "platform/sqlite/SqlitePreferenceStore.h"
#include "scene/SavedGameKeys.h"

namespace landmark {

using lm::SaveTransfer;
using lm::SqlitePreferenceStore;

namespace {

// Callers learn that the store cannot be used from HeldElsewhere and IsPersistent, not from the
// returned pointer.
std::unique_ptr<SqlitePreferenceStore> OpenStore(const std::filesystem::path& dataDir,
                                                 bool exclusive) {
    const std::string path = lm::StorePathIn(dataDir).string();
    auto options = SqlitePreferenceStore::WithBackupsBeside(path);
    options.exclusive = exclusive;
    return SqlitePreferenceStore::Open(path, options);
}

}  // namespace

int SaveFileCommands::Export(const std::filesystem::path& dataDir, const std::string& file) {
    auto store = OpenStore(dataDir, false);
    // Whether the store is held is asked first, so no export runs in the middle of a replacement.
    // Both kinds of failure end in one string, empty on success.
    const std::string error =
        store->HeldElsewhere()
            ? "the saved game is being replaced by another process; try again"
            : SaveTransfer::ExportFile(*store, file, LM_GAME_VERSION, lm::SystemClock().Now());
    if (!error.empty()) {
        std::fprintf(stderr, "landmark-merge: the saved game was not exported: %s\n",
                     error.c_str());
        return 1;
    }
    size_t keys = 0;
    // Counted for the message only; the file is already written here.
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
    // A file that reads well can still hold entries that do not fit a saved game; an empty answer
    // means they do.
    if (const std::string wrong = landmark::SavedGameKeys::Check(save.StoreEntries());
        !wrong.empty()) {
        std::fprintf(stderr, "landmark-merge: %s was not imported: %s. Nothing was changed.\n",
                     file.c_str(), wrong.c_str());
        return 1;
    }
    // Alone with the save: a game that has it open would go on writing its own over the import.
    auto store = OpenStore(dataDir, true);
    if (store->HeldElsewhere()) {
        std::fprintf(stderr,
                     "landmark-merge: %s was not imported: the saved game in %s is open in a "
                     "running game. Close the game, then import again. Nothing was changed.\n",
                     file.c_str(), dataDir.string().c_str());
        return 1;
    }
    // A store that is not persistent would not keep the import beyond this process, so ReplaceAll
    // is not even tried on it.
    if (!store->IsPersistent() || !store->ReplaceAll(save.StoreEntries())) {
        std::fprintf(stderr,
                     "landmark-merge: %s was not imported: the saved game in %s cannot be "
                     "written (see %s). Nothing was changed.\n",
                     file.c_str(), dataDir.string().c_str(),
                     lm::LogPathIn(dataDir).string().c_str());
        return 1;
    }
    std::printf("Imported %zu keys from %s (exported %s by version %s).", save.entries.size(),
                file.c_str(), save.exportedAt.ToIsoString().c_str(), save.gameVersion.c_str());
    if (!store->CopyBeforeErasePath().empty())
        std::printf(" The previous save is kept as %s.", store->CopyBeforeErasePath().c_str());
    std::printf("\n");
    return 0;
}

}  // namespace landmark
