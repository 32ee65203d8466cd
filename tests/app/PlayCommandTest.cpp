// The player end to end in text mode: a fixture book played from the cover to an ending and
// back in from the checkpoint, by a command file.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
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
                             // Back on the cover; the checkpoint can be taken up again.
                             "[1] Inizia a leggere\n> 1\n",
                             "[1] Nuova partita\n[2] Continua la lettura (non disponibile)\n"
                             "[3] Riparti dall'Area Sicura\n[4] Indietro\n> 3\n",
                             "Area Sicura\nSei al sicuro ai piedi della torre.\n",
                         });
    // Leaving in the middle of the game keeps it to continue.
    SqlitePreferenceStore store(prefs);
    EXPECT_TRUE(store.HasKey("lumeriacorvane.checkpoint.key"));
    EXPECT_TRUE(store.HasKey("lumeriacorvane.continue.key"));
}

TEST(PlayCommand, ABooksControlCharactersReachTheTerminalShownNotObeyed) {
    // A title that would rename the terminal's window, an author that clears it, a name that
    // writes its clipboard, a C1 sequence in a paragraph, a bell in a badge and a choice.
    TempDir dir;
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    };
    write("Meta.txt", "@titolo [Il faro\x1b]0;preso\x07]\n@autore [Ada\x1b[2J]\n");
    write("Personaggi.txt",
          "@personaggio inizio ada\n@bio nome Ada\x1b]52;c;ZWNobw==\x07\n"
          "@caratteristica forza 1\n@personaggio fine ada\n");
    write("Capitolo.txt",
          "#1\n@personaggio imposta ada\n@personaggio mostra\n@distintivo d [Eroe\x1b[H] 1 "
          "[Un\x07 eroe]\nLa sala\xc2\x9b"
          "2J vuota.\n@scelta [Esci\x1b]2;t\x07] #2\n"
          "#2\n@endOfTheStory [Fine] positivo\n");
    write("commands.txt", "1\n1\n");
    RunResult r =
        RunBivio({"play", dir.path.string(), "--text", "--commands",
                  (dir / "commands.txt").string(), "--prefs", (dir / "prefs.sqlite").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* raw : {"\x1b", "\x07", "\xc2\x9b"})
        EXPECT_EQ(r.out.find(raw), std::string::npos) << ::testing::PrintToString(raw) << r.out;
    ExpectInOrder(r.out, {"Il faro\\x1b]0;preso\\x07\ndi Ada\\x1b[2J\n", "> 1\n", "> 1\n",
                          "La sala\\x9b2J vuota.\n", "Eroe\\x1b[H\nUn\\x07 eroe\n",
                          "[1] Esci\\x1b]2;t\\x07\n", "[scheda] Ada\\x1b]52;c;ZWNobw==\\x07"});
}

TEST(PlayCommand, ARefusedLinkIsToldOnScreenAndAMailGoesWithoutItsAttachments) {
    TempDir dir;
    auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    };
    write("Meta.txt", "@titolo [Lettere]\n");
    write("Personaggi.txt", "; nessuno\n");
    write("Capitolo.txt",
          "#1\nUna <link=file:///etc/passwd>chiave</link> e una "
          "<link=mailto:a@x.org?Attach=/etc/passwd&subject=Ciao>lettera</link>.\n"
          "@scelta [Esci] #2\n#2\n@endOfTheStory [Fine] positivo\n");
    // The cover, a new game, the file's link, the notice's OK, the mail's link.
    write("commands.txt", "1\n1\n2\n2\n3\n");
    RunResult r =
        RunBivio({"play", dir.path.string(), "--text", "--commands",
                  (dir / "commands.txt").string(), "--prefs", (dir / "prefs.sqlite").string()},
                 "", {"DISPLAY=", "WAYLAND_DISPLAY="});
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectInOrder(r.out, {"[2] chiave (link)\n[3] lettera (link)\n", "> 2\n",
                          "Link\nQuesto link non si può aprire: non è una pagina web né una "
                          "mail.\n",
                          "> 2\n", "> 3\nIndirizzo: mailto:a@x.org?subject=Ciao\n"});
    EXPECT_EQ(r.out.find("passwd"), r.out.npos) << r.out;
}

TEST(PlayCommand, InTheTerminalTheCoverComesWhileTheRemoteSettingsWaitForAnAnswer) {
    // A server that takes the connection and never says a word (nor ends its handshake).
    int server = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(server, 4), 0);
    ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::string url =
        "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/settings.json";

    TempDir dir;
    BivioInTerminal bivio(
        {"play", Fixture("reader-book"), "--text", "--prefs", (dir / "prefs.sqlite").string()},
        {"BIVIO_REMOTE_SETTINGS_URL=" + url});
    // The cover is printed (the bound only keeps a broken run from hanging the test)...
    ASSERT_TRUE(bivio.ReadUntil("[1] Inizia a leggere", 60)) << bivio.out << bivio.Err();
    ExpectInOrder(bivio.out, {"Scrivi il numero di una scelta", "Il faro nella nebbia\n",
                              "[1] Inizia a leggere"});
    // ...while the request made at start-up still waits: its connection is open.
    pollfd pending{server, POLLIN, 0};
    ASSERT_EQ(poll(&pending, 1, 10000), 1) << "no request came";
    int connection = accept(server, nullptr, nullptr);
    ASSERT_GE(connection, 0);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = recv(connection, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
    }
    EXPECT_TRUE(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        << "the request had already ended";
    EXPECT_EQ(ReadLog(dir).find("Remote settings not fetched"), std::string::npos);
    bivio.Type("quit");
    EXPECT_EQ(bivio.Wait(), 0) << bivio.Err();
    close(connection);
    close(server);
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
