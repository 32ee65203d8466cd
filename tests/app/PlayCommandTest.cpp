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
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/SqlitePreferenceStore.h"
#include "testing/HttpsServer.h"
#include "testing/RunBivio.h"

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

TEST(PlayCommand, InTheTerminalTheCoverComesWhileTheRemoteRequestsWaitForAnAnswer) {
    // A server that takes the connection and never says a word (nor ends its handshake).
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(listen(listener, 4), 0);
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    const std::string server = "https://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    const std::string url = server + "/settings.json";

    // A banner announced in an earlier run, whose picture is on that server too.
    TempDir dir;
    {
        SqlitePreferenceStore store(dir / "prefs.sqlite");
        store.SetInt("HasNewBanner", 1);
        store.SetString("BannerLink", "https://libri.example/nuovo");
        nlohmann::json document = {{"BannerImageUrl", server + "/banner.png"},
                                   {"BannerLink", "https://libri.example/nuovo"}};
        store.SetString("bivio.remote-settings",
                        nlohmann::json{{"address", url}, {"document", document.dump()}}.dump());
        store.Save();
    }
    BivioInTerminal bivio(
        {"play", Fixture("reader-book"), "--text", "--prefs", (dir / "prefs.sqlite").string()},
        {"BIVIO_REMOTE_SETTINGS_URL=" + url});
    // The cover is printed (the bound only keeps a broken run from hanging the test)...
    ASSERT_TRUE(bivio.ReadUntil("[1] Inizia a leggere", 60)) << bivio.out << bivio.Err();
    ExpectInOrder(bivio.out, {"Scrivi il numero di una scelta", "Il faro nella nebbia\n",
                              "[1] Inizia a leggere"});
    // ...while the remote settings and the banner's picture still wait: both connections are
    // open.
    std::vector<int> connections;
    for (int i = 0; i < 2; ++i) {
        pollfd pending{listener, POLLIN, 0};
        ASSERT_EQ(poll(&pending, 1, 10000), 1) << "no request came";
        connections.push_back(accept(listener, nullptr, nullptr));
        ASSERT_GE(connections.back(), 0);
    }
    for (int connection : connections) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = recv(connection, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
        }
        EXPECT_TRUE(n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            << "a request had already ended";
    }
    const std::string log = ReadLog(dir);
    EXPECT_NE(log.find("News banner shown on the cover"), std::string::npos) << log;
    EXPECT_EQ(log.find("not fetched"), std::string::npos) << log;
    EXPECT_EQ(log.find("not downloaded"), std::string::npos) << log;
    bivio.Type("quit");
    EXPECT_EQ(bivio.Wait(), 0) << bivio.Err();
    for (int connection : connections) close(connection);
    close(listener);
}

TEST(PlayCommand, AStagingDocumentNamedInTheEnvironmentAnnouncesItsBannerAndVerboseTellsItsLife) {
    test::HttpsServer server;
    ASSERT_TRUE(server.Running());
    std::filesystem::copy_file(Fixture("reader-book") + "/Pix/faro.png",
                               server.root / "banner.png");
    nlohmann::json settings = {{"BannerLink", "https://libri.example/nuovo\x1b]0;preso\x07"},
                               {"BannerAppId", "it.altro.libro"},
                               {"BannerImageUrl", server.Url("/banner.png")}};
    server.Write("settings.json", settings.dump());
    TempDir dir;
    std::ofstream(dir / "commands.txt") << "# Scopri il libro\n1\n";
    auto play = [&](std::vector<std::string> env, const char* prefs) {
        env.push_back("BIVIO_REMOTE_SETTINGS_URL=" + server.Url("/settings.json"));
        env.push_back("DISPLAY=");
        env.push_back("WAYLAND_DISPLAY=");
        return RunBivio({"play", Fixture("reader-book"), "--text", "--verbose", "--commands",
                         (dir / "commands.txt").string(), "--prefs", (dir / prefs).string()},
                        "", env);
    };
    // Without the staging server's authority its certificate is refused: nothing announced.
    RunResult refused = play({}, "refused.sqlite");
    ASSERT_EQ(refused.status, 0) << refused.err;
    EXPECT_NE(refused.err.find("Remote settings not fetched from " + server.Url("/settings.json") +
                               ": SSL certificate problem"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(refused.err.find("News banner announced"), std::string::npos) << refused.err;

    // With it the banner is announced (while the splash is on: the first cover comes before
    // the answer in a command file's quick frames)...
    const std::vector<std::string> trusted = {"BIVIO_REMOTE_SETTINGS_CA_FILE=" + server.CaFile()};
    RunResult first = play(trusted, "prefs.sqlite");
    ASSERT_EQ(first.status, 0) << first.err;
    ExpectInOrder(first.err,
                  {"Remote settings fetched from " + server.Url("/settings.json") +
                       ": BannerAppId \"it.altro.libro\", BannerImageUrl \"" +
                       server.Url("/banner.png") + "\", BannerLink",
                   "News banner announced: https://libri.example/nuovo\\x1b]0;preso\\x07"});
    // ...and the next run's first cover shows it, with the picture the kept document names:
    // from the staging server too, whose authority the picture's request does not trust (the
    // trust file is the document's alone), so the template's picture stays.
    RunResult r = play(trusted, "prefs.sqlite");
    ASSERT_EQ(r.status, 0) << r.err;
    ExpectInOrder(r.out, {"Il faro nella nebbia\n", "[1] Scopri il libro\n", "> 1\n",
                          "Indirizzo: https://libri.example/nuovo\\x1b]0;preso\\x07\n"});
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
    ExpectInOrder(r.err,
                  {"Remote settings from the last good fetch of " + server.Url("/settings.json"),
                   "News banner shown on the cover, its picture from " + server.Url("/banner.png"),
                   "The banner picture was not downloaded from " + server.Url("/banner.png") +
                       ": SSL certificate problem",
                   "News banner link opened: ", "News banner ended"});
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

TEST(PlayCommand, TheNavigatorsLineFollowsThePageAsItsCaptionDoes) {
    // A label picked in the list, then the reader's own choice: the line shows the paragraph
    // the reader is on, the list's choice staying where it was.
    TempDir dir;
    std::ofstream(dir / "commands.txt") << "1\n1\nmenu\n# Navigatore dei paragrafi\n5\n"
                                           "# Chiudi\n6\npick 5\n# Al venti\n1\n";
    RunResult r =
        RunBivio({"play", Fixture("navigator"), "--text", "--commands",
                  (dir / "commands.txt").string(), "--prefs", (dir / "prefs.sqlite").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string list = " (1: 1 | 2: 01 | 3: 2 | 4: 2-bis | 5: 10 | 6: 20)\n";
    ExpectInOrder(r.out, {"L'inizio.\n", "<1>" + list, "> pick 5\n", "Il dieci.\n", "<10>" + list,
                          "> 1\n", "La fine.\n", "<20>" + list});
}
