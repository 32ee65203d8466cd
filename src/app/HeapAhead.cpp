#include "app/HeapAhead.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <system_error>

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "model/Limits.h"
#include "script/ChapterParser.h"

namespace bivio {

void MapHeapAhead(std::size_t bytes) {
#if defined(__GLIBC__) && defined(__linux__)
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14; older kernels refuse it and fault as before
#endif
    if (bytes < (std::size_t{1} << 20)) return;
    const int amount = static_cast<int>(std::min<std::size_t>(bytes, INT_MAX / 2));
    // Large blocks (the chapter's text) come from the heap too, the heap is kept once grown,
    // and its next growth takes the whole amount at once.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 2 * amount);
    mallopt(M_TOP_PAD, amount);
    auto* before = static_cast<char*>(sbrk(0));
    // Kept in a volatile place: a block allocated and freed unused may be left out.
    static void* volatile probe;
    probe = std::malloc(256 * 1024);
    auto* after = static_cast<char*>(sbrk(0));
    mallopt(M_TOP_PAD, 128 * 1024);  // the library's default
    if (before != reinterpret_cast<char*>(-1) && after > before) {
        const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        const auto from = (reinterpret_cast<std::uintptr_t>(before) + page - 1) & ~(page - 1);
        const auto to = reinterpret_cast<std::uintptr_t>(after) & ~(page - 1);
        if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    }
    std::free(probe);
#else
    (void)bytes;
#endif
}

void MapHeapAheadForBook(const std::filesystem::path& dir) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(dir / std::string(ChapterParser::FILE_NAME), ec);
    // The pages, their texts and choices (the text itself is mapped, not on the heap): about
    // 2.3 times the file, measured on large generated chapters. Less is better than more:
    // what is left over faults in page by page, while memory mapped and never used costs as
    // much as used.
    // A chapter over the limit is refused unread: nothing to map for it.
    if (!ec && size <= Limits::MAX_SCRIPT_BYTES)
        MapHeapAhead(static_cast<std::size_t>(std::min<std::uintmax_t>(size, SIZE_MAX / 8)) * 23 /
                     10);
}

}  // namespace bivio
