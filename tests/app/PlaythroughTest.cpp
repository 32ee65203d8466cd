// The bundled book played to each of its endings in text mode, one command file per ending
// (tests/playthroughs/), through the built program: each must reach its ending paragraph,
// press the ending (the score screen shows the rank of a ranked one) and be back on the cover,
// with nothing unexpected printed on the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "RunBivio.h"
#include "platform/TextPlayer.h"
#include "ui/ReaderMessage.h"

using namespace bivio;
using namespace bivio::test;

namespace {

namespace fs = std::filesystem;

struct Playthrough {
    const char* file;
    // Only where a dice throw (paragraph 41) decides the route. A change to the dice or to
    // anything drawn at random before the throw may call for another seed: a failing case
    // tries others and names those that work.
    std::optional<int> seed;
    // A piece of the ending paragraph's text, and the ending's button.
    const char* text;
    const char* ending;
    // The rank the score screen gives; none for an ending without a score.
    const char* rank;
};

const Playthrough PLAYTHROUGHS[] = {
    {"50-sette-rintocchi-una-luce",
     {},
     "le campane di Vetrovecchio suonano a festa",
     "Sette rintocchi, una luce",
     "Custode della luce"},
    // The throw fails: the fall in 43, then on.
    {"49-anche-grifo-ha-un-nome", 2, "«Mia figlia si chiama Marta»", "Anche Grifo ha un nome",
     "Custode della luce"},
    // The throw succeeds (its badge is needed for the top rank).
    {"49-anche-grifo-ha-un-nome-top-rank", 1, "«Mia figlia si chiama Marta»",
     "Anche Grifo ha un nome", "Guardiano di Vetrovecchio"},
    {"48-la-lanterna-e-accesa",
     {},
     "Ma il faro sarà acceso.",
     "La lanterna è accesa",
     "Lanterniere"},
    {"53-una-luce-incrinata", 1, "È una luce incrinata, la tua.", "Una luce incrinata",
     "Fuoco fatuo"},
    {"30-un-alba-senza-nomi",
     {},
     "Ma si è portata via qualcosa che non restituirà.",
     "Un'alba senza nomi",
     nullptr},
    {"37-senza-nome-nella-caligine",
     {},
     "Sorride, e non risponde.",
     "Senza nome, nella Caligine",
     nullptr},
    {"38-la-laguna-non-restituisce",
     {},
     "senza arrivarci mai.",
     "La laguna non restituisce",
     nullptr},
    // The throw must fail.
    {"45-il-vuoto-della-scala", 2, "e tu lo lasci andare.", "Il vuoto della scala", nullptr},
    {"52-il-faro-resta-al-buio",
     {},
     "come per guardarti meglio.",
     "Il faro resta al buio",
     nullptr},
};

RunResult PlayFile(const Playthrough& p, std::optional<int> seed) {
    TempDir dir;
    std::vector<std::string> args{
        "play",
        "--text",
        "--commands",
        (fs::path(BIVIO_FIXTURES_DIR) / ".." / "playthroughs" / (std::string(p.file) + ".txt"))
            .string(),
        "--prefs",
        (dir / "prefs.sqlite").string()};
    if (seed) args.insert(args.end(), {"--seed", std::to_string(*seed)});
    return RunBivio(args);
}

// Empty when the run reached the ending cleanly; what went wrong otherwise.
std::string Problem(const Playthrough& p, const RunResult& r) {
    if (r.status != 0) return "exit status " + std::to_string(r.status);
    // A command that named no button, a prompt's answer with no field to take it, a book
    // error told to the reader: all of them mean the route went astray.
    if (r.out.find(TEXT_PLAYER_HINT) != std::string::npos)
        return "a command did not fit the screen";
    if (r.out.find(ReaderMessage::TITLE + "\n") != std::string::npos)
        return "the reader was told of a problem";
    // Log lines of information, and two warnings that normal play gives: a badge
    // requirement weighed before the first badge is earned (the game has no badge list yet),
    // and leaving the app on the cover (there is no game to save).
    static const std::regex expected(
        R"(\[[0-9:.]+\] (\[info\] .*|\[warning\] (SAVE CALLED WHEN STATE <> STARTED!|)"
        R"(You're trying to call IsChecked for \w+ on null entity of type DISTINTIVO)))");
    std::istringstream err(r.err);
    for (std::string line; std::getline(err, line);)
        if (!std::regex_match(line, expected)) return "printed: " + line;
    std::size_t at = r.out.find(p.text);
    if (at == std::string::npos) return "never in the ending paragraph";
    at = r.out.find(std::string("] ") + p.ending + "\n", at);
    if (at == std::string::npos) return "no ending button after the ending paragraph";
    if (p.rank) {
        at = r.out.find(std::string("Il tuo Rank\n") + p.rank + "\n", at);
        if (at == std::string::npos) return std::string("no score screen with rank ") + p.rank;
    }
    if (r.out.find("[1] Inizia a leggere\n", at) == std::string::npos)
        return "not back on the cover";
    return {};
}

class PlaythroughTest : public ::testing::TestWithParam<Playthrough> {};

TEST_P(PlaythroughTest, ReachesItsEnding) {
    const Playthrough& p = GetParam();
    RunResult r = PlayFile(p, p.seed);
    std::string problem = Problem(p, r);
    if (problem.empty()) return;
    // Tell which seeds would do, so that a change in the throws is quickly mended.
    std::string seeds;
    if (p.seed)
        for (int s = 1; s <= 30; ++s)
            if (s != *p.seed && Problem(p, PlayFile(p, s)).empty())
                seeds += " " + std::to_string(s);
    ADD_FAILURE() << p.file << ": " << problem
                  << (p.seed ? "\nseeds from 1 to 30 that reach the ending:" +
                                   (seeds.empty() ? std::string(" none") : seeds)
                             : "")
                  << "\n--- stdout\n"
                  << r.out << "\n--- stderr\n"
                  << r.err;
}

INSTANTIATE_TEST_SUITE_P(BundledBook, PlaythroughTest, ::testing::ValuesIn(PLAYTHROUGHS),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.file; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return "Ending" + name;
                         });

}  // namespace
