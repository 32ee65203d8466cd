/*
 * Keeps preferences in a map backed by one SQLite table, and settles at construction how far the
 * file can be used. The constructor runs Open, which checks the file and loads its rows; a damaged
 * file is renamed and Open runs again, and one that cannot be opened for writing is tried
 * read-only. The setters and DeleteKey change the map and note the key in `changed`. Save passes
 * on to Write, which looks up each noted key in the map to choose between storing and deleting.
 */
#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace bivio {
namespace {

// Why a statement failed, in words for the log and for errors.
std::string Describe(sqlite3* db, int rc) {
    // sqlite3_errstr needs no connection, so a null `db` still gives a reason. The connection's
    // message is added when it differs, as in "SQL logic error: no such column: value".
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail) text += std::string(": ") + detail;
    }
    return text;
}

// Codes that say the file is not a store we can read, as opposed to one we may not use
// right now (locked, no permission, disk trouble) which must be left as it is.
bool IsDamage(int rc) {
    // Open turns on extended result codes, which carry the primary code in their low byte:
    // SQLITE_CORRUPT_INDEX is 779, and 779 & 0xff is 11, SQLITE_CORRUPT. Without the mask such
    // codes would not count as damage.
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a table of the wrong shape
            return true;
        default:
            return false;
    }
}

// Owns one prepared statement and remembers the latest result code, from preparing or from the
// last Step. Copying is deleted because two owners would finalize the same statement twice.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db(db) {
        rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE; }
    int Code() const { return rc; }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return rc = sqlite3_step(stmt); }
    sqlite3_stmt* operator*() const { return stmt; }

  private:
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
    int rc;
};

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Adds ".damaged-" and the local time to the full path. If that name is taken, -2, then -3 and so
// on follows the same base until one is free, because a rename would replace an existing file.
std::filesystem::path AsideName(const std::filesystem::path& path) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = fmt::format("{}.damaged-{}", path.string(), stamp);
    std::filesystem::path candidate = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(candidate, ec); ++n)
        candidate = fmt::format("{}-{}", base, n);
    return candidate;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file) : path(std::move(file)) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);

    std::string reason;
    OpenResult result = Open(true, reason);
    if (result == OpenResult::Damaged) {
        Close();
        std::filesystem::path aside = AsideName(path);
        std::filesystem::rename(path, aside, ec);
        if (ec) {
            // Open may have loaded some rows before it met the damage, so they are dropped. `mode`
            // stays at its initial MemoryOnly.
            values.clear();
            unusableReason = "it is damaged (" + reason + ") and could not be moved aside (" +
                             ec.message() + ")";
            Log::Error("Preference store {}: {}; preferences are kept in memory for this run",
                       path.string(), unusableReason);
            return;
        }
        // The journal files belong to the damaged file; a fresh store must not pick them up.
        for (const char* suffix : {"-wal", "-shm", "-journal"}) {
            std::filesystem::path companion = path;
            companion += suffix;
            if (std::filesystem::exists(companion, ec)) {
                std::filesystem::path companionAside = aside;
                companionAside += suffix;
                std::filesystem::rename(companion, companionAside, ec);
            }
        }
        movedAside = aside;
        Log::Warning("Preference store {} is damaged ({}); kept it as {} and started a fresh one",
                     path.string(), reason, aside.string());
        result = Open(true, reason);
    }
    if (result == OpenResult::Ok) {
        mode = Mode::ReadWrite;
        return;
    }
    // A failed Open can leave a connection behind, and the next Open overwrites `db`, so it is
    // closed first.
    Close();
    std::string writeReason = reason;
    // Read-only is tried while the original file is still in place; once that was moved aside, the
    // path has no old preferences to offer. This Open overwrites `reason`, hence the copy in
    // `writeReason`.
    if (!movedAside && Open(false, reason) == OpenResult::Ok) {
        mode = Mode::ReadOnly;
        unusableReason = "it cannot be written (" + writeReason + ")";
        Log::Error("Preference store {}: {}; changes will not be kept", path.string(),
                   unusableReason);
        return;
    }
    Close();
    values.clear();
    unusableReason = "it cannot be opened (" + writeReason + ")";
    Log::Error("Preference store {}: {}; preferences are kept in memory for this run",
               path.string(), unusableReason);
}

