// A regular file's bytes mapped read-only into memory: the command-line tools read a large
// chapter this way, with no copy and no fresh memory for it (on a book of tens of MB that is
// a good part of the whole run). A file that shrinks while it is mapped would end the process
// at the first read past its new end (SIGBUS); while any file is mapped, that signal prints
// "bivio: FILE changed while it was read; run the command again" and exits with status 1.
// The player never maps: the author edits the files it watches.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

namespace bivio {

class MappedFile {
  public:
    // The first `size` bytes of the open file `fd` (which may be closed afterwards); null
    // when the system refuses the mapping (the caller then reads the file instead).
    static std::shared_ptr<const MappedFile> Map(int fd, std::size_t size,
                                                 const std::filesystem::path& name);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view Text() const { return {static_cast<const char*>(data), size}; }

  private:
    MappedFile(void* data, std::size_t size) : data(data), size(size) {}
    void* data;
    std::size_t size;
};

}  // namespace bivio
