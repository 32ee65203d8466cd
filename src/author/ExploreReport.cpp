/*
 * Turns a finished exploration graph into the author's report: faults of play, warnings about what
 * no game reaches, and facts on endings, ranks, badges and dice. ExploreReport::Make builds one
 * Analysis and calls Run, which first condenses the graph into vectors per state, paragraph and
 * choice, then runs the checks that read them, so that order must hold. The checks walk states or
 * choices by number and hand their findings to Say and Route, which collect them in one report.
 * Warnings that something never happens are given only for a complete search, since a search cut
 * short cannot prove them.
 */
#include "author/ExploreReport.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <set>

#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "model/MinigameDiceData.h"
#include "model/TimedChoice.h"
#include "script/ChapterParser.h"
#include "script/LineReader.h"
#include "script/MetaParser.h"
#include "script/MetaParserHelper.h"

namespace bivio {

namespace {

constexpr std::uint32_t NONE = ExploreStateInfo::NONE;
const std::string CHAPTER(ChapterParser::FILE_NAME);
const std::string META(MetaParser::FILE_NAME);
// A convergence bound for the chance of going round a loop of states.
constexpr int MAX_SWEEPS = 100'000;
// The longest list a message names.
constexpr std::size_t LISTED = 5;

// Glue is added only once there is text before it, so empty parts at the front leave no stray
// separator.
std::string Join(const std::vector<std::string>& parts, const std::string& glue) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : glue) + p;
    return out;
}

std::string RequirementText(const Requirement& r) {
    return fmt::format("{} {} {} {}", EnumName(r.EntityType), r.Name(), EnumName(r.GetRule()),
                       r.Reference());
}

// What a missing entity is, as the reader would say it.
std::string Missing(EntityType type) {
    // A type with no case here gets the general wording after the switch.
    switch (type) {
        case EntityType::PERSONAGGIO:
            return "nessun personaggio";
        case EntityType::INVENTARIO:
            return "nessun inventario";
        case EntityType::DISTINTIVO:
            return "nessun distintivo ancora";
    }
    return "nessuna entità";
}

std::string Range(const std::string& name, std::int64_t lo, std::int64_t hi) {
    return lo == hi ? fmt::format("{} vale sempre {}", name, lo)
                    : fmt::format("{} vale da {} a {}", name, lo, hi);
}

bool IsTimed(const Choice& c) {
    return c.Kind() == ChoiceKind::TimedChoice;
}

// The kinds whose target is the single label in Next. Why compares that label directly, while
// prompts and dice tests have several targets and are looked at separately.
bool IsPlain(const Choice& c) {
    return c.Kind() == ChoiceKind::Choice || c.Kind() == ChoiceKind::TimedChoice ||
           c.Kind() == ChoiceKind::BuyChoice;
}

// Serves for one Run, which moves the report out. It keeps references to the book, the graph, the
// options and the description's text, so all four must outlive it.
class Analysis {
  public:
    Analysis(const ExploreBook& book, const ExploreGraph& graph, const ExploreOptions& options,
             const std::string& metaText)
        : book(book), graph(graph), options(options), metaText(metaText), routes(book, graph) {}

    ExploreReport Run() {
        // A game that cannot begin ends the analysis here. The later steps count on a first state:
        // Chances, for one, puts its whole mass on state 0.
        if (graph.StartFailure) {
            const effect::Failure& f = *graph.StartFailure;
            Say(Level::ERROR, CHAPTER, f.Line, "la partita non può cominciare: " + f.Message);
            // Summarize has not run, so the per-paragraph and per-choice vectors are empty and the
            // visited and taken counts come out 0, beside the book's real totals.
            Coverage();
            return std::move(report);
        }
        // These three fill what the rest reads: SoftLocks needs wayOut and timedOnly, Traps needs
        // canEnd as well, Endings needs the chances, and Coverage the leftover chances. A new
        // check belongs after them.
        Summarize();
        CanEnd();
        Chances();
        SoftLocks();
        Traps();
        Failures();
        ShutChoices();
        DeadResults();
        DiceTests();
        Unreached();
        Endings();
        Ranks();
        Badges();
        Coverage();
        // The notice speaks of states and search bounds, which do not describe random play. A
        // sampled graph gets a notice of its own, and only when memory ended it early.
        if (!graph.Complete() && graph.Stopped != ExploreGraph::Stop::Sampled) Incomplete();
        if (graph.Stopped == ExploreGraph::Stop::Sampled && graph.MemoryFull) SamplesCut();
        // The sort is stable, so messages on one line keep the order of the checks above. Messages
        // point to routes by index, and the routes are not moved, so sorting leaves those links
        // intact.
        std::stable_sort(report.Messages.begin(), report.Messages.end(),
                         [](const ExploreMessage& a, const ExploreMessage& b) {
                             if (a.File != b.File) return a.File == CHAPTER;
                             return a.Line < b.Line;
                         });
        return std::move(report);
    }

  private:
    // Per state and per choice, what the edges say -------------------------------------

    void Summarize() {
        const std::size_t n = graph.States.size();
        wayOut.assign(n, false);
        timedOnly.assign(n, false);
        firstOfPage.assign(book.PageCount(), NONE);
        takenAny.assign(book.ChoiceCount(), false);
        takenOk.assign(book.ChoiceCount(), false);
        diceOutcome.assign(book.ChoiceCount(), {false, false});
        for (std::uint32_t s = 0; s < n; ++s) {
            const ExploreStateInfo& info = graph.States[s];
            // Keeps the lowest-numbered state of each paragraph. Later checks use it both as proof
            // that a game gets there and as the place to lead a route to.
            if (firstOfPage[info.Page] == NONE) firstOfPage[info.Page] = s;
            const Page& page = *book.PageAt(info.Page);
            bool any = false, untimed = false;
            for (const ExploreEdge& e : graph.EdgesOf(s)) {
                const std::uint32_t id = book.ChoiceId(info.Page, e.Choice);
                // Set before refused moves are skipped: a choice whose every move fails could
                // still be pressed. takenAny without takenOk is how Why recognises a choice that
                // always stops with an error.
                takenAny[id] = true;
                if (e.Kind == EdgeKind::Failure) continue;
                takenOk[id] = true;
                // For a dice test option 0 is the passed throw and 1 the failed one. For a prompt
                // the option is an answer's index, so this entry means something only for dice
                // tests.
                diceOutcome[id][e.Option ? 1 : 0] = true;
                any = true;
                if (!IsTimed(*page.Choices[e.Choice])) untimed = true;
            }
            // A state that was not expanded has no known moves. It counts as having a way out, so
            // that a bound of the search is not reported as a dead end.
            wayOut[s] = !info.Expanded || any;
            timedOnly[s] = info.Expanded && any && !untimed;
        }
    }