// An exception leaving a destructor would end the program, so a failed flush is logged. Save comes
// before Close because Write needs the connection.
SqlitePreferenceStore::~SqlitePreferenceStore() {
    try {
        Save();
    } catch (const std::exception& e) {
        Log::Error("Preferences were not written: {}", e.what());
    }
    Close();
}

// Opens the file, checks it, then loads its rows into `values`. On any result but Ok, `reason`
// says why and the connection may still be open, so the caller must Close before trying again.
SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(bool writable, std::string& reason) {
    int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        reason = Describe(db, rc);
        return OpenResult::Unusable;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another run of the app may be flushing at this moment: wait for it rather than fail.
    sqlite3_busy_timeout(db, 5000);

    auto fail = [&](int code) {
        reason = Describe(db, code);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unusable;
    };
    if (writable) {
        // SQLite quietly opens a file it may not write read-only; that is no writable store.
        if (sqlite3_db_readonly(db, "main") == 1) {
            reason = "the file is read-only";
            return OpenResult::Unusable;
        }
        // Write-ahead log: a flush is one atomic commit, readers never see half of it, and a
        // killed writer leaves a log the next opening rolls back or completes. FULL syncs
        // every commit, so a flush that returned survives a power cut too.
        if (int code = Exec(db, "PRAGMA journal_mode=WAL"); code != SQLITE_OK) return fail(code);
        if (int code = Exec(db, "PRAGMA synchronous=FULL"); code != SQLITE_OK) return fail(code);
    }
    {
        // Opening alone does not read the content, so a file that is no database shows up at the
        // first statements that do. For a sound file quick_check answers with the single row "ok",
        // otherwise with descriptions of the problems.
        Statement check(db, "PRAGMA quick_check");
        if (!check.Ok()) return fail(check.Code());
        int step = check.Step();
        if (step != SQLITE_ROW) return fail(step == SQLITE_DONE ? SQLITE_CORRUPT : step);
        auto* first = reinterpret_cast<const char*>(sqlite3_column_text(*check, 0));
        if (!first || std::string(first) != "ok") {
            reason = std::string("integrity check: ") + (first ? first : "no answer");
            return OpenResult::Damaged;
        }
    }
    if (writable) {
        // `value` has no declared type, so SQLite converts nothing: the number 5 and the text "5"
        // stay distinct, which the typeof test below relies on. An existing table without these
        // columns passes here and fails at the SELECT with SQLITE_ERROR, which counts as damage.
        int code = Exec(db,
                        "CREATE TABLE IF NOT EXISTS preferences ("
                        "key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
        if (code != SQLITE_OK) return fail(code);
    } else {
        // A read-only connection cannot create the table, so a missing one is taken as a store
        // without preferences.
        Statement exists(db, "SELECT 1 FROM sqlite_master WHERE name = 'preferences'");
        if (!exists.Ok()) return fail(exists.Code());
        int step = exists.Step();
        if (step == SQLITE_DONE) return OpenResult::Ok;  // an empty store
        if (step != SQLITE_ROW) return fail(step);
    }

    Statement all(db, "SELECT key, typeof(value), value FROM preferences");
    if (!all.Ok()) return fail(all.Code());
    values.clear();
    int step;
    while ((step = all.Step()) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(*all, 0));
        if (!keyText) continue;
        std::string key(keyText, static_cast<std::size_t>(sqlite3_column_bytes(*all, 0)));
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(*all, 1));
        if (type == "integer") {
            sqlite3_int64 number = sqlite3_column_int64(*all, 2);
            // SQLite integers have 64 bits. 2147483647 is loaded; 2147483648 does not fit and
            // falls through to the warning, so the key reads as absent while its row stays in the
            // file until the key is set or deleted.
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                values[key] = static_cast<std::int32_t>(number);
                continue;
            }
        } else if (type == "text") {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*all, 2));
            int size = sqlite3_column_bytes(*all, 2);
            values[key] = std::string(text ? text : "", static_cast<std::size_t>(size));
            continue;
        }
        Log::Warning("Preference store {}: ignoring the value of {} (not text nor an integer)",
                     path.string(), key);
    }
    if (step != SQLITE_DONE) return fail(step);
    return OpenResult::Ok;
}

