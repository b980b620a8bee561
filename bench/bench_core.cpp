// The core's costs that the player feels, each printed as a ratio measured in the same run:
//  - one gesture on the ship board: a recorded change inside a history group, its conflict
//    update and the two ship-list rebuilds the view runs after it, as a share of one 25 ms
//    frame ("frame_fraction"), on 30x30 and 100x100 boards in mid-game;
//  - the placement search the view runs when a ship length is picked, on a fresh board of
//    10, 30, 60 and 100 cells a side, as a share of a frame;
//  - opening a puzzle (caf.xml + save.xml + a 10,000-entry queue.xml) against pugixml's own
//    read and parse of the same three files ("x_pugixml_read_parse");
//  - saving save.xml and queue.xml, each against pugixml's save of the same tree plus the same
//    crash-safe write ("x_pugixml_save_write").
// Each benchmark checks that it measured what it names (the history the open read, the entries
// the save wrote, ...); one that did not is reported as an error and the program exits 1.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/XmlFile.h"
#include "engine/sched/Clock.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/app/QVAppUtils.h"
#include "generic/model/QVGenModelCellHistoryNode.h"
#include "generic/model/QVGenModelHistory.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/model/QVNavModelBoard.h"
#include "navora/app/QVNavPuzzleFactory.h"

#include "BenchBoards.h"
#include "BenchHistory.h"

namespace {

using namespace bench_boards;
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Benchmarks that found they measured something else than they name.
int failedChecks = 0;

// False, with the benchmark reported as an error, unless `ok`.
bool measured(benchmark::State& state, bool ok, const std::string& what) {
    if (ok) return true;
    ++failedChecks;
    state.SkipWithError(("not measured: " + what).c_str());
    return false;
}

template <class F>
double secondsPerCall(F&& f, int calls) {
    f();  // warm
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i) f();
    return seconds(Clock::now() - start) / calls;
}

// --- One gesture ---------------------------------------------------------------------------

// One gesture: the change inside its history group and the view's rebuilds after it. Not
// inlined, so that an instruction count (callgrind --toggle-collect=*oneGesture*) finds it.
__attribute__((noinline)) void oneGesture(QVNavModelBoard* board, int cell, eng::Ref* value) {
    board->startHistoryGroup();
    board->setCellCurrentObject(cell, value, true, nullptr);
    board->updateShipListsAfterChange();
    board->endHistoryGroup();
}

// Args: board size. Each iteration is one gesture on an empty cell near the middle: it becomes
// a ship part (and on the next gesture empty again), as a tap does.
void BM_Gesture(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    auto board = makeBoard(size, 7u + static_cast<unsigned>(size));
    int cell = -1;
    for (int i = board->getCellsCount() / 2 + size / 2; i < board->getCellsCount() && cell < 0; ++i)
        if (board->getCellCurrent(i) == QVNavCellValue::Empty) cell = i;
    if (cell < 0) {
        state.SkipWithError("no empty cell");
        return;
    }
    eng::Ref* values[2] = {QVNavModelBoard::shipObject(), QVNavModelBoard::emptyObject()};
    long iteration = 0;
    FrameShare share;
    for (auto _ : state) {
        oneGesture(board.get(), cell, values[iteration & 1]);
        if ((++iteration & 1023) == 0) {
            state.PauseTiming();
            const auto pausedAt = Clock::now();
            board->getHistory()->reset();
            share.exclude(seconds(Clock::now() - pausedAt));
            state.ResumeTiming();
        }
    }
    // Each gesture flipped the cell: the last one left its value there.
    const QVNavCellValue lastValue = iteration & 1 ? QVNavCellValue::Ship : QVNavCellValue::Empty;
    if (!measured(state, board->getCellCurrent(cell) == lastValue, "the gestures changed no cell")) return;
    state.counters["ships"] = static_cast<double>(board->getShipsCurrent()->count());
    share.report(state);
}
BENCHMARK(BM_Gesture)->Arg(30)->Arg(100)->ArgName("size")->Unit(benchmark::kMicrosecond);

// --- Placement search on a fresh board -----------------------------------------------------