    // Whether an ending can still be reached from each state: from the states that take
    // one back along the moves. States a bound left unknown count as able to.
    void CanEnd() {
        // The graph stores only outgoing moves, so the incoming ones are first laid out in one
        // array by a counting sort. With moves 0→1, 0→2 and 1→2, count becomes 0, 0, 1, 3 and from
        // becomes 0, 0, 1; the sources of state 2 are from[1] and from[2], states 0 and 1.
        const std::size_t n = graph.States.size();
        std::vector<std::uint32_t> count(n + 1, 0);
        for (std::uint32_t s = 0; s < n; ++s)
            for (const ExploreEdge& e : graph.EdgesOf(s))
                if (e.Kind == EdgeKind::State) ++count[e.Target + 1];
        for (std::size_t i = 1; i <= n; ++i) count[i] += count[i - 1];
        std::vector<std::uint32_t> from(count[n]);
        // A second set of positions moves forward during the filling, because count must keep the
        // bounds of each range for the walk below.
        std::vector<std::uint32_t> at(count.begin(), count.end() - 1);
        for (std::uint32_t s = 0; s < n; ++s)
            for (const ExploreEdge& e : graph.EdgesOf(s))
                if (e.Kind == EdgeKind::State) from[at[e.Target]++] = s;
        canEnd.assign(n, false);
        std::vector<std::uint32_t> queue;
        for (std::uint32_t s = 0; s < n; ++s) {
            // An unexpanded state or a move cut by a bound might lead to an ending, so both count
            // as sources. This keeps Traps from calling a trap what the search merely did not
            // follow.
            bool source = !graph.States[s].Expanded;
            for (const ExploreEdge& e : graph.EdgesOf(s))
                source = source || e.Kind == EdgeKind::Ending || e.Kind == EdgeKind::Cut;
            if (source) {
                canEnd[s] = true;
                queue.push_back(s);
            }
        }
        while (!queue.empty()) {
            // Taking from the back is fine, as only membership matters and not distance. A state
            // is marked before it is queued, so it enters once and loops end.
            std::uint32_t t = queue.back();
            queue.pop_back();
            for (std::uint32_t i = count[t]; i < count[t + 1]; ++i)
                if (!canEnd[from[i]]) {
                    canEnd[from[i]] = true;
                    queue.push_back(from[i]);
                }
        }
    }

    // The chance of each outcome under even random play: at each state one of the choices
    // that lead somewhere, evenly; at a prompt one of its answers, evenly; at a dice test the
    // throw. The states are taken in the order of their loops (strongly connected parts,
    // each settled before those it leads to).
    void Chances() {
        const std::size_t n = graph.States.size();
        endingChance.assign(graph.Endings.size(), 0);
        // The chances stay 0 for sampled play; Endings then uses the share of plays that took each
        // ending.
        if (graph.Stopped == ExploreGraph::Stop::Sampled) return;
        // The chance of each edge (0 for a move the rules refuse), and whether a state has
        // a move at all. A state's edges come choice by choice.
        std::vector<double> chance(graph.Edges.size(), 0);
        std::vector<bool> moves(n, false);
        for (std::uint32_t s = 0; s < n; ++s) {
            const ExploreStateInfo& info = graph.States[s];
            const ExploreEdge* edges = graph.Edges.data() + info.FirstEdge;
            // Each choice's outcomes: the sum of their chances, the choice's first edge.
            std::vector<std::pair<double, std::uint32_t>> groups;
            for (std::uint32_t e = 0; e < info.EdgeCount; ++e) {
                // A new group starts where the choice changes. This works only while all edges of
                // one choice stand side by side.
                if (e == 0 || edges[e - 1].Choice != edges[e].Choice) groups.emplace_back(0, e);
                if (edges[e].Kind != EdgeKind::Failure) groups.back().first += edges[e].Chance;
            }
            std::uint32_t choices = 0;
            // A choice whose every outcome is refused has the sum 0 and is not counted, so the
            // others share its part of the chance.
            for (const auto& g : groups) choices += g.first > 0;
            // Dividing by the sum spreads the chance of refused outcomes over the rest of the same
            // choice. With two open choices, a test of 0.25 and 0.75 gives its edges 0.125 and
            // 0.375, and a plain choice gets 0.5. If one of three equal answers is refused, the
            // other two take half of the prompt's share each.
            for (const auto& [sum, first] : groups)
                for (std::uint32_t e = first;
                     e < info.EdgeCount && edges[e].Choice == edges[first].Choice; ++e)
                    if (edges[e].Kind != EdgeKind::Failure)
                        chance[info.FirstEdge + e] = edges[e].Chance / sum / double(choices);
            moves[s] = choices > 0;
        }
        // Strongly connected parts (Tarjan's, without recursion); they come out in reverse
        // order of the moves.
        std::vector<std::uint32_t> index(n, NONE), low(n, 0), part(n, NONE);
        std::vector<bool> onStack(n, false);
        std::vector<std::uint32_t> stack, parts;
        // Each entry is a state and the next of its edges to look at. An explicit list takes the
        // place of recursion, whose depth could grow with the number of states.
        std::vector<std::pair<std::uint32_t, std::size_t>> calls;
        std::uint32_t next = 0, partCount = 0;
        for (std::uint32_t root = 0; root < n; ++root) {
            if (index[root] != NONE) continue;
            calls.emplace_back(root, 0);
            while (!calls.empty()) {
                auto& [v, i] = calls.back();
                // Zero means the first visit. The position is advanced before a descent, so a
                // state returned to never looks new.
                if (i == 0) {
                    index[v] = low[v] = next++;
                    stack.push_back(v);
                    onStack[v] = true;
                }
                bool descended = false;
                while (i < graph.States[v].EdgeCount) {
                    const ExploreEdge& e = graph.Edges[graph.States[v].FirstEdge + i++];
                    if (e.Kind != EdgeKind::State) continue;
                    const std::uint32_t w = e.Target;
                    if (index[w] == NONE) {
                        // Growing calls may move its entries and leave v and i dangling. The loop
                        // is therefore left at once, and both are taken afresh on the next round.
                        calls.emplace_back(w, 0);
                        descended = true;
                        break;
                    }
                    // A target already off the stack belongs to a finished part and cannot be in a
                    // loop with v, so its index must not lower v's.
                    if (onStack[w]) low[v] = std::min(low[v], index[w]);
                }
                if (descended) continue;
                // A copy, because v refers into calls and is gone after the pop below.
                const std::uint32_t done = v;
                // No state found earlier can be reached from here, so this state and all above it
                // on the stack form one part.
                if (low[done] == index[done]) {
                    std::uint32_t w;
                    do {
                        w = stack.back();
                        stack.pop_back();
                        onStack[w] = false;
                        part[w] = partCount;
                        parts.push_back(w);
                    } while (w != done);
                    parts.push_back(NONE);  // ends the part
                    ++partCount;
                }
                calls.pop_back();
                if (!calls.empty()) {
                    const std::uint32_t parent = calls.back().first;
                    // What the return from a recursive call would do. When the child closed a part
                    // of its own, its low is greater than the parent's and changes nothing.
                    low[parent] = std::min(low[parent], low[done]);
                }
            }
        }
        // The parts as lists, first the ones nearest the start.
        std::vector<std::vector<std::uint32_t>> ordered;
        // Splits the flat list at the NONE markers. The last part has a marker too, so the inner
        // loop always finds its end.
        for (std::size_t i = 0; i < parts.size();) {
            std::vector<std::uint32_t> p;
            for (; parts[i] != NONE; ++i) p.push_back(parts[i]);
            ++i;
            ordered.push_back(std::move(p));
        }
        std::reverse(ordered.begin(), ordered.end());

        std::vector<double> mass(n, 0);
        // The game begins in state 0 with certainty. From here on chance is only moved, so what
        // settles adds up to 1, apart from rounding.
        mass[0] = 1;
        // Hands the mass m of one state on along its edges. Shares that stay in the same part go
        // to inside, to be passed on in further sweeps; shares that leave go to mass and wait for
        // a later part.
        auto spill = [&](std::uint32_t s, double m, std::vector<double>& inside,
                         std::uint32_t within) {
            // Play goes on from here in ways the search did not follow, so the mass is unknown and
            // not stuck.
            if (!graph.States[s].Expanded) {
                unknown += m;
                return;
            }
            if (!moves[s]) {
                // Every choice is shut or refused in this state: games end here without an ending.
                stuck += m;
                return;
            }
            const ExploreStateInfo& info = graph.States[s];
            for (std::uint32_t i = info.FirstEdge; i < info.FirstEdge + info.EdgeCount; ++i) {
                const ExploreEdge& edge = graph.Edges[i];
                if (chance[i] == 0) continue;
                const double share = m * chance[i];
                switch (edge.Kind) {
                    case EdgeKind::State:
                        (part[edge.Target] == within ? inside : mass)[edge.Target] += share;
                        break;
                    case EdgeKind::Ending:
                        endingChance[edge.Target] += share;
                        break;
                    case EdgeKind::Cut:
                    case EdgeKind::Failure:
                        unknown += share;
                        break;
                }
            }
        };
        std::vector<double> inside(n, 0);
        // Each part comes before those it leads to, so by the time it is reached all the mass that
        // can enter it has arrived.
        for (const auto& p : ordered) {
            const std::uint32_t id = part[p.front()];
            double entering = 0;
            for (std::uint32_t s : p) entering += mass[s];
            if (entering == 0) continue;
            // A part with no way out keeps what enters it for ever.
            bool leaks = false;
            // Mass can leave a part through an unexpanded state, a state without moves, an ending,
            // a cut or a move to another part. Refused moves carry no mass and do not count.
            for (std::uint32_t s : p) {
                leaks = leaks || !graph.States[s].Expanded || !moves[s];
                for (const ExploreEdge& edge : graph.EdgesOf(s))
                    leaks = leaks ||
                            (edge.Kind != EdgeKind::State && edge.Kind != EdgeKind::Failure) ||
                            (edge.Kind == EdgeKind::State && part[edge.Target] != id);
            }
            if (!leaks) {
                // Without this exit the mass would circle undiminished through all the sweeps and
                // end up as unknown instead of endless.
                endless += entering;
                continue;
            }
            for (std::uint32_t s : p) {
                inside[s] = mass[s];
                mass[s] = 0;
            }
            // Each sweep passes on what the states hold. A state that returns to itself with
            // chance 0.5 and leaves otherwise keeps half each time, so 40 sweeps bring it below
            // 1e-12 of what entered. A single state with no loop is done after one.
            for (int sweep = 0; sweep < MAX_SWEEPS; ++sweep) {
                double left = 0;
                for (std::uint32_t s : p) {
                    const double m = inside[s];
                    if (m == 0) continue;
                    // Cleared before the spill: a move back to the same state adds to this entry,
                    // and clearing afterwards would lose that share.
                    inside[s] = 0;
                    spill(s, m, inside, id);
                }
                for (std::uint32_t s : p) left += inside[s];
                // Measured against what entered, so a part that is rarely reached is settled as
                // finely as one that is always passed.
                if (left <= entering * 1e-12) break;
            }
            for (std::uint32_t s : p) {
                // What still goes round after the sweeps: too slow to settle.
                unknown += inside[s];
                inside[s] = 0;
            }
        }
    }

