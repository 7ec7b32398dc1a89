#pragma once
// What makes a SQLite file a usable preference store, in one place: the checks that tell a good
// store from a damaged one (shared by the store at open and by the choice of a backup to
// restore), the schema of a new store, and the row format.
//
// A file is damaged when it is not a database, is another program's database or another version
// of ours, lacks our table, has a header that asks for a newer writer (SQLite would only read
// it), fails SQLite's full integrity check, is not a whole number of pages long (cut short),
// makes SQLite run out of memory, or holds a row that cannot be read as its type (a value of
// another kind, an unknown type code, a key that is not text we could have written) or that a
// search by its own key cannot find. Errors that say nothing about the file (cannot open it, a
// lock, a full disk, an I/O error) make it unavailable, never damaged.
#include <functional>
#include <string>

#include "platform/PreferenceStore.h"

struct sqlite3;

namespace lm {

class SqliteStoreFile {
  public:
    enum class Verdict {
        Good,         // ours, intact, every row read
        New,          // no tables yet: an empty or just created file
        Damaged,      // see the header comment
        Unavailable,  // cannot be judged now; nothing is said about the file
    };

    // Runs the checks on an open connection and hands every row to `row` (in no particular
    // order). Writes nothing. On Damaged and Unavailable, `problem` says why.
    static Verdict Inspect(sqlite3* db, const std::string& path,
                           const std::function<void(const PreferenceStore::Entry&)>& row,
                           std::string& problem);
    // Opens a file that no one writes (a backup) read-only, without locks or journal files,
    // and inspects it.
    static Verdict InspectCopy(const std::string& path, std::string& problem);

    // A "file:" URI of the path with the given query ("mode=ro", "immutable=1").
    static std::string Uri(const std::string& path, const char* query);

    // Creates our table and marks the file as ours, in one transaction.
    static bool CreateSchema(sqlite3* db, std::string& problem);
    // The verdict for a failed SQLite call.
    static Verdict VerdictOf(int rc);

    // Type codes in the `type` column; fixed, since stored files rely on them.
    static int TypeCode(PrefType type);
};

}  // namespace lm
