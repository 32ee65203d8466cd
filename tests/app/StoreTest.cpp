// The preference store under the player end to end: a disk that fills up, two players of one
// book at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LivePlayer.h"
#include "testing/RunBivio.h"

using namespace bivio;
using namespace bivio::test;

namespace {

namespace fs = std::filesystem;

std::string Fixture(const std::string& name) {
    return (fs::path(BIVIO_FIXTURES_DIR) / name).string();
}

// The text printed with its lines joined: a message wraps where its path makes it.
std::string Flat(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

}  // namespace

// A real full disk: a small file system of its own (a mount namespace of an unprivileged user
// namespace), filled up between two runs. The cover says the disk is full, the game plays on,
// and the save written before stays as it was.
TEST(Store, AFullDiskIsToldAsSuchAndTheEarlierSaveSurvives) {
    if (RunProgram("unshare", {"-rm", "true"}).status != 0)
        GTEST_SKIP() << "no user namespace to mount a small file system in";
    TempDir dir;
    const fs::path mnt = dir / "disk", out = dir / "out";
    fs::create_directories(mnt);
    fs::create_directories(out);
    std::ofstream(out / "first.txt")
        << "# Inizia a leggere, Nuova partita, Corri al faro\n1\n1\n1\n";
    std::ofstream(out / "second.txt")
        << "# Inizia a leggere, Continua la lettura, Ho capito, the prompt, its answer\n"
           "1\n2\n3\n1\n5\n";
    const std::string script = R"(set -e
mnt=$1 out=$2 bivio=$3 book=$4
mount -t tmpfs -o size=1m none "$mnt"
"$bivio" play "$book" --text --prefs "$mnt/p.sqlite" --commands "$out/first.txt" >"$out/first.out"
cat /dev/zero >"$mnt/fill" 2>/dev/null || true
"$bivio" play "$book" --text --prefs "$mnt/p.sqlite" --commands "$out/second.txt" >"$out/second.out"
rm "$mnt/fill"
"$bivio" save show lumeriacorvane.continue.key --prefs "$mnt/p.sqlite" >"$out/saved.xml"
)";
    RunResult r = RunProgram("unshare", {"-rm", "sh", "-c", script, "sh", mnt.string(),
                                         out.string(), BIVIO_BINARY, Fixture("reader-book")});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string prefs = (mnt / "p.sqlite").string();
    const std::string full =
        "I progressi non possono essere salvati: il disco su cui si trova "
        "il file delle preferenze " +
        prefs + " è pieno.";
    const std::string second = Flat(Slurp(out / "second.out"));
    // On the cover, and not as a matter of permissions.
    EXPECT_NE(second.find("di Ada Rocca " + full + " v"), std::string::npos) << second;
    EXPECT_EQ(second.find("non è scrivibile"), std::string::npos) << second;
    // The game goes on from the save written before the disk filled up.
    EXPECT_NE(second.find("Area Sicura Sei al sicuro ai piedi della torre."), std::string::npos)
        << second;
    EXPECT_NE(second.find("La nebbia ti avvolge"), std::string::npos) << second;
    const std::string saved = Slurp(out / "saved.xml");
    const std::size_t last = saved.rfind("<CurrentLabel>");
    ASSERT_NE(last, std::string::npos) << saved;
    EXPECT_EQ(saved.substr(last, 16), "<CurrentLabel>2<") << saved;
}