// Args: board size, ship length. Every row and column, split into runs as the view does.
void BM_PlacementSearchFresh(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const int length = static_cast<int>(state.range(1));
    auto board = makeBoard(size, 11u + static_cast<unsigned>(size), true);
    struct Run {
        eng::RefPtr<QVGenModelIntSet> cells;
        bool isColumn;
        int line, hint;
    };
    std::vector<Run> runs;
    for (int isColumn = 0; isColumn < 2; ++isColumn)
        for (int line = 0; line < size; ++line) {
            const int hint = isColumn ? board->getHintValueForCol(line) : board->getHintValueForRow(line);
            for (const auto& run : board->getLineRuns(isColumn != 0, line)) runs.push_back({run, isColumn != 0, line, hint});
        }
    // A change between searches, as play makes them, so that nothing the board keeps from one
    // search helps the next.
    int changed = -1;
    for (int i = 0; i < board->getCellsCount() && changed < 0; ++i)
        if (board->getCellCurrent(i) == QVNavCellValue::Empty) changed = i;
    size_t places = 0;
    FrameShare share;
    for (auto _ : state) {
        state.PauseTiming();
        const auto pausedAt = Clock::now();
        board->setCellCurrentObject(changed, QVNavModelBoard::waterObject(), false, nullptr);
        board->setCellCurrentObject(changed, QVNavModelBoard::emptyObject(), false, nullptr);
        share.exclude(seconds(Clock::now() - pausedAt));
        state.ResumeTiming();
        places = 0;
        for (const Run& run : runs)
            places += static_cast<size_t>(board->checkPlacement(run.cells.get(), length, run.isColumn, run.line, run.hint)->count());
        benchmark::DoNotOptimize(places);
    }
    // A fresh board has room for every ship length up to its side.
    if (!measured(state, places > 0, "the search found no place")) return;
    state.counters["places"] = static_cast<double>(places);
    share.report(state);
}
BENCHMARK(BM_PlacementSearchFresh)
    ->ArgsProduct({{10, 30, 60, 100}, {1, 2, 3, 4}})
    ->ArgNames({"size", "length"})
    ->Unit(benchmark::kMicrosecond);

// --- Opening and saving --------------------------------------------------------------------

constexpr int kBoardSize = 30;
constexpr int kHistoryEntries = 10000;
const char* const kPuzzleId = "NAVB1";  // family + variant + serial number of the document

// A puzzle directory holding caf.xml, save.xml (mid-game) and a 10,000-entry queue.xml, and
// the host answers the open puzzle needs.
class PuzzleDirectory {
public:
    PuzzleDirectory() {
        char pattern[] = "/tmp/bench_core.XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) abort();
        root_ = std::string(made) + "/";
        host_.registerMethod("com/quovelle/generic/GenAppUtils", "getFamilyName", "()Ljava/lang/String;",
                             [](const eng::HostArgs&) { return eng::HostValue::ofText("navora"); });
        auto* files = eng::FileUtils::getInstance();
        files->setWritablePath(root_);
        QVNavPuzzleFactory::initSharedFactory();
        directory_ = QVAppUtils::getDataDir(kPuzzleId)->getString();
        if (!files->createDirectory(directory_)) abort();
        const auto solution = randomSolution(kBoardSize, 5u);
        files->writeFileAtomically(cafPath(), puzzleDocument(solution, kBoardSize));
        files->writeFileAtomically(savePath(), saveDocument(midGame(solution, 9u)));
        writeHistory();
    }
    // The entries of the history written beside the save.
    int entries() const { return entries_; }
    ~PuzzleDirectory() {
        QVGenPuzzle::closeMainPuzzle();
        auto* files = eng::FileUtils::getInstance();
        for (const char* name : {"caf.xml", "save.xml", "queue.xml", "direct.xml"})
            files->removeFile(directory_ + "/" + name);
        // The directories are left to the system's temporary-file cleaning.
    }
    std::string cafPath() const { return directory_ + "/caf.xml"; }
    std::string savePath() const { return directory_ + "/save.xml"; }
    std::string queuePath() const { return directory_ + "/queue.xml"; }
    std::string directPath() const { return directory_ + "/direct.xml"; }

    QVGenPuzzle* open() const {
        auto parameters = eng::Dictionary::create();
        parameters->setObject(eng::String::create(kPuzzleId).get(), PUZZLE_PARAM_CAF_ID);
        parameters->setObject(eng::String::create(cafPath()).get(), PUZZLE_PARAM_CAF_XML);
        parameters->setObject(eng::String::create(savePath()).get(), PUZZLE_PARAM_SAVE_XML);
        return QVGenPuzzle::loadPuzzle(parameters.get());
    }

private:
    // Groups of one to four cell changes played on the board, then closed as the application
    // does: the save and a history that fits it, written together.
    void writeHistory() {
        QVGenPuzzle* puzzle = open();
        QVGenModelBoard* board = puzzle->getBoard();
        bench_history::playHistory(board, kHistoryEntries);
        entries_ = board->getHistory()->getLength();
        puzzle->onPuzzleClosed(nullptr);
        if (!puzzle->getLastSaveError().empty()) abort();
        QVGenPuzzle::closeMainPuzzle();
    }

    eng::ScopedManualClock clock_{1700000000.0};
    eng::ScopedInProcessHost host_;
    std::string root_;
    std::string directory_;
    int entries_ = 0;
};

PuzzleDirectory& puzzleDirectory() {
    static PuzzleDirectory shared;
    return shared;
}

