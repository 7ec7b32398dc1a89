#include "platform/sqlite/SqliteStoreFile.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string_view>

#include "platform/Log.h"
#include "platform/Utf8.h"

namespace lm {

namespace {

// Marks the file as ours ("LMPR") so that another program's database is not taken for a store.
constexpr int kApplicationId = 0x4C4D5052;
constexpr int kSchemaVersion = 1;

constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            out = sqlite3_column_int64(statement, 0);
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return rc;
}

// Text our writers could have stored: well-formed UTF-8 (a key also has no zero byte, which is
// what a page cut short reads as).
bool IsWrittenText(std::string_view text, bool isKey) {
    for (size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const size_t length = DecodeUtf8(text, i, c);
        if (length == 0 || (isKey && c == 0)) return false;
        i += length;
    }
    return true;
}

// The header's write version: SQLite treats a file whose value is above 2 as read-only.
constexpr std::streamoff kWriteVersionOffset = 18;

// One byte of the file's 100-byte header; -1 when the file is shorter or cannot be read.
int HeaderByte(const std::string& path, std::streamoff offset) {
    std::ifstream in(path, std::ios::binary);
    char header[100];
    if (!in.read(header, sizeof header)) return -1;
    return static_cast<unsigned char>(header[offset]);
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<size_t>(sqlite3_column_bytes(statement, column))};
}

// Reads one row as the type it says it has; false when it cannot be.
bool ReadRow(sqlite3_stmt* select, PreferenceStore::Entry& entry) {
    if (sqlite3_column_type(select, 0) != SQLITE_TEXT) return false;
    entry.key = ColumnText(select, 0);
    if (!IsWrittenText(entry.key, true)) return false;
    if (sqlite3_column_type(select, 1) != SQLITE_INTEGER) return false;
    const sqlite3_int64 type = sqlite3_column_int64(select, 1);
    const int storage = sqlite3_column_type(select, 2);
    entry.intValue = 0;
    entry.floatValue = 0.0f;
    entry.stringValue = {};
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(select, 2);
        if (value < INT_MIN || value > INT_MAX) return false;
        entry.type = PrefType::Int;
        entry.intValue = static_cast<int>(value);
        return true;
    }
    if (type == kTypeFloat &&
        (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL)) {
        // SQLite stores a NaN as NULL.
        entry.type = PrefType::Float;
        entry.floatValue = storage == SQLITE_NULL
                               ? std::numeric_limits<float>::quiet_NaN()
                               : static_cast<float>(sqlite3_column_double(select, 2));
        return true;
    }
    if (type == kTypeString && storage == SQLITE_TEXT) {
        entry.type = PrefType::String;
        entry.stringValue = ColumnText(select, 2);
        return IsWrittenText(entry.stringValue, false);
    }
    return false;
}

}  // namespace

int SqliteStoreFile::TypeCode(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return kTypeInt;
        case PrefType::Float:
            return kTypeFloat;
        case PrefType::String:
            return kTypeString;
    }
    return kTypeInt;
}

SqliteStoreFile::Verdict SqliteStoreFile::VerdictOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_SCHEMA:
        case SQLITE_ERROR:  // e.g. "no such table": another schema
        // A store is kilobytes: when reading it exhausts memory, a length in it is absurd.
        case SQLITE_NOMEM:
            return Verdict::Damaged;
        default:  // cannot open, a lock, read-only, full, I/O: the file may well be fine
            return Verdict::Unavailable;
    }
}

