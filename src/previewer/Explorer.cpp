/*
 * Searches the states a game can reach and writes them as a graph of states, edges, endings and
 * failures. `Run` picks the way: `Exhaustive` goes breadth-first, level by level, and `Random`
 * plays games from seeded draws. Both get a state's moves from `Expander` and record them with
 * `WriteEdges`. Worker threads expand states and play games without changing the graph; states and
 * edges are numbered between the parallel parts, in a fixed order, so thread timing does not
 * affect the numbering.
 */
#include "previewer/Explorer.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "game/DiceRule.h"
#include "game/ScoreRule.h"
#include "game/Transition.h"
#include "model/MinigameDiceData.h"
#include "previewer/ExploreState.h"
#include "previewer/WorkerPool.h"

namespace bivio {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint32_t NONE = ExploreStateInfo::NONE;
// The visited set is split into this many shards, each merged by one thread at a time.
constexpr std::size_t SHARDS = 64;
// Marks a number that is still a place in a shard's `fresh` list: 0x80000002 is the shard's third
// new state of this level. Final state numbers must therefore stay below this bit.
constexpr std::uint32_t PROVISIONAL = 0x80000000u;
constexpr auto PROGRESS_EVERY = std::chrono::milliseconds(250);

// A state waiting to be expanded, with what the rules said of its choices on entry.
struct Node {
    // The number in `graph.States`. Random games leave it and `depth` at 0 and do not read them.
    std::uint32_t id = 0;
    std::uint32_t depth = 0;
    PlayState state;
    // In the order of the page's choices; a choice past its end counts as shut.
    std::vector<bool> usable;
};

// A state a move led to.
struct Found {
    std::string key;
    // Picks the shard, both when the state is merged and when an edge's target is resolved.
    std::size_t hash = 0;
    PlayState state;
    std::vector<bool> usable;
    std::uint32_t out = 0;        // the move that found it
    std::uint32_t target = NONE;  // its number once merged
};

// A move out of the state being expanded.
struct Out {
    ExploreEdge edge;
    // Index into `Expansion::founds`. Which one of `found`, `ending` and `failure` is set follows
    // from the edge's kind.
    std::uint32_t found = NONE;
    std::optional<ExploreEnding> ending;
    std::optional<effect::Failure> failure;
};

// What a state showed of one of its choices.
struct Look {
    std::uint32_t choice = 0;  // the book's number
    bool usable = false;
    bool hasValue = false, missing = false;
    std::int64_t value = 0;
    // The value put to the test, when taking the choice opened a dice throw.
    std::optional<std::int32_t> dice;
};

// All that one state yields. `looks` has an entry for each choice at the choice's own position,
// while `outs` has entries only for moves. `Out::found` and `Found::out` refer to each other by
// index, so neither list may be reordered.
struct Expansion {
    std::vector<Out> outs;
    std::vector<Found> founds;
    std::vector<Look> looks;
};

// Runs the rules on one state at a time. Its methods are const and build their results in objects
// of their own, so the worker threads share one instance. It keeps references, so the book must
// outlive it.
class Expander {
  public:
    explicit Expander(const ExploreBook& book) : book(book), data(book.Data()) {}

    // The state the first paragraph gives a new game; none (with `failure`) when it fails.
    std::optional<Node> Start(std::optional<effect::Failure>& failure) const {
        PlayState state = book.NewGame();
        // Copied first, because the state that owns the label is moved away in the call that needs
        // it.
        const std::string label = state.Status.CurrentLabel;
        Step step = Transition::Enter(data, std::move(state), label, GameState::STARTING);
        if (const effect::Failure* f = step.Failure()) {
            failure = *f;
            return std::nullopt;
        }
        Node node;
        // Must come before the state is moved out, since `Settle` may clear the footer flag in it.
        node.usable = Settle(step);
        node.state = std::move(step.State);
        return node;
    }

    // Looks at each choice in page order, and lets `Take` add the moves of those the reader can
    // press. The moves of one choice therefore stand next to each other in `outs`, which `Random`
    // relies on. The state's label must be one of the book's, as `PageAt` takes the index
    // unchecked.
    Expansion Expand(const Node& node) const {
        Expansion x;
        const std::uint32_t pageIndex = book.PageIndex(node.state.Status.CurrentLabel);
        const Page& page = *book.PageAt(pageIndex);
        x.outs.reserve(page.Choices.size());
        x.looks.reserve(page.Choices.size());
        for (std::size_t i = 0; i < page.Choices.size(); ++i) {
            const std::shared_ptr<Choice>& choice = page.Choices[i];
            const bool usable = i < node.usable.size() && node.usable[i];
            Look look;
            look.choice = book.ChoiceId(pageIndex, std::uint32_t(i));
            look.usable = usable;
            Weigh(node.state.Status, *choice, look);
            ExploreEdge edge;
            edge.Choice = std::uint16_t(i);
            if (ExploreBook::Clickable(*choice, usable)) Take(node, choice, edge, look, x);
            // Pushed only after `Take`, which may fill in the dice value. Shut choices are pushed
            // too, so the index stays the choice's position.
            x.looks.push_back(look);
        }
        return x;
    }

