#include "services/SqlitePreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "base/Log.h"
#include "services/SqliteModule.h"

namespace bivio {
namespace {

// The table, once the store has been opened (Open looks for it first).
const SqliteApi& Sql() {
    return *Sqlite();
}

// Why a statement failed, in words for the log and for errors.
std::string Describe(sqlite3* db, int rc) {
    std::string text = Sql().sqlite3_errstr(rc);
    if (db) {
        const char* detail = Sql().sqlite3_errmsg(db);
        if (detail && text != detail) text += std::string(": ") + detail;
    }
    return text;
}

// Codes that say the file is not a store we can read, as opposed to one we may not use
// right now (locked, no permission, disk trouble) which must be left as it is.
bool IsDamage(int rc) {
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

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db(db) {
        rc = Sql().sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    }
    ~Statement() { Sql().sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE; }
    int Code() const { return rc; }
    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return rc = Sql().sqlite3_step(stmt); }
    sqlite3_stmt* operator*() const { return stmt; }

  private:
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
    int rc;
};

int Exec(sqlite3* db, const char* sql) {
    return Sql().sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The file a store holds while it lives, beside the store's.
std::filesystem::path LockName(const std::filesystem::path& path) {
    return path.string() + ".lock";
}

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

// Something at `path` that is no regular file (a folder, a pipe, a device): opening it could
// wait forever or write where nothing belongs. Nothing there, or a path that cannot even be
// looked at, is left to SQLite to report.
bool IsOtherThanAFile(const std::filesystem::path& path) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    return !ec && status.type() != std::filesystem::file_type::regular;
}

// A journal beside the file holding changes that are not in the file itself yet.
bool HoldsPendingChanges(const std::filesystem::path& path, const char* suffix) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path.string() + suffix, ec);
    return !ec && size > 0;
}

// The file's URI for SQLite, with the characters URIs give a meaning escaped.
std::string FileUri(const std::filesystem::path& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    std::string uri = "file://";
    for (char c : (ec ? path : absolute).string()) {
        if (c == '%' || c == '?' || c == '#')
            uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else
            uri += c;
    }
    return uri;
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file)
    : SqlitePreferenceStore(std::move(file), Options{}) {}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path file, Options opts)
    : path(std::move(file)), options(opts) {
    if (options.inspect) {
        Inspect();
        return;
    }
    const bool writable = OpenForWriting(failure);
    HoldLock();
    if (writable) return;
    std::string reason;
    if (!movedAside && OpenForReading(reason) == OpenResult::Ok) {
        mode = Mode::ReadOnly;
        Log::Error(
            "Preference store {}: {}; its values are read, and every flush tries again "
            "to write it",
            path.string(), failure);
        return;
    }
    Log::Error(
        "Preference store {}: {}; preferences are kept in memory, and every flush tries "
        "again to open it",
        path.string(), failure);
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    try {
        Save();
    } catch (const std::exception& e) {
        Log::Error("Preferences were not written: {}", e.what());
    }
    Close();
    if (lockFd >= 0) {
        // Taken off while still held, so that no other store can hold a file about to go.
        std::error_code ec;
        std::filesystem::remove(LockName(path), ec);
        ::close(lockFd);
    }
}

void SqlitePreferenceStore::HoldLock() {
    const std::filesystem::path lock = LockName(path);
    // Until the file held is the one at the path: the last holder may have just removed it.
    for (int attempt = 0; attempt < 3; ++attempt) {
        int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) return;  // a folder that cannot be written: nothing to tell by
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            heldElsewhere = errno == EWOULDBLOCK;
            ::close(fd);
            if (heldElsewhere)
                Log::Warning("Preference store {} is open elsewhere too", path.string());
            return;
        }
        struct stat held = {}, named = {};
        if (::fstat(fd, &held) == 0 && ::stat(lock.c_str(), &named) == 0 &&
            held.st_ino == named.st_ino && held.st_dev == named.st_dev) {
            lockFd = fd;
            return;
        }
        ::close(fd);
    }
}

std::optional<std::string> SqlitePreferenceStore::OpenElsewhere() const {
    if (!heldElsewhere) return std::nullopt;
    return OpenElsewhereNotice(path);
}

