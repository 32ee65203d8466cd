// The preference store kept in one SQLite file. Values are read once at opening and held in
// memory; `Save` writes the changes since the last flush in one transaction, so a crash at
// any moment leaves every key with its old or its new value. A long text (a save of a long
// reading) is kept in pieces of up to CHUNK_BYTES in a table of its own, so that a flush after
// ReplaceTail or Splice writes only the pieces that changed (a head let go empties the pieces
// it held, the new head goes in the first); shorter values, and every value of a file written
// before, sit in the one table of key and value.
// Another program may write the file too (a second window on the same book): a flush that
// finds the file changed since this store last read or wrote it reads it again first, in the
// same transaction, and writes its own changes over what the other wrote (its updates merged
// with the other's text, its long texts whole). The first store that opens the file for
// writing holds `<file>.lock` while it lives; one opened meanwhile says so (OpenElsewhere).
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "services/MemoryPreferenceStore.h"
#include "services/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace bivio {

class SqlitePreferenceStore : public PreferenceStore {
  public:
    enum class Mode {
        ReadWrite,
        ReadOnly,    // the file's values were read, but it cannot be written now
        MemoryOnly,  // the file could not be read: only this run's values are held
    };

    struct Options {
        // Only look: create, write and move nothing; a damaged file is reported (`Damage`)
        // and left where it is, and a flush with changes fails.
        bool inspect = false;
        // How long an opening or a flush waits for another program that holds the file.
        std::chrono::milliseconds busyTimeout{5000};
    };

    // Opens the store at `path`, creating its folders and the file when needed. A bad file
    // never makes this fail, nor waits on what is not a regular file: a damaged store is
    // renamed (kept beside, see `MovedAside`) and a fresh one started; a file that cannot be
    // written is read when it can be (`GetMode`), and every flush tries again to open it for
    // writing. Each of these writes a log line and sets `Problem`.
    explicit SqlitePreferenceStore(std::filesystem::path path);
    SqlitePreferenceStore(std::filesystem::path path, Options options);
    // Writes the pending changes (a failure is logged).
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    void Update(const std::string& key,
                const std::function<std::string(const std::string&)>& change) override;
    void ReplaceTail(const std::string& key, std::size_t keep, std::string_view tail) override;
    void Splice(const std::string& key, std::string_view head, std::size_t from) override;
    std::uint64_t Revision(const std::string& key) const override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    // A store that could not write opens its file again first; what the file holds then is
    // kept, with this run's changes over it.
    void Save() override;
    void SaveUnsynced() override;
    std::optional<std::string> Problem() const override;
    std::string Location() const override { return path.string(); }
    std::optional<std::string> OpenElsewhere() const override;

    // What the reader is told when the store cannot be written (the disk it is on is full),
    // when a damaged one was moved aside to `aside`, and when another store holds the file.
    static std::string UnwritableNotice(const std::filesystem::path& path);
    static std::string DiskFullNotice(const std::filesystem::path& path);
    static std::string MovedAsideNotice(const std::filesystem::path& aside);
    static std::string OpenElsewhereNotice(const std::filesystem::path& path);

    // The largest piece of a long text; a text longer than this is kept in pieces. Small, as a
    // flush writes the whole of each piece that changed.
    static constexpr std::size_t CHUNK_BYTES = 4u << 10;

    const std::filesystem::path& Path() const { return path; }
    Mode GetMode() const { return mode; }
    // Where a damaged file found at opening was moved to.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside; }
    // Why an inspecting store found the file damaged.
    const std::optional<std::string>& Damage() const { return damage; }
    // Why the file cannot be written now (empty when it can), for the log and errors.
    const std::string& Failure() const { return failure; }

  private:
    using Values = std::map<std::string, PreferenceValue>;
    enum class OpenResult { Ok, Damaged, Unusable };
    enum class Access { Write, Read, Immutable };
    // The sizes of a long text's pieces in the file, in order.
    using Pieces = std::map<std::string, std::vector<std::size_t>>;
    // What the file holds: its values, the pieces of the long texts, and the keys whose pieces
    // a later plain value (of an older build) overrides, to be taken away.
    struct FileValues {
        Values values;
        Pieces pieces;
        std::set<std::string> rewrite;
    };
    // Of a changed text, the bytes the file still holds: text [text, text + size) is what the
    // file's text holds at [file, file + size).
    struct Kept {
        std::size_t file = 0, text = 0, size = 0;
    };

    void Inspect();
    // Opens the file for writing, moving a damaged one aside; on success the file's values,
    // with the pending changes over them, become the store's.
    bool OpenForWriting(std::string& reason);
    bool MoveAside(const std::string& damageReason, std::string& reason);
    // Reads the file without writing it; on success its values become the store's.
    OpenResult OpenForReading(std::string& reason);
    OpenResult Open(Access access, FileValues& read, std::string& reason);
    // Reads every value of the file through the open connection (in the caller's transaction).
    OpenResult Read(bool hasChunks, FileValues& read, std::string& reason);
    // The file's values, with the pending changes over them, become the store's.
    void Adopt(FileValues read);
    // Whether another connection committed to the file since this one last read or wrote it.
    bool ChangedElsewhere();
    void HoldLock();
    // The connection's statement of `sql` (a literal), prepared at its first use; null, with
    // `rc` set, when it cannot be.
    sqlite3_stmt* Prepared(const char* sql, int& rc);
    void Close();
    void Flush(bool sync);
    void Write(bool sync);
    // Writes the long text of `key` in pieces: those of the file's it still holds whole stay.
    void WritePieces(const std::string& key, const std::string& text,
                     const std::function<void(std::size_t n, std::string_view piece)>& put,
                     const std::function<void(std::size_t from)>& dropFrom);
    // Notes why a write failed: a full disk is told as such.
    void NoteFailure(int rc);
    void Changed(const std::string& key);

    std::filesystem::path path;
    Options options;
    sqlite3* db = nullptr;
    std::map<const char*, sqlite3_stmt*> prepared;
    // Whether the connection's commits wait for the disk (they do once it is opened), and
    // whether one of them did not.
    bool syncing = true;
    bool unsynced = false;
    // PRAGMA data_version when this connection last read or wrote the file.
    std::int64_t fileVersion = -1;
    Mode mode = Mode::MemoryOnly;
    std::string failure;
    bool diskFull = false;
    std::optional<std::filesystem::path> movedAside;
    std::optional<std::string> damage;
    // `<file>.lock` while this store holds it (-1: not held), and whether another did at
    // opening.
    int lockFd = -1;
    bool heldElsewhere = false;

    Values values;
    std::set<std::string> changed;
    // Of the changed keys, the updates to apply again to the file's text when another program
    // wrote it meanwhile, in order.
    std::map<std::string, std::vector<std::function<std::string(const std::string&)>>> updates;
    // The long texts in the file now, by key.
    Pieces pieces;
    // Of the changed keys, those whose text still holds a stretch of the file's (changed only
    // by ReplaceTail and Splice since the last flush).
    std::map<std::string, Kept> kept;
    // Of the keys changed in this run, and of those another program changed since (read
    // again); an opening of the file forgets them all.
    std::map<std::string, std::uint64_t> revisions;
    std::uint64_t lastRevision = 0;
};

}  // namespace bivio