  private:
    // The value the choice's requirement tests in this state.
    static void Weigh(const GameStatus& status, const Choice& choice, Look& look) {
        // Without a requirement the look shows neither a value nor a missing entity.
        if (!choice.Requirement) return;
        StatusEntities entities(status);
        try {
            std::shared_ptr<IGetSet> entity = entities.GetEntity(choice.Requirement->EntityType);
            if (!entity) {
                look.missing = true;
                return;
            }
            look.value = entity->Get(choice.Requirement->Name());
            look.hasValue = true;
        } catch (const std::exception&) {
            // Entering the paragraph tested it already; a refusal would have failed there.
        }
    }

    // Plays the choice on a clone, since the node's other choices start from the same state. A
    // prompt then yields one move for each answer kept in the book, a dice test one for each
    // possible result, and another choice a single move. A failed step skips both cases and
    // reaches the last `Add`, which records the failure. `edge` is a copy, so the options set here
    // do not leak into the next choice.
    void Take(const Node& node, const std::shared_ptr<Choice>& choice, ExploreEdge edge, Look& look,
              Expansion& x) const {
        const GameState started = GameState::STARTED;
        Step step = Transition::Choose(data, node.state.Clone(), choice, started);
        if (!step.Failure()) {
            if (step.Find<effect::AskNumber>() || step.Find<effect::AskText>()) {
                const auto& answers = book.Answers(look.choice);
                for (std::size_t a = 0; a < answers.size(); ++a) {
                    // The option is the answer's index in `ExploreBook::Answers`.
                    edge.Option = std::uint16_t(a);
                    Add(Transition::Answer(data, step.State.Clone(), answers[a].Text, started),
                        edge, x);
                }
                return;
            }
            if (const auto* ask = step.Find<effect::AskDice>()) {
                const MinigameDiceData& t = *ask->Test;
                look.dice = ask->Value;
                DiceTest test{ask->Value, t.Reference, t.NumDice, t.SideDice, t.ModDice};
                const DiceTest::Chance chance = test.SuccessChance();
                // Only results that can happen get a move: 10 passing throws of 36 add both, 36 of
                // 36 only the success, 0 of 36 only the failure. Option 0 is the success and 1 the
                // failure, numbers that `Random` uses to find the move of its own throw.
                if (chance.Passing > 0) {
                    edge.Option = 0;
                    edge.Chance = float(chance.Value());
                    Add(Transition::EndDice(data, step.State.Clone(), true, started), edge, x);
                }
                if (chance.Passing < chance.Throws) {
                    edge.Option = 1;
                    edge.Chance = float(1 - chance.Value());
                    Add(Transition::EndDice(data, std::move(step.State), false, started), edge, x);
                }
                return;
            }
        }
        Add(std::move(step), edge, x);
    }

    // Records where one move ended.
    void Add(Step step, ExploreEdge edge, Expansion& x) const {
        Out out;
        if (const effect::Failure* failure = step.Failure()) {
            edge.Kind = EdgeKind::Failure;
            out.failure = *failure;
        } else if (const auto* score = step.Find<effect::ShowScore>()) {
            edge.Kind = EdgeKind::Ending;
            std::int64_t total = ScoreRule::Total(score->Badges, score->Stats, score->Final);
            out.ending = ExploreEnding{book.IdOf(score->Ending.get()), total,
                                       ScoreRule::RankFor(total, score->Ranks)};
        } else if (const auto* ending = step.Find<effect::Ending>()) {
            edge.Kind = EdgeKind::Ending;
            out.ending = ExploreEnding{book.IdOf(ending->Choice.get()), std::nullopt, std::nullopt};
        } else {
            edge.Kind = EdgeKind::State;
            edge.BadgePopup = step.Find<effect::BadgeEarned>() != nullptr;
            Found found;
            // Has to run before the key is built. The footer flag it may clear is part of the key,
            // and a flag cleared later would make two states out of one.
            found.usable = Settle(step);
            found.state = std::move(step.State);
            ExploreState::Key(book, found.state, found.key);
            found.hash = std::hash<std::string_view>()(found.key);
            // The index this move gets when it is pushed below.
            found.out = std::uint32_t(x.outs.size());
            out.found = std::uint32_t(x.founds.size());
            x.founds.push_back(std::move(found));
        }
        out.edge = edge;
        x.outs.push_back(std::move(out));
    }

