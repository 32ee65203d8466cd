// The player with a preference store it cannot use as it should: it plays on, never waits on
// the file, keeps what the file held, and tells the reader on the cover, with the file's path.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunUnprivileged.h"
#include "testing/RunBivio.h"

using namespace bivio::test;
namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& name) {
    return (fs::path(BIVIO_FIXTURES_DIR) / name).string();
}

// Starts a new game from the cover and leaves, which saves the game to continue.
RunResult PlayAndLeave(const TempDir& dir, const fs::path& prefs) {
    auto commands = dir / "commands.txt";
    std::ofstream(commands) << "1\n1\nquit\n";
    return RunBivioUnprivileged({"play", Fixture("reader-book"), "--text", "--commands",
                                 commands.string(), "--prefs", prefs.string()});
}

// The text as one line: the player wraps it to the terminal's width.
std::string Unwrapped(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

TEST(Preferences, PlayTellsOnTheCoverWhenProgressCannotBeSaved) {
    struct Case {
        const char* name;
        void (*make)(const TempDir& dir, const fs::path& prefs);
        bool continues;  // the save of an earlier run can be continued
    };
    const Case cases[] = {
        {"a folder in its place",
         [](const TempDir&, const fs::path& prefs) { fs::create_directory(prefs); }, false},
        {"a pipe in its place",
         [](const TempDir&, const fs::path& prefs) { mkfifo(prefs.c_str(), 0644); }, false},
        {"a read-only folder holding a save",
         [](const TempDir& dir, const fs::path& prefs) {
             fs::create_directory(prefs.parent_path());
             ASSERT_EQ(PlayAndLeave(dir, prefs).status, 0);
             chmod(prefs.parent_path().c_str(), 0555);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto prefs = dir / "store" / "prefs.sqlite";
        fs::create_directories(prefs.parent_path());
        c.make(dir, prefs);
        RunResult r = PlayAndLeave(dir, prefs);
        chmod(prefs.parent_path().c_str(), 0755);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(Unwrapped(r.out).find("di Ada Rocca I progressi non possono essere salvati: il "
                                        "file delle preferenze " +
                                        prefs.string() + " non è scrivibile. v"),
                  std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find(c.continues ? "[2] Continua la lettura\n"
                                         : "[2] Continua la lettura (non disponibile)\n"),
                  std::string::npos)
            << r.out;
    }
}

TEST(Preferences, PlaySaysOnTheCoverWhereADamagedStoreWasKept) {
    TempDir dir;
    auto prefs = dir / "prefs.sqlite";
    std::ofstream(prefs) << std::string(3000, 'x');
    RunResult r = PlayAndLeave(dir, prefs);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(dir.path))
        if (entry.path().filename().string().starts_with("prefs.sqlite.damaged-"))
            kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fs::file_size(kept[0]), 3000u);
    EXPECT_NE(Unwrapped(r.out).find("di Ada Rocca Il file delle preferenze era danneggiato: è "
                                    "stato conservato come " +
                                    kept[0].string() + " e ne è stato creato uno nuovo. v"),
              std::string::npos)
        << r.out;
}
