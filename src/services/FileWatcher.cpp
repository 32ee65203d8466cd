/*
 * The constructor opens a non-blocking inotify descriptor on the folder, and Changed drains it and
 * filters the events by name. A failed set-up leaves the descriptor at -1, which Changed and the
 * destructor take as nothing to do.
 */
#include "services/FileWatcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/Log.h"

namespace bivio {

FileWatcher::FileWatcher(std::filesystem::path dir, std::set<std::string> files)
    : folder(std::move(dir)), names(std::move(files)) {
    fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        Log::Error("Changes to {} cannot be watched: {}", folder.string(), std::strerror(errno));
        return;
    }
    const uint32_t mask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM;
    if (inotify_add_watch(fd, folder.c_str(), mask) < 0) {
        Log::Error("Changes to {} cannot be watched: {}", folder.string(), std::strerror(errno));
        close(fd);
        fd = -1;
    }
}

FileWatcher::~FileWatcher() {
    if (fd >= 0) close(fd);
}

std::vector<std::string> FileWatcher::Changed() {
    std::vector<std::string> changed;
    if (fd < 0) return changed;
    // Events are read in place through a cast, so the buffer needs their alignment.
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;  // EAGAIN: nothing more for now
        for (char* p = buffer; p < buffer + n;) {
            auto* event = reinterpret_cast<inotify_event*>(p);
            // Records vary in length: the header is followed by len bytes of padded name.
            p += sizeof(inotify_event) + event->len;
            // An event without a name is not about a file in the folder.
            if (event->len == 0) continue;
            std::string name(event->name);
            // A file opened for writing and still being written counts once it is closed.
            if ((event->mask & IN_CREATE) && !(event->mask & IN_ISDIR)) continue;
            if (names.count(name) &&
                std::find(changed.begin(), changed.end(), name) == changed.end())
                changed.push_back(name);
        }
    }
    return changed;
}

}  // namespace bivio