    // The usable choices of the paragraph entered, with the footer flag as the headless
    // game leaves it (a footer that slides out is put away at once).
    static std::vector<bool> Settle(Step& step) {
        const auto* entered = step.Find<effect::Entered>();
        // A step that entered no paragraph gives an empty list, which `Expand` reads as all
        // choices shut.
        if (!entered) return {};
        if (entered->Footer.ClearFlagWhenHidden) step.State.Status.IsFooterShown = false;
        return entered->Usable;
    }

    const ExploreBook& book;
    const BookData& data;
};

// The keys of one shard of the visited set, stored in blocks that never move.
class Shard {
  public:
    // The keys are views, so a string must go through `Store` before it is inserted here.
    std::unordered_map<std::string_view, std::uint32_t> ids;
    // States this level found first in this shard, in the order met: (expansion, found).
    std::vector<std::pair<std::uint32_t, std::uint32_t>> fresh;
    // Where each fresh state's number lies in `ids`, so the final one can be written without
    // another lookup. The pointers survive a rehash, as an unordered_map does not move its
    // elements.
    std::vector<std::uint32_t*> freshSlot;
    // The final numbers, indexed by the low bits of the provisional ones; NONE for a state left
    // out.
    std::vector<std::uint32_t> freshId;

    // Copies the key into the current block and returns a view of the copy. A key that does not
    // fit starts a new block: with 1,048,000 bytes used, one of 1,000 would end past 1,048,576. A
    // key longer than a block gets a block of its own length, and the next non-empty key then
    // opens a fresh one.
    std::string_view Store(const std::string& key) {
        if (blocks.empty() || used + key.size() > BLOCK) {
            blocks.push_back(std::make_unique<char[]>(std::max(BLOCK, key.size())));
            used = 0;
        }
        char* at = blocks.back().get() + used;
        std::copy(key.begin(), key.end(), at);
        used += key.size();
        return {at, key.size()};
    }

  private:
    static constexpr std::size_t BLOCK = 1 << 20;
    std::vector<std::unique_ptr<char[]>> blocks;
    std::size_t used = 0;
};

// The endings and failures met, each once, numbered in the order first met.
class Outcomes {
  public:
    explicit Outcomes(ExploreGraph& graph) : graph(graph) {}

    std::uint32_t Ending(const ExploreEnding& e) {
        // The flag keeps an ending with a total of 0 apart from one without a total. The number
        // handed out is the ending's index in `graph.Endings`.
        auto [it, added] = endings.try_emplace({e.Choice, e.Total.value_or(0), e.Total.has_value()},
                                               std::uint32_t(graph.Endings.size()));
        if (added) graph.Endings.push_back(e);
        return it->second;
    }
    std::uint32_t Failure(const effect::Failure& f) {
        // Failures with the same line and message share one entry.
        auto [it, added] =
            failures.try_emplace({f.Line, f.Message}, std::uint32_t(graph.Failures.size()));
        if (added) graph.Failures.push_back({f});
        return it->second;
    }

