// The cost of `bivio check` on a large book against the cost of only reading it: a
// generated chapter of 10,000 paragraphs is read with a validator, then read and
// cross-checked as the check does. The counters give the ratio measured in the same run
// (information: the check's targets are the whole process's, bench/commands.sh).
#include <benchmark/benchmark.h>

#include <chrono>

#include "author/Previewer.h"
#include "base/Log.h"
#include "script/ChapterParser.h"
#include "testing/ChapterGenerator.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_CheckVersusRead(benchmark::State& state) {
    bivio::Log::SetQuiet(true);
    const std::string text = bivio::bench::GenerateChapter(static_cast<int>(state.range(0)));
    bivio::Previewer previewer;
    double readSeconds = 0, checkSeconds = 0;
    std::size_t messages = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        auto pages = bivio::ChapterParser::Parse(text, std::make_shared<bivio::Validator>());
        benchmark::DoNotOptimize(pages);
        auto t1 = Clock::now();
        previewer.ProcessChapter(text);  // read, cross-check, report: what `bivio check` does
        auto t2 = Clock::now();
        readSeconds += std::chrono::duration<double>(t1 - t0).count();
        checkSeconds += std::chrono::duration<double>(t2 - t1).count();
        messages = previewer.ValidatorOf(bivio::BookFile::CHAPTER).Messages().size();
    }
    bivio::Log::SetQuiet(false);
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = 1e3 * readSeconds / n;
    state.counters["check_ms"] = 1e3 * checkSeconds / n;
    // The whole check (reading included) and the cross-check alone, each per reading.
    state.counters["check_per_read"] = checkSeconds / readSeconds;
    state.counters["crosscheck_per_read"] = (checkSeconds - readSeconds) / readSeconds;
    state.counters["messages"] = static_cast<double>(messages);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_CheckVersusRead)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
