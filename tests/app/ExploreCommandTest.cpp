// `bivio explore` end to end: the built program on fixture books with one planted fault
// each and on the bundled book; its lines, exit status and JSON; and every route it writes,
// replayed by the text-mode player, must end in the state it reports.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "RunUnprivileged.h"
#include "front/text/TextPlayer.h"
#include "script/ChapterParser.h"
#include "testing/Spawn.h"
#include "testing/TempDir.h"
#include "ui/ReaderMessage.h"

using namespace bivio;
using bivio::test::SpawnAndCapture;
using bivio::test::SpawnResult;
using bivio::test::TempDir;

namespace {

namespace fs = std::filesystem;

std::string FixtureDir(const std::string& name) {
    return (fs::path(BIVIO_FIXTURES_DIR) / name).string();
}

SpawnResult Bivio(std::vector<std::string> args) {
    args.insert(args.begin(), BIVIO_BINARY);
    return SpawnAndCapture(args);
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the text player printed after the last command that was not a wait: a wait prints
// only what changed (the controls, when a timer runs out), the screen before it the rest.
std::string LastScreen(const std::string& out) {
    // The last prompt, which no command followed.
    const std::size_t end = out.rfind("\n> ");
    if (end == std::string::npos) return out;
    std::size_t from = std::string::npos;
    for (std::size_t at = 0; (at = out.find("> ", at)) != std::string::npos && at <= end; at += 2)
        if ((at == 0 || out[at - 1] == '\n') && out.compare(at + 2, 5, "wait ") != 0) from = at;
    if (from == std::string::npos) return out.substr(0, end + 1);
    from = out.find('\n', from) + 1;
    return out.substr(from, end + 1 - from);
}

// The text as one line: the player wraps it to the terminal's width.
std::string Unwrapped(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The first line of a paragraph's text as the terminal shows it (markup left out).
std::string FirstLine(const PageMap& pages, const std::string& label) {
    const auto* page = pages.find(label);
    if (!page) return "?";
    std::string line, text = (*page)->Text.substr(0, (*page)->Text.find('\n'));
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        if (!inTag) line += c;
        if (c == '>') inTag = false;
    }
    return line;
}

std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
    return text;
}

// Empty when the route, replayed, ends where the explorer said; what went wrong otherwise.
std::string Replay(const std::string& book, const fs::path& routes, const nlohmann::json& route,
                   const PageMap& pages) {
    TempDir prefs;
    const std::string seed = route["Seed"].is_null() ? "1" : std::to_string(int(route["Seed"]));
    SpawnResult r = Bivio({"play", book, "--text", "--commands",
                           (routes / route["File"].get<std::string>()).string(), "--seed", seed,
                           "--prefs", (prefs / "prefs.sqlite").string()});
    if (r.status != 0) return "exit status " + std::to_string(r.status);
    if (r.out.find(TEXT_PLAYER_HINT) != std::string::npos)
        return "a command did not fit the screen";
    if (r.out.find(" non è disponibile.\n") != std::string::npos)
        return "a button that could not be pressed";
    const std::string screen = LastScreen(r.out);
    if (!route["Ending"].is_null()) {
        if (r.out.find("] " + route["Ending"].get<std::string>() + " (fine della storia)\n") ==
            std::string::npos)
            return "no button of the ending";
        if (!route["Rank"].is_null())
            return screen.find("Il tuo Rank\n" + route["Rank"].get<std::string>() + "\n") ==
                           std::string::npos
                       ? "not on the score screen with its rank:\n" + screen
                       : "";
        return screen.find("[1] Inizia a leggere") == std::string::npos ? "not back on the cover"
                                                                        : "";
    }
    if (route["Refused"].get<bool>())
        return screen.find(ReaderMessage::TITLE + "\n") == std::string::npos
                   ? "the reader was not told of the error:\n" + screen
                   : "";
    const std::string flat = Unwrapped(screen);
    if (flat.find(FirstLine(pages, route["Label"])) == std::string::npos)
        return "not in paragraph #" + route["Label"].get<std::string>() + ":\n" + screen;
    // The footer's row: "Coraggio 7 · …", or "Coraggio 6 → 7 · …" after a change.
    if (route["FooterShown"].get<bool>())
        for (const auto& [name, value] : route["Stats"].items()) {
            const std::regex shown(name + " ([0-9-]+ → )?" + std::to_string(int(value)) +
                                   "( ·| |$)");
            if (!std::regex_search(flat, shown))
                return "the footer does not show " + name + " " + std::to_string(int(value));
        }
    return "";
}

// Explores the book with its routes written and replays every one of them.
void ExpectRoutesReplay(const std::string& book, std::size_t routes,
                        const std::vector<std::string>& more = {}) {
    TempDir dir;
    std::vector<std::string> args{"explore",  book,   "--routes",  dir.path.string(),
                                  "--format", "json", "--threads", "4"};
    args.insert(args.end(), more.begin(), more.end());
    SpawnResult r = Bivio(args);
    ASSERT_LE(r.status, 1) << r.err;
    nlohmann::json out = nlohmann::json::parse(r.out);
    ASSERT_EQ(out["Routes"].size(), routes) << r.out;
    const PageMap pages = ChapterParser::Parse(Slurp(fs::path(book) / "Capitolo.txt"));
    for (const auto& route : out["Routes"]) {
        ASSERT_TRUE(fs::exists(dir / route["File"].get<std::string>()));
        // A route through the dice gives the seed that replays it.
        if (!route["Throws"].empty()) {
            EXPECT_FALSE(route["Seed"].is_null()) << route["Name"];
        }
        EXPECT_EQ(Replay(book, dir.path, route, pages), "")
            << route["Name"] << "\n"
            << Slurp(dir / route["File"].get<std::string>());
    }
}

struct Case {
    const char* fixture;
    int status;
    std::vector<std::string> lines;  // stdout, with ROUTES for the routes' folder
};

class ExploreFixture : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(ExploreFixture, FindsItsFaultWithARouteThatReplays) {
    const Case& c = GetParam();
    TempDir dir;
    SpawnResult r =
        Bivio({"explore", FixtureDir(c.fixture), "--routes", dir.path.string(), "--threads", "2"});
    EXPECT_EQ(r.status, c.status) << r.err;
    std::string expected;
    for (const auto& line : c.lines)
        expected += ReplaceAll(line, "ROUTES", dir.path.string()) + "\n";
    EXPECT_EQ(r.out, expected);
    // Not a terminal: no progress line.
    EXPECT_EQ(r.err.find("Esplorazione:"), std::string::npos);
    EXPECT_NE(r.err.find("Ricerca completa"), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Books, ExploreFixture,
    ::testing::Values(
        Case{"explore-sound", 0, {}},
        Case{"explore-ending",
             0,
             {"Capitolo.txt:6: warning: la scelta [Sfonda la porta] del paragrafo #1 non si può "
              "mai prendere: il requisito PERSONAGGIO Forza MAGGIORE 20 non è mai soddisfatto "
              "(Forza vale sempre 5) (percorso: ROUTES/scelta-chiusa-6.txt)",
              "Capitolo.txt:11: warning: il finale [Ricco] non si raggiunge mai: la scelta [Sfonda "
              "la porta] del paragrafo #1 non si può mai prendere (percorso: "
              "ROUTES/verso-2.txt)"}},
        Case{"explore-softlock",
             1,
             {"Capitolo.txt:10: error: vicolo cieco: nel paragrafo #2 nessuna scelta si può "
              "prendere: [Avanza] richiede PERSONAGGIO Vista MAGGIORE 2 (vale 0); [Torna fuori] "
              "richiede PERSONAGGIO Vista MAGGIORE 2 (vale 0) (percorso: "
              "ROUTES/vicolo-cieco-2.txt)"}},
        Case{"explore-rank",
             0,
             {"Meta.txt:4: warning: il rank [Campione] non si raggiunge mai: i finali con "
              "punteggio danno da 10 a 20 punti (percorso: ROUTES/rank-3.txt)"}},
        Case{"explore-dice",
             0,
             {"Capitolo.txt:6: warning: la prova [Scala il muro] del paragrafo #1 non si può mai "
              "superare: con Agilita al più 2 e 2 dadi il totale non supera mai 15 (percorso: "
              "ROUTES/prova-6.txt, --seed 1)",
              "Capitolo.txt:10: warning: il finale [In cima] non si raggiunge mai: la prova [Scala "
              "il muro] del paragrafo #1 non si supera mai (percorso: ROUTES/verso-2.txt)"}},
        Case{"explore-timer",
             1,
             {"Capitolo.txt:2: error: vicolo cieco: nel paragrafo #1, se il tempo di [Salta "
              "dall'altra parte] scade, nessun'altra scelta si può prendere (percorso: "
              "ROUTES/tempo-scaduto-1.txt)"}}),
    [](const auto& info) {
        std::string name = info.param.fixture;
        name.erase(0, name.find('-') + 1);
        return name;
    });

TEST(ExploreCommand, EveryRouteOfTheFixturesReplaysToTheStateReported) {
    // Each fault's route and each ending's.
    ExpectRoutesReplay(FixtureDir("explore-sound"), 2);
    ExpectRoutesReplay(FixtureDir("explore-ending"), 3);
    ExpectRoutesReplay(FixtureDir("explore-softlock"), 3);
    ExpectRoutesReplay(FixtureDir("explore-rank"), 2);
    ExpectRoutesReplay(FixtureDir("explore-dice"), 3);
    ExpectRoutesReplay(FixtureDir("explore-timer"), 2);
    // Random games: a route is the first game's way there, its throws drawn from the seed.
    ExpectRoutesReplay(FixtureDir("explore-sound"), 2, {"--random", "40", "--seed", "3"});
}

TEST(ExploreCommand, TheBundledBookIsCompleteSoundAndEveryEndingRouteReplays) {
    const std::string book = (fs::path(BIVIO_RESOURCES_DIR) / "Book").string();
    SpawnResult r = Bivio({"explore", book, "--werror", "--threads", "4"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Ricerca completa"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("mai raggiunto"), std::string::npos) << r.err;
    // Nine endings, each by its shortest route, the ranked ones to their score screen.
    ExpectRoutesReplay(book, 9);
}

TEST(ExploreCommand, WarningsFailWithWerrorAndJsonHoldsMessagesFactsAndRoutes) {
    EXPECT_EQ(Bivio({"explore", FixtureDir("explore-ending"), "--werror"}).status, 1);
    EXPECT_EQ(Bivio({"explore", FixtureDir("explore-sound"), "--werror"}).status, 0);
    SpawnResult r = Bivio({"explore", FixtureDir("explore-rank"), "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    nlohmann::json out = nlohmann::json::parse(r.out);
    ASSERT_EQ(out["Messages"].size(), 1u);
    EXPECT_EQ(out["Messages"][0]["File"], "Meta.txt");
    EXPECT_EQ(out["Messages"][0]["Line"], 4);
    EXPECT_EQ(out["Messages"][0]["Level"], "warning");
    EXPECT_EQ(out["Messages"][0]["Route"], "rank-3");
    EXPECT_EQ(out["Coverage"]["Complete"], true);
    EXPECT_EQ(out["Endings"][0]["Ranks"], (nlohmann::json{"Ultimo", "Secondo"}));
    EXPECT_EQ(out["Ranks"][2]["Reached"], false);
    // Without --routes no file is written, and the routes still say where they lead.
    EXPECT_TRUE(out["Routes"][0]["File"].is_null());
    EXPECT_EQ(out["Routes"][0]["Label"], "2");
}

TEST(ExploreCommand, ABoundSaysTheSearchIsIncomplete) {
    SpawnResult r = Bivio(
        {"explore", (fs::path(BIVIO_RESOURCES_DIR) / "Book").string(), "--max-states", "100"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("Capitolo.txt: warning: ricerca incompleta: fermata a 100 stati", 0), 0u)
        << r.out;
    EXPECT_NE(r.err.find("Ricerca INCOMPLETA"), std::string::npos) << r.err;
}

// The routes go into their folder only, each file made there by name: a link in the folder is
// not followed, and what cannot be written is said (exit status 1) instead of being named
// in the findings as if it were there.
TEST(ExploreCommand, RoutesAreWrittenIntoTheirFolderOnlyAndWhatIsNotWrittenIsSaid) {
    const std::string book = FixtureDir("explore-ending");
    const std::vector<std::string> routes{"scelta-chiusa-6.txt", "verso-2.txt", "finale-15.txt"};
    // Every route is written into a folder that is made, parents and all.
    {
        TempDir dir;
        const fs::path folder = dir / "nuova" / "percorsi";
        SpawnResult r = Bivio({"explore", book, "--routes", folder.string()});
        EXPECT_EQ(r.status, 0) << r.err;
        for (const auto& name : routes) EXPECT_TRUE(fs::is_regular_file(folder / name)) << name;
    }
    struct Case {
        std::string name;
        std::function<void(const fs::path& folder, const fs::path& outside)> prepare;
        std::vector<std::string> unwritten;  // with their reason
    };
    const std::vector<Case> cases{
        {"read-only folder",
         [](const fs::path& folder, const fs::path&) { chmod(folder.c_str(), 0555); },
         {"scelta-chiusa-6.txt: percorso non scritto: Permission denied",
          "verso-2.txt: percorso non scritto: Permission denied",
          "finale-15.txt: percorso non scritto: Permission denied"}},
        {"a folder where a route goes",
         [](const fs::path& folder, const fs::path&) {
             fs::create_directory(folder / "verso-2.txt");
         },
         {"verso-2.txt: percorso non scritto: al suo posto c'è una cartella"}},
        {"a link where a route goes",
         [](const fs::path& folder, const fs::path& outside) {
             fs::create_symlink(outside, folder / "scelta-chiusa-6.txt");
         },
         {"scelta-chiusa-6.txt: percorso non scritto: al suo posto c'è un collegamento "
          "simbolico"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path folder = dir / "percorsi", outside = dir / "fuori.txt";
        fs::create_directory(folder);
        std::ofstream(outside) << "non toccare\n";
        c.prepare(folder, outside);
        test::RunResult r = test::RunBivioUnprivileged(
            {"explore", book, "--routes", folder.string(), "--format", "json"});
        chmod(folder.c_str(), 0755);
        EXPECT_EQ(r.status, 1) << r.err;
        std::string said;
        for (const auto& line : c.unwritten) said += "explore: " + (folder / line).string() + "\n";
        EXPECT_EQ(r.err.substr(0, said.size()), said);
        EXPECT_EQ(Slurp(outside), "non toccare\n");
        // The findings name only the files that are there, and those are the routes.
        nlohmann::json out = nlohmann::json::parse(r.out);
        std::size_t named = 0;
        for (const auto& route : out["Routes"]) {
            const bool unwritten =
                std::any_of(c.unwritten.begin(), c.unwritten.end(), [&](const std::string& u) {
                    return u.starts_with(route["Name"].get<std::string>() + ".txt:");
                });
            EXPECT_EQ(route["File"].is_null(), unwritten) << route["Name"];
            if (route["File"].is_null()) continue;
            ++named;
            EXPECT_TRUE(Slurp(folder / route["File"].get<std::string>()).starts_with("# "));
        }
        EXPECT_EQ(named, routes.size() - c.unwritten.size());
    }
    // A folder that cannot be made: the report all the same, and why there are no routes.
    TempDir dir;
    std::ofstream(dir / "file") << "";
    SpawnResult r = Bivio({"explore", book, "--routes", (dir / "file").string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.starts_with("explore: " + (dir / "file").string() +
                                  ": i percorsi non si possono scrivere: "))
        << r.err;
    EXPECT_EQ(r.out.find("percorso:"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("il finale [Ricco] non si raggiunge mai"), std::string::npos) << r.out;
}

TEST(ExploreCommand, AMemoryBoundStopsTheSearchWithAPartialReport) {
    // Two hundred statistics a state, and training that never ends.
    const std::string book = FixtureDir("explore-stats");
    SpawnResult r = Bivio({"explore", book, "--max-memory", "4M", "--threads", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::regex_match(
        r.out, std::regex("Capitolo.txt: warning: ricerca incompleta: fermata al limite di "
                          "memoria di 4 MiB \\(--max-memory\\), a [0-9]+ stati; quello che "
                          "segue vale per gli stati visitati; i valori che si allontanano di più "
                          "da quelli di partenza: Dote1 sale fino a [0-9]+ \\(parte da 0\\).*\n")))
        << r.out;
    EXPECT_NE(r.err.find("Ricerca INCOMPLETA, fermata al limite di memoria di 4 MiB "
                         "(--max-memory): "),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("#3 [Fine] (positivo): raggiunto in 3 mosse"), std::string::npos);
    r = Bivio({"explore", book, "--max-memory", "1g", "--max-states", "1000", "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["Coverage"]["Search"], "max-states");
    r = Bivio({"explore", book, "--max-memory", "4M", "--format", "json"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["Coverage"]["Search"], "max-memory");
    // Random games that never end are stopped too.
    r = Bivio({"explore", book, "--max-memory", "4M", "--random", "100000"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(
        r.out.starts_with("Capitolo.txt: warning: gioco a caso interrotto al limite di "
                          "memoria di 4 MiB (--max-memory), dopo "))
        << r.out;
    for (const char* size : {"0", "-1", "4X", "4 MB di troppo"}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(Bivio({"explore", book, "--max-memory", size}).status, 2);
    }
}

TEST(ExploreCommand, ABookThatCannotBeReadOrNoFolder) {
    TempDir dir;
    std::ofstream(dir / "Meta.txt") << "@titolo [x]\n";
    std::ofstream(dir / "Personaggi.txt") << "";
    SpawnResult r = Bivio({"explore", dir.path.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "Capitolo.txt: error: Il file non è stato trovato!\n");
    EXPECT_EQ(Bivio({"explore", (dir / "missing").string()}).status, 2);
}
