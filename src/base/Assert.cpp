/*
 * Passes a failed internal check to the installed handler, or to the default one when none is set.
 */
#include "base/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "base/Log.h"

namespace bivio {

namespace {

std::mutex handlerMutex;

AssertHandler& Installed() {
    static AssertHandler handler;
    return handler;
}

void DefaultHandler(const AssertFailure& f) {
    Log::Error("Internal error at {}:{}: {} ({})", f.file, f.line, f.message, f.condition);
#ifdef BIVIO_ASSERT_ABORTS
    std::fprintf(stderr, "bivio: internal error at %s:%d: %s (%s)\n", f.file, f.line,
                 f.message.c_str(), f.condition.c_str());
    std::abort();
#endif
}

}  // namespace

// An empty result means the default was in force; handing it back later restores that.
AssertHandler SetAssertHandler(AssertHandler handler) {
    std::lock_guard lock(handlerMutex);
    AssertHandler previous = std::move(Installed());
    Installed() = std::move(handler);
    return previous;
}

bool AssertFailed(const char* condition, std::string message, const char* file, int line) {
    AssertFailure failure{condition, std::move(message), file, line};
    // The handler is copied under the lock and called outside it, so it may itself install a
    // handler or fail a check without deadlocking on the mutex.
    AssertHandler handler;
    {
        std::lock_guard lock(handlerMutex);
        handler = Installed();
    }
    if (handler)
        handler(failure);
    else
        DefaultHandler(failure);
    return false;
}

}  // namespace bivio
