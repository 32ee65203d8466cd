// The explorer on small books: the faults it finds with the game's own rules (each with a
// route through the rules to it), the chances it gives, the bounds, and the same result on
// any number of threads.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <tuple>

#include "author/ExploreBook.h"
#include "author/ExploreReport.h"
#include "author/ExploreState.h"
#include "author/Explorer.h"
#include "base/Log.h"
#include "rules/BookData.h"
#include "script/TextResources.h"
#include "testing/TextStubs.h"

using namespace bivio;

namespace {

namespace fs = std::filesystem;

ExploreBook Fixture(const std::string& name) {
    test::BookFolderTexts texts(fs::path(BIVIO_FIXTURES_DIR) / name);
    return ExploreBook(std::make_shared<const BookData>(BookData::Read(texts)));
}

ExploreBook Bundled() {
    test::BookFolderTexts texts(fs::path(BIVIO_RESOURCES_DIR) / "Book");
    return ExploreBook(std::make_shared<const BookData>(BookData::Read(texts)));
}

// A book of one chapter with the hero of `stats` ("@caratteristica Forza 5\n…").
ExploreBook Inline(const std::string& chapter, const std::string& stats = "",
                   const std::string& meta = "@titolo [Prova]\n") {
    test::MapTexts texts;
    texts.texts["Book/Capitolo"] = chapter + "@fineDelFile\n";
    texts.texts["Book/Personaggi"] =
        "@personaggio inizio eroe\n" + stats + "@personaggio fine eroe\n";
    texts.texts["Book/Meta"] = meta;
    return ExploreBook(std::make_shared<const BookData>(BookData::Read(texts)));
}

struct Explored {
    ExploreGraph graph;
    ExploreReport report;
};

Explored Explore(const ExploreBook& book, ExploreOptions options = {}) {
    LogCapture quiet;
    Explored e;
    e.graph = Explorer(book, options).Run();
    e.report = ExploreReport::Make(book, e.graph, options);
    return e;
}

using Message = std::tuple<Level, std::string, int, std::string>;

std::vector<Message> Messages(const ExploreReport& r) {
    std::vector<Message> out;
    for (const auto& m : r.Messages) out.emplace_back(m.Severity, m.File, m.Line, m.Text);
    return out;
}

const ExploreRoute& RouteOf(const ExploreReport& r, std::size_t message) {
    return r.Routes.at(r.Messages.at(message).Route.value());
}

std::vector<std::string> Commands(const ExploreRoute& route) {
    std::vector<std::string> out;
    for (const auto& step : route.Steps) out.push_back(step.Command);
    return out;
}

constexpr Level E = Level::ERROR;
constexpr Level W = Level::WARNING;
const std::string C = "Capitolo.txt";

}  // namespace

TEST(Explorer, AFaultFreeBookGivesNoMessageAndEveryFact) {
    Explored e = Explore(Fixture("explore-sound"));
    EXPECT_EQ(Messages(e.report), std::vector<Message>{});
    EXPECT_TRUE(e.graph.Complete());
    const ExploreCoverage& c = e.report.Coverage;
    EXPECT_EQ(c.PagesVisited, c.Pages);
    EXPECT_EQ(c.ChoicesTaken, c.Choices);
    ASSERT_EQ(e.report.Endings.size(), 2u);
    const ExploreEndingFacts& top = e.report.Endings[1];
    EXPECT_EQ(top.Text, "Vetta");
    EXPECT_EQ(top.MinTotal, 12);
    EXPECT_EQ(top.MaxTotal, 17);
    EXPECT_EQ(top.Ranks, (std::vector<std::string>{"Novizio", "Maestro"}));
    EXPECT_NEAR(e.report.Endings[0].Chance + top.Chance, 1, 1e-12);
    EXPECT_EQ(c.StuckChance, 0);
    // The dice test at each value Forza has when it is thrown: 5 or 7 plus one die above 8.
    ASSERT_EQ(e.report.Dice.size(), 1u);
    ASSERT_EQ(e.report.Dice[0].Values.size(), 2u);
    EXPECT_EQ(e.report.Dice[0].Values[0].Value, 5);
    EXPECT_EQ(e.report.Dice[0].Values[0].Chance, (DiceTest::Chance{3, 6}));
    EXPECT_EQ(e.report.Dice[0].Values[1].Chance, (DiceTest::Chance{5, 6}));
}

