// The playthroughs of the bundled book (tests/playthroughs/<file>.txt), one to each ending,
// with what each must reach. The seeds are all here: a route through the dice test (paragraph
// 41) needs one that makes the throw come out as the route needs; a change to the dice, or to
// anything drawn at random before the throw, may call for new ones (a failing playthrough
// names the seeds that would work).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace bivio::test {

struct Playthrough {
    const char* file = nullptr;
    std::optional<int> seed = {};
    // A piece of the ending paragraph's text, and the ending's button.
    const char* text = nullptr;
    const char* ending = nullptr;
    // The rank the score screen gives; none for an ending without a score.
    const char* rank = nullptr;
    // A piece of a paragraph the route must pass through on the way, if any.
    const char* via = nullptr;
};

inline const Playthrough PLAYTHROUGHS[] = {
    {.file = "50-sette-rintocchi-una-luce",
     .text = "le campane di Vetrovecchio suonano a festa",
     .ending = "Sette rintocchi, una luce",
     .rank = "Custode della luce"},
    // The throw fails: the fall in 43, then on.
    {.file = "49-anche-grifo-ha-un-nome",
     .seed = 5,
     .text = "«Mia figlia si chiama Marta»",
     .ending = "Anche Grifo ha un nome",
     .rank = "Custode della luce",
     .via = "Il piede ti scivola sul bordo."},
    // The throw succeeds (its badge is needed for the top rank).
    {.file = "49-anche-grifo-ha-un-nome-top-rank",
     .seed = 1,
     .text = "«Mia figlia si chiama Marta»",
     .ending = "Anche Grifo ha un nome",
     .rank = "Guardiano di Vetrovecchio",
     .via = "Tre passi di rincorsa, e voli."},
    {.file = "48-la-lanterna-e-accesa",
     .text = "Ma il faro sarà acceso.",
     .ending = "La lanterna è accesa",
     .rank = "Lanterniere"},
    // The throw succeeds.
    {.file = "53-una-luce-incrinata",
     .seed = 1,
     .text = "È una luce incrinata, la tua.",
     .ending = "Una luce incrinata",
     .rank = "Fuoco fatuo",
     .via = "Tre passi di rincorsa, e voli."},
    {.file = "30-un-alba-senza-nomi",
     .text = "Ma si è portata via qualcosa che non restituirà.",
     .ending = "Un'alba senza nomi"},
    {.file = "37-senza-nome-nella-caligine",
     .text = "Sorride, e non risponde.",
     .ending = "Senza nome, nella Caligine"},
    {.file = "38-la-laguna-non-restituisce",
     .text = "senza arrivarci mai.",
     .ending = "La laguna non restituisce"},
    // The throw fails.
    {.file = "45-il-vuoto-della-scala",
     .seed = 5,
     .text = "e tu lo lasci andare.",
     .ending = "Il vuoto della scala"},
    {.file = "52-il-faro-resta-al-buio",
     .text = "come per guardarti meglio.",
     .ending = "Il faro resta al buio"},
};

inline std::filesystem::path PlaythroughFile(const std::string& name) {
    return std::filesystem::path(BIVIO_FIXTURES_DIR) / ".." / "playthroughs" / (name + ".txt");
}

// A command file in `dir` with a playthrough's commands up to the line that starts with
// `stop` (left out: the screen on which that note's button is pressed), then `more`.
inline std::filesystem::path PlaythroughUpTo(const std::filesystem::path& dir,
                                             const std::string& playthrough,
                                             const std::string& stop,
                                             const std::string& more = "") {
    std::ifstream in(PlaythroughFile(playthrough));
    std::filesystem::path file = dir / "commands.txt";
    std::ofstream out(file);
    bool found = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(stop, 0) == 0) {
            found = true;
            break;
        }
        out << line << "\n";
    }
    out << more;
    EXPECT_TRUE(found) << playthrough << " has no line " << stop;
    return file;
}

inline const Playthrough& FindPlaythrough(const std::string& name) {
    for (const Playthrough& p : PLAYTHROUGHS)
        if (p.file == name) return p;
    throw std::invalid_argument("no playthrough " + name);
}

// The screens a text-mode run printed, each as it stood before the command typed after it.
inline std::vector<std::string> Screens(const std::string& out) {
    std::vector<std::string> screens;
    std::size_t from = 0;
    for (std::size_t at; (at = out.find("> ", from)) != std::string::npos;) {
        if (at == 0 || out[at - 1] == '\n') {
            screens.push_back(out.substr(from, at - from));
            std::size_t end = out.find('\n', at);
            if (end == std::string::npos) break;
            from = end + 1;
        } else {
            from = at + 2;
        }
    }
    return screens;
}

// What one screen of a run must show and must not.
struct Expected {
    const char* what;
    std::vector<const char*> shows;
    std::vector<const char*> hides;
};

// The screens of `out` from the first that shows `first` on, one for each entry of `tour`.
inline void ExpectScreens(const std::string& out, const std::string& first,
                          const std::vector<Expected>& tour) {
    std::vector<std::string> screens = Screens(out);
    std::size_t at = 0;
    while (at < screens.size() && screens[at].find(first) == std::string::npos) ++at;
    for (std::size_t step = 0; step < tour.size(); ++step, ++at) {
        ASSERT_LT(at, screens.size())
            << "the run ended before step " << step << ", " << tour[step].what << "\n"
            << out;
        const std::string& screen = screens[at];
        for (const char* piece : tour[step].shows)
            EXPECT_NE(screen.find(piece), std::string::npos)
                << "step " << step << ", " << tour[step].what << ", lacks:\n"
                << piece << "\n--- screen\n"
                << screen;
        for (const char* piece : tour[step].hides)
            EXPECT_EQ(screen.find(piece), std::string::npos)
                << "step " << step << ", " << tour[step].what << ", shows:\n"
                << piece << "\n--- screen\n"
                << screen;
    }
}

}  // namespace bivio::test
