// What one change of the game wrote to the saves, kept so that a change that fails puts every
// key back as it was before the change: its whole text, or only the tail a save replaced when
// the key's encoder knew the text (a checkpoint then journals a few kilobytes, not the history).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "saves/SaveEncoder.h"

namespace bivio {

class PreferenceStore;

class SaveJournal {
  public:
    // Runs `write`, the save of `key` by `encoder` into `store`, journaling what it replaces
    // (nothing is journaled when it throws).
    void Write(PreferenceStore& store, const std::string& key, const SaveEncoder& encoder,
               const std::function<SaveEncoder::Replaced()>& write);
    // Puts every key back (the store is not flushed).
    void Restore(PreferenceStore& store) const;
    bool Empty() const { return entries.empty(); }

  private:
    struct Entry {
        std::string key;
        bool existed = false;
        // The whole text, or with `tail` what followed its first `keep` bytes.
        std::string text;
        bool tail = false;
        std::size_t keep = 0;
        // The key's revision after the change's last save of it.
        std::uint64_t revision = 0;
    };
    Entry* Find(const std::string& key);
    std::vector<Entry> entries;
};

}  // namespace bivio
