// Started by the store crash test: commits "frames" to the preference store at argv[1] as fast
// as it can until it is killed. Every frame stores its number under "frame", "k0".."k9" and
// "text", so a reader can tell a torn frame from a whole one. With "--backups" a backup is
// always running beside it (one small step per frame, the next as soon as one is done).
#include <sys/prctl.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>

#include "platform/sqlite/SqlitePreferenceStore.h"

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test that died
    // Running: the test's random delay counts from here, not from the exec (which takes long
    // with the sanitizers on a busy machine).
    std::ofstream(std::string(argv[1]) + ".started") << "started";
    lm::SqlitePreferenceStore::Options options;
    if (argc > 2 && std::string(argv[2]) == "--backups") {
        options = lm::SqlitePreferenceStore::WithBackupsBeside(argv[1]);
        options.backupIntervalSeconds = 0;
        options.backupStepBudget = std::chrono::microseconds(0);
    }
    auto store = lm::SqlitePreferenceStore::Open(argv[1], options);
    if (!store->IsPersistent() || !store->MovedAsidePath().empty()) return 3;
    const std::string keys[] = {"k0", "k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9"};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int frame = store->GetInt("frame");
    while (std::chrono::steady_clock::now() < deadline) {
        ++frame;
        store->SetInt("frame", frame);
        for (const std::string& key : keys) store->SetInt(key, frame);
        store->SetString("text", std::to_string(frame));
        store->Commit();
    }
    return 4;
}
