// Loading and saving a long undo history, each against pugixml's own parse and save of the
// same bytes measured in the same run, and the cost of one recorded cell change.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <unistd.h>
#include <string>

#include <pugixml.hpp>

#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/XmlFile.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelCellHistoryNode.h"
#include "generic/model/QVGenModelHistory.h"
#include "generic/model/QVGenModelNotifications.h"

#include "BenchHistory.h"

namespace {

// Sets each history operation against pugixml doing the matching work in the same process, so the
// ratio means something on any machine. A fixture built on first use writes one generated history
// to a temporary directory and keeps its serialized text. The load, serialize and save benchmarks
// open that directory, time pugixml over the text for 20 calls, then time their own loop by hand
// and publish the quotient as an "x_" counter. The cell change benchmark stands apart: it drives a
// board filled in code and reports plain time and throughput, without a baseline.
constexpr int kEntries = 10000;

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Mean over `calls` runs, which must be above zero because it divides the total. There is no
// warm-up call, so a slow first run counts in the mean.
template <class F>
double secondsPerCall(F&& f, int calls) {
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i) f();
    return seconds(Clock::now() - start) / calls;
}

// A history of 10,000 entries as play leaves it: groups of one to four cell changes.
struct Fixture {
    std::string directory;
    std::string text;
    Fixture() {
        // A writable array, because mkdtemp replaces the X characters in place; the result points
        // into this local, so it is copied into `directory`.
        char pattern[] = "/tmp/bench_history.XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) abort();
        directory = made;
        auto history = QVGenModelHistory::createWithDataDirectory(directory);
        bench_history::fillPlayHistory(history.get(), kEntries, 100);
        history->save();
        text = history->serialize();
    }
    // rmdir removes only an empty directory, so both files have to go first. A benchmark that
    // leaves another file here must also delete it here.
    ~Fixture() {
        auto* files = eng::FileUtils::getInstance();
        files->removeFile(directory + "/queue.xml");
        files->removeFile(directory + "/direct.xml");
        rmdir(directory.c_str());
    }
};

// Built by whichever benchmark asks first and destroyed at program exit. Callers fetch it before
// starting their clocks, so generating the history is in none of the results.
const Fixture& fixture() {
    static Fixture shared;
    return shared;
}

void BM_HistoryLoad(benchmark::State& state) {
    const Fixture& f = fixture();
    // The baseline parses text already in memory, so it includes no file access.
    const double pugixml = secondsPerCall(
        [&] {
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_buffer(f.text.data(), f.text.size()));
        },
        20);
    const auto start = Clock::now();
    for (auto _ : state) {
        auto history = QVGenModelHistory::createWithDataDirectory(f.directory);
        benchmark::DoNotOptimize(history->getLength());
    }
    const double ours = seconds(Clock::now() - start) / static_cast<double>(state.iterations());
    state.counters["entries"] = kEntries;
    state.counters["pugixml_parse_ms"] = pugixml * 1e3;
    // A ratio of means: 6 ms for ours against 2 ms for pugixml gives 3.
    state.counters["x_pugixml_parse"] = ours / pugixml;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * f.text.size()));
}
BENCHMARK(BM_HistoryLoad)->Unit(benchmark::kMillisecond);

void BM_HistorySerialize(benchmark::State& state) {
    const Fixture& f = fixture();
    auto history = QVGenModelHistory::createWithDataDirectory(f.directory);
    pugi::xml_document parsed;
    // Parsed once, outside the timing, so that the baseline covers only turning a finished tree
    // into text.
    parsed.load_buffer(f.text.data(), f.text.size());
    const double pugixml = secondsPerCall(
        [&] {
            std::string out = eng::XmlFile::text(parsed);
            benchmark::DoNotOptimize(out.data());
        },
        20);
    const auto start = Clock::now();
    for (auto _ : state) benchmark::DoNotOptimize(history->serialize());
    const double ours = seconds(Clock::now() - start) / static_cast<double>(state.iterations());
    state.counters["pugixml_save_ms"] = pugixml * 1e3;
    state.counters["x_pugixml_save"] = ours / pugixml;
}
BENCHMARK(BM_HistorySerialize)->Unit(benchmark::kMillisecond);

// The whole save: building the document, and the crash-safe write (with its fsync) against
// pugixml's save_file of the same document.
void BM_HistorySave(benchmark::State& state) {
    const Fixture& f = fixture();
    auto history = QVGenModelHistory::createWithDataDirectory(f.directory);
    pugi::xml_document parsed;
    parsed.load_buffer(f.text.data(), f.text.size());
    // A name of its own, so that the baseline's output does not replace the queue.xml of the
    // shared fixture.
    const std::string direct = f.directory + "/direct.xml";
    const double pugixml = secondsPerCall(
        [&] { benchmark::DoNotOptimize(parsed.save_file(direct.c_str(), "\t", pugi::format_default, pugi::encoding_auto)); },
        20);
    const auto start = Clock::now();
    for (auto _ : state) history->save();
    const double ours = seconds(Clock::now() - start) / static_cast<double>(state.iterations());
    state.counters["pugixml_save_file_ms"] = pugixml * 1e3;
    state.counters["x_pugixml_save_file"] = ours / pugixml;
}
BENCHMARK(BM_HistorySave)->Unit(benchmark::kMillisecond);

// A board of 10x10 cells of the generic kind.
class BenchBoard : public QVGenModelBoard {
public:
    static eng::RefPtr<BenchBoard> make() {
        auto board = eng::makeRef<BenchBoard>();
        board->init(nullptr, nullptr);
        // The solution is 5 everywhere while the benchmark writes only 1 and 2, so no change ever
        // makes a cell right.
        for (int i = 0; i < 100; ++i) {
            board->solutionValues_->addObject(eng::Integer::create(5).get());
            auto empty = eng::Integer::create(-1);
            board->initialValues_->addObject(empty.get());
            board->currentValues_->addObject(empty.get());
        }
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) board->setCellIndex(r * 10 + c, r, c);
        board->calculateSolvedCellsCount();
        return board;
    }
};

// One recorded change: history entry, counts, the notification to one observer. The history
// is emptied every 4096 changes so that it does not grow through the whole run.
void BM_RecordedCellChange(benchmark::State& state) {
    auto board = BenchBoard::make();
    int heard = 0;
    int observer = 0;
    // The address of the local `observer` serves only as the key for removal. The callback holds
    // `heard` by reference, so it must be removed before this function returns.
    eng::NotificationCenter::getInstance()->addObserver(&observer, NOTIFY_CELL_CHANGED, [&](eng::Ref*) { ++heard; });
    auto one = eng::Integer::create(1);
    auto two = eng::Integer::create(2);
    int64_t n = 0;
    for (auto _ : state) {
        const int cell = static_cast<int>(n % 100);
        // Sweeps the cells in order and switches value after each sweep: changes 0 to 99 write 2,
        // 100 to 199 write 1. Each write therefore differs from what the cell holds.
        board->setCellCurrentObject(cell, (n / 100) % 2 ? one.get() : two.get(), true, nullptr);
        // The reset is inside the timed loop, so its cost is spread over the 4096 changes before
        // it.
        if ((++n & 4095) == 0) board->getHistory()->reset();
    }
    eng::NotificationCenter::getInstance()->removeAllObservers(&observer);
    benchmark::DoNotOptimize(heard);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordedCellChange);

}  // namespace
