#include "base/MappedFile.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>

namespace bivio {
namespace {

// The live mappings and their messages, read by the signal handler: fixed slots, published
// by their start address, so the handler needs neither a lock nor the heap.
struct Slot {
    std::atomic<const char*> start{nullptr};
    std::size_t size = 0;
    char message[512] = {};
    std::size_t length = 0;
};
std::array<Slot, 8> slots;
std::mutex slotsLock;

void OnBusError(int signal, siginfo_t* info, void*) {
    const auto* at = static_cast<const char*>(info->si_addr);
    for (const Slot& s : slots) {
        const char* start = s.start.load(std::memory_order_acquire);
        if (start && at >= start && at < start + s.size) {
            [[maybe_unused]] auto written = ::write(STDERR_FILENO, s.message, s.length);
            ::_exit(1);
        }
    }
    // Not ours: the default action, when the faulting access runs again.
    ::signal(signal, SIG_DFL);
}

void InstallHandlerOnce() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGBUS, &action, nullptr) == 0;
    }();
    (void)installed;
}

Slot* Claim(const char* start, std::size_t size, const std::filesystem::path& name) {
    std::lock_guard lock(slotsLock);
    for (Slot& s : slots) {
        if (s.start.load(std::memory_order_relaxed)) continue;
        const std::string text =
            "bivio: " + name.string() + " changed while it was read; run the command again\n";
        s.length = std::min(text.size(), sizeof s.message);
        std::memcpy(s.message, text.data(), s.length);
        s.size = size;
        s.start.store(start, std::memory_order_release);
        return &s;
    }
    return nullptr;
}

void Release(const char* start) {
    std::lock_guard lock(slotsLock);
    for (Slot& s : slots)
        if (s.start.load(std::memory_order_relaxed) == start)
            s.start.store(nullptr, std::memory_order_release);
}

}  // namespace

std::shared_ptr<const MappedFile> MappedFile::Map(int fd, std::size_t size,
                                                  const std::filesystem::path& name) {
    if (size == 0) return nullptr;
    InstallHandlerOnce();
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (data == MAP_FAILED) return nullptr;
    // Without a slot a shrinking file could not be told: read it instead.
    if (!Claim(static_cast<const char*>(data), size, name)) {
        ::munmap(data, size);
        return nullptr;
    }
    return std::shared_ptr<const MappedFile>(new MappedFile(data, size));
}

MappedFile::~MappedFile() {
    Release(static_cast<const char*>(data));
    ::munmap(data, size);
}

}  // namespace bivio
