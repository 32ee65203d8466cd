#include "author/Explorer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <new>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "author/ExploreState.h"
#include "author/WorkerPool.h"
#include "model/MinigameDiceData.h"
#include "rules/DiceRule.h"
#include "rules/ScoreRule.h"
#include "rules/Transition.h"

namespace bivio {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint32_t NONE = ExploreStateInfo::NONE;
// The visited set is split into this many shards, each merged by one thread at a time.
constexpr std::size_t SHARDS = 64;
constexpr std::uint32_t PROVISIONAL = 0x80000000u;
// States of a level expanded together before their finds are merged.
constexpr std::size_t BLOCK = 8192;
constexpr auto PROGRESS_EVERY = std::chrono::milliseconds(250);
// What the random games keep beside the bytes of each state's key: an entry of the visited
// map (its node, its bucket, the allocator's headers) or of the pending list.
constexpr std::size_t KEPT_KEY = 96;
// The least memory a random game is given while the bound leaves that much: a thousand moves
// of a character with a thousand statistics.
constexpr std::size_t GAME_ROOM = std::size_t(4) << 20;
// The explorer keeps no history of play states.
constexpr MoveOptions NO_HISTORY{.HistoryCopy = false};

// A state waiting to be expanded, with what the rules say of its choices. The search keeps
// only its key (in the visited set) and builds the play state again when it expands it: a
// state built just before its moves are made is in the cache, one kept since the last
// level is not.
struct Node {
    std::uint32_t id = 0;
    std::uint32_t depth = 0;
    std::uint32_t page = 0;
    PlayState state;
    std::vector<bool> usable;
    std::string_view key;
};

// A state a move led to; its key is in its expansion's `keys`.
struct Found {
    std::uint32_t keyAt = 0, keySize = 0;
    std::uint32_t page = 0;
    std::size_t hash = 0;
    std::uint32_t out = 0;        // the move that found it
    std::uint32_t target = NONE;  // its number once merged
    std::uint32_t fresh = NONE;   // new to the visited set: its place in its shard's `fresh`
};

// A move out of the state being expanded; `at` is its place in the expansion's founds,
// endings or failures (by the edge's kind).
struct Out {
    ExploreEdge edge;
    std::uint32_t at = NONE;
};

// What a state showed of one of its choices.
struct Look {
    std::uint32_t choice = 0;  // the book's number
    bool usable = false;
    bool hasValue = false, missing = false;
    std::int64_t value = 0;
    std::optional<std::int32_t> dice;
};

struct Expansion {
    std::vector<Out> outs;
    std::vector<Found> founds;
    std::vector<Look> looks;
    std::string keys;
    std::vector<ExploreEnding> endings;
    std::vector<effect::Failure> failures;
    // The random games walk on from the states found: each one's play state and usable
    // choices, by found.
    std::vector<std::pair<PlayState, std::vector<bool>>> states;

    std::string_view Key(const Found& f) const { return {keys.data() + f.keyAt, f.keySize}; }
    // The memory it holds, its play states left out (they are given back once a move is
    // drawn among them, or never kept).
    std::size_t Bytes() const {
        return outs.capacity() * sizeof(Out) + founds.capacity() * sizeof(Found) +
               looks.capacity() * sizeof(Look) + keys.capacity() +
               endings.capacity() * sizeof(ExploreEnding) +
               failures.capacity() * sizeof(effect::Failure) +
               states.capacity() * sizeof(states[0]);
    }
    void Clear() {
        outs.clear();
        founds.clear();
        looks.clear();
        keys.clear();
        endings.clear();
        failures.clear();
        states.clear();
    }
};

class Expander {
  public:
    // `keep`: the states found are kept with their moves (the random games walk on from
    // them); otherwise only their keys.
    Expander(const ExploreBook& book, bool keep) : book(book), data(book.Data()), keep(keep) {}

    // The node's play state built again from its key, with its usable choices.
    void Build(Node& node) const {
        node.state = ExploreState::Decode(book, node.key);
        try {
            node.usable = Transition::Usable(node.state.Status, *book.PageAt(node.page));
        } catch (const std::exception&) {
            // Entering the paragraph made the same tests; a refusal would have failed there.
            node.usable.clear();
        }
    }

    // The state the first paragraph gives a new game; none (with `failure`) when it fails.
    std::optional<Node> Start(std::optional<effect::Failure>& failure) const {
        PlayState state = book.NewGame();
        const std::string label = state.Status.CurrentLabel;
        Step step = Transition::Enter(data, std::move(state), label, GameState::STARTING);
        if (const effect::Failure* f = step.Failure()) {
            failure = *f;
            return std::nullopt;
        }
        Node node;
        node.usable = Settle(step, node.page);
        node.state = std::move(step.State);
        return node;
    }