void SqlitePreferenceStore::Inspect() {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        failure = "there is no file";
        return;
    }
    std::string reason;
    OpenResult result = OpenForReading(reason);
    if (result == OpenResult::Ok) {
        mode = Mode::ReadOnly;
        return;
    }
    if (result == OpenResult::Damaged) damage = reason;
    failure = reason;
}

bool SqlitePreferenceStore::OpenForWriting(std::string& why) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    FileValues read;
    std::string reason;
    OpenResult result = Open(Access::Write, read, reason);
    if (result == OpenResult::Damaged) {
        Close();
        std::string moveReason;
        if (!MoveAside(reason, moveReason)) {
            why =
                "it is damaged (" + reason + ") and could not be moved aside (" + moveReason + ")";
            return false;
        }
        // Values read from the file before it was damaged are now kept only here: the fresh
        // file gets them all.
        if (mode == Mode::ReadOnly)
            for (const auto& [key, value] : values) changed.insert(key);
        result = Open(Access::Write, read, reason);
    }
    if (result != OpenResult::Ok) {
        Close();
        why = "it cannot be written (" + reason + ")";
        return false;
    }
    revisions.clear();
    Adopt(std::move(read));
    mode = Mode::ReadWrite;
    diskFull = false;
    why.clear();
    return true;
}

void SqlitePreferenceStore::Adopt(FileValues read) {
    // What the file holds now, and this store's changes over it; a text another program
    // changed is a new one for whoever remembers what was there.
    for (auto& [key, value] : read.values)
        if (!changed.contains(key)) {
            auto it = values.find(key);
            if (it == values.end() || it->second != value) revisions[key] = ++lastRevision;
        }
    for (const auto& [key, value] : values)
        if (!changed.contains(key) && !read.values.contains(key)) revisions[key] = ++lastRevision;
    for (const std::string& key : changed) {
        auto it = values.find(key);
        if (it == values.end()) {
            read.values.erase(key);
            continue;
        }
        // An update is a change of the file's text as it is now.
        if (auto u = updates.find(key); u != updates.end()) {
            auto file = read.values.find(key);
            const std::string* text =
                file == read.values.end() ? nullptr : std::get_if<std::string>(&file->second);
            std::string merged = text ? *text : std::string();
            for (const auto& change : u->second) merged = change(merged);
            if (it->second != PreferenceValue(merged)) revisions[key] = ++lastRevision;
            it->second = std::move(merged);
        }
        read.values[key] = it->second;
    }
    values = std::move(read.values);
    pieces = std::move(read.pieces);
    // The file's pieces are not what this store last wrote: long texts are written whole.
    kept.clear();
    changed.insert(read.rewrite.begin(), read.rewrite.end());
}

bool SqlitePreferenceStore::ChangedElsewhere() {
    std::int64_t version = -1;
    int rc = SQLITE_OK;
    if (sqlite3_stmt* pragma = Prepared("PRAGMA data_version", rc)) {
        if (Sql().sqlite3_step(pragma) == SQLITE_ROW)
            version = Sql().sqlite3_column_int64(pragma, 0);
        Sql().sqlite3_reset(pragma);
    }
    const bool changedSince = version < 0 || version != fileVersion;
    fileVersion = version;
    return changedSince;
}

