#include "app/RouteFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace bivio {

namespace {

namespace fs = std::filesystem;

// What stands where a file was to be made, when it is not a regular file.
std::string InTheWay(const struct stat& st) {
    if (S_ISLNK(st.st_mode)) return "al suo posto c'è un collegamento simbolico";
    if (S_ISDIR(st.st_mode)) return "al suo posto c'è una cartella";
    return "al suo posto c'è qualcosa che non è un file";
}

}  // namespace

RouteFolder::RouteFolder(std::string dir) : path(std::move(dir)) {
    std::error_code made;
    fs::create_directories(path, made);
    // The folder named may itself be a link to a folder: that is the author's choice.
    fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) problem = made ? made.message() : std::strerror(errno);
}

RouteFolder::~RouteFolder() {
    if (fd >= 0) close(fd);
}

std::string RouteFolder::PathOf(const std::string& name) const {
    return (fs::path(path) / name).string();
}

std::string RouteFolder::Write(const std::string& name, const std::string& text) const {
    if (fd < 0) return problem;
    // Not through a link, and not stuck on a pipe; emptied only once it proves a regular file.
    const int file =
        openat(fd, name.c_str(),
               O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (file < 0) {
        const int error = errno;
        struct stat st {};
        if (fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode))
            return InTheWay(st);
        return std::strerror(error);
    }
    std::string why;
    struct stat st {};
    if (fstat(file, &st) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = InTheWay(st);
    } else if (ftruncate(file, 0) != 0) {
        why = std::strerror(errno);
    } else {
        for (std::size_t done = 0; done < text.size();) {
            const ssize_t n = write(file, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = std::strerror(errno);
                break;
            }
            done += std::size_t(n);
        }
    }
    if (close(file) != 0 && why.empty()) why = std::strerror(errno);
    return why;
}

}  // namespace bivio
