/*
 * Searches for the smallest seed whose replay yields a wanted list of dice outcomes, by running
 * this same program as a child for one seed after another. Worker threads draw seeds from a shared
 * counter, start a child for each, and compare the outcomes read from its captured output with the
 * wanted list. The best seed so far is shared under a mutex, and the captured outputs lie in a
 * temporary folder removed once the workers have joined.
 */
#include "app/RouteSeeds.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

extern char** environ;

namespace bivio {

namespace {

namespace fs = std::filesystem;

// What the child printed on its standard output; none when it could not be run.
std::optional<std::string> Replay(const SeedSearch& search, int seed, const fs::path& dir) {
    // Names carry the seed because replays run side by side in one folder; a store of its own also
    // keeps each child off the reader's saves.
    const std::string out = (dir / ("out-" + std::to_string(seed))).string();
    const std::string prefs = (dir / ("prefs-" + std::to_string(seed) + ".sqlite")).string();
    std::vector<std::string> args{
        "/proc/self/exe",   "play",   search.bookDir,       "--text",  "--commands",
        search.commandFile, "--seed", std::to_string(seed), "--prefs", prefs};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return std::nullopt;
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(out, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::vector<bool> ThrowsPrinted(const std::string& out) {
    std::vector<bool> throws;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // Leading spaces aside, a line counts only when it is exactly the word; a line of spaces
        // alone becomes empty.
        line.erase(0, line.find_first_not_of(' '));
        if (line == "SUPERATA") throws.push_back(true);
        if (line == "FALLITA") throws.push_back(false);
    }
    return throws;
}

std::optional<int> FindRouteSeed(const SeedSearch& search, int* replays) {
    std::error_code ec;
    fs::path dir = fs::temp_directory_path(ec) / "bivio-seeds-XXXXXX";
    std::string pattern = dir.string();
    if (!mkdtemp(pattern.data())) return std::nullopt;
    dir = pattern;
    std::atomic<int> next{search.firstSeed};
    std::atomic<int> runs{0};
    std::mutex mutex;
    std::optional<int> found;
    // Exclusive end: firstSeed 1 with 100 tries covers seeds 1 to 100.
    const int last = search.firstSeed + search.tries;
    auto work = [&] {
        for (;;) {
            const int seed = next++;
            if (seed >= last) return;
            {
                // A smaller seed that works is the answer; larger ones need not be tried.
                std::lock_guard lock(mutex);
                // Seeds are handed out in rising order, so those below a found one are already
                // taken. If 7 succeeds while 5 still runs, 5 may yet finish and replace it, while
                // a worker drawing 8 stops.
                if (found && *found < seed) return;
            }
            ++runs;
            std::optional<std::string> out = Replay(search, seed, dir);
            if (!out || ThrowsPrinted(*out) != search.throws) continue;
            std::lock_guard lock(mutex);
            if (!found || seed < *found) found = seed;
        }
    };
    std::vector<std::thread> jobs;
    for (unsigned i = 0; i < std::max(1u, search.jobs); ++i) jobs.emplace_back(work);
    for (auto& j : jobs) j.join();
    fs::remove_all(dir, ec);
    if (replays) *replays = runs;
    return found;
}

}  // namespace bivio
