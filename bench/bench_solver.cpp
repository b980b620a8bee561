// The solver, the generator and the hint, per board size.
//
//   Generate/N   a puzzle of the hardest level (4) on an N x N board, one seed per
//                iteration; counters: the puzzles refused within the attempts allowed
//
// Every timed case reports median_ms over its iterations and, where the size has a goal,
// goal_ms and median/goal (below 1 meets the goal).
//   Solve/N      all deductions to the end on a generated puzzle of level 4 (3 if the seed
//                made none); baseline: Count/N, the exhaustive counter on the same puzzle
//   Hint/N       the explained hint on a board half played (correct cells only), and with
//                one wrong cell (the worst case: the wrong cell is explained by a full solve)
//   HintBeyondTheTiers/N   the hint on a board no technique goes on from (the puzzle without
//                its given cells): the deeper trial's bounded search, then a reveal
//
// The sizes' goals: generation 4 ms at 10 x 10, 15 ms at 15 x 15, 1 s at 30 x 30; solving
// 0.2 ms at 10 x 10 and 5 ms at 30 x 30; a hint at 30 x 30 within a frame (25 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "navora/solver/QVNavGenerator.h"
#include "navora/solver/QVNavHint.h"
#include "navora/solver/QVNavSolutionCounter.h"
#include "navora/solver/QVNavSolver.h"