// Each planted fault is found, with a route through the rules that shows it.
TEST(Explorer, AnEndingBehindARequirementNoStateMeets) {
    Explored e = Explore(Fixture("explore-ending"));
    EXPECT_EQ(Messages(e.report),
              (std::vector<Message>{
                  {W, C, 6,
                   "la scelta [Sfonda la porta] del paragrafo #1 non si può mai prendere: il "
                   "requisito PERSONAGGIO Forza MAGGIORE 20 non è mai soddisfatto (Forza vale "
                   "sempre 5)"},
                  {W, C, 11,
                   "il finale [Ricco] non si raggiunge mai: la scelta [Sfonda la porta] del "
                   "paragrafo #1 non si può mai prendere"},
              }));
    // Both routes stop on the first paragraph, where the choice is shown shut.
    EXPECT_EQ(Commands(RouteOf(e.report, 0)), (std::vector<std::string>{"1", "1"}));
    EXPECT_EQ(RouteOf(e.report, 1).Label, "1");
    EXPECT_FALSE(e.report.Endings[0].Reached);
}

TEST(Explorer, ASoftLockAfterAChoice) {
    Explored e = Explore(Fixture("explore-softlock"));
    EXPECT_EQ(Messages(e.report),
              (std::vector<Message>{
                  {E, C, 10,
                   "vicolo cieco: nel paragrafo #2 nessuna scelta si può prendere: [Avanza] "
                   "richiede PERSONAGGIO Vista MAGGIORE 2 (vale 0); [Torna fuori] richiede "
                   "PERSONAGGIO Vista MAGGIORE 2 (vale 0)"},
              }));
    const ExploreRoute& route = RouteOf(e.report, 0);
    EXPECT_EQ(Commands(route), (std::vector<std::string>{"1", "1", "2"}));
    EXPECT_EQ(route.Label, "2");
    EXPECT_EQ(route.Stats, (std::vector<std::pair<std::string, std::int32_t>>{{"Vista", 0}}));
    // Even random play: a third of the games walk in, and a torch-lit return tries again.
    EXPECT_NEAR(e.report.Coverage.StuckChance, 0.4, 1e-12);
    EXPECT_NEAR(e.report.Endings[0].Chance, 0.2, 1e-12);
}

TEST(Explorer, ARouteNumbersAChoiceByItsPlaceWhetherTheChoicesBeforeItCanBeTakenOrNot) {
    // The text mode numbers every choice of a paragraph: the way out is 2 behind a shut door.
    ExploreBook book = Inline(
        "#1\nUna porta.\n@scelta [Sfonda la porta] #2 @req personaggio Forza MAGGIORE 9\n"
        "@scelta [Vai via] #3\n\n#2\nDentro.\n@endOfTheStory [Dentro] positivo\n\n"
        "#3\nFuori.\n@endOfTheStory [Fuori] negativo\n\n",
        "@caratteristica Forza 5\n");
    Explored e = Explore(book);
    std::optional<std::size_t> route;
    for (const auto& ending : e.report.Endings)
        if (ending.Text == "Fuori") route = ending.Route;
    ASSERT_TRUE(route);
    // The cover, a new game, the way out, the ending's button, the closing card's.
    EXPECT_EQ(Commands(e.report.Routes.at(*route)),
              (std::vector<std::string>{"1", "1", "2", "1", "1"}));
}

TEST(Explorer, ARankNoTotalReaches) {
    Explored e = Explore(Fixture("explore-rank"));
    EXPECT_EQ(Messages(e.report),
              (std::vector<Message>{
                  {W, "Meta.txt", 0,
                   "il rank [Campione] non si raggiunge mai: i finali con punteggio danno da 10 a "
                   "20 punti"},
              }));
    // Towards the rank: the highest total, on the score screen.
    const ExploreRoute& route = RouteOf(e.report, 0);
    EXPECT_EQ(Commands(route), (std::vector<std::string>{"1", "1", "2", "1"}));
    EXPECT_EQ(route.Ending, "Arrivo");
    EXPECT_EQ(route.Rank, "Secondo");
}

