// The playthroughs of the bundled book (tests/playthroughs/<file>.txt), one to each ending,
// with what each must reach. The seeds are all here: a route through the dice test (paragraph
// 41) needs one that makes the throw come out as the route needs; a change to the dice, or to
// anything drawn at random before the throw, may call for new ones (a failing playthrough
// names the seeds that would work).
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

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

inline const Playthrough& FindPlaythrough(const std::string& name) {
    for (const Playthrough& p : PLAYTHROUGHS)
        if (p.file == name) return p;
    throw std::invalid_argument("no playthrough " + name);
}

}  // namespace bivio::test
