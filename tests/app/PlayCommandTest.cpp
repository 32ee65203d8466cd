// The player end to end in text mode: a fixture book played from the cover to an ending and
// back in from the checkpoint, by a command file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RunBivio.h"
#include "platform/SqlitePreferenceStore.h"

using namespace bivio;
using namespace bivio::test;

namespace {

std::string Fixture(const std::string& name) {
    return (std::filesystem::path(BIVIO_FIXTURES_DIR) / name).string();
}

// Each piece must come after the one before it.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& pieces) {
    std::size_t at = 0;
    for (const auto& piece : pieces) {
        std::size_t found = text.find(piece, at);
        ASSERT_NE(found, std::string::npos)
            << "missing, or out of order: \"" << piece << "\" after offset " << at << " in\n"
            << text;
        at = found + piece.size();
    }
}

}  // namespace

TEST(PlayCommand, ABookFromTheCoverThroughPromptsATimedChoiceAndACheckpointToAnEnding) {
    TempDir dir;
    std::string prefs = (dir / "prefs.sqlite").string();
    RunResult r = RunBivio({"play", Fixture("reader-book"), "--text", "--commands",
                            Fixture("reader-play/commands.txt"), "--prefs", prefs});
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectInOrder(r.out, {
                             // The cover, and its popup: nothing saved yet.
                             "Il faro nella nebbia\ndi Ada Rocca\nv",
                             "[1] Inizia a leggere\n> 1\n",
                             "Come vuoi leggere?\n[1] Nuova partita\n"
                             "[2] Continua la lettura (non disponibile)\n"
                             "[3] Riparti dall'Area Sicura (non disponibile)\n[4] Indietro\n> 1\n",
                             // The first paragraph, its footer and its choices, numbered
                             // whether they can be taken or not.
                             "La nebbia sale dal mare.\nIl faro è davanti a te.\n",
                             "coraggio 2 · salute 5 · chiavi 0\n",
                             "[1] Corri al faro (entro 3 secondi)\n"
                             "[2] Apri la porta chiusa (non disponibile)\n[3] Aspetta\n",
                             "> 1\n",
                             // The safe area; its timed choice runs out and keeps its number.
                             "Area Sicura\nSei al sicuro ai piedi della torre.\ncoraggio 2 → 3 · "
                             "salute 5 · chiavi 0\n",
                             "[2] Scappa (entro 2 secondi)\n",
                             "> wait 3\n\n[1] Quanti gradini porta la scala?\n"
                             "[2] Scappa (non disponibile)\n",
                             // The number prompt, over the paragraph, which is not repeated.
                             "> 1\n\nQuanti gradini porta la scala?\n{Inserisci il testo...}\n"
                             "[1] Annulla\n[2] Conferma\n",
                             "> type 99\n",
                             "In cima, la lanterna attende una parola.\n",
                             // The text prompt, then the ending.
                             "> 1\n",
                             "> type luce\n",
                             "La lanterna si accende e la nebbia si dirada.\n",
                             "[1] Il faro è acceso (fine della storia)\n",
                             "> 1\n",
                             // The closing card, over the ending.
                             "Fine\nUn lieto fine.\nHai raggiunto 1 finale su 2 di questo libro.\n",
                             "[1] Torna alla copertina\n> 1\n",
                             // Back on the cover; the reading (kept as it went, up to the
                             // ending's paragraph) and the checkpoint can be taken up again.
                             "[1] Inizia a leggere\n> 1\n",
                             "[1] Nuova partita\n[2] Continua la lettura\n"
                             "[3] Riparti dall'Area Sicura\n[4] Indietro\n> 3\n",
                             "Area Sicura\nSei al sicuro ai piedi della torre.\n",
                         });
    // Leaving in the middle of the game keeps it to continue.
    SqlitePreferenceStore store(prefs);
    EXPECT_TRUE(store.HasKey("lumeriacorvane.checkpoint.key"));
    EXPECT_TRUE(store.HasKey("lumeriacorvane.continue.key"));
}

TEST(PlayCommand, BadUsageAndMissingFolders) {
    TempDir dir;
    RunResult missing = RunBivio({"play", (dir / "nowhere").string(), "--text"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("is not a book folder"), std::string::npos) << missing.err;
    RunResult commands =
        RunBivio({Fixture("reader-book"), "--text", "--commands", (dir / "none.txt").string(),
                  "--prefs", (dir / "p.sqlite").string()});
    EXPECT_EQ(commands.status, 2);
    EXPECT_EQ(RunBivio({"play", "--frames", "0"}).status, 2);
}

TEST(PlayCommand, EveryBookKeepsItsOwnSaves) {
    // Without --prefs an author's folder gets a store of its own, beside the app's.
    TempDir dir;
    std::string home = "XDG_DATA_HOME=" + dir.path.string();
    RunResult r = RunBivio({"play", Fixture("reader-book"), "--text", "--commands",
                            Fixture("reader-play/commands.txt")},
                           "", {home});
    ASSERT_EQ(r.status, 0) << r.err;
    std::filesystem::path books = dir.path / "bivio" / "it.bivio.player" / "books";
    ASSERT_TRUE(std::filesystem::is_directory(books));
    int stores = 0;
    for (auto& e : std::filesystem::directory_iterator(books)) {
        EXPECT_EQ(e.path().filename().string().rfind("reader-book-", 0), 0u) << e.path();
        stores += std::filesystem::exists(e.path() / "preferences.sqlite");
    }
    EXPECT_EQ(stores, 1);
    EXPECT_FALSE(
        std::filesystem::exists(dir.path / "bivio" / "it.bivio.player" / "preferences.sqlite"));
}

TEST(PlayCommand, TheLogGoesToItsFileStderrKeepsWhatAPersonMustSee) {
    struct Case {
        const char* what;
        const char* book;
        std::vector<std::string> more;
        // On stderr, and not on it.
        std::vector<std::string> err, notErr;
    };
    const Case cases[] = {
        {"a game played", "reader-book", {}, {}, {"Clear Flags"}},
        {"with --verbose", "reader-book", {"--verbose"}, {"] [info] Clear Flags\n"}, {}},
        {"a book that cannot be read",
         "reader-unreadable",
         {},
         {"bivio: The characters of the book cannot be read: Missing Resource Book/Personaggi\n"},
         {"] [error] ", "SAVE CALLED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::vector<std::string> args{"play",
                                      Fixture(c.book),
                                      "--text",
                                      "--commands",
                                      Fixture("reader-play/commands.txt"),
                                      "--prefs",
                                      (dir / "prefs.sqlite").string()};
        args.insert(args.end(), c.more.begin(), c.more.end());
        RunResult r = RunBivio(args);
        ASSERT_EQ(r.status, 0) << r.err;
        if (c.err.empty()) EXPECT_EQ(r.err, "");
        for (const std::string& piece : c.err)
            EXPECT_NE(r.err.find(piece), std::string::npos) << r.err;
        for (const std::string& piece : c.notErr)
            EXPECT_EQ(r.err.find(piece), std::string::npos) << r.err;
        // The file has every line, whatever reaches stderr.
        const std::string log = ReadLog(dir);
        EXPECT_NE(log.find("] [info] Clear Flags\n"), std::string::npos) << log;
    }
    // --help says where the file is.
    RunResult help = RunBivio({"play", "--help"});
    EXPECT_NE(help.out.find("/bivio.log"), std::string::npos) << help.out;
}
