// Speed of the ship board's work that runs while the player plays:
//  - the placement search the view runs when a ship length is picked: every row and every
//    column, split into runs as the view splits them, for each length of the fleet;
//  - the two ship-list rebuilds over the whole board (init, clear and the update after many
//    changes run them; the update after one change costs what BM_Gesture of bench_core shows);
//  - one recorded change with its conflict update.
// On 10x10, 20x20 and 30x30 boards in mid-game (and the rebuilds once more on very wide boards
// of a hostile document). Each result is also given as a fraction of
// one frame at 40 frames per second (25 ms): "frame_fraction" (0.01 is 1 % of the frame;
// the console shows small values with SI prefixes, 2.5m = 0.0025).
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "generic/model/QVGenModelHistory.h"
#include "generic/model/QVGenModelIntSet.h"
#include "navora/records/QVNavFormatPuzzle.h"
#include "navora/records/QVNavFormatSave.h"
#include "navora/model/QVNavModelBoard.h"

#include "BenchBoards.h"

namespace {

using namespace bench_boards;

struct Run {
    eng::RefPtr<QVGenModelIntSet> cells;
    bool isColumn;
    int line;
    int hint;
};

// The runs the view hands to the search: stretches of empty cells and ship parts that are not
// part of a completed ship, in every row and every column.
std::vector<Run> viewRuns(const QVNavModelBoard* board) {
    std::vector<Run> runs;
    for (int isColumn = 0; isColumn < 2; ++isColumn) {
        const int lines = isColumn ? board->getColsCount() : board->getRowsCount();
        for (int line = 0; line < lines; ++line) {
            const int hint = isColumn ? board->getHintValueForCol(line) : board->getHintValueForRow(line);
            for (const auto& run : board->getLineRuns(isColumn != 0, line))
                runs.push_back({run, isColumn != 0, line, hint});
        }
    }
    return runs;
}

// Args: board size, ship length.
void BM_PlacementSearch(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const int length = static_cast<int>(state.range(1));
    auto board = makeBoard(size, 7u + static_cast<unsigned>(size));
    const auto runs = viewRuns(board.get());
    int places = 0;
    FrameShare share;
    for (auto _ : state) {
        places = 0;
        for (const Run& run : runs)
            places += board->checkPlacement(run.cells.get(), length, run.isColumn, run.line, run.hint)->count();
        benchmark::DoNotOptimize(places);
    }
    state.counters["runs"] = static_cast<double>(runs.size());
    state.counters["places"] = places;
    share.report(state);
}
BENCHMARK(BM_PlacementSearch)
    ->ArgsProduct({{10, 20, 30}, {1, 2, 3, 4}})
    ->ArgNames({"size", "length"})
    ->Unit(benchmark::kMicrosecond);

// The two ship-list rebuilds over the whole board.
void BM_ShipListRebuild(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    auto board = makeBoard(size, 7u + static_cast<unsigned>(size));
    FrameShare share;
    for (auto _ : state) {
        board->findoutCurrentCompletedShip();
        board->findoutInvalidCompletedShip();
        benchmark::DoNotOptimize(board->getShipsCurrent()->count());
    }
    state.counters["ships"] = static_cast<double>(board->getShipsCurrent()->count());
    share.report(state);
}
BENCHMARK(BM_ShipListRebuild)->Arg(10)->Arg(20)->Arg(30)->ArgName("size")->Unit(benchmark::kMicrosecond);

// The same rebuilds on a damaged or hostile document: a board of two rows and `width` columns
// whose first row is one run of ship cells with a ship cell under its last cell, so no cell
// of the row starts a ship. The time per rebuild grows with the width, not with its square.
void BM_ShipListRebuildWideRun(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    std::vector<int> values(static_cast<size_t>(2 * width), 1);
    for (int c = 0; c < width; ++c) values[static_cast<size_t>(c)] = 2;
    values[static_cast<size_t>(2 * width - 1)] = 2;
    std::vector<int> row0, row1;
    for (int c = 0; c < width; ++c) {
        row0.push_back(c);
        row1.push_back(width + c);
    }
    std::ostringstream puzzle;
    puzzle << "<puzzle><header><formatVersion major=\"1\" minor=\"0\"/>"
           << "<code family=\"NAV\" variant=\"B\" model=\"bench\"/></header><data>"
           << "<source>" << tokens(values) << "</source><placement><row y=\"0\">" << tokens(row0)
           << "</row><row y=\"1\">" << tokens(row1) << "</row></placement><dimensions width=\"" << width
           << "\" height=\"2\"/></data></puzzle>";
    std::ostringstream save;
    save << "<ssavn:save xmlns:ssavn=\"bench.invalid/xsd/puzzle/save\"><header><time total=\"60\"/>"
         << "<flags solved=\"false\"/><code serial=\"1\"/></header><data><source>" << tokens(values)
         << "</source><pencilMarks></pencilMarks></data></ssavn:save>";
    auto board = boardFromDocuments(puzzle.str(), save.str());
    FrameShare share;
    for (auto _ : state) {
        board->findoutCurrentCompletedShip();
        board->findoutInvalidCompletedShip();
        benchmark::DoNotOptimize(board->getShipsCurrent()->count());
    }
    state.counters["cells"] = board->getCellsCount();
    share.report(state);
}
BENCHMARK(BM_ShipListRebuildWideRun)->Arg(1000)->Arg(4000)->Arg(16000)->ArgName("width")->Unit(benchmark::kMicrosecond);

// One recorded change and its conflict update: an empty cell in the middle of the board
// becomes a ship part, then empty again, alternately (each iteration is one change).
void BM_RecordedChange(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    auto board = makeBoard(size, 7u + static_cast<unsigned>(size));
    int cell = -1;
    for (int i = board->getCellsCount() / 2; i < board->getCellsCount() && cell < 0; ++i)
        if (board->getCellCurrent(i) == QVNavCellValue::Empty) cell = i;
    if (cell < 0) {
        state.SkipWithError("no empty cell");
        return;
    }
    int value = 2;
    long iteration = 0;
    FrameShare share;
    for (auto _ : state) {
        board->setCellCurrent(cell, value, true, nullptr);
        value = 2 - value;
        if ((++iteration & 1023) == 0) {
            // Keep the history from growing without bound over millions of iterations.
            state.PauseTiming();
            const auto pausedAt = std::chrono::steady_clock::now();
            board->getHistory()->reset();
            share.exclude(std::chrono::duration<double>(std::chrono::steady_clock::now() - pausedAt).count());
            state.ResumeTiming();
        }
    }
    share.report(state);
}
BENCHMARK(BM_RecordedChange)->Arg(10)->Arg(20)->Arg(30)->ArgName("size")->Unit(benchmark::kMicrosecond);

}  // namespace