    // Faults of play ------------------------------------------------------------------

    void SoftLocks() {
        std::set<std::uint32_t> pages, timedPages;
        for (std::uint32_t s = 0; s < graph.States.size(); ++s) {
            const std::uint32_t page = graph.States[s].Page;
            // The insert comes last in the test, so a paragraph is marked only by a faulty state,
            // and one message speaks for all its faulty states.
            if (!wayOut[s] && pages.insert(page).second) SoftLock(s);
            if (timedOnly[s] && timedPages.insert(page).second) TimedLock(s);
        }
    }

    void SoftLock(std::uint32_t s) {
        const Page& page = *book.PageAt(graph.States[s].Page);
        PlayState at;
        // The route is made first because it also fills `at` with the play state at its end. The
        // requirements below are tested against that state, so the values named are the ones an
        // author sees when replaying it.
        const std::size_t route =
            Route("vicolo-cieco-" + page.Label, "Un vicolo cieco nel paragrafo #" + page.Label, s,
                  std::nullopt, std::nullopt, &at);
        std::string text =
            "vicolo cieco: nel paragrafo #" + page.Label + " nessuna scelta si può prendere";
        std::vector<std::string> why;
        bool refused = false;
        StatusEntities entities(at.Status);
        for (const auto& choice : page.Choices) {
            if (const auto& r = choice->Requirement) {
                std::shared_ptr<IGetSet> entity;
                // An entity that cannot be had leaves the pointer null, and the requirement is
                // then judged without one.
                try {
                    entity = entities.GetEntity(r->EntityType);
                } catch (const std::exception&) {
                }
                if (!r->HoldsFor(entity.get())) {
                    std::string value = Missing(r->EntityType);
                    // If the property cannot be read, the value keeps the wording for a missing
                    // entity and the message is still written.
                    if (entity) try {
                            value = fmt::format("vale {}", entity->Get(r->Name()));
                        } catch (const std::exception&) {
                        }
                    why.push_back("[" + choice->Text + "] richiede " + RequirementText(*r) + " (" +
                                  value + ")");
                    continue;
                }
            }
            // The kind is tested first because the cast checks nothing at run time.
            if (IsTimed(*choice) && static_cast<const TimedChoice&>(*choice).Lifetime <= 0) {
                why.push_back("[" + choice->Text + "] ha 0 secondi");
                continue;
            }
            // The requirement holds and there is time, yet the state has no way out, so what is
            // left is a move that the rules refuse. Failures reports the error itself.
            refused = true;
        }
        if (page.Choices.empty())
            text += " (non ne ha)";
        else if (!why.empty())
            text += ": " + Join(why, "; ");
        if (refused)
            text += why.empty() ? ": ognuna si ferma con un errore"
                                : "; le altre si fermano con un errore";
        Say(Level::ERROR, CHAPTER, page.SourceLine, text, route);
    }

    void TimedLock(std::uint32_t s) {
        const Page& page = *book.PageAt(graph.States[s].Page);
        float longest = 0;
        std::string timed;
        for (const ExploreEdge& e : graph.EdgesOf(s)) {
            const auto& c = static_cast<const TimedChoice&>(*page.Choices[e.Choice]);
            longest = std::max(longest, c.Lifetime);
            if (timed.empty()) timed = c.Text;
        }
        // Waiting one second more than the longest limit lets every timed choice here run out:
        // limits of 5 and 8 seconds give a wait of 9.
        const std::size_t route =
            Route("tempo-scaduto-" + page.Label, "Il tempo scade nel paragrafo #" + page.Label, s,
                  std::nullopt, longest + 1);
        Say(Level::ERROR, CHAPTER, page.SourceLine,
            "vicolo cieco: nel paragrafo #" + page.Label + ", se il tempo di [" + timed +
                "] scade, nessun'altra scelta si può prendere",
            route);
    }