SqliteStoreFile::Verdict SqliteStoreFile::Inspect(
    sqlite3* db, const std::string& path,
    const std::function<void(const PreferenceStore::Entry&)>& row, std::string& problem) {
    auto failed = [&](int rc) {
        problem = sqlite3_errmsg(db);
        return VerdictOf(rc);
    };
    auto damaged = [&](std::string what) {
        problem = std::move(what);
        return Verdict::Damaged;
    };

    // The first read fails for a file that is no database.
    int rc = SQLITE_OK;
    int64_t objects = 0;
    if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
        return failed(rc);
    int64_t applicationId = 0, version = 0, pageSize = 0;
    if ((rc = QueryInt(db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA user_version", version)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA page_size", pageSize)) != SQLITE_OK)
        return failed(rc);
    if (objects == 0 && applicationId == kApplicationId)
        return damaged("our table of preferences is missing");

    // SQLite reads the missing end of a file that was cut short as zeros and may pass it.
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && pageSize > 0 && size % static_cast<uintmax_t>(pageSize) != 0)
        return damaged("the file is cut short: " + std::to_string(size) +
                       " bytes are no whole number of pages");

    // SQLite takes a file whose header asks for a newer writer for a read-only one, and the
    // game could then never save again; a header of ours only ever holds versions 1 and 2.
    if (const int writeVersion = HeaderByte(path, kWriteVersionOffset);
        writeVersion > 2 || writeVersion == 0)
        return damaged("the file's header is damaged (write version " +
                       std::to_string(writeVersion) + ")");

    // The full check, not the quick one: only it sees rows out of key order, whose keys can no
    // longer be found (a store is kilobytes, so it costs little). It reports its findings as
    // rows; the first is "ok" when all is well.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    if (rc != SQLITE_ROW) {
        sqlite3_finalize(check);
        return failed(rc);
    }
    const std::string verdict(ColumnText(check, 0));
    sqlite3_finalize(check);
    if (verdict != "ok") return damaged("integrity check failed: " + verdict);

    // Only an intact file without tables that is no other program's may become a new store.
    if (applicationId != kApplicationId && (objects != 0 || applicationId != 0))
        return damaged("not a preference store: another program's database");
    if (objects == 0) return Verdict::New;
    if (version != kSchemaVersion)
        return damaged("unknown store version " + std::to_string(version));

    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* find = nullptr;
    auto finalize = [&] {
        sqlite3_finalize(select);
        sqlite3_finalize(find);
    };
    if ((rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &select, nullptr)) !=
            SQLITE_OK ||
        (rc = sqlite3_prepare_v2(db, "SELECT 1 FROM prefs WHERE key = ?1", -1, &find, nullptr)) !=
            SQLITE_OK) {
        finalize();
        return failed(rc);
    }
    PreferenceStore::Entry entry{{}, PrefType::Int, 0, 0.0f, {}};
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (!ReadRow(select, entry)) {
            const std::string key(ColumnText(select, 0));
            finalize();
            return damaged("the row of the key '" + Log::Printable(key) +
                           "' cannot be read as the type it is stored with");
        }
        // A row that the scan reads but a search by its key misses sits where its key does not
        // belong: its bytes were changed.
        sqlite3_bind_text(find, 1, entry.key.data(), static_cast<int>(entry.key.size()),
                          SQLITE_STATIC);
        const int found = sqlite3_step(find);
        sqlite3_reset(find);
        if (found != SQLITE_ROW) {
            const std::string key(entry.key);
            finalize();
            if (found != SQLITE_DONE) return failed(found);
            return damaged("the key '" + Log::Printable(key) + "' cannot be found by its index");
        }
        row(entry);
    }
    finalize();
    if (rc != SQLITE_DONE) return failed(rc);
    return Verdict::Good;
}

SqliteStoreFile::Verdict SqliteStoreFile::InspectCopy(const std::string& path,
                                                      std::string& problem) {
    // Immutable: nothing writes a finished backup, so no locks and no -wal or -shm are needed.
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(Uri(path, "immutable=1").c_str(), &db,
                        SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    Verdict verdict = Verdict::Unavailable;
    if (rc != SQLITE_OK)
        problem = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    else
        verdict = Inspect(
            db, path, [](const PreferenceStore::Entry&) {}, problem);
    sqlite3_close_v2(db);
    return verdict;
}

std::string SqliteStoreFile::Uri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

bool SqliteStoreFile::CreateSchema(sqlite3* db, std::string& problem) {
    const std::string sql =
        "BEGIN IMMEDIATE;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
        "WITHOUT ROWID;"
        "PRAGMA application_id=" +
        std::to_string(kApplicationId) +
        ";"
        "PRAGMA user_version=" +
        std::to_string(kSchemaVersion) +
        ";"
        "COMMIT;";
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    problem = sqlite3_errmsg(db);
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

}  // namespace lm
