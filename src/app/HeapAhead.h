// The command-line tools build a whole book at once, a few times its chapter's size in small
// blocks: the heap for it is grown and mapped in one go, not one page fault at a time (on a
// virtual machine a fault costs half as much again as mapping the page in a batch).
#pragma once

#include <cstddef>
#include <filesystem>

namespace bivio {

// Grows the heap by about `bytes` and maps it at once; nothing below a megabyte, and nothing
// where the allocator or the system offers no way to.
void MapHeapAhead(std::size_t bytes);

// The heap a book in `dir` is about to take, mapped ahead (from its chapter file's size).
void MapHeapAheadForBook(const std::filesystem::path& dir);

}  // namespace bivio