    // States from which no ending can be reached, each told where the move that led into
    // them was made.
    void Traps() {
        // Keyed by the move and not by the state, because one choice can lead into a trap from
        // many states that differ only in their values.
        std::set<std::pair<std::uint32_t, std::uint32_t>> told;  // (page, choice) of the move
        for (std::uint32_t s = 0; s < graph.States.size(); ++s) {
            // States with no way out at all are left to SoftLocks, which can say why each choice
            // is shut.
            if (canEnd[s] || !wayOut[s]) continue;
            const ExploreStateInfo& info = graph.States[s];
            // If the parent is already hopeless, the mistake was made earlier, and the message
            // belongs to the move that first lost every ending.
            if (info.Parent != NONE && !canEnd[info.Parent]) continue;
            // Only the beginning has no parent: here no choice is to blame, so the paragraph
            // itself is named.
            if (info.Parent == NONE) {
                const Page& page = *book.PageAt(info.Page);
                Say(Level::ERROR, CHAPTER, page.SourceLine,
                    "dal paragrafo #" + page.Label + " nessun finale è raggiungibile",
                    Route("senza-finale-" + page.Label, "Nessun finale dall'inizio", s));
                continue;
            }
            const ExploreEdge& edge = graph.Edges[info.ParentEdge];
            const std::uint32_t fromPage = graph.States[info.Parent].Page;
            if (!told.insert({fromPage, edge.Choice}).second) continue;
            const Page& page = *book.PageAt(fromPage);
            const Choice& choice = *page.Choices[edge.Choice];
            std::string how;
            const auto& answers = book.Answers(book.ChoiceId(fromPage, edge.Choice));
            // For a prompt the edge's option is the index of the answer in the book's list, so the
            // message can quote what the reader types.
            if (!answers.empty()) how = " con la risposta «" + answers[edge.Option].Text + "»";
            if (choice.Kind() == ChoiceKind::MinigameDiceData)
                how = edge.Option == 0 ? " (prova superata)" : " (prova fallita)";
            Say(Level::ERROR, CHAPTER, choice.SourceLine,
                "dopo la scelta [" + choice.Text + "]" + how + " del paragrafo #" + page.Label +
                    " nessun finale è più raggiungibile" + Around(s),
                Route("senza-finale-" + std::to_string(choice.SourceLine),
                      "Dopo [" + choice.Text + "] nessun finale è più raggiungibile", s));
        }
        // A timed choice left to expire may leave only ways that end nowhere.
        std::set<std::uint32_t> pages;
        for (std::uint32_t s = 0; s < graph.States.size(); ++s) {
            // Leaves out states already told about: hopeless ones by the loop above, and those
            // with only timed choices by TimedLock. What remains has an untimed move or no move at
            // all.
            if (!graph.States[s].Expanded || !canEnd[s] || timedOnly[s]) continue;
            const std::uint32_t pageIndex = graph.States[s].Page;
            const Page& page = *book.PageAt(pageIndex);
            bool timed = false, untimedEnds = false;
            std::string timedText;
            float longest = 0;
            for (const ExploreEdge& e : graph.EdgesOf(s)) {
                if (e.Kind == EdgeKind::Failure) continue;
                const Choice& c = *page.Choices[e.Choice];
                if (IsTimed(c)) {
                    timed = true;
                    longest = std::max(longest, static_cast<const TimedChoice&>(c).Lifetime);
                    if (timedText.empty()) timedText = c.Text;
                    continue;
                }
                // An ending, a cut or a move to a state that can still end is enough to acquit the
                // paragraph. A cut gets the benefit of the doubt, as in CanEnd.
                untimedEnds = untimedEnds || e.Kind != EdgeKind::State || canEnd[e.Target];
            }
            if (!timed || untimedEnds || !pages.insert(pageIndex).second) continue;
            Say(Level::ERROR, CHAPTER, page.SourceLine,
                "nel paragrafo #" + page.Label + ", se il tempo di [" + timedText +
                    "] scade, nessun finale è più raggiungibile",
                Route("tempo-scaduto-" + page.Label, "Il tempo scade nel paragrafo #" + page.Label,
                      s, std::nullopt, longest + 1));
        }
    }

    // " (si resta fra #A, #B)": the paragraphs a trap goes round.
    std::string Around(std::uint32_t from) const {
        // Follows the moves forward from the trap and lists each paragraph once, in the order met.
        // queue is both the work list and the record of its order; seen stops the walk from
        // circling.
        std::set<std::uint32_t> seen{from};
        std::vector<std::uint32_t> queue{from};
        std::set<std::uint32_t> pagesSeen;
        std::vector<std::string> labels;
        // The bound keeps a trap with a huge number of states from costing a full walk for the
        // sake of a few labels.
        for (std::size_t i = 0; i < queue.size() && queue.size() < 100'000; ++i) {
            const std::uint32_t s = queue[i];
            if (pagesSeen.insert(graph.States[s].Page).second)
                labels.push_back("#" + book.PageAt(graph.States[s].Page)->Label);
            for (const ExploreEdge& e : graph.EdgesOf(s))
                if (e.Kind == EdgeKind::State && seen.insert(e.Target).second)
                    queue.push_back(e.Target);
        }
        // With seven labels, the first five are shown and then "…".
        if (labels.size() > LISTED) {
            labels.resize(LISTED);
            labels.push_back("…");
        }
        return " (si resta fra " + Join(labels, ", ") + ")";
    }

    void Failures() {
        std::vector<bool> told(graph.Failures.size(), false);
        for (std::uint32_t s = 0; s < graph.States.size(); ++s) {
            const auto edges = graph.EdgesOf(s);
            for (std::uint32_t e = 0; e < edges.size(); ++e) {
                // For a refused move Target is an index into graph.Failures and not a state. Each
                // failure is told once, at the first state where it occurs.
                if (edges[e].Kind != EdgeKind::Failure || told[edges[e].Target]) continue;
                told[edges[e].Target] = true;
                const effect::Failure& f = graph.Failures[edges[e].Target].What;
                const Page& page = *book.PageAt(graph.States[s].Page);
                Say(Level::ERROR, CHAPTER, f.Line,
                    "la partita si ferma qui con un errore: " + f.Message,
                    Route("errore-" + std::to_string(f.Line),
                          "Una mossa che il gioco rifiuta, nel paragrafo #" + page.Label, s,
                          graph.States[s].FirstEdge + e));
            }
        }
    }

    // Choices shown on paragraphs the games reach, never open (a search cut short cannot
    // tell).
    void ShutChoices() {
        // In a partial search a choice may look shut only because the state that opens it was not
        // visited.
        if (!graph.Complete()) return;
        for (std::uint32_t id = 0; id < book.ChoiceCount(); ++id) {
            const ExploreChoiceSeen& seen = graph.Choices[id];
            // Two kinds get past this test: choices seen shut and never usable, and timed choices
            // of no time, which the rules call usable though the button cannot be pressed. A
            // choice on a paragraph no game reaches was seen neither way and is skipped.
            if (seen.Usable > 0 || seen.Shut == 0) {
                const Choice& c = *book.ChoiceAt(id);
                if (!(seen.Usable > 0 && IsTimed(c) &&
                      static_cast<const TimedChoice&>(c).Lifetime <= 0))
                    continue;
            }
            const Choice& choice = *book.ChoiceAt(id);
            const Page& page = *book.PageAt(book.PageOfChoice(id));
            std::string text = "la scelta [" + choice.Text + "] del paragrafo #" + page.Label +
                               " non si può mai prendere: ";
            std::uint32_t at = seen.FirstShut;
            if (seen.Usable > 0) {
                text += "il suo tempo è di 0 secondi";
                // A choice the rules left open need not have a state where it was shut, so the
                // route goes to the paragraph's first state.
                at = firstOfPage[book.PageOfChoice(id)];
            } else if (const auto& r = choice.Requirement) {
                text += "il requisito " + RequirementText(*r) + " non è mai soddisfatto";
                std::vector<std::string> where;
                // Both reasons can apply, as when some games arrive without a character and others
                // with too low a value. The range tells the author how far the requirement is from
                // what play can give.
                if (seen.HasValue) where.push_back(Range(r->Name(), seen.Min, seen.Max));
                if (seen.EntityMissing) where.push_back(Missing(r->EntityType));
                if (!where.empty()) text += " (" + Join(where, "; ") + ")";
            } else {
                text += "il suo tempo è di 0 secondi";
            }
            Say(Level::WARNING, CHAPTER, choice.SourceLine, text,
                Route("scelta-chiusa-" + std::to_string(choice.SourceLine),
                      "La scelta [" + choice.Text + "] chiusa nel paragrafo #" + page.Label, at));
        }
    }

