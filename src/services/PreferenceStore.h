// The app's key-value preference store: text and integer values by key, kept across runs.
// Changes stay in memory until `Save` writes them out together; a store also writes them
// when it is destroyed normally. One store is the current one of the process.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bivio {

// The store could not write itself out (disk full, read-only file, locked...). The changes
// that were not written stay pending, so a later `Save` tries again.
class PreferenceStoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;

    // The text under `key`; `defaultValue` when the key is absent or holds an integer.
    virtual std::string GetString(const std::string& key,
                                  const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    // Sets the text under `key` to `change` of the text it holds (empty when absent): of the
    // text the store holds when it writes, which another program may have changed meanwhile,
    // so that a change that adds to the text (an ending reached) loses nothing of the other's.
    virtual void Update(const std::string& key,
                        const std::function<std::string(const std::string&)>& change);
    // Keeps the first `keep` bytes of the text under `key` and puts `tail` after them: a long
    // value that changed only at its end (a save of a longer reading) costs what changed.
    // The key must hold text at least `keep` bytes long.
    virtual void ReplaceTail(const std::string& key, std::size_t keep, std::string_view tail);
    // Puts `head` in place of the first `from` bytes of the text under `key` (all of it when it
    // is shorter): a long value whose beginning is let go (the oldest states of a long reading)
    // costs its new head, and what follows stays where the store keeps it.
    virtual void Splice(const std::string& key, std::string_view head, std::size_t from);
    // A number that changes with every change of the value under `key` and is never given
    // again for another value (0: the store cannot tell), so a writer that remembers what it
    // wrote knows whether the value is still that.
    virtual std::uint64_t Revision(const std::string& key) const {
        (void)key;
        return 0;
    }
    // The integer under `key`; `defaultValue` when the key is absent or holds text.
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    // True for a key of either kind, also one holding empty text.
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // Writes every change since the last flush to permanent storage, all or none.
    // Throws PreferenceStoreError when it cannot.
    virtual void Save() = 0;
    // Writes like Save without waiting for the disk: the changes outlive the program however
    // it ends (a crash, a kill), and a power cut only once the next Save is through.
    virtual void SaveUnsynced() { Save(); }
    // What the reader should be told about the store, in Italian with its path: that progress
    // cannot be saved, or that a damaged file was set aside. None while all is well.
    virtual std::optional<std::string> Problem() const { return std::nullopt; }
    // Where the values are kept, told to the reader: a file's path; empty for a store in memory.
    virtual std::string Location() const { return {}; }
    // What to tell the reader, once, when another program (another window on the same book)
    // had the store open when this one opened it; none otherwise.
    virtual std::optional<std::string> OpenElsewhere() const { return std::nullopt; }

    // The store of the process; an empty in-memory one until `Install` gives another.
    static PreferenceStore& Current();
    // Makes `store` current (none: back to a fresh in-memory store). The previous store is
    // released, which writes out its pending changes.
    static void Install(std::shared_ptr<PreferenceStore> store);

    // Where the app `appId` keeps its store: $XDG_DATA_HOME (when absolute), else
    // ~/.local/share, then bivio/<appId>/preferences.sqlite. Throws std::invalid_argument
    // for an app id that is not a plain folder name.
    static std::filesystem::path DefaultPath(std::string_view appId);
};

}  // namespace bivio
