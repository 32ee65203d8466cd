// A dice test played end to end in text mode: the player waits for the dice and the result,
// and the seed fixes the faces.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/RunBivio.h"

using namespace bivio::test;

TEST(PlayDice, TheTextPlayerWaitsForTheDiceAndTheSeedFixesTheFaces) {
    TempDir dir;
    auto fixture = [](const std::string& name) {
        return (std::filesystem::path(BIVIO_FIXTURES_DIR) / name).string();
    };
    RunResult r = RunBivio({"play", fixture("dice-book"), "--text", "--commands",
                            fixture("dice-play/commands.txt"), "--seed", "5", "--prefs",
                            (dir / "prefs.sqlite").string()});
    ASSERT_TRUE(r.status == 0 || LeakCheckerCrashed(r)) << r.err;
    // The test's screen, then what the throw adds to it.
    std::size_t at = r.out.find(
        "Prova di coraggio [coraggio]\nOttieni un punteggio maggiore di\n9\n[1] Lancia i dadi\n");
    ASSERT_NE(at, std::string::npos) << r.out;
    at = r.out.find("> 1\n\nDadi: 4 + 1\n[coraggio] 2 + [dadi] 5 = 7\n FALLITA\n", at);
    ASSERT_NE(at, std::string::npos) << r.out;
    // Continue, then the fail paragraph.
    EXPECT_NE(r.out.find("[1] Continua\n> 1\n", at), std::string::npos);
    EXPECT_NE(r.out.find("La corda si spezza.", at), std::string::npos);
}
