// Notices saved changes to chosen files of one folder (inotify), polled on the main thread's
// frame loop: editors save by writing in place or by writing another file and renaming it
// over the old one, so the folder is watched, not the files.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace bivio {

class FileWatcher {
  public:
    // Watches `folder` for the files named in `names`. Watching nothing (the folder cannot be
    // watched) is logged; `Watching` then says false.
    FileWatcher(std::filesystem::path folder, std::set<std::string> names);
    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    bool Watching() const { return fd >= 0; }
    // The watched files written, created, moved in or removed since the last call, each
    // once, in the order first seen. Never waits.
    std::vector<std::string> Changed();

  private:
    std::filesystem::path folder;
    std::set<std::string> names;
    int fd = -1;
};

}  // namespace bivio