namespace {

// The commands of a player who reads from paragraph 1 to each ending of `endings` in turn
// (skipping paragraph 2 when `skip`, so that the two players' readings differ), back to the
// cover after each and a new game from there, `rounds` times.
std::string EndingsRoute(const std::vector<int>& endings, bool skip, int rounds) {
    std::string out;
    for (int round = 0; round < rounds; ++round)
        for (int ending : endings) {
            out += skip ? "2\n1\n" : "1\n";
            for (int i = skip ? 3 : 2; i < ending; ++i) out += "1\n";
            // The ending, the closing card, the cover, "Nuova partita", "Ricomincia".
            out += "2\n1\n1\n1\n2\n";
        }
    return out;
}

// Whether `labels` are one reading from paragraph 1 on, the way round the second or not: not
// pieces of the two players' saves put together.
constexpr int RING = 60;

bool OneReading(const std::vector<std::string>& labels) {
    const std::string wayRound = std::to_string(RING + 1);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string& label = labels[i];
        const std::string straight = std::to_string(i + 1);
        const bool roundAbout = labels.size() > 1 && labels[1] == wayRound;
        if (roundAbout ? label != (i == 1 ? wayRound : straight) : label != straight) return false;
    }
    return true;
}

}  // namespace

// Two players of one book at once on one store, a few hundred saves each, their long
// checkpoints kept in pieces: every ending either reaches is counted, every save read while
// they play is whole, and the one that came second is told once that the book is open
// elsewhere.
TEST(Store, TwoPlayersOnOneStoreLoseNothingOfEachOther) {
    TempDir dir;
    const fs::path book = dir / "book", prefs = dir / "prefs.sqlite";
    WriteRingBook(book, RING, 24);
    const std::vector<int> endings[] = {{10, 30, 50}, {20, 40, 60}};
    std::vector<std::unique_ptr<Child>> players;
    for (int p = 0; p < 2; ++p) {
        const fs::path commands = dir / ("route-" + std::to_string(p) + ".txt");
        std::ofstream(commands) << EndingsRoute(endings[p], p == 1, 2);
        players.push_back(std::make_unique<Child>(
            std::vector<std::string>{BIVIO_BINARY, "play", book.string(), "--text", "--debug",
                                     "GO_BOOK", "--commands", commands.string(), "--prefs",
                                     prefs.string()},
            dir / ("out-" + std::to_string(p) + ".txt")));
    }
    // Read while they write: each save is whole whenever it is looked at.
    int looks = 0;
    auto running = [&] {
        for (auto& player : players)
            if (!player->Wait(0)) return true;
        return false;
    };
    while (running()) {
        for (const char* key : {"lumeriacorvane.checkpoint.key", "lumeriacorvane.continue.key"}) {
            auto labels = SavedLabels(prefs, key);
            EXPECT_TRUE(labels && OneReading(*labels))
                << key << " is not one reading at look " << looks;
        }
        ++looks;
    }
    int told = 0;
    for (auto& player : players) {
        const int status = *player->Wait();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << player->Errors();
        const std::string out = Flat(player->Output());
        EXPECT_NE(out.find("Hai raggiunto"), std::string::npos) << out;
        for (auto at = out.find("Questo libro è aperto anche in un'altra finestra");
             at != std::string::npos; at = out.find("Questo libro è aperto", at + 1))
            ++told;
    }
    EXPECT_EQ(told, 1);
    EXPECT_GT(looks, 0);

    SqlitePreferenceStore::Options look;
    look.inspect = true;
    SqlitePreferenceStore store(prefs, look);
    std::string reached = store.GetString("bivio.endings-reached.Anello");
    EXPECT_EQ(reached, "10 Fine 10\n20 Fine 20\n30 Fine 30\n40 Fine 40\n50 Fine 50\n60 Fine 60\n");
    for (const char* key : {"lumeriacorvane.checkpoint.key", "lumeriacorvane.continue.key"}) {
        auto labels = SavedLabels(prefs, key);
        ASSERT_TRUE(labels) << key;
        EXPECT_FALSE(labels->empty()) << key;
        EXPECT_TRUE(OneReading(*labels)) << key;
    }
    // The checkpoints were long enough to be kept in pieces.
    EXPECT_GT(store.GetString("lumeriacorvane.checkpoint.key").size(),
              SqlitePreferenceStore::CHUNK_BYTES);
}