bool SqlitePreferenceStore::MoveAside(const std::string& damageReason, std::string& reason) {
    std::error_code ec;
    std::filesystem::path aside = AsideName(path);
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        reason = ec.message();
        return false;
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
                 path.string(), damageReason, aside.string());
    return true;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::OpenForReading(std::string& reason) {
    // Without changes waiting in a journal the file alone is the store, and it is read as it
    // is: that takes no lock and no shared-memory file beside it, so a read-only folder does
    // not keep it from being read, and nothing is created there.
    const bool alone = !HoldsPendingChanges(path, "-wal") && !HoldsPendingChanges(path, "-journal");
    FileValues read;
    OpenResult result = Open(alone ? Access::Immutable : Access::Read, read, reason);
    Close();
    if (result == OpenResult::Ok) {
        values = std::move(read.values);
        revisions.clear();
        pieces = std::move(read.pieces);
        kept.clear();
    }
    return result;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Open(Access access, FileValues& read,
                                                              std::string& reason) {
    read = {};
    if (IsOtherThanAFile(path)) {
        reason = "not a regular file";
        return OpenResult::Unusable;
    }
    if (!Sqlite(&reason)) return OpenResult::Unusable;
    const bool writable = access == Access::Write;
    int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    std::string name = path.string();
    if (access == Access::Immutable) {
        name = FileUri(path) + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    int rc = Sql().sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (writable) NoteFailure(rc);
        reason = Describe(db, rc);
        return OpenResult::Unusable;
    }
    Sql().sqlite3_extended_result_codes(db, 1);
    // Another run of the app may be flushing at this moment: wait for it rather than fail.
    Sql().sqlite3_busy_timeout(db, static_cast<int>(options.busyTimeout.count()));

    auto fail = [&](int code) {
        if (writable) NoteFailure(code);
        reason = Describe(db, code);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unusable;
    };
    if (writable) {
        // SQLite quietly opens a file it may not write read-only; that is no writable store.
        if (Sql().sqlite3_db_readonly(db, "main") == 1) {
            reason = "the file is read-only";
            return OpenResult::Unusable;
        }
        // Write-ahead log: a flush is one atomic commit, readers never see half of it, and a
        // killed writer leaves a log the next opening rolls back or completes. FULL syncs
        // every commit, so a Save that returned survives a power cut too (SaveUnsynced's
        // commits are synced with the next one of Save).
        if (int code = Exec(db, "PRAGMA journal_mode=WAL"); code != SQLITE_OK) return fail(code);
        if (int code = Exec(db, "PRAGMA synchronous=FULL"); code != SQLITE_OK) return fail(code);
    }
    {
        Statement check(db, "PRAGMA quick_check");
        if (!check.Ok()) return fail(check.Code());
        int step = check.Step();
        if (step != SQLITE_ROW) return fail(step == SQLITE_DONE ? SQLITE_CORRUPT : step);
        auto* first = reinterpret_cast<const char*>(Sql().sqlite3_column_text(*check, 0));
        if (!first || std::string(first) != "ok") {
            reason = std::string("integrity check: ") + (first ? first : "no answer");
            return OpenResult::Damaged;
        }
    }
    bool hasChunks = writable;
    if (writable) {
        int code = Exec(db,
                        "CREATE TABLE IF NOT EXISTS preferences ("
                        "key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID");
        if (code != SQLITE_OK) return fail(code);
        code = Exec(db,
                    "CREATE TABLE IF NOT EXISTS preference_chunks (key TEXT NOT NULL, "
                    "n INTEGER NOT NULL, text TEXT NOT NULL, PRIMARY KEY (key, n)) WITHOUT ROWID");
        if (code != SQLITE_OK) return fail(code);
    } else {
        Statement exists(db, "SELECT 1 FROM sqlite_master WHERE name = 'preferences'");
        if (!exists.Ok()) return fail(exists.Code());
        int step = exists.Step();
        if (step == SQLITE_DONE) return OpenResult::Ok;  // an empty store
        if (step != SQLITE_ROW) return fail(step);
        Statement chunks(db, "SELECT 1 FROM sqlite_master WHERE name = 'preference_chunks'");
        if (!chunks.Ok()) return fail(chunks.Code());
        step = chunks.Step();
        if (step != SQLITE_ROW && step != SQLITE_DONE) return fail(step);
        hasChunks = step == SQLITE_ROW;
    }
    // The values and the pieces as one transaction has them: a writer's commit between the two
    // readings would give a text in pieces of two saves.
    if (int code = Exec(db, "BEGIN"); code != SQLITE_OK) return fail(code);
    OpenResult result = Read(hasChunks, read, reason);
    if (writable && result == OpenResult::Ok) ChangedElsewhere();
    Exec(db, "COMMIT");
    return result;
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::Read(bool hasChunks, FileValues& read,
                                                              std::string& reason) {
    read = {};
    auto fail = [&](int code) {
        reason = Describe(db, code);
        return IsDamage(code) ? OpenResult::Damaged : OpenResult::Unusable;
    };
    Statement all(db, "SELECT key, typeof(value), value FROM preferences");
    if (!all.Ok()) return fail(all.Code());
    int step;
    while ((step = all.Step()) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(Sql().sqlite3_column_text(*all, 0));
        if (!keyText) continue;
        std::string key(keyText, static_cast<std::size_t>(Sql().sqlite3_column_bytes(*all, 0)));
        std::string type = reinterpret_cast<const char*>(Sql().sqlite3_column_text(*all, 1));
        if (type == "integer") {
            sqlite3_int64 number = Sql().sqlite3_column_int64(*all, 2);
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                read.values[key] = static_cast<std::int32_t>(number);
                continue;
            }
        } else if (type == "text") {
            auto* text = reinterpret_cast<const char*>(Sql().sqlite3_column_text(*all, 2));
            int size = Sql().sqlite3_column_bytes(*all, 2);
            read.values[key] = std::string(text ? text : "", static_cast<std::size_t>(size));
            continue;
        }
        Log::Warning("Preference store {}: ignoring the value of {} (not text nor an integer)",
                     path.string(), key);
    }
    if (step != SQLITE_DONE) return fail(step);
    if (!hasChunks) return OpenResult::Ok;

    // The long texts, piece by piece in order. A plain value under the same key was written
    // later (by a build that knows no pieces) and wins; its pieces are stale.
    Statement rows(db, "SELECT key, n, text FROM preference_chunks ORDER BY key, n");
    if (!rows.Ok()) return fail(rows.Code());
    std::string key, text;
    std::vector<std::size_t> sizes;
    sqlite3_int64 expected = 0;
    auto finish = [&] {
        if (key.empty() && expected == 0) return;
        if (read.values.contains(key))
            read.rewrite.insert(key);
        else
            read.values[key] = std::move(text);
        read.pieces[key] = std::move(sizes);
        text.clear();
        sizes.clear();
    };
    while ((step = rows.Step()) == SQLITE_ROW) {
        auto* keyText = reinterpret_cast<const char*>(Sql().sqlite3_column_text(*rows, 0));
        std::string pieceKey(keyText ? keyText : "",
                             static_cast<std::size_t>(Sql().sqlite3_column_bytes(*rows, 0)));
        sqlite3_int64 n = Sql().sqlite3_column_int64(*rows, 1);
        if (expected == 0 || pieceKey != key) {
            finish();
            key = std::move(pieceKey);
            expected = 0;
        }
        if (n != expected) {
            reason = "integrity check: piece " + std::to_string(n) + " of " + key +
                     " where piece " + std::to_string(expected) + " belongs";
            return OpenResult::Damaged;
        }
        ++expected;
        auto* piece = reinterpret_cast<const char*>(Sql().sqlite3_column_text(*rows, 2));
        sizes.push_back(static_cast<std::size_t>(Sql().sqlite3_column_bytes(*rows, 2)));
        text.append(piece ? piece : "", sizes.back());
    }
    if (step != SQLITE_DONE) return fail(step);
    if (expected > 0) finish();
    return OpenResult::Ok;
}

sqlite3_stmt* SqlitePreferenceStore::Prepared(const char* sql, int& rc) {
    rc = SQLITE_OK;
    sqlite3_stmt*& stmt = prepared[sql];
    if (!stmt) rc = Sql().sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    return stmt;
}

void SqlitePreferenceStore::Close() {
    for (auto& [sql, stmt] : prepared) Sql().sqlite3_finalize(stmt);
    prepared.clear();
    if (db) Sql().sqlite3_close_v2(db);
    db = nullptr;
    syncing = true;  // as the next opening sets it
}

std::string SqlitePreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) const {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return defaultValue;
}