    // Every move out of the node's state. With `consume` the last move takes the state
    // itself instead of a copy (the node is not needed again).
    Expansion Expand(Node& node, bool consume) const {
        Expansion x;
        Expand(node, consume, x);
        return x;
    }
    void Expand(Node& node, bool consume, Expansion& x) const {
        const std::uint32_t pageIndex = node.page;
        const Page& page = *book.PageAt(pageIndex);
        const std::size_t n = page.Choices.size();
        x.outs.reserve(n);
        x.looks.reserve(n);
        x.keys.reserve(n * 128);
        auto clickable = [&](std::size_t i) {
            return ExploreBook::Clickable(*page.Choices[i],
                                          i < node.usable.size() && node.usable[i]);
        };
        std::size_t last = n;
        for (std::size_t i = n; i-- > 0;)
            if (clickable(i)) {
                last = i;
                break;
            }
        for (std::size_t i = 0; i < n; ++i) {
            Look look;
            look.choice = book.ChoiceId(pageIndex, std::uint32_t(i));
            look.usable = i < node.usable.size() && node.usable[i];
            // The value a requirement tests is kept for the choices it shuts (the report
            // tells it of choices never open).
            if (!look.usable) Weigh(node.state.Status, *page.Choices[i], look);
            ExploreEdge edge;
            edge.Choice = std::uint16_t(i);
            if (clickable(i))
                Take(consume && i == last ? std::move(node.state) : node.state.Clone(),
                     page.Choices[i], edge, look, x);
            x.looks.push_back(look);
        }
    }

