// `bivio explore DIR`: plays every state a book can reach under the game's rules and reports,
// in the check's style, what only play shows: soft-locks, endings and paragraphs the rules
// never reach, dice tests nobody passes, ranks no route earns; then the facts of every
// ending, badge and dice test, and how much the search covered. Each finding comes with a
// route the text-mode player replays.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/BookFolder.h"
#include "app/Command.h"
#include "app/RouteFolder.h"
#include "app/RouteSeeds.h"
#include "author/ExploreBook.h"
#include "author/ExploreReport.h"
#include "author/Explorer.h"
#include "base/Log.h"
#include "rules/BookData.h"
#include "script/ChapterParser.h"
#include "script/MetaParser.h"
#include "script/ScriptError.h"

namespace bivio {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Seeds tried for a route through dice tests, and replays of the player for all the routes
// of one run (a large book with many dice routes gets seeds for the first ones only).
constexpr int SEED_TRIES = 200;
// Caps the total where SEED_TRIES caps one route: ten routes that each use up their 200 tries
// spend the 2000, and later dice routes are written without a seed.
constexpr int SEED_REPLAYS = 2000;

// Filled by the command line. An unset maxDepth means no depth bound, an unset random means the
// exhaustive search, threads 0 means one for each core, and an empty routes means that no command
// files are written.
struct ExploreCommandOptions {
    std::string dir;
    std::size_t maxStates = 1'000'000;
    std::size_t maxMemory = ExploreOptions::DefaultMaxMemory();
    std::optional<std::uint32_t> maxDepth;
    std::optional<std::size_t> random;
    std::uint64_t seed = 1;
    unsigned threads = 0;
    std::string routes;
    std::string format = "text";
    bool werror = false;
};

// "12,5%": Italian decimals.
std::string Percent(double share) {
    // The share is a fraction of one: 0.125 becomes "12.5%" and then "12,5%". One decimal is kept,
    // so a tiny chance such as 0.0004 shows as "0,0%".
    std::string s = fmt::format("{:.1f}%", share * 100);
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// Two decimals and a comma, as in "1,50 s" for 1.5.
std::string Seconds(double s) {
    std::string out = fmt::format("{:.2f} s", s);
    for (char& c : out)
        if (c == '.') c = ',';
    return out;
}

// A line of zero or less means that no line applies, and the file name stands alone:
// "Capitolo.txt:12" against "Capitolo.txt".
std::string Where(const std::string& file, int line) {
    return line > 0 ? file + ":" + std::to_string(line) : file;
}

std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Gives the opening words of the facts, to which PrintFacts adds the counts. A search cut short
// says so and names the option that sets the bound, since findings about what was not reached hold
// only for the part seen.
std::string StopText(const ExploreCoverage& c) {
    switch (c.Stopped) {
        case ExploreGraph::Stop::Complete:
            return "Ricerca completa";
        case ExploreGraph::Stop::MaxStates:
            return fmt::format("Ricerca INCOMPLETA, fermata al limite di {} stati (--max-states)",
                               c.MaxStates);
        case ExploreGraph::Stop::MaxDepth:
            return fmt::format("Ricerca INCOMPLETA, fermata a {} mosse dall'inizio (--max-depth)",
                               c.MaxDepth.value_or(0));
        case ExploreGraph::Stop::Sampled:
            return fmt::format("Gioco a caso, {} partite{}: un campione, non una prova", c.Plays,
                               c.MemoryFull ? " (interrotto per la memoria)" : "");
        // One stop covers two cases: memory that really ran out, and the limit set by
        // --max-memory. Only the second names the option.
        case ExploreGraph::Stop::MaxMemory:
            return c.OutOfMemory ? "Ricerca INCOMPLETA, fermata perché la memoria è finita"
                                 : fmt::format(
                                       "Ricerca INCOMPLETA, fermata al limite di memoria di {} "
                                       "(--max-memory)",
                                       MemoryText(c.MaxMemory));
    }
    // Reached only if the value is none of the enumerators above; the switch has no default, so a
    // compiler can warn when a new one is not handled.
    return "";
}

// The report for a person, on stderr.
void PrintFacts(const ExploreReport& r, std::ostream& out) {
    const ExploreCoverage& c = r.Coverage;
    out << StopText(c) << ": " << Count(c.States, "stato", "stati") << ", "
        << Count(c.Moves, "mossa", "mosse") << ", fino a " << Count(c.Deepest, "mossa", "mosse")
        << " dall'inizio, in " << Seconds(c.Seconds) << ".\n";
    out << "Paragrafi visitati: " << c.PagesVisited << " su " << c.Pages
        << "; scelte prese: " << c.ChoicesTaken << " su " << c.Choices << ".\n";
    // Changes the wording from here on. Random games can show that an ending is reachable but
    // cannot prove that it is not, so "mai raggiunto" is limited to the games played, and a chance
    // is given as a share of those games.
    const bool sampled = c.Stopped == ExploreGraph::Stop::Sampled;
    if (!r.Endings.empty()) out << "Finali:\n";
    for (const ExploreEndingFacts& e : r.Endings) {
        out << "  " << Where(std::string(ChapterParser::FILE_NAME), e.Line) << " #" << e.Label
            << " [" << e.Text << "] (" << (e.Positive ? "positivo" : "negativo")
            << (e.Ranked ? ", con punteggio" : "") << "): ";
        // An ending not reached has no route, chance or scores to print, so its line ends here.
        if (!e.Reached) {
            out << (sampled ? "mai raggiunto nelle partite giocate\n" : "mai raggiunto\n");
            continue;
        }
        out << (sampled ? "raggiunto (percorso di " + Count(e.Moves, "mossa", "mosse") + ")"
                        : "raggiunto in " + Count(e.Moves, "mossa", "mosse"))
            << ", "
            << (sampled ? "nel " + Percent(e.Chance) + " delle partite"
                        : "probabilità " + Percent(e.Chance) + " giocando a caso");
        // MaxTotal is read without a check of its own, so it has to be set whenever MinTotal is.
        // Equal bounds print as one number, others as a range: "totale 7" or "totale da 3 a 9".
        if (e.MinTotal)
            out << ", totale "
                << (*e.MinTotal == *e.MaxTotal ? std::to_string(*e.MinTotal)
                                               : "da " + std::to_string(*e.MinTotal) + " a " +
                                                     std::to_string(*e.MaxTotal));
        if (!e.Ranks.empty()) {
            out << ", rank ";
            for (std::size_t i = 0; i < e.Ranks.size(); ++i) out << (i ? ", " : "") << e.Ranks[i];
        }
        out << "\n";
    }
    // Left out for random games. The unknown share is play that leaves the part searched; the
    // threshold of 1e-9 keeps rounding remainders of a complete search from being printed as a
    // real share.
    if (!sampled)
        out << "Giocando a caso: " << Percent(c.StuckChance) << " delle partite si blocca, "
            << Percent(c.EndlessChance) << " gira per sempre"
            << (c.UnknownChance > 1e-9 ? ", " + Percent(c.UnknownChance) + " esce dalla ricerca"
                                       : "")
            << ".\n";
    if (!r.Ranks.empty()) out << "Rank:\n";
    for (const ExploreRankFacts& k : r.Ranks)
        out << "  " << Where(std::string(MetaParser::FILE_NAME), k.Line) << " [" << k.Name
            << "] fino a " << k.Value << ": " << (k.Reached ? "raggiunto" : "mai raggiunto")
            << "\n";
    if (!r.Badges.empty()) out << "Distintivi:\n";
    for (const ExploreBadgeFacts& b : r.Badges)
        out << "  " << Where(std::string(ChapterParser::FILE_NAME), b.Line) << " #" << b.Label
            << " " << b.Id << " [" << b.Text << "]: " << (b.Reached ? "ottenuto" : "mai ottenuto")
            << "\n";
    if (!r.Dice.empty()) out << "Prove di dadi (probabilità di superarle):\n";
    for (const ExploreDiceFacts& d : r.Dice) {
        out << "  " << Where(std::string(ChapterParser::FILE_NAME), d.Line) << " #" << d.Label
            << " [" << d.Text << "] " << d.Name << " + " << d.NumDice
            << (d.NumDice == 1 ? " dado" : " dadi") << " > " << d.Reference << ": ";
        // There is one chance for each value of the tested property listed in Values. An empty
        // list means that the test was not thrown in the search.
        if (d.Values.empty()) out << "mai tirata";
        for (std::size_t i = 0; i < d.Values.size(); ++i)
            out << (i ? "; " : "") << d.Name << " " << d.Values[i].Value << ": "
                << Percent(d.Values[i].Chance.Value());
        out << "\n";
    }
}

// Builds the facts as one object whose members RunExplore copies to the top level of its output,
// beside Messages and Routes. A key added here must not clash with those two.
Json FactsJson(const ExploreReport& r) {
    Json out = Json::object();
    const ExploreCoverage& c = r.Coverage;
    // Indexed by the number of the enumerator, so the names have to stand in the order in which
    // ExploreGraph::Stop declares its values. A value added there needs its name here at the same
    // position, or the lookup reads the wrong entry or past the end.
    static const char* stops[] = {"complete", "max-states", "max-depth", "sampled", "max-memory"};
    out["Coverage"] = {{"Search", stops[int(c.Stopped)]},
                       {"Complete", c.Stopped == ExploreGraph::Stop::Complete},
                       {"States", c.States},
                       {"Moves", c.Moves},
                       {"Deepest", c.Deepest},
                       {"Paragraphs", c.Pages},
                       {"ParagraphsVisited", c.PagesVisited},
                       {"Choices", c.Choices},
                       {"ChoicesTaken", c.ChoicesTaken},
                       {"Plays", c.Plays},
                       {"MemoryFull", c.MemoryFull},
                       {"StuckChance", c.StuckChance},
                       {"EndlessChance", c.EndlessChance},
                       {"UnknownChance", c.UnknownChance},
                       {"Seconds", c.Seconds}};
    Json endings = Json::array();
    for (const ExploreEndingFacts& e : r.Endings) {
        Json j{{"Label", e.Label},       {"Text", e.Text},     {"Line", e.Line},
               {"Positive", e.Positive}, {"Ranked", e.Ranked}, {"Reached", e.Reached},
               {"Moves", e.Moves},       {"Chance", e.Chance}};
        // The totals are optional and become null when unset, so a reader of the JSON can tell "no
        // score" from a score of 0.
        j["MinTotal"] = e.MinTotal ? Json(*e.MinTotal) : Json(nullptr);
        j["MaxTotal"] = e.MaxTotal ? Json(*e.MaxTotal) : Json(nullptr);
        j["Ranks"] = e.Ranks;
        // Route is an index into r.Routes. The name is written in its place, and it matches the
        // Name member of an entry in the Routes array.
        j["Route"] = e.Route ? Json(r.Routes[*e.Route].Name) : Json(nullptr);
        endings.push_back(std::move(j));
    }
    out["Endings"] = std::move(endings);
    Json ranks = Json::array();
    for (const ExploreRankFacts& k : r.Ranks)
        ranks.push_back(
            {{"Name", k.Name}, {"Value", k.Value}, {"Line", k.Line}, {"Reached", k.Reached}});
    out["Ranks"] = std::move(ranks);
    Json badges = Json::array();
    for (const ExploreBadgeFacts& b : r.Badges)
        badges.push_back({{"Id", b.Id},
                          {"Text", b.Text},
                          {"Label", b.Label},
                          {"Line", b.Line},
                          {"Reached", b.Reached}});
    out["Badges"] = std::move(badges);
    Json dice = Json::array();
    for (const ExploreDiceFacts& d : r.Dice) {
        // Stays an empty array for a test that was not thrown, the case PrintFacts words as "mai
        // tirata".
        Json values = Json::array();
        for (const auto& v : d.Values)
            values.push_back({{"Value", v.Value},
                              {"Passing", v.Chance.Passing},
                              {"Throws", v.Chance.Throws},
                              {"Chance", v.Chance.Value()}});
        dice.push_back({{"Label", d.Label},
                        {"Text", d.Text},
                        {"Line", d.Line},
                        {"Name", d.Name},
                        {"NumDice", d.NumDice},
                        {"Reference", d.Reference},
                        {"Values", values}});
    }
    out["Dice"] = std::move(dice);
    return out;
}

// File is null unless the command file was really written, so the JSON names no file that is
// missing because of a failure. Seed is null both when no seed was found and when none was looked
// for.
Json RouteJson(const ExploreRoute& route, const std::optional<int>& seed, bool written) {
    // An object keyed by the stat's name, made explicitly so that a route without stats gives {}
    // and not null.
    Json stats = Json::object();
    for (const auto& [name, value] : route.Stats) stats[name] = value;
    return {{"Name", route.Name},
            {"File", written ? Json(route.Name + ".txt") : Json(nullptr)},
            {"About", route.About},
            {"Seed", seed ? Json(*seed) : Json(nullptr)},
            {"Throws", route.Throws},
            {"Moves", route.Moves},
            {"Label", route.Label},
            {"FooterShown", route.FooterShown},
            {"Stats", stats},
            {"Ending", route.Ending ? Json(*route.Ending) : Json(nullptr)},
            {"Rank", route.Rank ? Json(*route.Rank) : Json(nullptr)},
            {"Refused", route.Refused}};
}

// Progress on a terminal: one line, written over.
class ProgressLine {
  public:
    explicit ProgressLine(bool shown) : shown(shown) {}
    // Clears the line on every way out of the scope, an exception included, so the text printed
    // next does not start behind a half-overwritten progress line.
    ~ProgressLine() { Clear(); }
    void Show(const ExploreProgress& p) {
        if (!shown) return;
        // The carriage return goes back to the start of the line without a new one. The trailing
        // spaces cover what remains of the previous text when the numbers get shorter.
        std::cerr << fmt::format("\rEsplorazione: {} stati, {} in coda, {:.0f} stati/s   ",
                                 p.States, p.Queue, p.StatesPerSecond)
                  << std::flush;
        drawn = true;
    }
    void Clear() {
        // Returns to the start of the line and erases to its end. With nothing drawn it prints
        // nothing, so output that goes to a file gets no control characters.
        if (drawn) std::cerr << "\r\033[K" << std::flush;
        drawn = false;
    }

  private:
    bool shown;
    bool drawn = false;
};

// Works in stages: read the book, search its states, make the report, write the route files, then
// print. The route files come before the printing because findings name a route only when its file
// was written. Returns 2 when the folder is not there, 1 when the book cannot be read, and
// otherwise the status worked out at the end from errors, warnings and failed writes.
int RunExplore(const ExploreCommandOptions& o) {
    // Our own output is the report; diagnostic log lines would only mix into it.
    Log::SetQuiet(true);
    const fs::path dir(o.dir);
    std::error_code ec;
    // The overload with an error code makes a failed lookup count as "not a directory" instead of
    // throwing.
    if (!fs::is_directory(dir, ec)) {
        std::cerr << "explore: " << o.dir << ": La directory non è stata trovata!\n";
        return 2;
    }
    // Declared outside the try because the text of Meta is needed again when the report is made,
    // after the book data has been read from it.
    BookTexts texts;
    BookDataRef data;
    try {
        texts = ReadBookFolder(dir);
        data = std::make_shared<const BookData>(BookData::Read(texts));
    } catch (const UnreadableBook& u) {
        // The diagnostic goes to stdout, where findings go, and the advice to stderr, so a tool
        // reading stdout gets just the FILE: LEVEL: TEXT line.
        std::cout << u.diagnostic << "\n";
        std::cerr << "Il libro non si può leggere: `bivio check " << o.dir << "` dice perché.\n";
        return 1;
    } catch (const ScriptError& e) {
        std::cout << e.Diagnostic() << "\n";
        std::cerr << "Il libro non si può leggere: `bivio check " << o.dir << "` dice perché.\n";
        return 1;
    }
    ExploreBook book(data);
    ExploreOptions options;
    options.MaxStates = o.maxStates;
    options.MaxMemory = o.maxMemory;
    options.MaxDepth = o.maxDepth;
    options.Threads = o.threads;
    // Zero plays stands for the exhaustive search. It cannot come from the user, as --random
    // accepts positive numbers only.
    options.RandomPlays = o.random.value_or(0);
    options.Seed = o.seed;
    ProgressLine progress(isatty(STDERR_FILENO) == 1);
    // Captures progress by reference, so the line object has to live until Run has returned.
    options.Progress = [&](const ExploreProgress& p) { progress.Show(p); };
    ExploreGraph graph = Explorer(book, options).Run();
    // Done before anything else is printed, or the report would begin on the progress line.
    progress.Clear();
    ExploreReport report = ExploreReport::Make(book, graph, options, texts.texts["Book/Meta"]);

    // The routes: written as command files, those through dice tests with the seed that
    // replays them. What cannot be written is said, and the findings do not name it.
    std::vector<std::optional<int>> seeds(report.Routes.size());
    // seeds and written run in parallel with report.Routes: index i means the same route in all
    // three, and the Route index of a message can be used on each of them.
    std::vector<bool> written(report.Routes.size(), false);
    bool failed = false;
    if (!o.routes.empty()) {
        const RouteFolder folder(o.routes);
        // A folder that cannot be used does not end the run. It is reported and makes the exit
        // status 1, the loop below is skipped, and the findings are still printed, without routes.
        if (!folder.Problem().empty()) {
            std::cerr << "explore: " << o.routes
                      << ": i percorsi non si possono scrivere: " << folder.Problem() << "\n";
            failed = true;
        }
        // hardware_concurrency may return 0 when the number of cores is not known, so at least one
        // job is kept.
        const unsigned jobs =
            o.threads ? o.threads : std::max(1u, std::thread::hardware_concurrency());
        int budget = SEED_REPLAYS;
        // The folder's state is asked again on each round, so a problem that shows up midway ends
        // the writing.
        for (std::size_t i = 0; i < report.Routes.size() && folder.Problem().empty(); ++i) {
            const ExploreRoute& route = report.Routes[i];
            const std::string name = route.Name + ".txt";
            const std::string file = folder.PathOf(name);
            // Writes the command file of route i and records the outcome in written[i]. A later
            // call for the same route replaces that outcome, so after two writes it is the second
            // that counts. An empty answer from Write means success.
            auto write = [&](std::optional<int> seed, bool searched) {
                const std::string why =
                    folder.Write(name, route.CommandFile(o.dir, file, seed, searched));
                if (!why.empty()) {
                    std::cerr << "explore: " << file << ": percorso non scritto: " << why << "\n";
                    failed = true;
                }
                written[i] = why.empty();
            };
            if (route.Throws.empty()) {
                // Without dice throws the seed makes no difference to the route, so 1 is noted and
                // no search is made.
                seeds[i] = 1;
                write(seeds[i], false);
                continue;
            }
            // The player replays the file to find the seed, then it is written with it.
            write(std::nullopt, false);
            // With the budget spent the file stays as just written, without a seed, and seeds[i]
            // stays empty. A failed write ends here too, as there is no file to replay.
            if (!written[i] || budget <= 0) continue;
            int replays = 0;
            // The tries are cut to what is left of the budget: with 150 replays left, this route
            // gets at most 150 and not 200. The file has to be on disk by now, since its path is
            // what is passed on.
            seeds[i] = FindRouteSeed(
                {o.dir, file, route.Throws, 1, std::min(SEED_TRIES, budget), jobs}, &replays);
            budget -= replays;
            // Written again even when no seed was found. The true tells CommandFile that a search
            // took place, which sets this apart from the first write, where the seed was equally
            // empty.
            write(seeds[i], true);
        }
    }
    // Without --routes no file was asked for and written is false throughout, so counting it would
    // report every route as a failure.
    const auto unwritten =
        o.routes.empty() ? 0 : std::size_t(std::count(written.begin(), written.end(), false));
    // Gives the path to show with a finding, or an empty string when it has no route or the
    // route's file was not written. Callers take the empty string as nothing to add, and it also
    // means that m.Route may be read only after a non-empty answer.
    auto routeOf = [&](const ExploreMessage& m) -> std::string {
        if (!m.Route || !written[*m.Route]) return "";
        return (fs::path(o.routes) / (report.Routes[*m.Route].Name + ".txt")).string();
    };

    std::size_t errors = 0, warnings = 0;
    // Counted apart from the printing, because both formats need the totals for the closing line
    // and the exit status. Notes are not counted.
    for (const ExploreMessage& m : report.Messages) {
        if (m.Severity == Level::ERROR) ++errors;
        if (m.Severity == Level::WARNING) ++warnings;
    }
    if (o.format == "json") {
        Json out = Json::object();
        Json messages = Json::array();
        for (const ExploreMessage& m : report.Messages)
            messages.push_back(
                {{"File", m.File},
                 {"Line", m.Line},
                 {"Level", DiagnosticLevel(m.Severity)},
                 {"Text", m.Text},
                 {"Route", m.Route ? Json(report.Routes[*m.Route].Name) : Json(nullptr)}});
        out["Messages"] = std::move(messages);
        Json facts = FactsJson(report);
        // Puts the facts on the top level, so the object reads Messages, Coverage, Endings, Ranks,
        // Badges, Dice, Routes.
        for (auto& [key, value] : facts.items()) out[key] = value;
        Json routes = Json::array();
        for (std::size_t i = 0; i < report.Routes.size(); ++i)
            routes.push_back(RouteJson(report.Routes[i], seeds[i], written[i]));
        out["Routes"] = std::move(routes);
        // Text from the book may not be valid UTF-8; replace substitutes the bad bytes where the
        // default handler would throw and lose the whole report.
        std::cout << out.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    } else {
        for (const ExploreMessage& m : report.Messages) {
            std::cout << Where(m.File, m.Line) << ": " << DiagnosticLevel(m.Severity) << ": "
                      << m.Text;
            if (std::string route = routeOf(m); !route.empty()) {
                std::cout << " (percorso: " << route;
                const auto& seed = seeds[*m.Route];
                // The seed is shown only for routes with dice throws, as ", --seed 7" for example.
                // For the others any seed will do, and naming one would suggest that it matters.
                if (!report.Routes[*m.Route].Throws.empty())
                    std::cout << (seed ? ", --seed " + std::to_string(*seed)
                                       : ", nessun seme trovato");
                std::cout << ")";
            }
            std::cout << '\n';
        }
        // stdout is buffered and stderr is not, so without the flush the facts could appear above
        // the findings on a terminal.
        std::cout.flush();
        PrintFacts(report, std::cerr);
    }
    std::cerr << Count(errors, "errore", "errori") << ", " << Count(warnings, "avviso", "avvisi");
    if (unwritten)
        std::cerr << "; " << Count(unwritten, "percorso non scritto", "percorsi non scritti");
    std::cerr << '\n';
    // The conditional binds weaker than ||, so the whole test chooses between 1 and 0. A route
    // that could not be written fails the run even when the book has no errors.
    return errors > 0 || (o.werror && warnings > 0) || failed ? 1 : 0;
}

CommandRegistration registration(25, [](CLI::App& app, int& result) {
    // Held by pointer because the options below write into its fields and the callback reads them
    // later, when this function is long done.
    auto o = std::make_shared<ExploreCommandOptions>();
    CLI::App* cmd = app.add_subcommand(
        "explore",
        "Play every state a book can reach under the game's rules and report what play shows");
    cmd->add_option("DIR", o->dir, "The book folder")->required();
    cmd->add_option("--max-states", o->maxStates, "Stop after this many states (default 1000000)")
        ->check(CLI::PositiveNumber);
    // The transform runs before the check and replaces the text by a number of bytes, with K as
    // 1024: "2G" reaches the check as "2147483648".
    cmd->add_option("--max-memory", o->maxMemory,
                    "Stop when the states kept take this much memory: bytes, or a number with "
                    "K, M or G (default: half the machine's memory, at most 8 GiB)")
        ->transform(CLI::Validator(CLI::AsSizeValue(false)).description(""))
        ->type_name("SIZE")
        ->check(
            [](const std::string& bytes) -> std::string {
                // The size in bytes, as the transform gives it.
                const bool positive = !bytes.empty() &&
                                      bytes.find_first_not_of("0123456789") == std::string::npos &&
                                      bytes.find_first_not_of('0') != std::string::npos;
                // Accepted when the text is made of digits and at least one is not zero, so "0"
                // and "00" are refused. An empty answer is how a CLI11 check says yes; other text
                // is the error shown.
                return positive ? "" : "a size above 0 is needed, not " + bytes;
            },
            "");
    cmd->add_option("--max-depth", o->maxDepth,
                    "Do not expand states this many moves from the start");
    cmd->add_option("--random", o->random, "Play N random games instead of the exhaustive search")
        ->check(CLI::PositiveNumber);
    cmd->add_option("--seed", o->seed, "The seed of the random games and their dice (default 1)");
    cmd->add_option("--threads", o->threads, "Threads of the search (default: every core)");
    cmd->add_option("--routes", o->routes,
                    "Write a command file for the text-mode player per route into this folder");
    cmd->add_flag("--werror", o->werror, "Fail (exit status 1) on warnings too");
    cmd->add_option("--format", o->format, "Output format: text (default) or json")
        ->check(CLI::IsMember({"text", "json"}));
    cmd->footer(
        "Prints one line per finding to stdout, FILE:LINE: LEVEL: TEXT, like `bivio check`:\n"
        "errors for soft-locks, states from which no ending can be reached and moves the game\n"
        "refuses; warnings for paragraphs, choices, endings, prompt results and ranks the rules\n"
        "never reach, dice tests that always pass or always fail, and a search cut by a bound\n"
        "(--max-states, --max-depth, --max-memory: the findings then hold for what was seen).\n"
        "The facts (each ending with its shortest route, its chance under even random play and\n"
        "its scores; ranks, badges, dice tests; coverage) go to stderr, with the progress when\n"
        "stderr is a terminal. With --routes DIR each finding and each ending gets a command\n"
        "file that `bivio play BOOK --text --commands FILE --seed N` replays; a route through\n"
        "dice tests is replayed by the player until a seed gives its throws. The folder is made\n"
        "when missing, the files are made in it and never through a link, and each file that\n"
        "cannot be written is named on stderr. With --format json, stdout holds one object\n"
        "with the messages, the facts and the routes.\n"
        "\n"
        "Exit status: 0 when there is no error, 1 when there is one (or a warning, with\n"
        "--werror) or a route could not be written, 2 for bad usage.");
    // The catch sits outside RunExplore, so by the time the message is printed the search graph
    // and the report have been destroyed and their memory is free again. The route files written
    // up to then stay in the folder.
    cmd->callback([o, &result] {
        try {
            result = RunExplore(*o);
        } catch (const std::bad_alloc&) {
            // The search stops by itself when memory runs out; this is what comes after it.
            std::cerr << "explore: la memoria è finita prima della fine del resoconto: "
                         "--max-memory o --max-states più piccoli lasciano più spazio\n";
            result = 1;
        }
    });
});

}  // namespace
}  // namespace bivio