void SqlitePreferenceStore::Changed(const std::string& key) {
    changed.insert(key);
    revisions[key] = ++lastRevision;
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    kept.erase(key);
    updates.erase(key);
    Changed(key);
}

void SqlitePreferenceStore::Update(const std::string& key,
                                   const std::function<std::string(const std::string&)>& change) {
    auto it = values.find(key);
    const std::string* text = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
    std::string next = change(text ? *text : std::string());
    // Over a change not written yet the update goes on from this store's own text.
    if (!changed.contains(key) || updates.contains(key)) updates[key].push_back(change);
    values[key] = std::move(next);
    kept.erase(key);
    Changed(key);
}

void SqlitePreferenceStore::ReplaceTail(const std::string& key, std::size_t keep,
                                        std::string_view tail) {
    auto* text = std::get_if<std::string>(&values[key]);
    if (!text) return PreferenceStore::ReplaceTail(key, keep, tail);
    keep = std::min(keep, text->size());
    // The file's copy still has these first bytes (unless the key changed otherwise since the
    // last flush): of what it still had, those before `keep`.
    if (!changed.contains(key)) {
        kept[key] = {0, 0, keep};
    } else if (auto it = kept.find(key); it != kept.end()) {
        Kept& k = it->second;
        if (keep <= k.text)
            kept.erase(it);
        else
            k.size = std::min(k.size, keep - k.text);
    }
    text->resize(keep);
    text->append(tail);
    updates.erase(key);
    Changed(key);
}