    // Prompt results no answer is routed by, on prompts the games reach.
    void DeadResults() {
        if (!graph.Complete()) return;
        for (std::uint32_t id = 0; id < book.ChoiceCount(); ++id) {
            const auto& taken = book.ResultsTaken(id);
            // The list is empty for other kinds of choice and for prompts without results. A
            // prompt that is never opened is left out, since its results are not what keeps the
            // reader away.
            if (taken.empty() || !takenAny[id]) continue;
            const Choice& choice = *book.ChoiceAt(id);
            const Page& page = *book.PageAt(book.PageOfChoice(id));
            for (std::size_t i = 0; i < taken.size(); ++i) {
                if (taken[i]) continue;
                std::string result,
                    why = "ogni risposta che lo soddisfa è presa da un risultato prima di lui";
                if (choice.Kind() == ChoiceKind::InputRequestNumber) {
                    const auto& r = static_cast<const InputRequestNumber&>(choice).Routers[i];
                    result =
                        fmt::format("{} {} #{}", EnumName(r.GetRule()), r.Reference(), r.Label());
                } else {
                    const auto& r = static_cast<const InputRequestText&>(choice).Routers[i];
                    result =
                        fmt::format("{} {} #{}", EnumName(r.GetRule()), r.Reference(), r.Label());
                    // For a text answer any other rule can never hold, so the reason about earlier
                    // results would mislead here.
                    if (r.GetRule() != Rule::UGUALE)
                        why = "una risposta di testo si confronta solo con UGUALE";
                }
                Say(Level::WARNING, CHAPTER, choice.SourceLine,
                    "il @risultato " + result + " di [" + choice.Text + "] del paragrafo #" +
                        page.Label + " non è mai scelto: " + why,
                    Route("risultato-" + std::to_string(choice.SourceLine),
                          "La domanda [" + choice.Text + "] del paragrafo #" + page.Label,
                          firstOfPage[book.PageOfChoice(id)]));
            }
        }
    }

    void DiceTests() {
        for (std::uint32_t id = 0; id < book.ChoiceCount(); ++id) {
            const Choice& choice = *book.ChoiceAt(id);
            if (choice.Kind() != ChoiceKind::MinigameDiceData) continue;
            const auto& t = static_cast<const MinigameDiceData&>(choice);
            const ExploreChoiceSeen& seen = graph.Choices[id];
            const Page& page = *book.PageAt(book.PageOfChoice(id));
            ExploreDiceFacts facts{id,           page.Label, t.Text,      t.Name,
                                   t.SourceLine, t.NumDice,  t.Reference, {}};
            // Over every value met, ever asks whether some throw passes and always whether every
            // throw does. always would stay true with no values, but that case is dealt with
            // before it is read.
            bool ever = false, always = true;
            for (const auto& [value, state] : seen.DiceValues) {
                DiceTest test{value, t.Reference, t.NumDice, t.SideDice, t.ModDice};
                const DiceTest::Chance c = test.SuccessChance();
                facts.Values.push_back({value, c});
                ever = ever || c.Passing > 0;
                always = always && c.Passing == c.Throws;
            }
            // The facts are kept even for a cut search, as they claim nothing beyond the values
            // listed.
            report.Dice.push_back(facts);
            // What the dice do at the values met says nothing of values a cut search missed.
            if (!graph.Complete()) continue;
            const std::string head = "la prova [" + t.Text + "] del paragrafo #" + page.Label;
            const std::string dice =
                fmt::format("{} {}", t.NumDice, t.NumDice == 1 ? "dado" : "dadi");
            // No value was met, so the dice were never thrown. If the choice still led somewhere,
            // the entity it tests was missing each time and the game went on as if the test were
            // passed.
            if (seen.DiceValues.empty()) {
                if (takenOk[id])
                    Say(Level::WARNING, CHAPTER, t.SourceLine,
                        head + " non si tira mai: " + Missing(t.EntityType) +
                            ", e si va sempre a #" + t.SuccessLabel,
                        Route("prova-" + std::to_string(t.SourceLine), "La prova [" + t.Text + "]",
                              firstOfPage[book.PageOfChoice(id)]));
                continue;
            }
            // The entries are ordered by value, so the first and last are the extremes. The route
            // for a hopeless test uses the highest value and the one for a sure test the lowest,
            // which shows that even the least favourable case to the claim bears it out. With
            // six-sided dice and no modifier, value 3 and two dice reach at most 15 and never
            // exceed 15; value 5 and one die make at least 6 and always exceed 5.
            const auto [lo, loState] = *seen.DiceValues.begin();
            const auto [hi, hiState] = *seen.DiceValues.rbegin();
            const std::uint32_t edgeFromHi = EdgeOf(hiState, id);
            const std::uint32_t edgeFromLo = EdgeOf(loState, id);
            if (!ever)
                Say(Level::WARNING, CHAPTER, t.SourceLine,
                    fmt::format("{} non si può mai superare: con {} al più {} e {} il totale non "
                                "supera mai {}",
                                head, t.Name, hi, dice, t.Reference),
                    Route("prova-" + std::to_string(t.SourceLine),
                          "La prova [" + t.Text + "] fallita con " + t.Name + " al suo massimo",
                          hiState, edgeFromHi));
            else if (always)
                Say(Level::WARNING, CHAPTER, t.SourceLine,
                    fmt::format("{} non fallisce mai: con {} almeno {} e {} il totale supera "
                                "sempre {}",
                                head, t.Name, lo, dice, t.Reference),
                    Route("prova-" + std::to_string(t.SourceLine),
                          "La prova [" + t.Text + "] superata con " + t.Name + " al suo minimo",
                          loState, edgeFromLo));
        }
    }

    // The first edge of `state` that takes the choice.
    std::uint32_t EdgeOf(std::uint32_t state, std::uint32_t choiceId) const {
        // An edge holds the choice's place in its paragraph, so it is turned into the book-wide
        // number before the comparison.
        const ExploreStateInfo& info = graph.States[state];
        for (std::uint32_t e = 0; e < info.EdgeCount; ++e)
            if (book.ChoiceId(info.Page, graph.Edges[info.FirstEdge + e].Choice) == choiceId)
                return info.FirstEdge + e;
        return NONE;
    }

    // Paragraphs the links reach and the rules never do ----------------------------------

