// Decoded pictures kept by resource path, within a memory bound: the footer's avatar and
// statistic icons come back at every page change, and decoding them again each time was most
// of a page change. An entry is checked against its folder and file at each use, so a picture
// replaced, added or removed on disk is read again; the least recently used go first.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/Picture.h"

namespace bivio {

class PictureCache {
  public:
    // Room for a few screens of large pictures; one picture at the decoding limit still fits.
    static constexpr std::size_t DEFAULT_MAX_BYTES = MAX_PICTURE_BYTES;
    // Lookups that found nothing are kept too (a statistic without its icon asks at every
    // page); this bounds how many entries there are, whatever their bytes.
    static constexpr std::size_t MAX_ENTRIES = 1024;

    // What a load found: the file it read (none when there was none) and its picture (none
    // when it did not decode).
    struct Found {
        std::optional<std::filesystem::path> file;
        std::shared_ptr<const Texture> texture;
    };
    using Loader = std::function<Found()>;

    explicit PictureCache(std::size_t maxBytes = DEFAULT_MAX_BYTES) : maxBytes(maxBytes) {}

    // The picture under `key`, whose file is looked for in `folder`: the kept one while the
    // folder and its file are unchanged, else what `load` finds now (kept when it fits).
    std::shared_ptr<const Texture> Get(const std::string& key, const std::filesystem::path& folder,
                                       const Loader& load);

    // A lower bound drops the least recently used pictures at once.
    void SetMaxBytes(std::size_t bytes);
    std::size_t MaxBytes() const;
    // The decoded bytes the cache holds.
    std::size_t Bytes() const;
    void Clear();

  private:
    // What identifies a version of a file or folder; `exists` false when stat failed.
    struct Stamp {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modified = 0;  // nanoseconds
        std::int64_t changed = 0;   // nanoseconds (metadata, a rename into place)
        bool operator==(const Stamp&) const = default;
    };
    static Stamp StampOf(const std::filesystem::path& path);

    struct Entry {
        std::string key;
        Stamp folder;
        std::optional<std::filesystem::path> file;
        Stamp fileStamp;
        std::shared_ptr<const Texture> texture;
        std::size_t bytes = 0;
    };
    using Order = std::list<Entry>;  // most recently used first

    void Erase(Order::iterator it);
    void Trim();

    mutable std::mutex mutex;
    std::size_t maxBytes;
    std::size_t bytes = 0;
    Order order;
    std::unordered_map<std::string, Order::iterator> index;
};

}  // namespace bivio