void SqlitePreferenceStore::Splice(const std::string& key, std::string_view head,
                                   std::size_t from) {
    auto* text = std::get_if<std::string>(&values[key]);
    if (!text) return PreferenceStore::Splice(key, head, from);
    from = std::min(from, text->size());
    // What the file still has moves with the text after `from`; what was before goes.
    if (!changed.contains(key)) {
        kept[key] = {from, head.size(), text->size() - from};
    } else if (auto it = kept.find(key); it != kept.end()) {
        Kept& k = it->second;
        if (k.text + k.size <= from) {
            kept.erase(it);
        } else if (k.text >= from) {
            k.text = k.text - from + head.size();
        } else {
            const std::size_t cut = from - k.text;
            k = {k.file + cut, head.size(), k.size - cut};
        }
    }
    text->replace(0, from, head);
    updates.erase(key);
    Changed(key);
}

std::uint64_t SqlitePreferenceStore::Revision(const std::string& key) const {
    auto it = revisions.find(key);
    return it == revisions.end() ? 0 : it->second;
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
    kept.erase(key);
    updates.erase(key);
    Changed(key);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
    return values.contains(key);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
    kept.erase(key);
    updates.erase(key);
    Changed(key);
}

void SqlitePreferenceStore::Save() {
    Flush(true);
}

void SqlitePreferenceStore::SaveUnsynced() {
    Flush(false);
}

void SqlitePreferenceStore::Flush(bool sync) {
    if (changed.empty()) {
        // What earlier flushes left unsynced goes to the disk now: a checkpoint of the log
        // syncs it first.
        if (sync && unsynced && db && mode == Mode::ReadWrite &&
            Exec(db, "PRAGMA synchronous=FULL") == SQLITE_OK &&
            Exec(db, "PRAGMA wal_checkpoint(PASSIVE)") == SQLITE_OK) {
            syncing = true;
            unsynced = false;
        }
        return;
    }
    if (options.inspect)
        throw PreferenceStoreError("preference store " + path.string() + " is only looked into");
    const bool reopened = mode != Mode::ReadWrite;
    if (reopened && !OpenForWriting(failure))
        throw PreferenceStoreError("preference store " + path.string() +
                                   " is not usable: " + failure);
    try {
        Write(sync);
    } catch (const PreferenceStoreError& e) {
        // The connection itself may be what fails (the file was moved, replaced...): the
        // next flush opens the file again.
        Close();
        mode = Mode::ReadOnly;
        failure = e.what();
        throw;
    }
    changed.clear();
    kept.clear();
    updates.clear();
    diskFull = false;
    unsynced = !sync;
    if (reopened) Log::Info("Preference store {} is written again", path.string());
}

std::optional<std::string> SqlitePreferenceStore::Problem() const {
    std::string text;
    if (movedAside) text = MovedAsideNotice(*movedAside);
    if (!options.inspect && mode != Mode::ReadWrite)
        text +=
            (text.empty() ? "" : " ") + (diskFull ? DiskFullNotice(path) : UnwritableNotice(path));
    if (text.empty()) return std::nullopt;
    return text;
}