TEST(Explorer, ADiceTestNobodyPasses) {
    Explored e = Explore(Fixture("explore-dice"));
    EXPECT_EQ(Messages(e.report),
              (std::vector<Message>{
                  {W, C, 6,
                   "la prova [Scala il muro] del paragrafo #1 non si può mai superare: con Agilita "
                   "al più 2 e 2 dadi il totale non supera mai 15"},
                  {W, C, 10,
                   "il finale [In cima] non si raggiunge mai: la prova [Scala il muro] del "
                   "paragrafo #1 non si supera mai"},
              }));
    const ExploreRoute& route = RouteOf(e.report, 0);
    // The test, the throw (it must fail: it cannot but fail), the continue.
    EXPECT_EQ(Commands(route), (std::vector<std::string>{"1", "1", "1", "1", "1"}));
    EXPECT_EQ(route.Throws, std::vector<bool>{false});
    EXPECT_EQ(route.Label, "3");
}

TEST(Explorer, TimedChoicesAreTakenInTimeAndLeftToExpire) {
    // In 2 the only way on is timed: waiting leaves nothing. In 3 a timed choice of no time
    // is never open.
    ExploreBook book = Inline(
        "#1\n@personaggio imposta eroe\nUno.\n@scelta [Piano] #2\n@scelta [Forte] #3\n\n"
        "#2\nDue.\n@scelta-timer [Salta] #4 5\n\n"
        "#3\nTre.\n@scelta-timer [Subito] #4 0\n@scelta [Cammina] #4\n\n"
        "#4\nQuattro.\n@endOfTheStory [Fine] positivo\n\n",
        "@caratteristica Forza 5\n");
    Explored e = Explore(book);
    EXPECT_EQ(Messages(e.report),
              (std::vector<Message>{
                  {E, C, 7,
                   "vicolo cieco: nel paragrafo #2, se il tempo di [Salta] scade, nessun'altra "
                   "scelta si può prendere"},
                  {W, C, 13,
                   "la scelta [Subito] del paragrafo #3 non si può mai prendere: il suo tempo è di "
                   "0 secondi"},
              }));
    // To 2, then nothing pressed until the time is out.
    EXPECT_EQ(Commands(RouteOf(e.report, 0)), (std::vector<std::string>{"1", "1", "1", "wait 6"}));
}

TEST(Explorer, PromptsAreTriedAtEachResultAndBesideIt) {
    ExploreBook book = Inline(
        "#1\nUno.\n@input-numero [Quanti?] @risultato UGUALE 7 #2 @risultato MAGGIORE 7 #3 "
        "@default #4\n"
        "@input-testo [Chi?] @risultato UGUALE luna #2 @risultato UGUALE sole #3 @default #4\n\n"
        "#2\nDue.\n@endOfTheStory [A] positivo\n\n#3\nTre.\n@endOfTheStory [B] positivo\n\n"
        "#4\nQuattro.\n@endOfTheStory [C] negativo\n\n");
    EXPECT_EQ(book.Answers(0), (std::vector<PromptAnswer>{{"7", "2"}, {"6", "4"}, {"8", "3"}}));
    EXPECT_EQ(book.Answers(1),
              (std::vector<PromptAnswer>{{"luna", "2"}, {"sole", "3"}, {"xxxxx", "4"}}));
    Explored e = Explore(book);
    EXPECT_TRUE(e.report.Messages.empty());
    // Each prompt is one choice among two, each answer one among its three.
    for (const auto& ending : e.report.Endings) EXPECT_NEAR(ending.Chance, 1.0 / 3, 1e-12);
}