// pugixml alone: read the three files and parse them.
double pugixmlReadAndParse(const PuzzleDirectory& d) {
    auto* files = eng::FileUtils::getInstance();
    return secondsPerCall(
        [&] {
            for (const std::string& path : {d.cafPath(), d.savePath(), d.queuePath()}) {
                const std::string text = files->getStringFromFile(path);
                pugi::xml_document document;
                benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
            }
        },
        20);
}

void BM_OpenPuzzle(benchmark::State& state) {
    const PuzzleDirectory& d = puzzleDirectory();
    const double pugixml = pugixmlReadAndParse(d);
    const auto start = Clock::now();
    QVGenPuzzle* opened = nullptr;
    for (auto _ : state) {
        opened = d.open();
        benchmark::DoNotOptimize(opened->getBoard()->getCellsCount());
    }
    const double ours = seconds(Clock::now() - start) / static_cast<double>(state.iterations());
    // The open read the whole history, and kept it: none of it set aside or cut.
    const QVGenModelHistory* history = opened ? opened->getBoard()->getHistory() : nullptr;
    if (!measured(state, history && history->getLength() == d.entries() && history->hasUndo() &&
                             !eng::FileUtils::getInstance()->isFileExist(d.queuePath() + ".unreadable"),
                  "the open did not keep the " + std::to_string(d.entries()) + "-entry history"))
        return;
    state.counters["entries"] = history->getLength();
    state.counters["pugixml_read_parse_ms"] = pugixml * 1e3;
    state.counters["x_pugixml_read_parse"] = ours / pugixml;
}
BENCHMARK(BM_OpenPuzzle)->Unit(benchmark::kMillisecond);

// Ours and pugixml's alternate, so that both meet the same state of the disk.
template <class Ours>
void compareSaving(benchmark::State& state, const PuzzleDirectory& d, const pugi::xml_document& same, unsigned flags,
                   Ours&& ours) {
    double oursSeconds = 0, pugixmlSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        ours();
        const auto middle = Clock::now();
        std::string text = eng::XmlFile::text(same, "\t", flags);
        benchmark::DoNotOptimize(eng::FileUtils::getInstance()->writeFileAtomically(d.directPath(), text));
        oursSeconds += seconds(middle - start);
        pugixmlSeconds += seconds(Clock::now() - middle);
    }
    state.counters["pugixml_save_write_ms"] = pugixmlSeconds / static_cast<double>(state.iterations()) * 1e3;
    state.counters["ours_ms"] = oursSeconds / static_cast<double>(state.iterations()) * 1e3;
    state.counters["x_pugixml_save_write"] = oursSeconds / pugixmlSeconds;
}

void BM_SaveSaveDocument(benchmark::State& state) {
    const PuzzleDirectory& d = puzzleDirectory();
    QVGenPuzzle* puzzle = d.open();
    pugi::xml_document same;
    same.reset(puzzle->getSavedPuzzle());
    compareSaving(state, d, same, pugi::format_indent, [&] { puzzle->onPuzzleClosed(nullptr); });
    measured(state, puzzle->getLastSaveError().empty() &&
                        eng::FileUtils::getInstance()->getStringFromFile(d.savePath()) == eng::XmlFile::text(same, "\t", pugi::format_indent),
             "the save was not written");
}
BENCHMARK(BM_SaveSaveDocument)->Unit(benchmark::kMillisecond);

void BM_SaveHistory(benchmark::State& state) {
    const PuzzleDirectory& d = puzzleDirectory();
    QVGenPuzzle* puzzle = d.open();
    QVGenModelHistory* history = puzzle->getBoard()->getHistory();
    pugi::xml_document same;
    const std::string text = eng::FileUtils::getInstance()->getStringFromFile(d.queuePath());
    same.load_buffer(text.data(), text.size());
    compareSaving(state, d, same, pugi::format_default, [&] { history->save(); });
    // Every iteration wrote the whole history: the file holds all its entries.
    pugi::xml_document written;
    const std::string after = eng::FileUtils::getInstance()->getStringFromFile(d.queuePath());
    written.load_buffer(after.data(), after.size());
    int nodes = 0;
    for (pugi::xml_node node = written.first_child().child("node"); node; node = node.next_sibling("node")) ++nodes;
    if (!measured(state, !history->getIsDirty() && history->getLength() == d.entries() && nodes == d.entries(),
                  "the save wrote " + std::to_string(nodes) + " of " + std::to_string(d.entries()) + " entries"))
        return;
    state.counters["entries"] = history->getLength();
}
BENCHMARK(BM_SaveHistory)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (failedChecks > 0) std::fprintf(stderr, "bench_core: %d benchmark(s) did not measure what they name\n", failedChecks);
    return failedChecks > 0 ? 1 : 0;
}