std::string SqlitePreferenceStore::UnwritableNotice(const std::filesystem::path& path) {
    return "I progressi non possono essere salvati: il file delle preferenze " + path.string() +
           " non è scrivibile.";
}

std::string SqlitePreferenceStore::DiskFullNotice(const std::filesystem::path& path) {
    return "I progressi non possono essere salvati: il disco su cui si trova il file delle "
           "preferenze " +
           path.string() + " è pieno.";
}

std::string SqlitePreferenceStore::OpenElsewhereNotice(const std::filesystem::path& path) {
    return "Questo libro è aperto anche in un'altra finestra: le due letture si salvano nello "
           "stesso file, " +
           path.string() + ", e \"Continua la lettura\" riprende quella salvata per ultima.";
}

void SqlitePreferenceStore::NoteFailure(int rc) {
    const int error = db ? Sql().sqlite3_system_errno(db) : 0;
    diskFull = (rc & 0xff) == SQLITE_FULL || error == ENOSPC || error == EDQUOT;
}

std::string SqlitePreferenceStore::MovedAsideNotice(const std::filesystem::path& aside) {
    return "Il file delle preferenze era danneggiato: è stato conservato come " + aside.string() +
           " e ne è stato creato uno nuovo.";
}

void SqlitePreferenceStore::Write(bool sync) {
    auto error = [&](const char* what, int rc) {
        NoteFailure(rc);
        return PreferenceStoreError("preference store " + path.string() + ": " + what + ": " +
                                    Describe(db, rc));
    };
    // In write-ahead mode NORMAL leaves the sync to the log's next checkpoint: the commit is in
    // the file's log once written, whatever becomes of the program, but not yet on the disk.
    if (sync != syncing) {
        if (int rc = Exec(db, sync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
            rc != SQLITE_OK)
            throw error("cannot set the sync", rc);
        syncing = sync;
    }
    // IMMEDIATE takes the write lock at once, so the batch cannot fail halfway for a lock.
    if (int rc = Exec(db, "BEGIN IMMEDIATE"); rc != SQLITE_OK) throw error("cannot begin", rc);
    Pieces nowPieces;
    try {
        // What another program wrote since is read first, and the changes go over it.
        if (ChangedElsewhere()) {
            FileValues read;
            std::string reason;
            if (Read(true, read, reason) != OpenResult::Ok)
                throw PreferenceStoreError("preference store " + path.string() +
                                           ": cannot read it again: " + reason);
            Adopt(std::move(read));
        }
        nowPieces = pieces;
        auto prepare = [&](const char* sql) {
            int rc = SQLITE_OK;
            sqlite3_stmt* stmt = Prepared(sql, rc);
            if (!stmt) throw error("cannot write", rc);
            return stmt;
        };
        sqlite3_stmt* upsert =
            prepare("INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)");
        sqlite3_stmt* erase = prepare("DELETE FROM preferences WHERE key = ?1");
        sqlite3_stmt* upsertPiece =
            prepare("INSERT OR REPLACE INTO preference_chunks (key, n, text) VALUES (?1, ?2, ?3)");
        sqlite3_stmt* erasePieces =
            prepare("DELETE FROM preference_chunks WHERE key = ?1 AND n >= ?2");
        auto run = [&](sqlite3_stmt* stmt) {
            int rc = Sql().sqlite3_step(stmt);
            Sql().sqlite3_reset(stmt);
            if (rc != SQLITE_DONE) throw error("cannot write", rc);
        };
        auto bindKey = [&](sqlite3_stmt* stmt, const std::string& key) {
            Sql().sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()),
                                    SQLITE_STATIC);
        };
        // The pieces of `key` from number `from` on go.
        auto dropPieces = [&](const std::string& key, std::size_t from) {
            bindKey(erasePieces, key);
            Sql().sqlite3_bind_int64(erasePieces, 2, static_cast<sqlite3_int64>(from));
            run(erasePieces);
        };
        for (const std::string& key : changed) {
            auto it = values.find(key);
            const auto* text = it == values.end() ? nullptr : std::get_if<std::string>(&it->second);
            if (text && text->size() > CHUNK_BYTES) {
                bindKey(erase, key);
                run(erase);
                std::vector<std::size_t>& sizes = nowPieces[key];
                WritePieces(
                    key, *text,
                    [&](std::size_t n, std::string_view piece) {
                        bindKey(upsertPiece, key);
                        Sql().sqlite3_bind_int64(upsertPiece, 2, static_cast<sqlite3_int64>(n));
                        // Never a null pointer: that would be a NULL, not an empty piece.
                        Sql().sqlite3_bind_text64(upsertPiece, 3, piece.empty() ? "" : piece.data(),
                                                  piece.size(), SQLITE_STATIC, SQLITE_UTF8);
                        run(upsertPiece);
                        if (sizes.size() <= n) sizes.resize(n + 1);
                        sizes[n] = piece.size();
                    },
                    [&](std::size_t from) {
                        dropPieces(key, from);
                        sizes.resize(std::min(sizes.size(), from));
                    });
                continue;
            }
            if (pieces.contains(key)) dropPieces(key, 0);
            nowPieces.erase(key);
            sqlite3_stmt* stmt = it == values.end() ? erase : upsert;
            bindKey(stmt, key);
            if (it != values.end()) {
                if (text)
                    Sql().sqlite3_bind_text64(stmt, 2, text->data(), text->size(), SQLITE_STATIC,
                                              SQLITE_UTF8);
                else
                    Sql().sqlite3_bind_int(stmt, 2, std::get<std::int32_t>(it->second));
            }
            run(stmt);
        }
        if (int rc = Exec(db, "COMMIT"); rc != SQLITE_OK) throw error("cannot commit", rc);
    } catch (...) {
        Exec(db, "ROLLBACK");
        throw;
    }
    pieces = std::move(nowPieces);
}