TEST(Explorer, APromptResultThatNoAnswerReaches) {
    // 9 is taken by "more than 7" first; a text result with another rule never routes.
    ExploreBook book = Inline(
        "#1\nUno.\n@input-numero [Quanti?] @risultato MAGGIORE 7 #2 @risultato UGUALE 9 #3 "
        "@default #2\n@input-testo [Chi?] @risultato MAGGIORE luna #3 @default #2\n\n"
        "#2\nDue.\n@endOfTheStory [A] positivo\n\n#3\nTre.\n@endOfTheStory [B] positivo\n\n");
    Explored e = Explore(book);
    EXPECT_EQ(Messages(e.report),
              (std::vector<Message>{
                  {W, C, 3,
                   "il @risultato UGUALE 9 #3 di [Quanti?] del paragrafo #1 non è mai scelto: "
                   "ogni risposta che lo soddisfa è presa da un risultato prima di lui"},
                  {W, C, 4,
                   "il @risultato MAGGIORE luna #3 di [Chi?] del paragrafo #1 non è mai scelto: "
                   "una risposta di testo si confronta solo con UGUALE"},
                  {W, C, 12,
                   "il finale [B] non si raggiunge mai: nessuna risposta a [Quanti?] del "
                   "paragrafo #1 porta a #3; nessuna risposta a [Chi?] del paragrafo #1 porta a "
                   "#3"},
              }));
}

TEST(Explorer, AMoveTheGameRefusesAndStatesThatNoLongerEnd) {
    // #2 names a statistic the hero lacks: entering it fails. After [Gira] no ending can be
    // reached: 3 and 5 lead only to each other.
    ExploreBook book = Inline(
        "#1\n@personaggio imposta eroe\nUno.\n@scelta [Prova] #2\n@scelta [Gira] #3\n"
        "@scelta [Esci] #4\n\n"
        "#2\n@modificatore PERSONAGGIO Fortuna +1\nDue.\n@scelta [Torna] #1\n\n"
        "#3\nTre.\n@scelta [Avanti] #5\n\n#5\nCinque.\n@scelta [Indietro] #3\n\n"
        "#4\nQuattro.\n@endOfTheStory [Fine] positivo\n\n",
        "@caratteristica Forza 5\n");
    Explored e = Explore(book);
    EXPECT_EQ(Messages(e.report),
              (std::vector<Message>{
                  {E, C, 5,
                   "dopo la scelta [Gira] del paragrafo #1 nessun finale è più raggiungibile (si "
                   "resta fra #3, #5)"},
                  {W, C, 8,
                   "il paragrafo #2 è collegato ma nessuna partita ci arriva: la scelta [Prova] "
                   "del paragrafo #1 si ferma sempre con un errore"},
                  {E, C, 9, "la partita si ferma qui con un errore: error in stat"},
              }));
    // The failing move's line is the modifier's; its route ends with the refused click.
    EXPECT_TRUE(RouteOf(e.report, 2).Refused);
    EXPECT_EQ(RouteOf(e.report, 2).Label, "1");
    EXPECT_EQ(RouteOf(e.report, 0).Label, "3");
    // Random play: the refused choice is not counted, so half the games never end.
    EXPECT_NEAR(e.report.Coverage.EndlessChance, 0.5, 1e-12);
}

TEST(Explorer, ABoundCutsTheSearchAndNamesTheValueThatRunsAway) {
    // Each lap of 1 and 2 adds to Coraggio: the states never end.
    ExploreBook book = Inline(
        "#1\n@personaggio imposta eroe\nUno.\n@scelta [Suona] #2\n@scelta [Esci] #3\n\n"
        "#2\n@modificatore PERSONAGGIO Coraggio +1\nDue.\n@scelta [Torna] #4\n\n"
        "#4\nQuattro.\n@scelta [Ancora] #2\n@scelta [Esci] #3\n\n"
        "#3\nTre.\n@endOfTheStory [Fine] positivo\n\n",
        "@caratteristica Coraggio 3\n");
    ExploreOptions options;
    options.MaxStates = 50;
    Explored e = Explore(book, options);
    EXPECT_EQ(e.graph.Stopped, ExploreGraph::Stop::MaxStates);
    EXPECT_EQ(e.graph.States.size(), 50u);
    EXPECT_EQ(Messages(e.report),
              (std::vector<Message>{
                  {W, C, 0,
                   "ricerca incompleta: fermata a 50 stati (--max-states); quello che segue vale "
                   "per gli stati visitati; i valori che si allontanano di più da quelli di "
                   "partenza: Coraggio sale fino a 20 (parte da 3)"},
              }));
    options = {};
    options.MaxDepth = 3;
    e = Explore(book, options);
    EXPECT_EQ(e.graph.Stopped, ExploreGraph::Stop::MaxDepth);
    EXPECT_EQ(e.graph.DeepestState, 3u);
    ASSERT_EQ(e.report.Messages.size(), 1u);
    EXPECT_EQ(e.report.Messages[0].Text.substr(0, 57),
              "ricerca incompleta: fermata a 3 mosse dall'inizio (--max-");
}

