// Reading generated chapters of 1,000 and 10,000 paragraphs, against two references from the
// same run: only splitting the text into lines, and one PCRE2 JIT search per line of a single
// pattern of all the command keywords (looking at every line once with the regex engine).
// The ratios are information: the targets of the chapter's reading are the whole check's and
// dump's (bench/commands.sh).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/Regex.h"
#include "script/ChapterParser.h"
#include "script/LineReader.h"
#include "testing/ChapterGenerator.h"

namespace {

using namespace bivio;

const std::string& Chapter(int paragraphs) {
    static std::map<int, std::string> cache;
    auto [it, added] = cache.try_emplace(paragraphs);
    if (added) it->second = bench::GenerateChapter(paragraphs);
    return it->second;
}

std::size_t CountLines(const std::string& text) {
    LineReader reader(text);
    std::size_t n = 0;
    for (std::string_view line; reader.Next(line);) ++n;
    return n;
}

void Throughput(benchmark::State& state, const std::string& text) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * CountLines(text)));
}

std::size_t SplitOnly(const std::string& text) {
    LineReader reader(text);
    std::size_t bytes = 0;
    for (std::string_view line; reader.Next(line);) bytes += line.size();
    return bytes;
}

std::size_t OneSearchPerLine(const std::string& text) {
    // Every command keyword in one pattern, with the case rules of the reader's own patterns.
    // All begin with "@", which lets the engine skip to the candidates with a byte search.
    // Each search checks its own line's UTF-8, as the reader checks each line once.
    static const Regex combined(
        R"(@(?:fineDelFile|inventario|personaggio|scelta|modificatore|pix|salvataggio|)"
        R"((?i:scelta-acquisto|input-numero|input-testo|prova-dadi|distintivo|endOfTheStory)))");
    LineReader reader(text);
    std::size_t hits = 0;
    for (std::string_view line; reader.Next(line);) hits += combined.IsMatch(line);
    return hits;
}

void BM_SplitLines(benchmark::State& state) {
    const std::string& text = Chapter(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SplitOnly(text));
    Throughput(state, text);
}

void BM_OneSearchPerLine(benchmark::State& state) {
    const std::string& text = Chapter(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(OneSearchPerLine(text));
    Throughput(state, text);
}

void BM_ChapterRead(benchmark::State& state) {
    const std::string& text = Chapter(static_cast<int>(state.range(0)));
    std::size_t pages = 0;
    for (auto _ : state) {
        PageMap read = ChapterParser::Parse(text);
        pages = read.size();
        benchmark::DoNotOptimize(pages);
        // Freeing the book is not part of reading it.
        state.PauseTiming();
        PageMap drop = std::move(read);
        drop.clear();
        state.ResumeTiming();
    }
    state.counters["pages"] = static_cast<double>(pages);
    Throughput(state, text);
}

// The ratios, measured in rounds that run the three workloads back to back, so a change of
// the machine's load between benchmarks cannot skew them; each ratio is the median of the
// rounds' ratios.
void BM_Ratios(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& text = Chapter(static_cast<int>(state.range(0)));
    std::vector<double> toSplit, toSearch;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(SplitOnly(text));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(OneSearchPerLine(text));
        auto t2 = Clock::now();
        PageMap read = ChapterParser::Parse(text);
        auto t3 = Clock::now();
        benchmark::DoNotOptimize(read.size());
        state.PauseTiming();
        read.clear();
        state.ResumeTiming();
        double split = std::chrono::duration<double>(t1 - t0).count();
        double search = std::chrono::duration<double>(t2 - t1).count();
        double full = std::chrono::duration<double>(t3 - t2).count();
        toSplit.push_back(full / split);
        toSearch.push_back(full / search);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["read/split"] = median(toSplit);
    state.counters["read/search"] = median(toSearch);
}

BENCHMARK(BM_SplitLines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneSearchPerLine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChapterRead)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratios)->Arg(1000)->Iterations(60)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratios)->Arg(10000)->Iterations(12)->Unit(benchmark::kMillisecond);

// Prints the usual table, then the read's ratios to the two references, per size.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_name.function_name != "BM_Ratios" ||
                !r.counters.contains("read/search"))
                continue;
            // With repetitions, the median of the repetitions; the other aggregates (mean,
            // deviation, coefficient of variation) are no ratios.
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (r.run_type == Run::RT_Aggregate && !median) continue;
            if (!median && fromMedian.contains(r.run_name.args)) continue;
            if (median) fromMedian.insert(r.run_name.args);
            ratios[r.run_name.args] = {r.counters.at("read/split"), r.counters.at("read/search")};
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [size, r] : ratios) {
            const std::string& text = Chapter(std::stoi(size));
            std::printf(
                "\n%s paragraphs (%zu lines, %zu bytes): read / split = %.2fx, read / one search "
                "per line = %.2fx\n",
                size.c_str(), CountLines(text), text.size(), r.first, r.second);
        }
    }

  private:
    std::map<std::string, std::pair<double, double>> ratios;
    std::set<std::string> fromMedian;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
