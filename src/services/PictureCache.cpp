/*
 * Keeps textures in a list ordered by use, with a map from key to list node, so a lookup, a move
 * to the front and a removal need no search through the list. Get returns the kept texture while
 * the stamps of its folder and file still match; otherwise it drops the entry, runs the loader
 * unlocked and stores the result. Erase and Trim take no lock themselves: their callers already
 * hold the mutex.
 */
#include "services/PictureCache.h"

#include <sys/stat.h>

namespace bivio {

PictureCache::Stamp PictureCache::StampOf(const std::filesystem::path& path) {
    struct stat info {};
    Stamp s;
    // A failed stat leaves the default stamp, and two of those compare equal, so a folder that
    // stays missing still gives a hit.
    if (::stat(path.c_str(), &info) != 0) return s;
    s.exists = true;
    s.device = info.st_dev;
    s.inode = info.st_ino;
    s.size = static_cast<std::int64_t>(info.st_size);
    s.modified = std::int64_t(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    s.changed = std::int64_t(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec;
    return s;
}

std::shared_ptr<const Texture> PictureCache::Get(const std::string& key,
                                                 const std::filesystem::path& folder,
                                                 const Loader& load) {
    // The stamps are taken before the file is read: a change meanwhile is seen next time.
    const Stamp folderNow = StampOf(folder);
    {
        std::lock_guard lock(mutex);
        auto it = index.find(key);
        if (it != index.end()) {
            Entry& e = *it->second;
            if (e.folder == folderNow && (!e.file || e.fileStamp == StampOf(*e.file))) {
                // Splice relinks the node without copying it, so the iterator held in the index
                // stays valid.
                order.splice(order.begin(), order, it->second);
                return e.texture;
            }
            Erase(it->second);
        }
    }
    // Loaded outside the lock: decoding takes long, and a loader may log.
    Found found = load();
    Entry entry{key,           folderNow,
                found.file,    found.file ? StampOf(*found.file) : Stamp{},
                found.texture, found.texture ? found.texture->pixels.size() : 0};
    std::lock_guard lock(mutex);
    // Kept, such a picture would make Trim drop every other entry and then this one too.
    if (entry.bytes > maxBytes) return found.texture;
    // Another thread may have stored the same key while this one was loading; its entry goes
    // first, or its bytes would stay counted with no key leading to it.
    if (auto it = index.find(key); it != index.end()) Erase(it->second);
    order.push_front(std::move(entry));
    index[key] = order.begin();
    bytes += order.front().bytes;
    Trim();
    return found.texture;
}

void PictureCache::SetMaxBytes(std::size_t limit) {
    std::lock_guard lock(mutex);
    maxBytes = limit;
    Trim();
}

std::size_t PictureCache::MaxBytes() const {
    std::lock_guard lock(mutex);
    return maxBytes;
}

std::size_t PictureCache::Bytes() const {
    std::lock_guard lock(mutex);
    return bytes;
}

void PictureCache::Clear() {
    std::lock_guard lock(mutex);
    order.clear();
    index.clear();
    bytes = 0;
}

void PictureCache::Erase(Order::iterator it) {
    // The node goes last, because its size and key are still read here.
    bytes -= it->bytes;
    index.erase(it->key);
    order.erase(it);
}

void PictureCache::Trim() {
    // Drops from the back: with a bound of 100 and entries of 60, 30 and 40 bytes from the front,
    // the 40 goes and 90 remain.
    while (!order.empty() && (bytes > maxBytes || order.size() > MAX_ENTRIES))
        Erase(std::prev(order.end()));
}

}  // namespace bivio
