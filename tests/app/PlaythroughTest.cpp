// The bundled book played to each of its endings in text mode, one command file per ending
// (tests/playthroughs/), through the built program: each must reach its ending paragraph,
// press the ending (the score screen shows the rank of a ranked one) and be back on the cover,
// with nothing unexpected printed or logged on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Playthroughs.h"
#include "front/text/TextPlayer.h"
#include "testing/RunBivio.h"
#include "ui/ReaderMessage.h"

using namespace bivio;
using namespace bivio::test;

namespace {

struct Played {
    RunResult run;
    std::string log;
};

Played PlayFile(const Playthrough& p, std::optional<int> seed) {
    TempDir dir;
    std::vector<std::string> args{"play",       "--text",
                                  "--commands", PlaythroughFile(p.file).string(),
                                  "--prefs",    (dir / "prefs.sqlite").string()};
    if (seed) args.insert(args.end(), {"--seed", std::to_string(*seed)});
    RunResult r = RunBivio(args);
    return {r, ReadLog(dir)};
}

// Empty when the run reached the ending cleanly; what went wrong otherwise.
std::string Problem(const Playthrough& p, const Played& played) {
    const RunResult& r = played.run;
    if (r.status != 0) return "exit status " + std::to_string(r.status);
    // A command that named no button or one that cannot be pressed, a prompt's answer with no
    // field to take it, a book error told to the reader: all of them mean the route went
    // astray.
    if (r.out.find(TEXT_PLAYER_HINT) != std::string::npos)
        return "a command did not fit the screen";
    if (r.out.find(" non è disponibile.\n") != std::string::npos)
        return "a button that could not be pressed";
    if (r.out.find(ReaderMessage::TITLE + "\n") != std::string::npos)
        return "the reader was told of a problem";
    // Nothing on stderr; in the log, lines of information and two warnings that normal play
    // gives: a badge requirement weighed before the first badge is earned (the game has no
    // badge list yet), and leaving the app on the cover (there is no game to save).
    if (!r.err.empty()) return "printed on stderr: " + r.err;
    static const std::regex expected(
        R"(\[[0-9:.]+\] (\[info\] .*|\[warning\] (SAVE CALLED WHEN STATE <> STARTED!|)"
        R"(You're trying to call IsChecked for \w+ on null entity of type DISTINTIVO)))");
    std::istringstream log(played.log);
    for (std::string line; std::getline(log, line);)
        if (!std::regex_match(line, expected)) return "logged: " + line;
    // The paragraphs are wrapped: their words are looked for across the line breaks.
    std::string text = r.out;
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::size_t at = 0;
    if (p.via && (at = text.find(p.via)) == std::string::npos)
        return std::string("never in the paragraph of \"") + p.via + "\"";
    at = text.find(p.text, at);
    if (at == std::string::npos) return "never in the ending paragraph";
    at = r.out.find(std::string("] ") + p.ending + " (fine della storia)\n", at);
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
    Played played = PlayFile(p, p.seed);
    const RunResult& r = played.run;
    std::string problem = Problem(p, played);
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
                  << r.err << "\n--- log\n"
                  << played.log;
}

INSTANTIATE_TEST_SUITE_P(BundledBook, PlaythroughTest, ::testing::ValuesIn(PLAYTHROUGHS),
                         [](const auto& info) {
                             std::string name;
                             for (const char* c = info.param.file; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return "Ending" + name;
                         });

}  // namespace
