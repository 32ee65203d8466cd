// The signals that ask a program to end (SIGHUP when its terminal goes, SIGINT, SIGTERM,
// SIGQUIT, SIGPIPE, the timers' and the users' signals...). While a Catch lives, such a signal
// does not end the program at once: its handler only notes it (and passes it on to the thread
// that installed it, whose wait for input then ends), and the app's main loop, which asks
// Caught() every frame, quits the way the reader would, saving the game. The program then ends as
// the signal would have ended it (EndAsCaught), so whoever sent it sees the status they expect.
// Faults (SIGSEGV, SIGBUS, SIGABRT...) are left alone.
#pragma once

namespace bivio::TerminationSignals {

class Catch {
  public:
    // Installs the handlers; the ones before come back when it goes.
    Catch();
    ~Catch();
    Catch(const Catch&) = delete;
    Catch& operator=(const Catch&) = delete;
};

// The first signal caught since the program started (0: none).
int Caught();
// Ends the program as `signal` does by default (after the handlers are gone).
[[noreturn]] void EndAsCaught(int signal);

}  // namespace bivio::TerminationSignals