// Training that never ends, on a character of many statistics: each state weighs.
ExploreBook Training() {
    std::string stats;
    for (int i = 1; i <= 200; ++i) stats += "@caratteristica Dote" + std::to_string(i) + " 0\n";
    return Inline(
        "#1\n@personaggio imposta eroe\nVia.\n@scelta [Al campo] #2\n\n"
        "#2\nIl campo.\n@scelta [Allena] #2 @dopoScelta PERSONAGGIO Dote1 +1\n"
        "@scelta [Allena ancora] #2 @dopoScelta PERSONAGGIO Dote2 +1\n@scelta [Basta] #3\n\n"
        "#3\nTre.\n@endOfTheStory [Fine] positivo\n\n",
        stats);
}

TEST(Explorer, AMemoryBoundCutsTheSearchWhereItsStatesFillIt) {
    const ExploreBook book = Training();
    ExploreOptions options;
    options.MaxMemory = 4u << 20;
    Explored e = Explore(book, options);
    EXPECT_EQ(e.graph.Stopped, ExploreGraph::Stop::MaxMemory);
    EXPECT_FALSE(e.graph.OutOfMemory);
    // Kept are the states of whole blocks up to the bound, whatever the threads.
    const std::size_t states = e.graph.States.size();
    EXPECT_GT(states, 100u);
    EXPECT_LT(states, 50'000u);
    options.Threads = 3;
    EXPECT_EQ(Explore(book, options).graph.States.size(), states);
    ASSERT_EQ(e.report.Messages.size(), 1u);
    EXPECT_EQ(e.report.Messages[0].Text,
              "ricerca incompleta: fermata al limite di memoria di 4 MiB (--max-memory), a " +
                  std::to_string(states) +
                  " stati; quello che segue vale per gli stati visitati; i valori che si "
                  "allontanano di più da quelli di partenza: Dote1 sale fino a " +
                  std::to_string(e.report.Coverage.Drifts.at(0).Max) + " (parte da 0), Dote2 " +
                  e.report.Messages[0].Text.substr(e.report.Messages[0].Text.rfind("Dote2 ") + 6));
    // A bound above what the book needs changes nothing.
    options = {};
    options.MaxStates = 500;
    options.MaxMemory = 1u << 30;
    EXPECT_EQ(Explore(book, options).graph.Stopped, ExploreGraph::Stop::MaxStates);
}

TEST(Explorer, MemoryTheSystemRefusesEndsTheSearchWithWhatItHas) {
    // The first progress report, made from the middle of the search, stands for the first
    // allocation that fails.
    const ExploreBook book = Training();
    ExploreOptions options;
    options.Threads = 2;
    options.Progress = [](const ExploreProgress&) { throw std::bad_alloc(); };
    Explored e = Explore(book, options);
    EXPECT_EQ(e.graph.Stopped, ExploreGraph::Stop::MaxMemory);
    EXPECT_TRUE(e.graph.OutOfMemory);
    ASSERT_FALSE(e.graph.States.empty());
    // What was kept holds together: each edge of an expanded state leads where it says.
    for (const auto& state : e.graph.States)
        for (const ExploreEdge& edge : e.graph.EdgesOf(&state - e.graph.States.data())) {
            if (edge.Kind == EdgeKind::State) {
                EXPECT_LT(edge.Target, e.graph.States.size());
            }
            if (edge.Kind == EdgeKind::Ending) {
                EXPECT_LT(edge.Target, e.graph.Endings.size());
            }
        }
    ASSERT_EQ(e.report.Messages.size(), 1u);
    EXPECT_TRUE(e.report.Messages[0].Text.starts_with(
        "ricerca incompleta: fermata perché la memoria è finita, a " +
        std::to_string(e.graph.States.size()) + " stati (prima del limite di "))
        << e.report.Messages[0].Text;
    // The random games likewise.
    options.RandomPlays = 1000;
    e = Explore(book, options);
    EXPECT_TRUE(e.graph.OutOfMemory);
    EXPECT_LT(e.graph.Plays, 1000u);
}

TEST(Explorer, RandomGamesStopAtTheMemoryBound) {
    // Games that train for ever: only the move limit ends one.
    std::string stats;
    for (int i = 1; i <= 200; ++i) stats += "@caratteristica Dote" + std::to_string(i) + " 0\n";
    ExploreBook book = Inline(
        "#1\n@personaggio imposta eroe\nVia.\n@scelta [Al campo] #2\n\n"
        "#2\nIl campo.\n@scelta [Allena] #2 @dopoScelta PERSONAGGIO Dote1 +1\n"
        "@scelta [Allena ancora] #2 @dopoScelta PERSONAGGIO Dote2 +1\n",
        stats);
    ExploreOptions options;
    options.RandomPlays = 1000;
    options.MaxMemory = 8u << 20;
    Explored e = Explore(book, options);
    EXPECT_EQ(e.graph.Stopped, ExploreGraph::Stop::Sampled);
    EXPECT_TRUE(e.graph.MemoryFull);
    EXPECT_FALSE(e.graph.OutOfMemory);
    EXPECT_LT(e.graph.Plays, 1000u);
    ASSERT_FALSE(e.report.Messages.empty());
    EXPECT_EQ(e.report.Messages[0].Text,
              "gioco a caso interrotto al limite di memoria di 8 MiB (--max-memory), dopo " +
                  std::to_string(e.graph.Plays) +
                  " partite su 1000: quello che segue vale per le partite giocate");
}

TEST(Explorer, TheBundledBookIsSoundAndEveryThreadCountGivesOneResult) {
    const ExploreBook book = Bundled();
    ExploreOptions options;
    options.Threads = 1;
    Explored one = Explore(book, options);
    EXPECT_TRUE(one.graph.Complete());
    EXPECT_EQ(Messages(one.report), std::vector<Message>{});
    for (const auto& ending : one.report.Endings) EXPECT_TRUE(ending.Reached) << ending.Text;
    for (const auto& rank : one.report.Ranks) EXPECT_TRUE(rank.Reached) << rank.Name;
    for (const auto& badge : one.report.Badges) EXPECT_TRUE(badge.Reached) << badge.Id;
    EXPECT_EQ(one.report.Coverage.StuckChance, 0);
    for (unsigned threads : {2u, 7u}) {
        options.Threads = threads;
        Explored many = Explore(book, options);
        ASSERT_EQ(many.graph.States.size(), one.graph.States.size());
        ASSERT_EQ(many.graph.Edges.size(), one.graph.Edges.size());
        for (std::size_t s = 0; s < one.graph.States.size(); ++s) {
            ASSERT_EQ(many.graph.States[s].Parent, one.graph.States[s].Parent) << s;
            ASSERT_EQ(many.graph.States[s].Page, one.graph.States[s].Page) << s;
        }
        for (std::size_t i = 0; i < one.graph.Edges.size(); ++i) {
            ASSERT_EQ(many.graph.Edges[i].Target, one.graph.Edges[i].Target) << i;
            ASSERT_EQ(many.graph.Edges[i].Kind, one.graph.Edges[i].Kind) << i;
        }
        for (std::size_t i = 0; i < one.report.Endings.size(); ++i)
            EXPECT_EQ(many.report.Endings[i].Chance, one.report.Endings[i].Chance);
    }
}

TEST(Explorer, AWideLevelIsMergedInTheSameOrderOnAnyNumberOfThreads) {
    // Fifteen paragraphs of two ways each, one of which picks up an item: the last level
    // holds 2^15 states, merged block after block; a bound in the middle of it cuts the
    // same states.
    std::string chapter =
        "#1\nUno.\n@scelta [Prendi] #2 @dopoScelta INVENTARIO o1 1\n@scelta [Lascia] #2\n\n";
    for (int i = 2; i <= 15; ++i)
        chapter += "#" + std::to_string(i) + "\nAvanti.\n@scelta [Prendi] #" +
                   std::to_string(i + 1) + " @dopoScelta INVENTARIO o" + std::to_string(i) +
                   " 1\n@scelta [Lascia] #" + std::to_string(i + 1) + "\n\n";
    chapter += "#16\nFine.\n@endOfTheStory [Fine] positivo\n\n";
    ExploreBook book = Inline(chapter, "", "@titolo [Largo]\n@inventario monete 1\n");
    for (std::size_t bound : {std::size_t(1'000'000), std::size_t(40'000)}) {
        ExploreOptions options;
        options.MaxStates = bound;
        options.Threads = 1;
        const ExploreGraph one = Explore(book, options).graph;
        options.Threads = 6;
        const ExploreGraph six = Explore(book, options).graph;
        EXPECT_EQ(one.States.size(), bound == 40'000 ? 40'000u : 65'535u);
        ASSERT_EQ(six.States.size(), one.States.size());
        ASSERT_EQ(six.Edges.size(), one.Edges.size());
        for (std::size_t s = 0; s < one.States.size(); ++s)
            ASSERT_EQ(six.States[s].ParentEdge, one.States[s].ParentEdge) << s;
        for (std::size_t e = 0; e < one.Edges.size(); ++e)
            ASSERT_EQ(six.Edges[e].Target, one.Edges[e].Target) << e;
    }
}

TEST(Explorer, AStateBuiltAgainFromItsKeyIsTheStateKeyed) {
    // Every 97th state of the bundled book, reached again through the rules by its route.
    const ExploreBook book = Bundled();
    Explored e = Explore(book);
    RouteBuilder routes(book, e.graph);
    for (std::uint32_t s = 0; s < e.graph.States.size(); s += 97) {
        PlayState end;
        ExploreRoute route = routes.To(s, std::nullopt, std::nullopt, &end);
        ASSERT_EQ(route.Label, book.PageAt(e.graph.States[s].Page)->Label);
        std::string key, again;
        ExploreState::Key(book, end, key);
        PlayState built = ExploreState::Decode(book, key);
        ExploreState::Key(book, built, again);
        ASSERT_EQ(again, key) << "state " << s;
        ASSERT_EQ(built.Status.IsFooterShown, end.Status.IsFooterShown);
    }
}

TEST(Explorer, RandomGamesFollowTheirSeedWhateverTheThreads) {
    const ExploreBook book = Bundled();
    ExploreOptions options;
    options.RandomPlays = 300;
    options.Seed = 7;
    options.Threads = 1;
    Explored one = Explore(book, options);
    options.Threads = 5;
    Explored five = Explore(book, options);
    EXPECT_EQ(one.graph.Plays, 300u);
    EXPECT_EQ(one.graph.States.size(), five.graph.States.size());
    EXPECT_EQ(one.graph.EndingPlays, five.graph.EndingPlays);
    // The bundled book has no soft-lock for a random game to fall into, and every game ends.
    EXPECT_EQ(one.graph.StuckPlays, 0u);
    EXPECT_EQ(one.graph.CutPlays, 0u);
    std::uint64_t ended = 0;
    for (auto n : one.graph.EndingPlays) ended += n;
    EXPECT_EQ(ended, 300u);
    options.Seed = 8;
    EXPECT_NE(Explore(book, options).graph.EndingPlays, one.graph.EndingPlays);
}