void SqlitePreferenceStore::Close() {
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

std::string SqlitePreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // A key that holds an integer gives the default, as an absent one does; nothing is converted
    // between the types.
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return defaultValue;
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    changed.insert(key);
}

std::int32_t SqlitePreferenceStore::GetInt(const std::string& key,
                                           std::int32_t defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* number = std::get_if<std::int32_t>(&it->second)) return *number;
    return defaultValue;
}

void SqlitePreferenceStore::SetInt(const std::string& key, std::int32_t value) {
    values[key] = value;
    changed.insert(key);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
    // The key is noted here although it has left the map: that combination tells Write to delete
    // the row.
    changed.insert(key);
}

void SqlitePreferenceStore::Save() {
    // This comes before the test of the mode, so a store without a writable file throws only when
    // something was set or deleted.
    if (changed.empty()) return;
    if (mode != Mode::ReadWrite)
        throw PreferenceStoreError("preference store " + path.string() +
                                   " is not usable: " + unusableReason);
    Write();
    // Reached only after a successful commit. After an exception the keys stay noted and the next
    // Save tries them again.
    changed.clear();
}

void SqlitePreferenceStore::Write() {
    // The message is built at the throw, before the ROLLBACK below can replace the connection's
    // error text.
    auto error = [&](const char* what, int rc) {
        return PreferenceStoreError("preference store " + path.string() + ": " + what + ": " +
                                    Describe(db, rc));
    };
    // IMMEDIATE takes the write lock at once, so the batch cannot fail halfway for a lock.
    if (int rc = Exec(db, "BEGIN IMMEDIATE"); rc != SQLITE_OK) throw error("cannot begin", rc);
    try {
        Statement upsert(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)");
        Statement erase(db, "DELETE FROM preferences WHERE key = ?1");
        if (!upsert.Ok()) throw error("cannot write", upsert.Code());
        if (!erase.Ok()) throw error("cannot write", erase.Code());
        for (const std::string& key : changed) {
            auto it = values.find(key);
            Statement& stmt = it == values.end() ? erase : upsert;
            // A statement that has been stepped must be reset before it takes new bindings.
            // SQLITE_STATIC makes SQLite use the bytes in place, which holds because neither
            // `changed` nor `values` is altered before the step.
            sqlite3_reset(*stmt);
            sqlite3_bind_text(*stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (it != values.end()) {
                if (auto* text = std::get_if<std::string>(&it->second))
                    sqlite3_bind_text64(*stmt, 2, text->data(), text->size(), SQLITE_STATIC,
                                        SQLITE_UTF8);
                else
                    sqlite3_bind_int(*stmt, 2, std::get<std::int32_t>(it->second));
            }
            if (int rc = stmt.Step(); rc != SQLITE_DONE) throw error("cannot write", rc);
        }
        if (int rc = Exec(db, "COMMIT"); rc != SQLITE_OK) throw error("cannot commit", rc);
    } catch (...) {
        // Ends the transaction so that a later Save can begin a new one on this connection.
        // Unwinding has already finalized both statements.
        Exec(db, "ROLLBACK");
        throw;
    }
}

}  // namespace bivio
