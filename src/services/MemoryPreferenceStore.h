// A preference store that lives only in memory: the store of tests and the fallback when no
// file can be used. `Save` only counts the flushes, so tests can see that one was asked for.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "services/PreferenceStore.h"

namespace bivio {

using PreferenceValue = std::variant<std::int32_t, std::string>;

class MemoryPreferenceStore : public PreferenceStore {
  public:
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    void ReplaceTail(const std::string& key, std::size_t keep, std::string_view tail) override;
    void Splice(const std::string& key, std::string_view head, std::size_t from) override;
    std::uint64_t Revision(const std::string& key) const override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void Save() override { ++flushes; }
    void SaveUnsynced() override { ++flushes; }

    int Flushes() const { return flushes; }
    const std::map<std::string, PreferenceValue>& Values() const { return values; }

  private:
    void Changed(const std::string& key) { revisions[key] = ++lastRevision; }

    std::map<std::string, PreferenceValue> values;
    std::map<std::string, std::uint64_t> revisions;
    std::uint64_t lastRevision = 0;
    int flushes = 0;
};

}  // namespace bivio
