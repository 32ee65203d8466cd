/*
 * Keeps the list of functions that clear the class-wide events.
 */
#include "base/Event.h"

#include <mutex>

namespace bivio {
namespace {
std::vector<std::function<void()>>& Clearers() {
    static std::vector<std::function<void()>> list;
    return list;
}
std::mutex clearersMutex;
}  // namespace

void StaticEvents::Register(std::function<void()> clear) {
    std::lock_guard lock(clearersMutex);
    Clearers().push_back(std::move(clear));
}

void StaticEvents::ResetAll() {
    std::lock_guard lock(clearersMutex);
    // Runs under the lock, so a clearer must not call Register or ResetAll.
    for (auto& c : Clearers()) c();
}

}  // namespace bivio
