// What a reader sees in the terminal, compared whole: the bundled book's first paragraphs
// played by tests/app/transcripts/opening.txt must print exactly opening.out beside it (the
// text wrapped to 80 columns, the title once, the statistics on one line with their changes,
// prompts answered by a bare line, a timed choice that runs out and keeps its number).
// After a deliberate change of the text mode, the file is made again with
//   build/bivio play --text --commands tests/app/transcripts/opening.txt >
//   tests/app/transcripts/opening.out
// and read through before it is committed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testing/RunBivio.h"

using namespace bivio::test;

namespace {

std::filesystem::path Transcripts() {
    return std::filesystem::path(BIVIO_FIXTURES_DIR) / ".." / "app" / "transcripts";
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where the two texts part, for a failure that can be read.
std::string FirstDifference(const std::string& expected, const std::string& actual) {
    std::istringstream a(expected), b(actual);
    std::string x, y;
    for (int line = 1;; ++line) {
        bool more = bool(std::getline(a, x)), other = bool(std::getline(b, y));
        if (!more && !other) return "the same lines (line ends differ)";
        if (!more || !other || x != y)
            return "line " + std::to_string(line) + ":\n  expected: " + (more ? x : "(end)") +
                   "\n  printed:  " + (other ? y : "(end)");
    }
}

}  // namespace

TEST(Transcript, TheBundledBooksOpeningReadsAsExpected) {
    TempDir dir;
    RunResult r =
        RunBivio({"play", "--text", "--commands", (Transcripts() / "opening.txt").string(),
                  "--prefs", (dir / "prefs.sqlite").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Only the reader's text: the log is in its file.
    EXPECT_EQ(r.err, "");
    const std::string expected = Slurp(Transcripts() / "opening.out");
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(r.out == expected) << FirstDifference(expected, r.out) << "\n--- printed\n"
                                   << r.out;
}