namespace {

double goalGenerateMs(int size) {
    switch (size) {
        case 10: return 4;
        case 15: return 15;
        case 30: return 1000;
        default: return 0;
    }
}

double goalSolveMs(int size) { return size == 10 ? 0.2 : size == 30 ? 5 : 0; }

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One generated puzzle per size, made once.
const QVNavGeneratedPuzzle& puzzleOfSize(int size) {
    static std::map<int, QVNavGeneratedPuzzle> made;
    auto found = made.find(size);
    if (found != made.end()) return found->second;
    QVNavGeneratorOptions options;
    options.rows = options.cols = size;
    options.seed = 11;
    options.level = 4;
    QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
    if (!generated.ok) {
        options.level = 3;
        generated = QVNavGenerator::generate(options);
    }
    return made.emplace(size, generated).first->second;
}

std::vector<int> startOf(const QVNavGeneratedPuzzle& generated) {
    std::vector<int> start(generated.source.size(), 0);
    for (size_t i = 0; i < start.size(); ++i) start[i] = qvnav::isGiven(generated.source[i]) ? generated.source[i] : qvnav::toInt(QVNavCellValue::Empty);
    return start;
}

// Times every iteration of `body`, and reports the median, the goal and their ratio (the
// goal ratio of each size in one run; below 1 meets it).
template <class Body>
void timedIterations(benchmark::State& state, double goalMs, Body&& body) {
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        body();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = median(times);
    if (goalMs > 0) {
        state.counters["goal_ms"] = goalMs;
        state.counters["median/goal"] = median(times) / goalMs;
    }
}

void Generate(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    int refused = 0;
    uint64_t seed = 1;
    timedIterations(state, goalGenerateMs(size), [&] {
        QVNavGeneratorOptions options;
        options.rows = options.cols = size;
        options.level = QVNavGenerator::kMaxLevel;
        options.seed = seed++;
        const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(options);
        refused += generated.ok ? 0 : 1;
        benchmark::DoNotOptimize(generated.grade);
    });
    state.counters["refused"] = refused;
}

// One full solve, out of line so that an instruction counter can collect it alone
// (valgrind --tool=callgrind --toggle-collect='*solveToTheEnd*').
[[gnu::noinline]] bool solveToTheEnd(const QVNavSolverPuzzle& puzzle, const std::vector<int>& start) {
    QVNavSolver solver(puzzle, start);
    const QVNavSolveResult result = solver.solve(4);
    benchmark::DoNotOptimize(result.grade);
    return result.solved;
}

// One explained hint, out of line for the same reason ('*hintOnce*').
[[gnu::noinline]] int hintOnce(const QVNavSolverPuzzle& puzzle, const std::vector<int>& solution,
                               const std::vector<int>& current) {
    return static_cast<int>(QVNavHint::find(puzzle, solution, current).kind);
}

void Solve(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const QVNavGeneratedPuzzle& generated = puzzleOfSize(size);
    const std::vector<int> start = startOf(generated);
    bool solved = true;
    timedIterations(state, goalSolveMs(size), [&] { solved = solveToTheEnd(generated.puzzle, start) && solved; });
    state.counters["level"] = generated.grade;
    state.counters["solved"] = solved ? 1 : 0;
}

void Count(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const QVNavGeneratedPuzzle& generated = puzzleOfSize(size);
    const std::vector<int> start = startOf(generated);
    int solutions = 0;
    for (auto _ : state) {
        QVNavSolutionCounter counter(generated.puzzle, start);
        solutions = counter.count();
        benchmark::DoNotOptimize(solutions);
    }
    state.counters["solutions"] = solutions;
}

// A board half played: every other open cell of the solution placed, or that and one wrong.
void Hint(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const bool withWrongCell = state.range(1) != 0;
    const QVNavGeneratedPuzzle& generated = puzzleOfSize(size);
    std::vector<int> solution(generated.source.size()), current = startOf(generated);
    for (size_t i = 0; i < solution.size(); ++i) {
        solution[i] = generated.source[i];
        if (!qvnav::isGiven(generated.source[i]) && i % 2 == 0) current[i] = generated.source[i];
    }
    if (withWrongCell) {
        for (size_t i = 1; i < current.size(); i += 2) {
            if (current[i] == QVNavCellValue::Empty) {
                current[i] = solution[i] == QVNavCellValue::Ship ? qvnav::toInt(QVNavCellValue::Water) : qvnav::toInt(QVNavCellValue::Ship);
                break;
            }
        }
    }
    timedIterations(state, size == 30 ? 25 : 0, [&] {
        benchmark::DoNotOptimize(hintOnce(generated.puzzle, solution, current));
    });
}

// A board the tiers cannot go on from: the generated puzzle with its given cells taken away
// (several solutions), so the hint's deeper trial looks at every open cell before it reveals.
void HintBeyondTheTiers(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const QVNavGeneratedPuzzle& generated = puzzleOfSize(size);
    QVNavSolverPuzzle puzzle = generated.puzzle;
    std::fill(puzzle.givenShapes.begin(), puzzle.givenShapes.end(), ShipSegmentNone);
    std::vector<int> solution(generated.source.size());
    for (size_t i = 0; i < solution.size(); ++i) solution[i] = qvnav::toInt(qvnav::decided(generated.source[i]));
    const std::vector<int> current(solution.size(), 0);
    int kind = 0;
    timedIterations(state, size == 30 ? 25 : 0, [&] { kind = hintOnce(puzzle, solution, current); });
    state.counters["kind"] = kind;
}

}  // namespace

BENCHMARK(Generate)->ArgName("size")->Arg(6)->Arg(10)->Arg(15)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(Generate)->ArgName("size")->Arg(20)->Arg(30)->Iterations(3)->Unit(benchmark::kMillisecond);
// Fixed iterations, so that instruction counts (callgrind) compare between runs.
BENCHMARK(Solve)->ArgName("size")->Arg(10)->Arg(15)->Iterations(400)->Unit(benchmark::kMillisecond);
BENCHMARK(Solve)->ArgName("size")->Arg(30)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(Count)->ArgName("size")->Arg(10)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(HintBeyondTheTiers)->ArgName("size")->Arg(10)->Arg(30)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(Hint)->ArgNames({"size", "wrong"})->Args({10, 0})->Args({30, 0})->Args({30, 1})->Iterations(40)->Unit(benchmark::kMillisecond);
