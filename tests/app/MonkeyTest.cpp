// Monkey playthroughs: a few hundred random command files (Monkey.h), each from its seed,
// played through the built program in text mode over the bundled book and the playable
// fixture books, the saves kept from one run of the program to the next. Every run must end
// by itself, with status 0 and no sanitizer report. A failing seed names its book and its
// command files (kept under monkey/seed-N/ beside the program) with the command lines that
// replay it; BIVIO_MONKEY_SEED=N plays that seed alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Monkey.h"
#include "Playthroughs.h"
#include "testing/RunBivio.h"

using namespace bivio;
using namespace bivio::test;

namespace {

namespace fs = std::filesystem;

constexpr int SEEDS = 256;
// One ctest entry each, so that they run side by side.
constexpr int SHARDS = 16;
// A run takes about a second; one that has not ended after this long hangs.
constexpr int TIME_LIMIT_SECONDS = 40;
constexpr int MAX_FAILURES_PER_SHARD = 3;

// Seeds that show a fault not mended yet, left out until it is.
const std::set<int> LEFT_OUT = {};

// Every other seed plays the bundled book; the rest go round these.
const char* const FIXTURE_BOOKS[] = {"reader-book", "flow",      "flow-nohistory", "score-book",
                                     "dice-book",   "shot-book", "reader-broken",  "broken-book"};

fs::path BookOf(int seed) {
    if (seed % 2 == 0) return fs::path(BIVIO_RESOURCES_DIR) / "Book";
    constexpr int n = sizeof(FIXTURE_BOOKS) / sizeof(FIXTURE_BOOKS[0]);
    return fs::path(BIVIO_FIXTURES_DIR) / FIXTURE_BOOKS[(seed / 2) % n];
}

const std::vector<MonkeyRoute>& BundledRoutes() {
    static const std::vector<MonkeyRoute> routes = [] {
        std::vector<MonkeyRoute> out;
        for (const Playthrough& p : PLAYTHROUGHS) {
            MonkeyRoute route{{}, p.seed};
            std::ifstream file(PlaythroughFile(p.file));
            for (std::string line; std::getline(file, line);)
                if (!line.empty() && line[0] != '#') route.commands.push_back(line);
            out.push_back(std::move(route));
        }
        return out;
    }();
    return routes;
}

// Empty when the run of the program went well.
std::string Problem(const RunResult& r) {
    if (LeakCheckerCrashed(r)) return {};
    if (r.status == 124) return "no end after " + std::to_string(TIME_LIMIT_SECONDS) + " s";
    if (r.status != 0)
        return r.status < 0 ? "killed by a signal" : "exit status " + std::to_string(r.status);
    for (const char* mark : {"Sanitizer", "runtime error:", "terminate called"})
        if (r.err.find(mark) != std::string::npos)
            return std::string("stderr has \"") + mark + "\"";
    return {};
}

struct Tally {
    int seeds = 0, runs = 0, backOnCover = 0, continued = 0;
};

void Count(const RunResult& r, Tally& tally) {
    ++tally.runs;
    // The book screen (its menu button), then the cover again.
    std::size_t book = r.out.find("] Menu\n");
    if (book != std::string::npos && r.out.find("] Inizia a leggere\n", book) != std::string::npos)
        ++tally.backOnCover;
    std::size_t popup = r.out.find("[2] Continua la lettura\n");
    std::size_t answer = popup == std::string::npos ? popup : r.out.find("> ", popup);
    if (answer != std::string::npos && r.out.compare(answer, 4, "> 2\n") == 0) ++tally.continued;
}

// Plays one seed; empty when every run of it went well, else the report.
std::string PlaySeed(int seed, Tally& tally) {
    const fs::path book = BookOf(seed);
    const bool bundled = seed % 2 == 0;
    MonkeyRun run = Monkey(seed).Make(bundled ? BundledRoutes() : std::vector<MonkeyRoute>{});
    TempDir dir;
    const fs::path prefs = dir / "prefs.sqlite";
    ++tally.seeds;
    for (std::size_t i = 0; i < run.sessions.size(); ++i) {
        const fs::path commands = dir / ("run-" + std::to_string(i + 1) + ".txt");
        std::ofstream(commands, std::ios::binary) << run.sessions[i];
        RunResult r = RunProgram(
            "timeout", {"-k", "5", std::to_string(TIME_LIMIT_SECONDS), BIVIO_BINARY, "play",
                        book.string(), "--text", "--commands", commands.string(), "--seed",
                        std::to_string(run.playSeed), "--prefs", prefs.string()});
        Count(r, tally);
        const std::string problem = Problem(r);
        if (problem.empty()) continue;

        // Keep the command files and say how to play them again.
        const fs::path kept =
            fs::path(BIVIO_BINARY).parent_path() / "monkey" / ("seed-" + std::to_string(seed));
        fs::create_directories(kept);
        std::ostringstream report;
        report << "seed " << seed << ", " << book.filename().string() << ": run " << i + 1 << " of "
               << run.sessions.size() << ": " << problem << "\nto replay:\n  rm -f "
               << (kept / "prefs.sqlite").string() << "\n";
        for (std::size_t j = 0; j <= i; ++j) {
            const fs::path file = kept / ("run-" + std::to_string(j + 1) + ".txt");
            std::ofstream(file, std::ios::binary) << run.sessions[j];
            report << "  " << BIVIO_BINARY << " play " << book.string() << " --text --commands "
                   << file.string() << " --seed " << run.playSeed << " --prefs "
                   << (kept / "prefs.sqlite").string() << "\n";
        }
        report << "--- " << (kept / ("run-" + std::to_string(i + 1) + ".txt")).string() << "\n"
               << run.sessions[i] << "--- stderr\n"
               << r.err << "--- stdout (the end)\n"
               << r.out.substr(r.out.size() > 4000 ? r.out.size() - 4000 : 0);
        return report.str();
    }
    return {};
}

class MonkeyTest : public ::testing::TestWithParam<int> {};

TEST_P(MonkeyTest, EveryRunEndsCleanly) {
    const int shard = GetParam();
    std::vector<int> seeds;
    if (const char* only = std::getenv("BIVIO_MONKEY_SEED")) {
        int seed = std::atoi(only);
        if (seed % SHARDS == shard) seeds.push_back(seed);
    } else {
        for (int seed = shard; seed < SEEDS; seed += SHARDS)
            if (!LEFT_OUT.count(seed)) seeds.push_back(seed);
    }
    if (seeds.empty()) GTEST_SKIP() << "no seed of this shard to play";
    Tally tally;
    int failures = 0;
    for (int seed : seeds) {
        std::string report = PlaySeed(seed, tally);
        if (report.empty()) continue;
        ADD_FAILURE() << report;
        // A fault that hangs every run would keep the shard past its own time-out.
        if (++failures == MAX_FAILURES_PER_SHARD) {
            ADD_FAILURE() << "the shard's other seeds are not played";
            break;
        }
    }
    std::cout << "monkey shard " << shard << ": " << tally.seeds << " seeds, " << tally.runs
              << " runs of the program, " << tally.backOnCover << " back on the cover from a book, "
              << tally.continued << " continued a saved game\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, MonkeyTest, ::testing::Range(0, SHARDS));

}  // namespace
