// The reading is never lost to a player's sudden end: a few hundred runs of the terminal and
// the window players, each killed at a random paragraph by SIGKILL, SIGTERM or SIGHUP (at
// rest, or just after a click), then played again with "Continua la lettura", which must go
// on at the paragraph it was killed on or the one before. A signal that can be caught ends
// the program as that signal does, after the save. Shards run side by side, like the monkey.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "LivePlayer.h"
#include "testing/RunBivio.h"

using namespace bivio;
using namespace bivio::test;

namespace {

namespace fs = std::filesystem;

constexpr int SHARDS = 16;
constexpr int TERMINAL_RUNS = 12;  // per shard
constexpr int WINDOW_RUNS = 4;
constexpr int PARAGRAPHS = 60;
constexpr int MAX_CLICKS = 40;
const int SIGNALS[] = {SIGKILL, SIGTERM, SIGHUP};

std::string Paragraph(int n) {
    return "Paragrafo " + std::to_string(n) + ".";
}

// The last paragraph a text-mode run printed.
int LastParagraph(const std::string& out) {
    const std::size_t at = out.rfind("Paragrafo ");
    return at == std::string::npos ? 0 : std::atoi(out.c_str() + at + 10);
}

struct Kill {
    int clicks;  // paragraphs gone forward before the kill
    int signal;
    bool inFlight;  // killed right after a further click, before its paragraph was seen
    std::string Describe() const {
        std::ostringstream s;
        s << "signal " << signal << " after " << clicks << " clicks"
          << (inFlight ? ", one more in flight" : "");
        return s.str();
    }
};

// The end a run killed by `signal` must have had: the signal's own.
bool EndedBy(int status, int signal) {
    return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

// Plays the store's reading on with "Continua la lettura" and checks the paragraph it is at.
void ExpectContinuedAt(const fs::path& book, const fs::path& prefs, const fs::path& dir, int shown,
                       const Kill& kill) {
    const fs::path commands = dir / "continue.txt";
    std::ofstream(commands) << "# Inizia a leggere, Continua la lettura\n1\n2\n";
    RunResult r = RunBivio({"play", book.string(), "--text", "--commands", commands.string(),
                            "--prefs", prefs.string()});
    ASSERT_TRUE(r.status == 0 || LeakCheckerCrashed(r)) << r.err;
    EXPECT_EQ(r.out.find("danneggiato"), std::string::npos) << r.out;
    const int at = LastParagraph(r.out.substr(r.out.find("Come vuoi leggere?")));
    const int highest = kill.inFlight ? shown + 1 : shown;
    EXPECT_TRUE(at >= std::max(shown - 1, 1) && at <= highest)
        << kill.Describe() << ": shown " << shown << ", continued at " << at << "\n"
        << r.out.substr(r.out.size() > 1500 ? r.out.size() - 1500 : 0);
}

void KillTheTerminalPlayer(const fs::path& book, const Kill& kill) {
    TempDir dir;
    const fs::path prefs = dir / "prefs.sqlite";
    {
        Child player({BIVIO_BINARY, "play", book.string(), "--text", "--prefs", prefs.string()},
                     dir / "out.txt");
        player.Send("1");  // Inizia a leggere
        player.Send("1");  // Nuova partita
        ASSERT_TRUE(player.Await(Paragraph(1))) << player.Output();
        for (int i = 1; i <= kill.clicks; ++i) {
            player.Send("1");
            ASSERT_TRUE(player.Await(Paragraph(i + 1))) << player.Output();
        }
        // The paragraph is printed once the change is over; the prompt follows.
        ASSERT_TRUE(player.Await("\n> ", kill.clicks + 3));
        if (kill.inFlight) player.Send("1");
        ::kill(player.Pid(), kill.signal);
        std::optional<int> status = player.Wait();
        ASSERT_TRUE(status) << kill.Describe() << ": the player did not end";
        EXPECT_TRUE(EndedBy(*status, kill.signal))
            << kill.Describe() << ": wait status " << *status << "\n"
            << player.Errors();
    }
    ExpectContinuedAt(book, prefs, dir.path, kill.clicks + 1, kill);
}

// The window player under a virtual display of its own, its keys pressed with xdotool; what
// it is at is read from its store, since a window prints nothing.
void KillTheWindowPlayer(const fs::path& book, const Kill& kill) {
    TempDir dir;
    const fs::path prefs = dir / "prefs.sqlite", env = dir / "display", pid = dir / "pid",
                   ended = dir / "status";
    // The display for xdotool, the player's process id, and how it ended as a shell says it
    // (xvfb-run's own status may be that of its cleaning up).
    const std::string script =
        "printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" >\"$1.tmp\"; mv \"$1.tmp\" \"$1\"; "
        "p=$2 s=$3; shift 3; \"$@\" & echo $! >\"$p.tmp\"; mv \"$p.tmp\" \"$p\"; "
        "wait $!; echo $? >\"$s.tmp\"; mv \"$s.tmp\" \"$s\"";
    // The display, and the window once it shows paragraph 1 (saved as the game starts).
    auto waitFor = [&](auto ready, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!ready() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return ready();
    };
    std::unique_ptr<Child> xvfb;
    // Virtual displays started side by side by parallel tests may collide: try again.
    for (int attempt = 0; attempt < 3 && !fs::exists(pid); ++attempt) {
        xvfb = std::make_unique<Child>(
            std::vector<std::string>{"xvfb-run", "-a", "-s", "-screen 0 600x1000x24", "sh", "-c",
                                     script, "sh", env.string(), pid.string(), ended.string(),
                                     BIVIO_BINARY, "play", book.string(), "--prefs", prefs.string(),
                                     "--debug", "GO_BOOK"},
            dir / "out.txt",
            std::vector<std::string>{
                "LSAN_OPTIONS=suppressions=" +
                (fs::path(BIVIO_FIXTURES_DIR) / ".." / "window" / "lsan.supp").string()});
        waitFor([&] { return fs::exists(pid) || xvfb->Wait(0); }, 60);
    }
    ASSERT_TRUE(fs::exists(env) && fs::exists(pid)) << xvfb->Output() << xvfb->Errors();
    const pid_t bivio = std::atoi(Slurp(pid).c_str());
    // However the test ends, the player goes, and then the virtual display with xvfb-run,
    // which is waited for (killed, it would leave its display behind).
    struct Ending {
        std::function<void()> run;
        ~Ending() { run(); }
    } ending{[&] {
        if (!fs::exists(ended)) ::kill(bivio, SIGKILL);
        xvfb->Wait(30);
    }};
    std::istringstream lines(Slurp(env));
    std::string display, authority;
    std::getline(lines, display);
    std::getline(lines, authority);
    const std::vector<std::string> x{"DISPLAY=" + display, "XAUTHORITY=" + authority};
    // The paragraph the reading is saved at (0 while nothing is).
    auto savedAt = [&] {
        auto labels = SavedLabels(prefs, "lumeriacorvane.continue.key");
        return labels && !labels->empty() ? std::atoi(labels->back().c_str()) : 0;
    };
    ASSERT_TRUE(waitFor([&] { return savedAt() == 1; }, 60)) << xvfb->Errors();
    RunResult window =
        RunProgram("xdotool", {"search", "--sync", "--onlyvisible", "--name", "."}, x);
    ASSERT_EQ(window.status, 0) << window.err;
    const std::string id = window.out.substr(0, window.out.find('\n'));
    // There is no window manager to give the window the keys.
    ASSERT_EQ(RunProgram("xdotool", {"windowfocus", "--sync", id}, x).status, 0);
    auto press = [&] { return RunProgram("xdotool", {"key", "--window", id, "1"}, x).status == 0; };
    // A key pressed while the screen still comes in, or a paragraph still settles, is not
    // taken: it is pressed again until the next paragraph is saved.
    int shown = 1;
    for (int tries = 0; shown <= kill.clicks && tries < 10 * (kill.clicks + 1); ++tries) {
        ASSERT_TRUE(press());
        waitFor([&] { return savedAt() > shown; }, 1.5);
        shown = std::max(shown, savedAt());
    }
    ASSERT_GT(shown, kill.clicks) << kill.Describe() << ": the window took no keys";
    if (kill.inFlight) press();
    ::kill(bivio, kill.signal);
    ASSERT_TRUE(xvfb->Wait()) << kill.Describe() << ": the window did not end";
    const int status = std::atoi(Slurp(ended).c_str());
    EXPECT_EQ(status, 128 + kill.signal) << kill.Describe() << "\n" << xvfb->Errors();
    ExpectContinuedAt(book, prefs, dir.path, shown, kill);
}

class CrashTest : public ::testing::TestWithParam<int> {};

TEST_P(CrashTest, TheReadingGoesOnWhereThePlayerWasKilled) {
    const int shard = GetParam();
    TempDir dir;
    const fs::path book = dir / "book";
    WriteRingBook(book, PARAGRAPHS);
    std::mt19937 random(static_cast<unsigned>(shard) * 7919u + 1u);
    auto draw = [&](bool window) {
        const int most = window ? MAX_CLICKS / 4 : MAX_CLICKS;
        return Kill{std::uniform_int_distribution<int>(0, most)(random),
                    SIGNALS[std::uniform_int_distribution<int>(0, 2)(random)],
                    std::uniform_int_distribution<int>(0, 3)(random) == 0};
    };
    for (int run = 0; run < TERMINAL_RUNS && !HasFatalFailure(); ++run) {
        SCOPED_TRACE("terminal run " + std::to_string(run));
        KillTheTerminalPlayer(book, draw(false));
    }
    for (int run = 0; run < WINDOW_RUNS && !HasFatalFailure(); ++run) {
        SCOPED_TRACE("window run " + std::to_string(run));
        KillTheWindowPlayer(book, draw(true));
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashTest, ::testing::Range(0, SHARDS));

}  // namespace
