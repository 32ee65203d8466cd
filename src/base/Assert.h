// Our own mistakes (a wiring fault, an internal interface misused) as opposed to faults of a
// book, a save or a remote answer, which are diagnostics for a person. `BIVIO_VERIFY(cond,
// message)` is true when `cond` holds; otherwise it reports the mistake to the assert handler
// and is false, so that the caller takes its safe path:
//
//     if (!BIVIO_VERIFY(controller, "no book controller")) return false;
//
// The default handler aborts in debug and sanitizer builds (BIVIO_ASSERT_ABORTS), so tests
// catch the mistake where it happens; in a release build it logs an error and the program
// goes on along the safe path.
#pragma once

#include <functional>
#include <string>

namespace bivio {

struct AssertFailure {
    std::string condition;
    std::string message;
    const char* file = "";
    int line = 0;
};

using AssertHandler = std::function<void(const AssertFailure&)>;

// Installs a handler (tests record failures instead of aborting); null restores the default.
// Gives the handler that was installed.
AssertHandler SetAssertHandler(AssertHandler handler);

// Reports a failed check to the handler; false, for use in expressions.
bool AssertFailed(const char* condition, std::string message, const char* file, int line);

}  // namespace bivio

#define BIVIO_VERIFY(cond, message) \
    (static_cast<bool>(cond) ? true : ::bivio::AssertFailed(#cond, (message), __FILE__, __LINE__))
