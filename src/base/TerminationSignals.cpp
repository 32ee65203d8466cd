#include "base/TerminationSignals.h"

#include <pthread.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <iterator>

namespace bivio::TerminationSignals {
namespace {

constexpr int SIGNALS[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM, SIGUSR1,
                           SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGPOLL, SIGPWR};

volatile sig_atomic_t caught = 0;
// The thread that installed the handlers: the one whose wait for input must end.
pthread_t loop;
struct sigaction previous[std::size(SIGNALS)];

// Only what a signal handler may do: a flag, and the signal passed on.
void OnSignal(int signal) {
    const int saved = errno;
    if (!caught) caught = signal;
    // Taken by another thread (a web request's worker), the signal is passed on, so that a
    // read of the loop's that waits for the next command returns.
    if (!pthread_equal(pthread_self(), loop)) pthread_kill(loop, signal);
    errno = saved;
}

}  // namespace

Catch::Catch() {
    loop = pthread_self();
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read that waits for the next command returns, and the loop quits.
    action.sa_flags = 0;
    for (std::size_t i = 0; i < std::size(SIGNALS); ++i)
        sigaction(SIGNALS[i], &action, &previous[i]);
}

Catch::~Catch() {
    for (std::size_t i = 0; i < std::size(SIGNALS); ++i)
        sigaction(SIGNALS[i], &previous[i], nullptr);
}

int Caught() {
    return caught;
}

void EndAsCaught(int signal) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // A signal whose default is to be ignored (none of those caught): end as a shell would say.
    std::_Exit(128 + signal);
}

}  // namespace bivio::TerminationSignals