  private:
    ExploreGraph& graph;
    std::map<std::tuple<std::uint32_t, std::int64_t, bool>, std::uint32_t> endings;
    std::map<std::pair<int, std::string>, std::uint32_t> failures;
};

// Adds what one state showed of a choice to the choice's totals. `WriteEdges` calls it as it
// records a state, so the counts are numbers of expanded states, not of visits.
void Note(ExploreChoiceSeen& seen, const Look& look, std::uint32_t state) {
    if (look.usable) {
        ++seen.Usable;
    } else {
        ++seen.Shut;
        seen.FirstShut = std::min(seen.FirstShut, state);
    }
    if (look.missing) seen.EntityMissing = true;
    if (look.hasValue) {
        // `HasValue` is read before it is set, so the first value becomes both ends: 3, -1 and 7
        // end as -1 to 7.
        seen.Min = seen.HasValue ? std::min(seen.Min, look.value) : look.value;
        seen.Max = seen.HasValue ? std::max(seen.Max, look.value) : look.value;
        seen.HasValue = true;
    }
    // Keeps the first state recorded with this dice value.
    if (look.dice) seen.DiceValues.try_emplace(*look.dice, state);
}

// The edges of an expanded state; the targets of moves to states are filled by `target`.
template <class TargetOf>
void WriteEdges(ExploreGraph& graph, Outcomes& outcomes, std::uint32_t state, Expansion& x,
                TargetOf&& target) {
    // Valid for the whole function only because nothing here, nor in the callers' `target`, adds
    // to `graph.States`.
    ExploreStateInfo& info = graph.States[state];
    // A state's edges lie in one run in the order of `outs`, so edge number = `FirstEdge` + the
    // move's index. The parent edges are computed this way.
    info.FirstEdge = std::uint32_t(graph.Edges.size());
    info.EdgeCount = std::uint32_t(x.outs.size());
    info.Expanded = true;
    for (Out& out : x.outs) {
        ExploreEdge edge = out.edge;
        switch (edge.Kind) {
            case EdgeKind::State: {
                std::uint32_t t = target(out);
                // The target has no number, because it was left out by the bound or no game has
                // reached it yet.
                if (t == NONE)
                    edge.Kind = EdgeKind::Cut;
                else
                    edge.Target = t;
                break;
            }
            case EdgeKind::Ending:
                edge.Target = outcomes.Ending(*out.ending);
                break;
            case EdgeKind::Failure:
                edge.Target = outcomes.Failure(*out.failure);
                break;
            case EdgeKind::Cut:
                break;
        }
        graph.Edges.push_back(edge);
    }
    for (const Look& look : x.looks) Note(graph.Choices[look.choice], look, state);
}

// How far each statistic and item moved from where the game starts, over `nodes`.
void MeasureDrift(const ExploreBook& book, const std::vector<const PlayState*>& nodes,
                  ExploreGraph& graph) {
    // Keyed by (is it an item, name), so an item and a statistic of the same name stay apart. The
    // pair holds the least and greatest value seen.
    std::map<std::pair<bool, std::string>, std::pair<std::int64_t, std::int64_t>> range;
    auto see = [&](bool item, const std::string& name, std::int64_t v) {
        auto [it, added] = range.try_emplace({item, name}, v, v);
        if (!added) {
            it->second.first = std::min(it->second.first, v);
            it->second.second = std::max(it->second.second, v);
        }
    };
    for (const PlayState* s : nodes) {
        if (const auto& c = s->Status.Character)
            for (const auto& stat : c->Stats)
                if (stat) see(false, stat->Name(), stat->Value());
        if (const auto& inv = s->Status.Inventory)
            for (const auto& [id, item] : inv->Items) see(true, id, item.Quantity);
    }
    // A value no template or description starts from counts only when it went far.
    std::map<std::pair<bool, std::string>, std::pair<std::int64_t, std::int64_t>> start;
    // The starting range of a statistic spans all characters: with 8 for one and 12 for another it
    // is 8 to 12.
    for (const auto& [id, character] : *book.Data().Characters)
        for (const auto& stat : character->Stats)
            if (stat) {
                auto [it, added] =
                    start.try_emplace({false, stat->Name()}, stat->Value(), stat->Value());
                it->second.first = std::min<std::int64_t>(it->second.first, stat->Value());
                it->second.second = std::max<std::int64_t>(it->second.second, stat->Value());
            }
    for (const auto& [key, r] : range) {
        auto it = start.find(key);
        std::int64_t lo = it == start.end() ? 0 : it->second.first;
        std::int64_t hi = it == start.end() ? 0 : it->second.second;
        // Against a start of 8 to 12, a range of 9 to 11 is passed over and one of 9 to 15 is
        // listed. A name without a start is measured against 0 to 0.
        if (r.first < lo || r.second > hi)
            graph.Drifts.push_back({key.second, key.first, r.first, r.second});
    }
    // The widest first.
    std::stable_sort(graph.Drifts.begin(), graph.Drifts.end(),
                     [](const auto& a, const auto& b) { return a.Max - a.Min > b.Max - b.Min; });
}

// Tells the caller how the search goes, at most every PROGRESS_EVERY, from any thread.
class Reporter {
  public:
    Reporter(const std::function<void(const ExploreProgress&)>& report, Clock::time_point start)
        : report(report), start(start) {}

    void Tick(std::size_t states, std::size_t queue) {
        if (!report) return;
        const auto now = Clock::now();
        auto due = next.load(std::memory_order_relaxed);
        if (now.time_since_epoch().count() < due) return;
        const auto later = (now + PROGRESS_EVERY).time_since_epoch().count();
        // Threads that find the same report due race to move the time on, and only the winner goes
        // on to report.
        if (!next.compare_exchange_strong(due, later)) return;
        // A callback that takes longer than the interval may still be running when the next report
        // is due; the lock keeps the calls one at a time.
        std::lock_guard lock(mutex);
        const double seconds = std::chrono::duration<double>(now - start).count();
        report({states, queue, seconds > 0 ? double(expanded.load()) / seconds : 0});
    }
    // Raised by the search itself; `Tick` only reads it for the rate.
    std::atomic<std::size_t> expanded{0};