void SqlitePreferenceStore::WritePieces(
    const std::string& key, const std::string& text,
    const std::function<void(std::size_t n, std::string_view piece)>& put,
    const std::function<void(std::size_t from)>& dropFrom) {
    const std::string_view all = text;
    // The file's pieces the text still holds whole, from `first` to `last`, and where the
    // first of them is in the text.
    std::size_t first = 0, last = 0, at = 0;
    bool keeping = false;
    auto file = pieces.find(key);
    auto k = kept.find(key);
    if (file != pieces.end() && k != kept.end()) {
        std::size_t offset = 0;
        for (std::size_t n = 0; n < file->second.size(); ++n) {
            const std::size_t size = file->second[n];
            if (size == 0) {  // an emptied piece stays so, within the pieces kept too
                if (keeping && last + 1 == n) last = n;
                continue;
            }
            const bool inside =
                offset >= k->second.file && offset + size <= k->second.file + k->second.size;
            const std::size_t textAt = k->second.text + offset - k->second.file;
            // The first piece holds what comes before; it can stay only when nothing does.
            if (inside && !keeping && (n > 0 || textAt == 0)) {
                keeping = true;
                first = last = n;
                at = textAt;
            } else if (inside && keeping && last + 1 == n) {
                last = n;
            } else if (keeping) {
                break;
            }
            offset += size;
        }
        // A text held by far more pieces than it needs (heads let go, emptied) is written
        // again whole.
        if (keeping && file->second.size() > 2 * (text.size() / CHUNK_BYTES + 1)) keeping = false;
    }
    std::size_t next = 0, from = 0;
    if (keeping) {
        // Before the pieces kept: the first piece holds it all, those after it are emptied.
        if (first > 0) {
            put(0, all.substr(0, at));
            for (std::size_t n = 1; n < first; ++n)
                if (file->second[n] > 0) put(n, {});
        }
        from = at;
        for (std::size_t n = first; n <= last; ++n) from += file->second[n];
        next = last + 1;
    }
    for (; from < text.size(); from += CHUNK_BYTES) put(next++, all.substr(from, CHUNK_BYTES));
    dropFrom(next);
}

}  // namespace bivio