  private:
    // The value the choice's requirement tests in this state.
    static void Weigh(const GameStatus& status, const Choice& choice, Look& look) {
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

    void Take(PlayState from, const std::shared_ptr<Choice>& choice, ExploreEdge edge, Look& look,
              Expansion& x) const {
        const GameState started = GameState::STARTED;
        Step step = Transition::Choose(data, std::move(from), choice, started, NO_HISTORY);
        if (!step.Failure()) {
            if (step.Find<effect::AskNumber>() || step.Find<effect::AskText>()) {
                const auto& answers = book.Answers(look.choice);
                for (std::size_t a = 0; a < answers.size(); ++a) {
                    edge.Option = std::uint16_t(a);
                    PlayState asked =
                        a + 1 == answers.size() ? std::move(step.State) : step.State.Clone();
                    Add(Transition::Answer(data, std::move(asked), answers[a].Text, started,
                                           NO_HISTORY),
                        edge, x);
                }
                return;
            }
            if (const auto* ask = step.Find<effect::AskDice>()) {
                const MinigameDiceData& t = *ask->Test;
                look.dice = ask->Value;
                DiceTest test{ask->Value, t.Reference, t.NumDice, t.SideDice, t.ModDice};
                const DiceTest::Chance chance = test.SuccessChance();
                if (chance.Passing > 0) {
                    edge.Option = 0;
                    edge.Chance = float(chance.Value());
                    Add(Transition::EndDice(data, step.State.Clone(), true, started, NO_HISTORY),
                        edge, x);
                }
                if (chance.Passing < chance.Throws) {
                    edge.Option = 1;
                    edge.Chance = float(1 - chance.Value());
                    Add(Transition::EndDice(data, std::move(step.State), false, started,
                                            NO_HISTORY),
                        edge, x);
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
            out.at = std::uint32_t(x.failures.size());
            x.failures.push_back(*failure);
        } else if (const auto* score = step.Find<effect::ShowScore>()) {
            edge.Kind = EdgeKind::Ending;
            std::int64_t total = ScoreRule::Total(score->Badges, score->Stats, score->Final);
            out.at = std::uint32_t(x.endings.size());
            x.endings.push_back(
                {book.IdOf(score->Ending.get()), total, ScoreRule::RankFor(total, score->Ranks)});
        } else if (const auto* ending = step.Find<effect::Ending>()) {
            edge.Kind = EdgeKind::Ending;
            out.at = std::uint32_t(x.endings.size());
            x.endings.push_back({book.IdOf(ending->Choice.get()), std::nullopt, std::nullopt});
        } else {
            edge.Kind = EdgeKind::State;
            edge.BadgePopup = step.Find<effect::BadgeEarned>() != nullptr;
            Found found;
            std::vector<bool> usable = Settle(step, found.page);
            found.keyAt = std::uint32_t(x.keys.size());
            ExploreState::Append(book, found.page, step.State, x.keys);
            found.keySize = std::uint32_t(x.keys.size() - found.keyAt);
            found.hash = std::hash<std::string_view>()(x.Key(found));
            found.out = std::uint32_t(x.outs.size());
            if (keep) x.states.emplace_back(std::move(step.State), std::move(usable));
            out.at = std::uint32_t(x.founds.size());
            x.founds.push_back(found);
        }
        out.edge = edge;
        x.outs.push_back(std::move(out));
    }

    // The usable choices of the paragraph entered, with the footer flag as the headless
    // game leaves it (a footer that slides out is put away at once).
    std::vector<bool> Settle(Step& step, std::uint32_t& page) const {
        for (Effect& e : step.Effects)
            if (auto* entered = std::get_if<effect::Entered>(&e)) {
                if (entered->Footer.ClearFlagWhenHidden) step.State.Status.IsFooterShown = false;
                page = book.IndexOf(entered->Page.get());
                return std::move(entered->Usable);
            }
        return {};
    }

    const ExploreBook& book;
    const BookData& data;
    bool keep;
};

// One shard of the visited set: an open-addressing table of keys (their bytes stored in
// blocks that never move) with the number of each state, plus what one level added.
class Shard {
  public:
    // States this level found first in this shard, in the order met: (expansion, found),
    // where their numbers go and where their keys are kept.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> fresh;
    std::vector<std::uint32_t*> freshSlot;
    std::vector<std::string_view> freshKey;
    std::vector<std::uint32_t> freshId;

    // The memory it holds: its table, the keys in its blocks (the rest of the last one is
    // not touched yet) and what the level added.
    std::size_t Bytes() const {
        return slots.capacity() * sizeof(Slot) +
               (blocks.empty() ? 0 : (blocks.size() - 1) * BLOCK + used) +
               fresh.capacity() * sizeof(fresh[0]) + freshSlot.capacity() * sizeof(freshSlot[0]) +
               freshKey.capacity() * sizeof(freshKey[0]) + freshId.capacity() * sizeof(freshId[0]);
    }
    // Room for `more` keys, so that the slots handed out do not move while they are added.
    void Reserve(std::size_t more) {
        if ((count + more) * 2 <= slots.size()) return;
        // Grown four times over: each growth frees the old table, and freeing a large block
        // makes the allocator sort all its small free ones.
        std::size_t size = std::max<std::size_t>(1024, slots.size());
        while ((count + more) * 2 > size) size *= 4;
        std::vector<Slot> old(size);
        old.swap(slots);
        for (const Slot& slot : old)
            if (slot.key) *Probe(slot.hash, {slot.key, slot.size}) = slot;
    }
    // The number stored under the key, or none.
    std::uint32_t* Find(std::size_t hash, std::string_view key) {
        if (slots.empty()) return nullptr;
        Slot* slot = Probe(hash, key);
        return slot->key ? &slot->id : nullptr;
    }
    // Stores a key that is not there yet (after Reserve): where its number is, and the
    // stored key.
    std::pair<std::uint32_t*, std::string_view> Add(std::size_t hash, std::string_view key,
                                                    std::uint32_t id) {
        Slot* slot = Probe(hash, key);
        *slot = {hash, Store(key), std::uint32_t(key.size()), id};
        ++count;
        return {&slot->id, {slot->key, slot->size}};
    }

  private:
    struct Slot {
        std::size_t hash = 0;
        const char* key = nullptr;  // none: a free slot
        std::uint32_t size = 0;
        std::uint32_t id = 0;
    };

    // The key's slot, or the free one where it would go.
    Slot* Probe(std::size_t hash, std::string_view key) {
        const std::size_t mask = slots.size() - 1;
        // The low bits chose the shard; the table takes the others.
        for (std::size_t i = (hash >> 8) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            if (!slot.key) return &slot;
            if (slot.hash == hash && std::string_view(slot.key, slot.size) == key) return &slot;
        }
    }

    const char* Store(std::string_view key) {
        if (blocks.empty() || used + key.size() > BLOCK) {
            // Left uninitialised: every byte is written before it is read.
            blocks.emplace_back(new char[std::max(BLOCK, key.size())]);
            used = 0;
        }
        char* at = blocks.back().get() + used;
        std::copy(key.begin(), key.end(), at);
        used += key.size();
        return at;
    }

    static constexpr std::size_t BLOCK = 1 << 20;
    std::vector<Slot> slots;
    std::size_t count = 0;
    std::vector<std::unique_ptr<char[]>> blocks;
    std::size_t used = 0;
};

// The endings and failures met, each once, numbered in the order first met.
class Outcomes {
  public:
    explicit Outcomes(ExploreGraph& graph) : graph(graph) {}

    std::uint32_t Ending(const ExploreEnding& e) {
        auto [it, added] = endings.try_emplace({e.Choice, e.Total.value_or(0), e.Total.has_value()},
                                               std::uint32_t(graph.Endings.size()));
        if (added) graph.Endings.push_back(e);
        return it->second;
    }
    std::uint32_t Failure(const effect::Failure& f) {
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

void Note(ExploreChoiceSeen& seen, const Look& look, std::uint32_t state) {
    if (look.usable) {
        ++seen.Usable;
    } else {
        ++seen.Shut;
        seen.FirstShut = std::min(seen.FirstShut, state);
    }
    if (look.missing) seen.EntityMissing = true;
    if (look.hasValue) {
        seen.Min = seen.HasValue ? std::min(seen.Min, look.value) : look.value;
        seen.Max = seen.HasValue ? std::max(seen.Max, look.value) : look.value;
        seen.HasValue = true;
    }
    if (look.dice) seen.DiceValues.try_emplace(*look.dice, state);
}

// The edges of an expanded state; the targets of moves to states are filled by `target`.
template <class TargetOf>
void WriteEdges(ExploreGraph& graph, Outcomes& outcomes, std::uint32_t state, Expansion& x,
                TargetOf&& target) {
    ExploreStateInfo& info = graph.States[state];
    info.FirstEdge = std::uint32_t(graph.Edges.size());
    info.EdgeCount = std::uint32_t(x.outs.size());
    info.Expanded = true;
    for (Out& out : x.outs) {
        ExploreEdge edge = out.edge;
        switch (edge.Kind) {
            case EdgeKind::State: {
                std::uint32_t t = target(out);
                if (t == NONE)
                    edge.Kind = EdgeKind::Cut;
                else
                    edge.Target = t;
                break;
            }
            case EdgeKind::Ending:
                edge.Target = outcomes.Ending(x.endings[out.at]);
                break;
            case EdgeKind::Failure:
                edge.Target = outcomes.Failure(x.failures[out.at]);
                break;
            case EdgeKind::Cut:
                break;
        }
        graph.Edges.push_back(edge);
    }
    for (const Look& look : x.looks) Note(graph.Choices[look.choice], look, state);
}

// How far each statistic and item moved from where the game starts, over the states of
// `keys`, each built again in its turn (all at once, a book of many statistics would need
// many times the memory of their keys).
void MeasureDrift(const ExploreBook& book, const std::vector<std::string_view>& keys,
                  ExploreGraph& graph) {
    std::map<std::pair<bool, std::string>, std::pair<std::int64_t, std::int64_t>> range;
    auto see = [&](bool item, const std::string& name, std::int64_t v) {
        auto [it, added] = range.try_emplace({item, name}, v, v);
        if (!added) {
            it->second.first = std::min(it->second.first, v);
            it->second.second = std::max(it->second.second, v);
        }
    };
    for (std::string_view key : keys) {
        const PlayState s = ExploreState::Decode(book, key);
        if (const auto& c = s.Status.Character)
            for (const auto& stat : c->Stats)
                if (stat) see(false, stat->Name(), stat->Value());
        if (const auto& inv = s.Status.Inventory)
            for (const auto& [id, item] : inv->Items) see(true, id, item.Quantity);
    }
    // Where the characters' templates and the description's inventory start each value (an
    // item they do not name starts at 0).
    std::map<std::pair<bool, std::string>, std::pair<std::int64_t, std::int64_t>> start;
    auto starts = [&](bool item, const std::string& name, std::int64_t v) {
        auto [it, added] = start.try_emplace({item, name}, v, v);
        it->second.first = std::min(it->second.first, v);
        it->second.second = std::max(it->second.second, v);
    };
    for (const auto& [id, character] : *book.Data().Characters)
        for (const auto& stat : character->Stats)
            if (stat) starts(false, stat->Name(), stat->Value());
    if (const auto& inventory = book.Data().Meta->Inventory)
        for (const auto& [id, item] : inventory->Items) starts(true, id, item.Quantity);
    for (const auto& [key, r] : range) {
        auto it = start.find(key);
        const std::int64_t lo = it == start.end() ? 0 : it->second.first;
        const std::int64_t hi = it == start.end() ? 0 : it->second.second;
        if (r.first < lo || r.second > hi)
            graph.Drifts.push_back({key.second, key.first, r.first, r.second, lo, hi});
    }
    // The farthest first.
    std::stable_sort(graph.Drifts.begin(), graph.Drifts.end(),
                     [](const auto& a, const auto& b) { return a.Distance() > b.Distance(); });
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
        if (!next.compare_exchange_strong(due, later)) return;
        std::lock_guard lock(mutex);
        const double seconds = std::chrono::duration<double>(now - start).count();
        report({states, queue, seconds > 0 ? double(expanded.load()) / seconds : 0});
    }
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
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Even in [0, n), without the bias of a plain modulo.
    std::uint64_t Below(std::uint64_t n) {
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

std::size_t ExploreOptions::DefaultMaxMemory() {
    constexpr std::size_t MOST = std::size_t(8) << 30;
    std::size_t memory = 2 * MOST;
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        memory = std::min(memory, std::size_t(pages) * std::size_t(pageSize));
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            memory = std::min(memory, std::size_t(limit.rlim_cur));
    }
    return memory / 2;
}

Explorer::Explorer(const ExploreBook& exploreBook, ExploreOptions exploreOptions)
    : book(exploreBook), options(std::move(exploreOptions)) {}

unsigned Explorer::Threads() const {
    if (options.Threads) return options.Threads;
    return std::max(1u, std::thread::hardware_concurrency());
}

ExploreGraph Explorer::Run() {
    const auto start = Clock::now();
    ExploreGraph graph = options.RandomPlays ? Random() : Exhaustive();
    graph.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return graph;
}

ExploreGraph Explorer::Exhaustive() {
    ExploreGraph graph;
    graph.Choices.resize(book.ChoiceCount());
    Expander expander(book, false);
    std::optional<Node> start = expander.Start(graph.StartFailure);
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
        shard.Reserve(1);
        start->key = shard.Add(hash, key, 0).second;
    }
    graph.States.push_back({start->page});
    std::vector<Node> frontier;
    frontier.push_back(std::move(*start));
    const std::size_t maxStates = std::max<std::size_t>(options.MaxStates, 1);
    // Kept from level to level, so that their memory is not given back and asked for again.
    std::vector<Expansion> level;
    std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> byShard(SHARDS);
    std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> fresh;
    std::vector<std::pair<std::uint32_t, std::string_view>> kept;
    std::vector<Node> next;
    // What the search holds, counted from its buffers as they are (the large lists by what
    // they hold: the room they keep beyond it is not touched yet).
    auto held = [&] {
        std::size_t bytes = graph.States.size() * sizeof(ExploreStateInfo) +
                            graph.Edges.size() * sizeof(ExploreEdge) +
                            (frontier.size() + next.size()) * sizeof(Node) +
                            fresh.capacity() * sizeof(fresh[0]) + kept.capacity() * sizeof(kept[0]);
        for (const Shard& shard : shards) bytes += shard.Bytes();
        for (const auto& list : byShard) bytes += list.capacity() * sizeof(list[0]);
        for (const Expansion& x : level) bytes += x.Bytes();
        return bytes;
    };

    // Unexpanded when a bound stops the search: the rest of the level, and the next.
    std::size_t left = 0;
    for (std::uint32_t depth = 0; !frontier.empty(); ++depth) {
        graph.DeepestState = depth;
        if (options.MaxDepth && depth >= *options.MaxDepth) {
            graph.Stopped = ExploreGraph::Stop::MaxDepth;
            break;
        }
        next.clear();
        // The level in blocks of a fixed size (whatever the threads), each expanded in
        // parallel and merged before the next: a block's states are found in the order of
        // the level, and a search that reaches its bound stops expanding there.
        for (std::size_t from = 0; from < frontier.size(); from += BLOCK) {
            const std::size_t count = std::min(BLOCK, frontier.size() - from);
            Node* block = frontier.data() + from;
            const std::size_t statesBefore = graph.States.size(), edgesBefore = graph.Edges.size(),
                              endingsBefore = graph.Endings.size(),
                              failuresBefore = graph.Failures.size(), nextBefore = next.size();
            try {
                // The expansions of the last block are emptied, never freed: their memory serves
                // again (and freeing many small blocks at once costs the allocator dear).
                if (level.size() < count) level.resize(count);
                for (std::size_t i = 0; i < count; ++i) level[i].Clear();
                std::atomic<std::size_t> done{0};
                pool.For(count, 4, [&](std::size_t i) {
                    expander.Build(block[i]);
                    expander.Expand(block[i], true, level[i]);
                    // Given back here and now, while warm, by the thread that made them.
                    block[i].state = PlayState();
                    block[i].usable = std::vector<bool>();
                    // The clock is read now and then, not for every state.
                    if ((++reporter.expanded & 255) == 0)
                        reporter.Tick(graph.States.size(), frontier.size() - from - done.load());
                    ++done;
                });

                // The states found, merged shard by shard in the order of the level.
                for (auto& list : byShard) list.clear();
                for (std::uint32_t i = 0; i < count; ++i)
                    for (std::uint32_t j = 0; j < level[i].founds.size(); ++j)
                        byShard[level[i].founds[j].hash % SHARDS].emplace_back(i, j);
                pool.For(SHARDS, 1, [&](std::size_t s) {
                    Shard& shard = shards[s];
                    shard.fresh.clear();
                    shard.freshSlot.clear();
                    shard.freshKey.clear();
                    shard.freshId.clear();
                    shard.Reserve(byShard[s].size());
                    for (auto [i, j] : byShard[s]) {
                        Found& found = level[i].founds[j];
                        const std::string_view key = level[i].Key(found);
                        if (const std::uint32_t* id = shard.Find(found.hash, key)) {
                            found.target = *id;
                            continue;
                        }
                        const std::uint32_t provisional =
                            PROVISIONAL | std::uint32_t(shard.fresh.size());
                        auto [slot, stored] = shard.Add(found.hash, key, provisional);
                        shard.freshSlot.push_back(slot);
                        shard.freshKey.push_back(stored);
                        found.fresh = std::uint32_t(shard.fresh.size());
                        shard.fresh.emplace_back(i, j);
                        found.target = provisional;
                    }
                });

                // New states take the next numbers in the order they were found; those beyond
                // the bound are left out.
                fresh.clear();
                for (std::uint32_t i = 0; i < count; ++i)
                    for (std::uint32_t j = 0; j < level[i].founds.size(); ++j)
                        if (level[i].founds[j].fresh != NONE)
                            fresh.emplace_back(i, j,
                                               std::uint32_t(level[i].founds[j].hash % SHARDS));
                const std::size_t room = maxStates - std::min(maxStates, graph.States.size());
                if (fresh.size() > room) graph.Stopped = ExploreGraph::Stop::MaxStates;
                for (auto& shard : shards) shard.freshId.assign(shard.fresh.size(), NONE);
                kept.clear();  // (index into `fresh`, stored key), in number order
                for (std::uint32_t f = 0; f < fresh.size(); ++f) {
                    auto [i, j, s] = fresh[f];
                    Shard& shard = shards[s];
                    const std::uint32_t k = level[i].founds[j].fresh;
                    if (f < room) {
                        const std::uint32_t id = std::uint32_t(graph.States.size() + kept.size());
                        *shard.freshSlot[k] = id;
                        shard.freshId[k] = id;
                        kept.emplace_back(f, shard.freshKey[k]);
                    } else {
                        // Left out: the search stops after this block, so the key is not met
                        // again.
                        *shard.freshSlot[k] = NONE;
                    }
                }
                auto targetOf = [&](const Out& out, const Expansion& x) {
                    const Found& found = x.founds[out.at];
                    if (!(found.target & PROVISIONAL)) return found.target;
                    return shards[found.hash % SHARDS].freshId[found.target & ~PROVISIONAL];
                };

                // The block's edges, state after state, then its new states.
                for (std::uint32_t i = 0; i < count; ++i)
                    WriteEdges(graph, outcomes, block[i].id, level[i],
                               [&](const Out& out) { return targetOf(out, level[i]); });
                for (auto [f, key] : kept) {
                    auto [i, j, s] = fresh[f];
                    Found& found = level[i].founds[j];
                    const std::uint32_t parent = block[i].id;
                    ExploreStateInfo info;
                    info.Page = found.page;
                    info.Parent = parent;
                    info.ParentEdge = graph.States[parent].FirstEdge + found.out;
                    info.Depth = depth + 1;
                    graph.States.push_back(info);
                    Node node;
                    node.id = std::uint32_t(graph.States.size() - 1);
                    node.depth = depth + 1;
                    node.page = found.page;
                    node.key = key;
                    next.push_back(std::move(node));
                }
            } catch (const std::bad_alloc&) {
                // The block is undone and the buffers given back: the search ends with what
                // the blocks before it stored.
                for (std::size_t i = 0; i < count; ++i) {
                    ExploreStateInfo& info = graph.States[block[i].id];
                    info.Expanded = false;
                    info.FirstEdge = info.EdgeCount = 0;
                }
                graph.States.resize(statesBefore);
                graph.Edges.resize(edgesBefore);
                graph.Endings.resize(endingsBefore);
                graph.Failures.resize(failuresBefore);
                next.resize(nextBefore);
                std::vector<Expansion>().swap(level);
                for (auto& list : byShard)
                    std::vector<std::pair<std::uint32_t, std::uint32_t>>().swap(list);
                graph.Stopped = ExploreGraph::Stop::MaxMemory;
                graph.MemoryFull = graph.OutOfMemory = true;
                left = from;
                break;
            }
            if (graph.Stopped != ExploreGraph::Stop::MaxStates && held() > options.MaxMemory) {
                graph.Stopped = ExploreGraph::Stop::MaxMemory;
                graph.MemoryFull = true;
            }
            if (graph.Stopped == ExploreGraph::Stop::MaxStates ||
                graph.Stopped == ExploreGraph::Stop::MaxMemory) {
                left = from + count;
                break;
            }
        }
        if (graph.Stopped == ExploreGraph::Stop::MaxStates ||
            graph.Stopped == ExploreGraph::Stop::MaxMemory) {
            if (!next.empty()) graph.DeepestState = depth + 1;
            break;
        }
        std::swap(frontier, next);
    }
    if (!graph.Complete()) {
        // The states left unexpanded: the rest of the level, then the next one found so far.
        try {
            std::vector<std::string_view> unexpanded;
            for (std::size_t i = left; i < frontier.size(); ++i)
                unexpanded.push_back(frontier[i].key);
            if (graph.Stopped != ExploreGraph::Stop::MaxDepth)
                for (const Node& n : next) unexpanded.push_back(n.key);
            MeasureDrift(book, unexpanded, graph);
        } catch (const std::bad_alloc&) {
            graph.Drifts.clear();
        }
    }
    if (!graph.OutOfMemory) reporter.Tick(graph.States.size(), frontier.size());
    return graph;
}

ExploreGraph Explorer::Random() {
    ExploreGraph graph;
    graph.Choices.resize(book.ChoiceCount());
    graph.Stopped = ExploreGraph::Stop::Sampled;
    Expander expander(book, true);
    std::optional<Node> start = expander.Start(graph.StartFailure);
    if (!start) return graph;

    // One step of a game: the paragraph and the key of the state it was in, the state's
    // moves (their play states given back once one is drawn), the move drawn.
    struct Walked {
        std::uint32_t page = 0;
        std::string key;
        Expansion moves;
        std::uint32_t taken = NONE;  // index into moves.outs; none at the game's end
    };
    enum class End { Ending, Stuck, Cut };
    struct Game {
        std::vector<Walked> steps;
        End end = End::Cut;
        bool memoryFull = false;  // cut short by its share of the memory bound
    };
    const std::uint32_t maxMoves = options.MaxDepth.value_or(ExploreOptions::RANDOM_MOVES);
    // A game keeps its steps until they are merged; past `room` bytes of them it stops, as
    // at the move limit (a share of the bound that depends on the game alone, so that the
    // games come out the same whatever the threads).
    auto play = [&](std::size_t index, std::size_t room) {
        Draws draws(options.Seed ^ (0xD1B54A32D192ED03ull * (index + 1)));
        Game game;
        std::size_t bytes = 0;
        Node node{0, 0, start->page, start->state.Clone(), start->usable, {}};
        auto keep = [&](Walked& step) {
            std::vector<std::pair<PlayState, std::vector<bool>>>().swap(step.moves.states);
            game.steps.push_back(std::move(step));
        };
        for (std::uint32_t move = 0;; ++move) {
            Walked step;
            step.page = node.page;
            step.moves = expander.Expand(node, false);
            ExploreState::Append(book, node.page, node.state, step.key);
            bytes += sizeof(Walked) + step.key.capacity() + step.moves.Bytes();
            // The choices with a move the rules allow, drawn evenly; then the answer among
            // the prompt's, or the throw.
            std::vector<std::uint16_t> open;
            for (const Out& out : step.moves.outs)
                if (out.edge.Kind != EdgeKind::Failure &&
                    (open.empty() || open.back() != out.edge.Choice))
                    open.push_back(out.edge.Choice);
            if (open.empty() || move >= maxMoves || bytes > room) {
                game.end = open.empty() ? End::Stuck : End::Cut;
                game.memoryFull = !open.empty() && move < maxMoves;
                keep(step);
                return game;
            }
            const std::uint16_t choice = open[draws.Below(open.size())];
            std::vector<std::uint32_t> outs;
            for (std::uint32_t o = 0; o < step.moves.outs.size(); ++o)
                if (step.moves.outs[o].edge.Choice == choice &&
                    step.moves.outs[o].edge.Kind != EdgeKind::Failure)
                    outs.push_back(o);
            const Choice& taken = *book.PageAt(node.page)->Choices[choice];
            std::uint32_t pick = outs[draws.Below(outs.size())];
            if (taken.Kind() == ChoiceKind::MinigameDiceData && step.moves.looks[choice].dice) {
                const auto& t = static_cast<const MinigameDiceData&>(taken);
                std::int64_t total = 0;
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
                    keep(step);
                    continue;
                }
                pick = *it;
            }
            step.taken = pick;
            const Out& out = step.moves.outs[pick];
            if (out.edge.Kind != EdgeKind::State) {
                game.end = End::Ending;
                keep(step);
                return game;
            }
            auto& [state, usable] = step.moves.states[out.at];
            Node after{0, 0, step.moves.founds[out.at].page, std::move(state), std::move(usable),
                       {}};
            keep(step);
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
    // What the games merged so far hold: the graph, and each key kept in `ids` or `pending`
    // with what the map or the list keeps beside it.
    std::size_t keyBytes = 0;
    auto keyCost = [](const std::string& key) { return KEPT_KEY + key.capacity(); };
    const std::size_t batch = 256;
    for (std::size_t first = 0, n = 0; first < options.RandomPlays; first += n) {
        const std::size_t held = graph.States.size() * sizeof(ExploreStateInfo) +
                                 graph.Edges.size() * sizeof(ExploreEdge) + keyBytes;
        // The games of a batch share half of what is left (merged, the keys they keep are
        // copied, while the memory of the games, given back by the threads that played
        // them, does not serve the copies), each at least GAME_ROOM while there is that much:
        // with little left, the batches are smaller.
        const std::size_t left = held < options.MaxMemory ? (options.MaxMemory - held) / 2 : 0;
        if (left == 0) {
            graph.MemoryFull = true;
            break;
        }
        n = std::min(
            {batch, options.RandomPlays - first, std::max<std::size_t>(1, left / GAME_ROOM)});
        const std::size_t room = left / n;
        std::vector<Game> games(n);
        try {
            pool.For(n, 1, [&](std::size_t i) {
                games[i] = play(first + i, room);
                reporter.expanded += games[i].steps.size();
                reporter.Tick(graph.States.size(), options.RandomPlays - first - n);
            });
        } catch (const std::bad_alloc&) {
            // The batch is dropped: the games merged before it are what the report tells.
            graph.MemoryFull = graph.OutOfMemory = true;
            break;
        }
        // The games in order: each state keeps the first game and step that reached it.
        for (Game& game : games) {
            std::uint32_t previous = NONE, previousMove = NONE;
            for (Walked& step : game.steps) {
                auto [it, added] = ids.try_emplace(step.key, std::uint32_t(graph.States.size()));
                const std::uint32_t id = it->second;
                if (added) {
                    keyBytes += keyCost(it->first);
                    ExploreStateInfo info;
                    info.Page = step.page;
                    if (previous != NONE) {
                        // Equal states expand alike: the move is at the same place in the
                        // edges its state was first written with.
                        info.Parent = previous;
                        info.ParentEdge = graph.States[previous].FirstEdge + previousMove;
                        info.Depth = graph.States[previous].Depth + 1;
                    }
                    graph.States.push_back(info);
                    graph.DeepestState = std::max(graph.DeepestState, info.Depth);
                    WriteEdges(graph, outcomes, id, step.moves, [&](const Out& out) {
                        const std::string key(step.moves.Key(step.moves.founds[out.at]));
                        auto known = ids.find(key);
                        if (known != ids.end()) return known->second;
                        pending.emplace_back(std::uint32_t(graph.Edges.size()), key);
                        keyBytes += keyCost(pending.back().second);
                        return NONE;
                    });
                }
                if (step.taken != NONE) {
                    const Out& out = step.moves.outs[step.taken];
                    if (out.edge.Kind == EdgeKind::Ending) {
                        const std::uint32_t e = outcomes.Ending(step.moves.endings[out.at]);
                        if (graph.EndingPlays.size() <= e) graph.EndingPlays.resize(e + 1);
                        ++graph.EndingPlays[e];
                    }
                }
                previous = id;
                previousMove = step.taken;
            }
            if (game.end == End::Stuck) ++graph.StuckPlays;
            if (game.end == End::Cut) ++graph.CutPlays;
            if (game.memoryFull) graph.MemoryFull = true;
            ++graph.Plays;
            // Given back once merged: what it holds is now in `ids` and `pending`.
            std::vector<Walked>().swap(game.steps);
        }
        // Moves to states a later game reached.
        std::erase_if(pending, [&](const auto& p) {
            auto it = ids.find(p.second);
            if (it == ids.end()) return false;
            graph.Edges[p.first].Kind = EdgeKind::State;
            graph.Edges[p.first].Target = it->second;
            keyBytes -= keyCost(p.second);
            return true;
        });
        if (graph.MemoryFull) break;
    }
    graph.EndingPlays.resize(graph.Endings.size());
    return graph;
}

}  // namespace bivio
