// Saving and loading a history of 1,000 play states, against the bare Triple DES of the
// same bytes (the format's own floor). Target: save and load each within 2x of it.
// And a checkpoint as the game writes it (by parts, after one more paragraph) into the memory
// store and the SQLite file, for histories of 100 and 5,000 states. Target: the cost of what
// changed, so the longest history's within 1.5x of the short one's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "model/History.h"
#include "saves/Persistence.h"
#include "saves/SaveCipher.h"
#include "saves/SaveEncoder.h"
#include "services/MemoryPreferenceStore.h"
#include "services/SqlitePreferenceStore.h"
#include "testing/TempDir.h"

using namespace bivio;

namespace {

constexpr const char* KEY = "lumeriacorvane.continue.key";
constexpr int STATES = 1000;

std::shared_ptr<Character> Template() {
    static const std::shared_ptr<Character> hero = [] {
        auto c = std::make_shared<Character>("eroe");
        const char* names[] = {"Forza",   "Destrezza", "Intelligenza", "Vita",
                               "Fortuna", "Coraggio",  "Oro",          "Fama"};
        for (int i = 0; i < 8; ++i)
            c->Stats.push_back(std::make_shared<CharacterStat>(names[i], 10 + i, i % 3 == 0));
        return c;
    }();
    return hero->Clone();
}

// A long game: a character with 8 statistics, a dozen items, badges earned along the way.
History LongGame(int states = STATES) {
    History history;
    GameStatus gs;
    gs.Character = Template();
    gs.Inventory = std::make_shared<Inventory>();
    gs.BadgeList = std::make_shared<BadgeList>();
    for (int i = 0; i < states; ++i) {
        gs.CurrentLabel = std::to_string(1 + i * 7 % 400);
        gs.IsFooterShown = i > 0;
        gs.Character->Set("Vita", 20 - i % 25);
        gs.Inventory->Set("oggetto-" + std::to_string(i % 12), 1 + i % 5);
        if (i % 100 == 0)
            gs.BadgeList->Add(std::make_shared<Badge>(
                "distintivo-" + std::to_string(i), "Il distintivo & la gloria " + std::to_string(i),
                i / 10, "Guadagnato al paragrafo " + gs.CurrentLabel));
        history.Add(gs);
    }
    return history;
}

struct Fixture {
    History history = LongGame();
    std::string document = Persistence::Serialize(history.Serialize());
    SaveCipher cipher{"bivio2026savegames1"};
    std::string cipherBytes = cipher.EncryptBytes(document);
    std::shared_ptr<MemoryPreferenceStore> store = std::make_shared<MemoryPreferenceStore>();
};

Fixture& F() {
    static Fixture f;
    return f;
}

void BM_Save(benchmark::State& state) {
    Fixture& f = F();
    PreferenceStore::Install(f.store);
    for (auto _ : state) {
        Persistence::Save(KEY, f.history.Serialize(), true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.document.size()));
}

void BM_Load(benchmark::State& state) {
    Fixture& f = F();
    PreferenceStore::Install(f.store);
    Persistence::Save(KEY, f.history.Serialize(), true);
    CharacterSource source = [](const std::string&) { return Template(); };
    for (auto _ : state) {
        History loaded;
        loaded.Deserialize(*Persistence::Load(KEY), source);
        benchmark::DoNotOptimize(loaded);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.document.size()));
}

// The same save into the SQLite store, with its synced commit (for information).
void BM_SaveToSqliteFile(benchmark::State& state) {
    Fixture& f = F();
    test::TempDir dir;
    PreferenceStore::Install(std::make_shared<SqlitePreferenceStore>(dir / "prefs.sqlite"));
    for (auto _ : state) Persistence::Save(KEY, f.history.Serialize(), true);
    PreferenceStore::Install(nullptr);
}

// One paragraph more since the last checkpoint (the newest state stepped back from and
// another entered), then the checkpoint.
void BM_Checkpoint(benchmark::State& state) {
    History history = LongGame(static_cast<int>(state.range(0)));
    const bool sqlite = state.range(1) != 0;
    test::TempDir dir;
    std::shared_ptr<PreferenceStore> store;
    if (sqlite)
        store = std::make_shared<SqlitePreferenceStore>(dir / "prefs.sqlite");
    else
        store = std::make_shared<MemoryPreferenceStore>();
    SaveEncoder encoder;
    encoder.Write(*store, KEY, history, Persistence::Cipher());
    store->Save();
    // The same paragraph whatever the history's length.
    GameStatus entered = LongGame(100).Pop();
    for (auto _ : state) {
        history.Pop();
        GameStatus next = entered.Clone();
        next.CurrentLabel = std::to_string(state.iterations() % 400);
        history.Push(std::move(next));
        encoder.Write(*store, KEY, history, Persistence::Cipher());
        store->Save();
    }
    store.reset();
}

// The same checkpoint written whole, as the game did before it wrote by parts (for
// information).
void BM_CheckpointWhole(benchmark::State& state) {
    History history = LongGame(static_cast<int>(state.range(0)));
    auto store = std::make_shared<MemoryPreferenceStore>();
    PreferenceStore::Install(store);
    for (auto _ : state) Persistence::Save(KEY, history.Serialize(), true);
    PreferenceStore::Install(nullptr);
}

void BM_BareTripleDesEncrypt(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) benchmark::DoNotOptimize(f.cipher.EncryptBytes(f.document));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.document.size()));
}

void BM_BareTripleDesDecrypt(benchmark::State& state) {
    Fixture& f = F();
    for (auto _ : state) benchmark::DoNotOptimize(f.cipher.DecryptBytes(f.cipherBytes));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.document.size()));
}

BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTripleDesEncrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToSqliteFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareTripleDesDecrypt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Checkpoint)
    ->ArgNames({"states", "sqlite"})
    ->ArgsProduct({{100, 5000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CheckpointWhole)
    ->ArgName("states")
    ->Arg(100)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

// Prints the usual table, then each operation's ratio to its bare cipher.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The last plain run, or the median when repetitions are asked for (in the run's
        // own unit).
        for (const Run& r : runs)
            if (!r.error_occurred &&
                (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
                seconds[r.run_name.function_name + r.run_name.args] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\ndocument: %d states, %zu bytes\n", STATES, F().document.size());
        Ratio("save", "BM_Save", "BM_BareTripleDesEncrypt");
        Ratio("load", "BM_Load", "BM_BareTripleDesDecrypt");
        for (const char* store : {"0", "1"}) {
            const std::string few = std::string("BM_Checkpointstates:100/sqlite:") + store;
            const std::string many = std::string("BM_Checkpointstates:5000/sqlite:") + store;
            if (!seconds.contains(few) || !seconds.contains(many)) continue;
            double ratio = seconds[many] / seconds[few];
            std::printf(
                "checkpoint into the %s store, 5,000 states / 100 states: %.0f us / %.0f us = "
                "%.2fx (target <= 1.5x) %s\n",
                *store == '1' ? "SQLite" : "memory", seconds[many], seconds[few], ratio,
                ratio <= 1.5 ? "ok" : "OVER");
        }
    }

  private:
    void Ratio(const char* what, const std::string& op, const std::string& bare) {
        if (!seconds.contains(op) || !seconds.contains(bare)) return;
        double ratio = seconds[op] / seconds[bare];
        std::printf("%s / bare Triple DES: %.2fx (target <= 2x) %s\n", what, ratio,
                    ratio <= 2.0 ? "ok" : "OVER");
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PreferenceStore::Install(nullptr);
    return 0;
}