  private:
    const std::function<void(const ExploreProgress&)>& report;
    Clock::time_point start;
    std::atomic<Clock::rep> next{0};
    std::mutex mutex;
};

// splitmix64: small, fast and fully specified, so a seed gives the same games everywhere.
class Draws {
  public:
    explicit Draws(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next() {
        // The unsigned sum wraps around, as the generator intends.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Even in [0, n), without the bias of a plain modulo.
    std::uint64_t Below(std::uint64_t n) {
        // The limit is a multiple of n, so all remainders are equally frequent below it; values
        // from it upwards are drawn again. For n = 6 that rejects just the top four of the 2^64
        // values. n must not be 0, which the callers ensure by drawing from lists that are not
        // empty.
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
        std::uint64_t v;
        do v = Next();
        while (v >= limit);
        return v % n;
    }

  private:
    std::uint64_t state;
};

}  // namespace

Explorer::Explorer(const ExploreBook& exploreBook, ExploreOptions exploreOptions)
    : book(exploreBook), options(std::move(exploreOptions)) {}

unsigned Explorer::Threads() const {
    if (options.Threads) return options.Threads;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
    return std::max(1u, std::thread::hardware_concurrency());
}

ExploreGraph Explorer::Run() {
    const auto start = Clock::now();
    // Any number of random plays other than 0 selects sampling.
    ExploreGraph graph = options.RandomPlays ? Random() : Exhaustive();
    graph.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return graph;
}

// Each round expands the frontier in parallel, merges the states found shard by shard, numbers the
// new ones, writes the edges and makes the new states the next frontier. As the levels go in
// order, a state's depth is the least number of moves to it and its parents trace a shortest way
// back to the start.
ExploreGraph Explorer::Exhaustive() {
    ExploreGraph graph;
    // Sized up front, as `WriteEdges` indexes it by the choice's number; a choice on a page never
    // entered keeps its default entry.
    graph.Choices.resize(book.ChoiceCount());
    Expander expander(book);
    std::optional<Node> start = expander.Start(graph.StartFailure);
    // The graph then holds the start's failure and no states.
    if (!start) return graph;

    WorkerPool pool(Threads());
    Reporter reporter(options.Progress, Clock::now());
    std::vector<Shard> shards(SHARDS);
    Outcomes outcomes(graph);
    {
        std::string key;
        ExploreState::Key(book, start->state, key);
        std::size_t hash = std::hash<std::string_view>()(key);
        Shard& shard = shards[hash % SHARDS];
        // The start is number 0, matching its place as the first entry of `graph.States`.
        shard.ids.emplace(shard.Store(key), 0);
    }
    graph.States.push_back({book.PageIndex(start->state.Status.CurrentLabel)});
    std::vector<Node> frontier;
    frontier.push_back(std::move(*start));
    // At least one, because the start state is already recorded.
    const std::size_t maxStates = std::max<std::size_t>(options.MaxStates, 1);

    for (std::uint32_t depth = 0; !frontier.empty(); ++depth) {
        graph.DeepestState = depth;
        // Tested before the level is expanded: with a bound of 2 the states at depths 0 and 1 are
        // expanded, and those at depth 2 are recorded without edges.
        if (options.MaxDepth && depth >= *options.MaxDepth) {
            graph.Stopped = ExploreGraph::Stop::MaxDepth;
            break;
        }
        // Every state of the level, in parallel.
        std::vector<Expansion> level(frontier.size());
        std::atomic<std::size_t> done{0};
        // Each task writes only its own `level[i]`, and `graph.States` does not change while the
        // tasks run, so no lock is needed.
        pool.For(frontier.size(), 4, [&](std::size_t i) {
            level[i] = expander.Expand(frontier[i]);
            ++reporter.expanded;
            reporter.Tick(graph.States.size(), frontier.size() - ++done);
        });

        // The states found, merged shard by shard in the order of the level.
        std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> byShard(SHARDS);
        // Built in level order, so whichever thread merges a shard, its first finder of a state is
        // the same on each run.
        for (std::uint32_t i = 0; i < level.size(); ++i)
            for (std::uint32_t j = 0; j < level[i].founds.size(); ++j)
                byShard[level[i].founds[j].hash % SHARDS].emplace_back(i, j);
        pool.For(SHARDS, 1, [&](std::size_t s) {
            Shard& shard = shards[s];
            shard.fresh.clear();
            shard.freshSlot.clear();
            shard.freshId.clear();
            // One thread handles a shard, so `ids` needs no lock. The lookup also catches a state
            // found twice within this level: the second finder takes over the provisional number
            // of the first.
            for (auto [i, j] : byShard[s]) {
                Found& found = level[i].founds[j];
                auto it = shard.ids.find(found.key);
                if (it != shard.ids.end()) {
                    found.target = it->second;
                    continue;
                }
                const std::uint32_t provisional = PROVISIONAL | std::uint32_t(shard.fresh.size());
                auto [slot, added] = shard.ids.emplace(shard.Store(found.key), provisional);
                shard.fresh.emplace_back(i, j);
                shard.freshSlot.push_back(&slot->second);
                found.target = provisional;
            }
        });

        // New states take the next numbers in the order they were found; those beyond the
        // bound are left out.
        std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> fresh;
        for (std::uint32_t s = 0; s < SHARDS; ++s)
            for (std::uint32_t k = 0; k < shards[s].fresh.size(); ++k)
                fresh.emplace_back(shards[s].fresh[k].first, shards[s].fresh[k].second, s);
        // Sorted by expansion, then by place in it, which removes the influence of the shards on
        // the numbering.
        std::sort(fresh.begin(), fresh.end());
        // With a bound of 1000, 990 states recorded and 25 new ones, the room is 10: the first ten
        // are kept and fifteen are dropped.
        const std::size_t room = maxStates - std::min(maxStates, graph.States.size());
        if (fresh.size() > room) graph.Stopped = ExploreGraph::Stop::MaxStates;
        // NONE stays in place for the dropped states, and `WriteEdges` turns the moves to them
        // into cut edges.
        for (auto& shard : shards) shard.freshId.assign(shard.fresh.size(), NONE);
        std::vector<std::uint32_t> kept;  // index into `fresh`, in number order
        {
            std::vector<std::uint32_t> next(SHARDS, 0);
            for (std::uint32_t f = 0; f < fresh.size(); ++f) {
                auto [i, j, s] = fresh[f];
                Shard& shard = shards[s];
                // Sorting kept the order within each shard, so a counter for each shard recovers
                // the place k in its own lists.
                const std::uint32_t k = next[s]++;
                if (f < room) {
                    // `graph.States` grows only further down, so the states kept so far are added
                    // to its size.
                    const std::uint32_t id = std::uint32_t(graph.States.size() + kept.size());
                    *shard.freshSlot[k] = id;
                    shard.freshId[k] = id;
                    kept.push_back(f);
                } else {
                    // Otherwise a provisional number would stay behind in the visited set.
                    shard.ids.erase(level[i].founds[j].key);
                }
            }
        }
        // A state known before this level already has its final number. A provisional one is
        // looked up in the shard picked by the same hash: 0x80000002 reads `freshId[2]`.
        auto targetOf = [&](const Out& out, const Expansion& x) {
            const Found& found = x.founds[out.found];
            if (!(found.target & PROVISIONAL)) return found.target;
            return shards[found.hash % SHARDS].freshId[found.target & ~PROVISIONAL];
        };

        // The level's edges, state after state, then its new states.
        for (std::uint32_t i = 0; i < level.size(); ++i)
            WriteEdges(graph, outcomes, frontier[i].id, level[i],
                       [&](const Out& out) { return targetOf(out, level[i]); });
        std::vector<Node> next;
        next.reserve(kept.size());
        for (std::uint32_t f : kept) {
            auto [i, j, s] = fresh[f];
            Found& found = level[i].founds[j];
            const std::uint32_t parent = frontier[i].id;
            ExploreStateInfo info;
            info.Page = book.PageIndex(found.state.Status.CurrentLabel);
            info.Parent = parent;
            // `FirstEdge` was set when the level's edges were written above, so that loop has to
            // come first. A first edge of 40 and move 2 give edge 42.
            info.ParentEdge = graph.States[parent].FirstEdge + found.out;
            info.Depth = depth + 1;
            graph.States.push_back(info);
            // The state is moved out of `level`, which is not read for it again.
            next.push_back({std::uint32_t(graph.States.size() - 1), depth + 1,
                            std::move(found.state), std::move(found.usable)});
        }
        frontier = std::move(next);
        if (graph.Stopped == ExploreGraph::Stop::MaxStates) {
            // The states just kept lie one level deeper, though they are not expanded. When none
            // were kept the depth stays as it was.
            if (!frontier.empty()) graph.DeepestState = depth + 1;
            break;
        }
    }
    if (!graph.Complete()) {
        std::vector<const PlayState*> left;
        // After an early stop the frontier holds the states that were reached but not expanded.
        for (const Node& n : frontier) left.push_back(&n.state);
        MeasureDrift(book, left, graph);
    }
    reporter.Tick(graph.States.size(), frontier.size());
    return graph;
}

// Plays the games of a batch in parallel, each on its own, then merges them one after another in
// the order of their index. A state's edges are written when the first game to reach it is merged.
ExploreGraph Explorer::Random() {
    ExploreGraph graph;
    graph.Choices.resize(book.ChoiceCount());
    graph.Stopped = ExploreGraph::Stop::Sampled;
    Expander expander(book);
    std::optional<Node> start = expander.Start(graph.StartFailure);
    if (!start) return graph;

    // One step of a game: the state it was in, the state's moves, the move drawn.
    struct Walked {
        Node node;
        std::string key;
        Expansion moves;
        std::uint32_t taken = NONE;  // index into moves.outs; none at the game's end
    };
    // An ending was reached, no choice had a move open, or the limit on moves was met.
    enum class End { Ending, Stuck, Cut };
    struct Game {
        std::vector<Walked> steps;
        End end = End::Cut;
    };
    const std::uint32_t maxMoves = options.MaxDepth.value_or(ExploreOptions::RANDOM_MOVES);
    auto play = [&](std::size_t index) {
        // Each game has its own stream, made from the seed and its index alone, so it plays the
        // same on whichever thread it runs.
        Draws draws(options.Seed ^ (0xD1B54A32D192ED03ull * (index + 1)));
        Game game;
        Node node{0, 0, start->state.Clone(), start->usable};
        for (std::uint32_t move = 0;; ++move) {
            Walked step;
            step.moves = expander.Expand(node);
            ExploreState::Key(book, node.state, step.key);
            // The choices with a move the rules allow, drawn evenly; then the answer among
            // the prompt's, or the throw.
            std::vector<std::uint16_t> open;
            // The moves of a choice are adjacent, so comparing with the last entry is enough to
            // list it once: moves of choices 0, 0 and 2 give 0 and 2.
            for (const Out& out : step.moves.outs)
                if (out.edge.Kind != EdgeKind::Failure &&
                    (open.empty() || open.back() != out.edge.Choice))
                    open.push_back(out.edge.Choice);
            // The last state is still expanded and recorded, with no move taken. Having no open
            // choice counts as stuck even when the limit is met at the same time.
            if (open.empty() || move >= maxMoves) {
                game.end = open.empty() ? End::Stuck : End::Cut;
                step.node = std::move(node);
                game.steps.push_back(std::move(step));
                return game;
            }
            const std::uint16_t choice = open[draws.Below(open.size())];
            std::vector<std::uint32_t> outs;
            for (std::uint32_t o = 0; o < step.moves.outs.size(); ++o)
                if (step.moves.outs[o].edge.Choice == choice &&
                    step.moves.outs[o].edge.Kind != EdgeKind::Failure)
                    outs.push_back(o);
            const Choice& taken =
                *book.PageAt(book.PageIndex(node.state.Status.CurrentLabel))->Choices[choice];
            // Drawn for a dice choice as well, where the throw replaces it. Skipping it there
            // would shift the later draws and change the games a seed gives.
            std::uint32_t pick = outs[draws.Below(outs.size())];
            if (taken.Kind() == ChoiceKind::MinigameDiceData && step.moves.looks[choice].dice) {
                const auto& t = static_cast<const MinigameDiceData&>(taken);
                std::int64_t total = 0;
                // Each die adds 1 to FACES, since `Below` starts at 0.
                for (int d = 0; d < DiceRule::DiceThrown(t.NumDice); ++d)
                    total += 1 + std::int64_t(draws.Below(DiceRule::FACES));
                DiceTest test{*step.moves.looks[choice].dice, t.Reference, t.NumDice, t.SideDice,
                              t.ModDice};
                const std::uint16_t option = test.Passes(total) ? 0 : 1;
                auto it = std::find_if(outs.begin(), outs.end(), [&](std::uint32_t o) {
                    return step.moves.outs[o].edge.Option == option;
                });
                if (it == outs.end()) {
                    // That outcome's move is refused: the reader stays where they are.
                    step.node = std::move(node);
                    // Cloned because the recorded step keeps the state too. `taken` stays NONE;
                    // the next step has the same key, so the merge finds it known and does not use
                    // NONE as a parent move. The refused throw still counts as a move, which keeps
                    // the game finite.
                    Node again{0, 0, step.node.state.Clone(), step.node.usable};
                    game.steps.push_back(std::move(step));
                    node = std::move(again);
                    continue;
                }
                pick = *it;
            }
            step.taken = pick;
            const Out& out = step.moves.outs[pick];
            // Moves that fail were filtered out above, so what is not a state here is an ending.
            if (out.edge.Kind != EdgeKind::State) {
                game.end = End::Ending;
                step.node = std::move(node);
                game.steps.push_back(std::move(step));
                return game;
            }
            Found& found = step.moves.founds[out.found];
            // Takes the state but leaves the key in `founds`, where the merge looks up the edge's
            // target.
            Node after{0, 0, std::move(found.state), std::move(found.usable)};
            step.node = std::move(node);
            game.steps.push_back(std::move(step));
            node = std::move(after);
        }
    };

    WorkerPool pool(Threads());
    Reporter reporter(options.Progress, Clock::now());
    Outcomes outcomes(graph);
    std::unordered_map<std::string, std::uint32_t> ids;
    // Moves to states no game had reached when they were written: settled at the end.
    std::vector<std::pair<std::uint32_t, std::string>> pending;
    graph.EndingPlays.clear();
    const std::size_t batch = 256;
    // Games are kept with all their steps until they are merged, so the batch bounds how many are
    // in memory at once.
    for (std::size_t first = 0; first < options.RandomPlays; first += batch) {
        const std::size_t n = std::min(batch, options.RandomPlays - first);
        std::vector<Game> games(n);
        // Each task fills its own entry, and the graph changes only after the whole batch is
        // played.
        pool.For(n, 1, [&](std::size_t i) {
            games[i] = play(first + i);
            reporter.expanded += games[i].steps.size();
            reporter.Tick(graph.States.size(), options.RandomPlays - first - n);
        });
        // The games in order: each state keeps the first game and step that reached it.
        for (Game& game : games) {
            std::uint32_t previous = NONE, previousMove = NONE;
            for (Walked& step : game.steps) {
                // The number offered is the index the state gets if it is new; for a known key it
                // is ignored.
                auto [it, added] = ids.try_emplace(step.key, std::uint32_t(graph.States.size()));
                const std::uint32_t id = it->second;
                if (added) {
                    ExploreStateInfo info;
                    info.Page = book.PageIndex(step.node.state.Status.CurrentLabel);
                    // Without a previous step this is the start state, which has no parent.
                    if (previous != NONE) {
                        // Equal states expand alike: the move is at the same place in the
                        // edges its state was first written with.
                        info.Parent = previous;
                        info.ParentEdge = graph.States[previous].FirstEdge + previousMove;
                        // Counted along the recorded parents, so it is the length of a real path
                        // but not necessarily of the shortest.
                        info.Depth = graph.States[previous].Depth + 1;
                    }
                    graph.States.push_back(info);
                    graph.DeepestState = std::max(graph.DeepestState, info.Depth);
                    // Comes after the push, because it fills in the entry `graph.States[id]`.
                    WriteEdges(graph, outcomes, id, step.moves, [&](const Out& out) {
                        const std::string& key = step.moves.founds[out.found].key;
                        auto known = ids.find(key);
                        if (known != ids.end()) return known->second;
                        // `WriteEdges` pushes the edge only after this returns, so the current
                        // size is the index it will have.
                        pending.emplace_back(std::uint32_t(graph.Edges.size()), key);
                        return NONE;
                    });
                }
                if (step.taken != NONE) {
                    const Out& out = step.moves.outs[step.taken];
                    if (out.edge.Kind == EdgeKind::Ending) {
                        const std::uint32_t e = outcomes.Ending(*out.ending);
                        // An ending may be numbered before any game finishes there, so the counts
                        // are extended on demand.
                        if (graph.EndingPlays.size() <= e) graph.EndingPlays.resize(e + 1);
                        ++graph.EndingPlays[e];
                    }
                }
                previous = id;
                previousMove = step.taken;
            }
            if (game.end == End::Stuck) ++graph.StuckPlays;
            if (game.end == End::Cut) ++graph.CutPlays;
            ++graph.Plays;
        }
        // Moves to states a later game reached.
        std::erase_if(pending, [&](const auto& p) {
            // An edge written as cut becomes a move to a state once its target has a number.
            // Entries whose state is still unreached stay for the next batch, and edges left over
            // at the end remain cut.
            auto it = ids.find(p.second);
            if (it == ids.end()) return false;
            graph.Edges[p.first].Kind = EdgeKind::State;
            graph.Edges[p.first].Target = it->second;
            return true;
        });
    }
    // Endings that are on some edge but that no game took get a count of 0.
    graph.EndingPlays.resize(graph.Endings.size());
    return graph;
}

}  // namespace bivio
