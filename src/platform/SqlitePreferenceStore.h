// The preference store kept in one SQLite file. Values are read once at opening and held in
// memory; `Save` writes the changes since the last flush in one transaction, so a crash at
// any moment leaves every key with its old or its new value.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/MemoryPreferenceStore.h"
#include "platform/PreferenceStore.h"

struct sqlite3;

namespace bivio {

class SqlitePreferenceStore : public PreferenceStore {
  public:
    enum class Mode {
        ReadWrite,
        ReadOnly,    // the file could be read but not written: flushes fail
        MemoryOnly,  // no file could be used: values last for this run only
    };

    // Opens the store at `path`, creating its folders and the file when needed. A bad file
    // never makes this fail: a damaged store is renamed (kept beside, see `MovedAside`) and
    // a fresh one started; a file that cannot be opened is read only, or not at all
    // (`GetMode`). Each of these writes a log line.
    explicit SqlitePreferenceStore(std::filesystem::path path);
    // Writes the pending changes (a failure is logged).
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void Save() override;

    const std::filesystem::path& Path() const { return path; }
    Mode GetMode() const { return mode; }
    // Where a damaged file found at opening was moved to.
    const std::optional<std::filesystem::path>& MovedAside() const { return movedAside; }

  private:
    enum class OpenResult { Ok, Damaged, Unusable };
    OpenResult Open(bool writable, std::string& reason);
    void Close();
    void Write();

    std::filesystem::path path;
    sqlite3* db = nullptr;
    Mode mode = Mode::MemoryOnly;
    std::string unusableReason;
    std::optional<std::filesystem::path> movedAside;
    std::map<std::string, PreferenceValue> values;
    std::set<std::string> changed;
};

}  // namespace bivio