    void Unreached() {
        if (!graph.Complete()) return;
        // A fresh GameStatus carries the label a new game starts from. If the book lacks it, there
        // is nothing to follow.
        const std::uint32_t first = book.PageIndex(GameStatus().CurrentLabel);
        if (first == ExploreBook::NONE) return;
        // The link graph, as the check follows it: choices, prompts, dice, jumps.
        std::vector<std::vector<std::uint32_t>> into(book.PageCount());
        std::vector<bool> linked(book.PageCount(), false);
        std::vector<std::uint32_t> queue{first};
        linked[first] = true;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const Page& page = *book.PageAt(queue[i]);
            std::vector<std::string> targets = Book::GetAllLabels(page);
            for (const PageModifier& m : page.PageModifiers)
                if (m.AfterPageModifier) targets.push_back(m.AfterPageModifier->Next);
            for (const std::string& label : targets) {
                const std::uint32_t t = book.PageIndex(label);
                if (t == ExploreBook::NONE) continue;
                // Recorded for every link, even to a paragraph already found, because Why needs
                // all the ways in. A paragraph linked twice from one page is listed twice, and Why
                // skips the repeat.
                into[t].push_back(queue[i]);
                if (!linked[t]) {
                    linked[t] = true;
                    queue.push_back(t);
                }
            }
        }
        for (std::uint32_t p = 0; p < book.PageCount(); ++p) {
            // Paragraphs that no link reaches are passed over: this check is only about links that
            // promise what the rules never allow.
            if (!linked[p] || firstOfPage[p] != NONE) continue;
            const Page& page = *book.PageAt(p);
            const std::string why = Join(Why(p, into[p]), "; ");
            bool ending = false;
            for (const auto& c : page.Choices)
                if (c->Kind() == ChoiceKind::EndOfTheStory) {
                    // An unreached ending matters more to the author than its paragraph, so each
                    // ending gets its own message and the paragraph none.
                    ending = true;
                    Say(Level::WARNING, CHAPTER, c->SourceLine,
                        "il finale [" + c->Text + "] non si raggiunge mai: " + why,
                        BlockRoute(p, into[p]));
                }
            if (!ending)
                Say(Level::WARNING, CHAPTER, page.SourceLine,
                    "il paragrafo #" + page.Label +
                        " è collegato ma nessuna partita ci arriva: " + why,
                    BlockRoute(p, into[p]));
        }
    }

    // Why no game enters paragraph `p`: what each link into it from a paragraph the games
    // reach does instead.
    std::vector<std::string> Why(std::uint32_t p, const std::vector<std::uint32_t>& from) {
        const Page& target = *book.PageAt(p);
        const std::string& label = target.Label;
        bool jumps = false;
        // Once a choice has succeeded and names this paragraph, yet no game is ever in it, a
        // conditional jump here is what sent the reader on. Without a jump a plainer wording is
        // used.
        for (const PageModifier& m : target.PageModifiers) jumps = jumps || m.AfterPageModifier;
        const std::string jumped =
            "il salto condizionato del paragrafo #" + label + " la devia sempre";
        std::vector<std::string> why;
        // Several links often fail for the same reason, above all the jump, which would otherwise
        // be repeated for each.
        auto add = [&](std::string reason) {
            if (std::find(why.begin(), why.end(), reason) == why.end())
                why.push_back(std::move(reason));
        };
        std::vector<std::string> unreached;
        std::set<std::uint32_t> seen;
        for (std::uint32_t q : from) {
            if (!seen.insert(q).second) continue;
            const Page& page = *book.PageAt(q);
            // A source that no game visits explains little by itself. It is set aside and used
            // only if no visited source gives a reason.
            if (firstOfPage[q] == NONE) {
                unreached.push_back("#" + page.Label);
                continue;
            }
            const std::string where = " del paragrafo #" + page.Label;
            for (std::uint32_t i = 0; i < page.Choices.size(); ++i) {
                const Choice& c = *page.Choices[i];
                const std::uint32_t id = book.ChoiceId(q, i);
                const std::string name = "[" + c.Text + "]" + where;
                // The three cases go from the least to the most that happened: never pressed,
                // pressed but always refused, and carried out but leading elsewhere.
                if (IsPlain(c) && c.Next == label) {
                    if (!takenAny[id])
                        add("la scelta " + name + " non si può mai prendere");
                    else if (!takenOk[id])
                        add("la scelta " + name + " si ferma sempre con un errore");
                    else
                        add(jumps ? jumped : "la scelta " + name + " non ci porta mai");
                } else if (c.Kind() == ChoiceKind::InputRequestNumber ||
                           c.Kind() == ChoiceKind::InputRequestText) {
                    const auto& answers = book.Answers(id);
                    bool named = false, routed = false;
                    if (c.Kind() == ChoiceKind::InputRequestNumber) {
                        const auto& prompt = static_cast<const InputRequestNumber&>(c);
                        // The prompt must name the label, as its default or in a result, before
                        // the absence of an answer that leads there can be a reason.
                        named = prompt.DefaultLabel == label ||
                                std::count(prompt.Labels.begin(), prompt.Labels.end(), label);
                    } else {
                        const auto& prompt = static_cast<const InputRequestText&>(c);
                        named = prompt.DefaultLabel == label ||
                                std::count(prompt.Labels.begin(), prompt.Labels.end(), label);
                    }
                    if (!named) continue;
                    for (const PromptAnswer& a : answers) routed = routed || a.Label == label;
                    if (!routed)
                        add("nessuna risposta a " + name + " porta a #" + label);
                    else if (!takenOk[id])
                        add(name + " si ferma sempre con un errore");
                    else
                        add(jumps ? jumped : name + " non ci porta mai");
                } else if (c.Kind() == ChoiceKind::MinigameDiceData) {
                    const auto& t = static_cast<const MinigameDiceData&>(c);
                    // Outcome 0 is the pass and 1 the failure, the same order as in diceOutcome. A
                    // test with one label for both is looked at twice and may give two reasons.
                    for (int outcome = 0; outcome < 2; ++outcome) {
                        if ((outcome ? t.FailLabel : t.SuccessLabel) != label) continue;
                        if (!diceOutcome[id][outcome])
                            add("la prova " + name +
                                (outcome ? " non fallisce mai" : " non si supera mai"));
                        else
                            add(jumps ? jumped : "la prova " + name + " non ci porta mai");
                    }
                }
            }
            // The games visit this page but never the target, so a jump from here to there cannot
            // have been made.
            for (const PageModifier& m : page.PageModifiers)
                if (m.AfterPageModifier && m.AfterPageModifier->Next == label)
                    add("il salto condizionato" + where + " non scatta mai");
        }
        if (why.empty() && !unreached.empty()) {
            if (unreached.size() > LISTED) {
                unreached.resize(LISTED);
                unreached.push_back("…");
            }
            add("ci si arriva solo da paragrafi che nessuna partita raggiunge (" +
                Join(unreached, ", ") + ")");
        }
        return why;
    }

    // A route to the first paragraph the games reach that links to `p`: there the way to
    // it is shown shut (or leads elsewhere).
    std::optional<std::size_t> BlockRoute(std::uint32_t p, const std::vector<std::uint32_t>& from) {
        // States are compared by number, which relies on NONE being greater than any of them. The
        // lowest wins, and if no source was visited the message goes without a route.
        std::uint32_t best = NONE;
        for (std::uint32_t q : from) best = std::min(best, firstOfPage[q]);
        if (best == NONE) return std::nullopt;
        const Page& target = *book.PageAt(p);
        const Page& page = *book.PageAt(graph.States[best].Page);
        return Route(
            "verso-" + target.Label,
            "Il paragrafo #" + page.Label + ", da cui #" + target.Label + " non si raggiunge",
            best);
    }

    // Facts -----------------------------------------------------------------------------

    void Endings() {
        // The first state (a shortest route) that takes each ending.
        std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>>
            first;  // choice -> (state, edge)
        // try_emplace keeps the first entry, so later states that take the same ending do not
        // replace its route.
        for (std::uint32_t s = 0; s < graph.States.size(); ++s) {
            const auto edges = graph.EdgesOf(s);
            for (std::uint32_t e = 0; e < edges.size(); ++e)
                if (edges[e].Kind == EdgeKind::Ending)
                    first.try_emplace(graph.Endings[edges[e].Target].Choice, s,
                                      graph.States[s].FirstEdge + e);
        }
        const auto& rankList = book.Data().Meta->RankList;
        for (std::uint32_t id = 0; id < book.ChoiceCount(); ++id) {
            const Choice& choice = *book.ChoiceAt(id);
            if (choice.Kind() != ChoiceKind::EndOfTheStory) continue;
            const auto& ending = static_cast<const EndOfTheStory&>(choice);
            ExploreEndingFacts facts;
            facts.Choice = id;
            facts.Label = book.PageAt(book.PageOfChoice(id))->Label;
            facts.Text = ending.Text;
            facts.Line = ending.SourceLine;
            facts.Positive = ending.Success;
            facts.Ranked = ending.HasRank;
            std::set<std::string> ranks;
            // One ending can stand in graph.Endings several times, with different totals and
            // ranks. Its chances and plays are added up, its totals widened into a range and its
            // ranks gathered.
            for (std::uint32_t h = 0; h < graph.Endings.size(); ++h) {
                const ExploreEnding& hit = graph.Endings[h];
                if (hit.Choice != id) continue;
                facts.Reached = true;
                facts.Chance += h < endingChance.size() ? endingChance[h] : 0;
                if (h < graph.EndingPlays.size()) facts.Plays += graph.EndingPlays[h];
                if (hit.Total) {
                    // The first total serves as both ends of the range, since value_or falls back
                    // on the total at hand.
                    facts.MinTotal = std::min(facts.MinTotal.value_or(*hit.Total), *hit.Total);
                    facts.MaxTotal = std::max(facts.MaxTotal.value_or(*hit.Total), *hit.Total);
                }
                if (hit.Rank) ranks.insert(*hit.Rank);
            }
            // In sampled play the share of games replaces the computed chance: 250 of 1000 plays
            // give 0.25.
            if (graph.Stopped == ExploreGraph::Stop::Sampled && graph.Plays)
                facts.Chance = double(facts.Plays) / double(graph.Plays);
            // Going through the description's list puts the ranks in its order instead of the
            // set's alphabetical one. The search in facts.Ranks keeps a name that is listed twice
            // from appearing twice.
            if (rankList)
                for (const Rank& r : *rankList)
                    if (ranks.count(r.Name) && std::find(facts.Ranks.begin(), facts.Ranks.end(),
                                                         r.Name) == facts.Ranks.end())
                        facts.Ranks.push_back(r.Name);
            if (auto it = first.find(id); it != first.end()) {
                const auto [state, edge] = it->second;
                // The depth counts the moves up to the state, and the move that takes the ending
                // adds one.
                facts.Moves = graph.States[state].Depth + 1;
                facts.Route = Route("finale-" + std::to_string(ending.SourceLine),
                                    "Il finale [" + ending.Text + "], " +
                                        (graph.Stopped == ExploreGraph::Stop::Sampled
                                             ? "per la via della prima partita che ci arriva"
                                             : "per la via più breve"),
                                    state, edge);
            }
            report.Endings.push_back(std::move(facts));
        }
    }

    void Ranks() {
        const auto& rankList = book.Data().Meta->RankList;
        if (!rankList) return;
        std::vector<int> lines = RankLines();
        // The ranked endings' lowest and highest totals, and where each was scored.
        std::optional<std::pair<std::int64_t, std::pair<std::uint32_t, std::uint32_t>>> lo, hi;
        // lo and hi are set by the same first total, so both are filled or neither is. The strict
        // comparisons keep the earliest state for equal totals.
        for (std::uint32_t s = 0; s < graph.States.size(); ++s) {
            const auto edges = graph.EdgesOf(s);
            for (std::uint32_t e = 0; e < edges.size(); ++e) {
                if (edges[e].Kind != EdgeKind::Ending) continue;
                const ExploreEnding& hit = graph.Endings[edges[e].Target];
                if (!hit.Total) continue;
                const auto at = std::make_pair(s, graph.States[s].FirstEdge + e);
                if (!lo || *hit.Total < lo->first) lo = {{*hit.Total, at}};
                if (!hi || *hit.Total > hi->first) hi = {{*hit.Total, at}};
            }
        }
        for (std::size_t i = 0; i < rankList->size(); ++i) {
            const Rank& rank = (*rankList)[i];
            ExploreRankFacts facts{rank.Name, rank.Value, i < lines.size() ? lines[i] : 0, false};
            for (const ExploreEnding& hit : graph.Endings)
                facts.Reached = facts.Reached || hit.Rank == rank.Name;
            report.Ranks.push_back(facts);
            // The fact is recorded in any case, but a cut search may have missed the ending that
            // earns the rank, so no warning follows.
            if (facts.Reached || !graph.Complete()) continue;
            std::optional<std::size_t> route;
            std::string text = "il rank [" + rank.Name + "] non si raggiunge mai: ";
            if (!lo) {
                text += "nessun finale con punteggio si raggiunge";
            } else {
                text += lo->first == hi->first
                            ? fmt::format("i finali con punteggio danno sempre {} punti", lo->first)
                            : fmt::format("i finali con punteggio danno da {} a {} punti",
                                          lo->first, hi->first);
                // Towards the rank: the highest total when it lies above, else the lowest.
                const bool above = hi->first < rank.Value;
                // With totals from 3 to 7, a rank at 10 is shown with the play that scores 7 and a
                // rank at 1 with the one that scores 3.
                const auto& [state, edge] = above ? hi->second : lo->second;
                route = Route("rank-" + std::to_string(i + 1),
                              fmt::format("Il punteggio {} dei finali, il più vicino al rank [{}]",
                                          above ? "più alto" : "più basso", rank.Name),
                              state, edge);
            }
            Say(Level::WARNING, META, facts.Line, text, route);
        }
    }

    // The line of each rank of the description, in order (0 when the text is not at hand).
    std::vector<int> RankLines() const {
        // Ranks are matched to lines by position alone: the first rank line found belongs to the
        // first rank in the list.
        std::vector<int> lines;
        if (metaText.empty()) return lines;
        using H = MetaParserHelper;
        try {
            LineReader reader(metaText, META);
            std::string_view line;
            while (reader.Next(line)) {
                // A line that one of these tests claims is skipped even if it would also pass as a
                // rank; counting it would shift the line of every later rank.
                if (H::IsComment(line) || H::IsTitle(line) || H::IsAuthor(line) ||
                    H::IsGraphic(line) || H::IsMusic(line) || H::IsHistory(line))
                    continue;
                if (H::IsRank(line)) lines.push_back(reader.LineNumber());
            }
        } catch (const std::exception&) {
        }
        return lines;
    }

    void Badges() {
        for (std::uint32_t p = 0; p < book.PageCount(); ++p) {
            const Page& page = *book.PageAt(p);
            if (!page.Badge) continue;
            // One entry for each paragraph that gives a badge, reached or not, so a badge given in
            // two places is listed twice.
            report.Badges.push_back({page.Badge->Id, page.Badge->Text, page.Label, page.SourceLine,
                                     firstOfPage[p] != NONE});
        }
    }

    void Coverage() {
        ExploreCoverage& c = report.Coverage;
        c.Stopped = graph.Stopped;
        c.States = graph.States.size();
        c.Moves = graph.Edges.size();
        c.Pages = book.PageCount();
        c.Choices = book.ChoiceCount();
        // Runs over the vector and not over the page count, because the vector is empty when the
        // game could not begin.
        for (std::uint32_t p = 0; p < firstOfPage.size(); ++p)
            c.PagesVisited += firstOfPage[p] != NONE;
        // Counts choices whose moves were all refused as well, since they were tried.
        for (bool t : takenAny) c.ChoicesTaken += t;
        c.Deepest = graph.DeepestState;
        c.Seconds = graph.Seconds;
        c.MaxStates = options.MaxStates;
        c.MaxDepth = options.MaxDepth;
        c.MaxMemory = options.MaxMemory;
        c.MemoryFull = graph.MemoryFull;
        c.OutOfMemory = graph.OutOfMemory;
        c.Plays = graph.Plays;
        c.RandomPlays = options.RandomPlays;
        // With the chances of the endings these three make up the whole, apart from rounding,
        // unless play was sampled; then all three are 0.
        c.StuckChance = stuck;
        c.EndlessChance = endless;
        c.UnknownChance = unknown;
        c.Drifts = graph.Drifts;
    }

    void Incomplete() {
        std::string text = "ricerca incompleta: ";
        switch (graph.Stopped) {
            case ExploreGraph::Stop::MaxStates:
                text += fmt::format("fermata a {} stati (--max-states)", graph.States.size());
                break;
            case ExploreGraph::Stop::MaxMemory:
                // The limit the user set and the machine's real memory are told apart, because
                // raising --max-memory helps only in the first case.
                text += graph.OutOfMemory
                            ? fmt::format(
                                  "fermata perché la memoria è finita, a {} stati (prima "
                                  "del limite di {} di --max-memory)",
                                  graph.States.size(), MemoryText(options.MaxMemory))
                            : fmt::format(
                                  "fermata al limite di memoria di {} (--max-memory), a "
                                  "{} stati",
                                  MemoryText(options.MaxMemory), graph.States.size());
                break;
            default:
                text +=
                    fmt::format("fermata a {} mosse dall'inizio (--max-depth)", graph.DeepestState);
                break;
        }
        text += "; quello che segue vale per gli stati visitati";
        std::vector<std::string> drift;
        // Takes the first three in the order the graph gives them. A value that passed the top of
        // its starting range is told as rising, any other as falling: a start of 10 to 12 and a
        // highest value of 40 read "sale fino a 40 (parte da 10-12)".
        for (const auto& d : graph.Drifts) {
            if (drift.size() == 3) break;
            const std::string from = d.StartMin == d.StartMax
                                         ? std::to_string(d.StartMin)
                                         : fmt::format("{}-{}", d.StartMin, d.StartMax);
            drift.push_back(
                d.Max > d.StartMax
                    ? fmt::format("{} sale fino a {} (parte da {})", d.Name, d.Max, from)
                    : fmt::format("{} scende fino a {} (parte da {})", d.Name, d.Min, from));
        }
        if (!drift.empty())
            text +=
                "; i valori che si allontanano di più da quelli di partenza: " + Join(drift, ", ");
        Say(Level::WARNING, CHAPTER, 0, text);
    }

    void SamplesCut() {
        Say(Level::WARNING, CHAPTER, 0,
            fmt::format("gioco a caso interrotto {}, dopo {} partite su {}: quello che segue "
                        "vale per le partite giocate",
                        graph.OutOfMemory ? "perché la memoria è finita (prima del limite di " +
                                                MemoryText(options.MaxMemory) + " di --max-memory)"
                                          : "al limite di memoria di " +
                                                MemoryText(options.MaxMemory) + " (--max-memory)",
                        graph.Plays, options.RandomPlays));
    }

    // Helpers ---------------------------------------------------------------------------

    std::size_t Route(std::string name, std::string about, std::uint32_t state,
                      std::optional<std::uint32_t> last = std::nullopt,
                      std::optional<float> wait = std::nullopt, PlayState* end = nullptr) {
        // last is an edge to take after the state is reached, wait a number of seconds to let pass
        // there, and end, if given, receives the play state.
        ExploreRoute route = routes.To(state, last, wait, end);
        // Names stay distinct: a second route of the same name takes a number.
        std::string unique = name;
        // The number is added to the original name each time, so repeats of "prova-12" become
        // "prova-12-2" and "prova-12-3".
        for (int n = 2; names.count(unique); ++n) unique = name + "-" + std::to_string(n);
        names.insert(unique);
        route.Name = std::move(unique);
        route.About = std::move(about);
        report.Routes.push_back(std::move(route));
        // An index and not a reference, because the list grows with later routes and may move its
        // elements.
        return report.Routes.size() - 1;
    }

    void Say(Level level, const std::string& file, int line, std::string text,
             std::optional<std::size_t> route = std::nullopt) {
        report.Messages.push_back({level, file, line, std::move(text), route});
    }

    const ExploreBook& book;
    const ExploreGraph& graph;
    const ExploreOptions& options;
    const std::string& metaText;
    RouteBuilder routes;
    ExploreReport report;
    std::set<std::string> names;

    // The first three are indexed by state, the last two by the book-wide choice number.
    std::vector<bool> wayOut, timedOnly, canEnd, takenAny, takenOk;
    // By choice number: [0] is a pass seen, [1] a failure seen.
    std::vector<std::array<bool, 2>> diceOutcome;
    std::vector<std::uint32_t> firstOfPage;
    // Indexed like graph.Endings and not by choice, so one ending's chance may be spread over
    // several entries.
    std::vector<double> endingChance;
    // Chance that ends in no ending: in a state without moves, in a loop that cannot be left, and
    // in what the search did not follow or the sweeps did not settle.
    double stuck = 0, endless = 0, unknown = 0;
};

}  // namespace

std::string MemoryText(std::size_t bytes) {
    static const char* units[] = {"byte", "KiB", "MiB", "GiB", "TiB"};
    double value = double(bytes);
    std::size_t unit = 0;
    // Stops at the largest unit, so a bigger amount shows as a large number of TiB and the index
    // stays inside the table.
    while (value >= 1024 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    // One decimal where it tells something ("1,5 GiB"), none otherwise ("8 GiB").
    std::string text = unit == 0 || value >= 100 || std::abs(value - std::round(value)) < 0.05
                           ? fmt::format("{:.0f} {}", value, units[unit])
                           : fmt::format("{:.1f} {}", value, units[unit]);
    // The texts are Italian and take a decimal comma. No unit name contains a point, so only the
    // number is touched.
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

ExploreReport ExploreReport::Make(const ExploreBook& book, const ExploreGraph& graph,
                                  const ExploreOptions& options, const std::string& metaText) {
    // The temporary Analysis lives until the end of this statement, so its references to the
    // arguments stay valid throughout. An empty metaText is allowed and only costs the ranks their
    // line numbers.
    return Analysis(book, graph, options, metaText).Run();
}

}  // namespace bivio
