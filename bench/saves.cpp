// Saving and loading a history of 1,000 play states, against the bare Triple DES of the
// same bytes (the format's own floor). Target: save and load each within 2x of it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "game/Persistance.h"
#include "game/SaveCipher.h"
#include "model/History.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"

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
History LongGame() {
    History history;
    GameStatus gs;
    gs.Character = Template();
    gs.Inventory = std::make_shared<Inventory>();
    gs.BadgeList = std::make_shared<BadgeList>();
    for (int i = 0; i < STATES; ++i) {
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
    std::string document = Persistance::Serialize(history.Serialize());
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
        Persistance::Save(KEY, f.history.Serialize(), true);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.document.size()));
}

void BM_Load(benchmark::State& state) {
    Fixture& f = F();
    PreferenceStore::Install(f.store);
    Persistance::Save(KEY, f.history.Serialize(), true);
    CharacterSource source = [](const std::string&) { return Template(); };
    for (auto _ : state) {
        History loaded;
        loaded.Deserialize(*Persistance::Load(KEY), source);
        benchmark::DoNotOptimize(loaded);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(f.document.size()));
}

// The same save into the SQLite store, with its synced commit (for information).
void BM_SaveToSqliteFile(benchmark::State& state) {
    Fixture& f = F();
    std::string dir = (std::filesystem::temp_directory_path() / "bivio-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    PreferenceStore::Install(std::make_shared<SqlitePreferenceStore>(dir + "/prefs.sqlite"));
    for (auto _ : state) Persistance::Save(KEY, f.history.Serialize(), true);
    PreferenceStore::Install(nullptr);
    std::filesystem::remove_all(dir);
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

// Prints the usual table, then each operation's ratio to its bare cipher.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // The last plain run, or the median when repetitions are asked for.
        for (const Run& r : runs)
            if (!r.error_occurred &&
                (r.run_type == Run::RT_Iteration || r.aggregate_name == "median"))
                seconds[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\ndocument: %d states, %zu bytes\n", STATES, F().document.size());
        Ratio("save", "BM_Save", "BM_BareTripleDesEncrypt");
        Ratio("load", "BM_Load", "BM_BareTripleDesDecrypt");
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
