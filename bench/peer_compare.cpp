// peer_compare: the generator and the solver side by side with a comparison peer's, in one
// process, seed by seed interleaved (ours, then the peer's, for each seed), so that both see
// the same load of a shared machine.
//
//   peer_compare [--sizes 10,15,20,25,30] [--levels 1,2,3,4] [--seeds 21] [--only WHAT]
//   peer_compare --effort [--sizes …] [--levels …] [--seeds N]
//
// Per size and level: the median over the seeds of generating one puzzle (ours at level L,
// the peer at its difficulty L - 1 with our default fleet of the size), then of solving each
// one's hardest puzzles (ours of level 4 with our solver, the peer's hardest with its own),
// and the peer's hardest with our solver (converted: numbers, given water and given parts).
// Every solve is checked: ours must end solved with the generator's solution; the peer's
// must report a full grid. A line says how many did not.
//
// The exit status is 1 when ours refused a puzzle or solved one wrongly.
//
// Built with the peer only when the build names its library (-DNAVORA_PEER_BOATS=DIR, the
// directory of build.sh's libboats.a and the header's directory); without it, our side alone
// is timed and the peer's columns say "-".
//
// --effort prints, per size and level, an effort of our puzzles that owes nothing to our
// solver's grading: the branches the exhaustive counter takes to prove each unique, and (with
// the peer) how many the peer's solver finishes and how long it takes.
//
// For instruction counts, --only restricts the run to one side and one kind (ours-generate,
// peer-generate, ours-solve, peer-solve, ours-solve-peer), each inside an out-of-line
// function that valgrind --tool=callgrind --toggle-collect='*measured*' collects alone.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "navora/solver/QVNavGenerator.h"
#include "navora/solver/QVNavSolutionCounter.h"
#include "navora/solver/QVNavSolver.h"

#ifdef NAVORA_WITH_PEER_BOATS
extern "C" {
#include "boats_wrap.h"
}
#endif

namespace {

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<int> numbersOf(const char* text) {
    std::vector<int> out;
    for (const char* p = text; *p;) {
        char* end = nullptr;
        const long v = std::strtol(p, &end, 10);
        if (end == p) {
            ++p;
            continue;
        }
        out.push_back(static_cast<int>(v));
        p = end;
    }
    return out;
}

std::vector<int> startOf(const QVNavGeneratedPuzzle& generated) {
    std::vector<int> start(generated.source.size(), 0);
    for (size_t i = 0; i < start.size(); ++i) start[i] = generated.source[i] < 0 ? generated.source[i] : 0;
    return start;
}

std::vector<QVNavCellValue> solutionOf(const QVNavGeneratedPuzzle& generated) {
    std::vector<QVNavCellValue> cells;
    for (int v : generated.source) cells.push_back(v == 2 || v == -2 ? QVNavCellValue::Ship : QVNavCellValue::Water);
    return cells;
}

QVNavGeneratorOptions optionsOf(int size, int level, uint64_t seed) {
    QVNavGeneratorOptions options;
    options.rows = options.cols = size;
    options.level = level;
    options.seed = seed;
    return options;
}

[[gnu::noinline]] QVNavGeneratedPuzzle measuredOursGenerate(int size, int level, uint64_t seed) {
    return QVNavGenerator::generate(optionsOf(size, level, seed));
}

[[gnu::noinline]] bool measuredOursSolve(const QVNavSolverPuzzle& puzzle, const std::vector<int>& start,
                                         const std::vector<QVNavCellValue>* solution) {
    QVNavSolver solver(puzzle, start);
    const QVNavSolveResult result = solver.solve(4);
    return result.solved && (!solution || result.cells == *solution);
}

#ifdef NAVORA_WITH_PEER_BOATS
// The peer's parameters for our default fleet of the size: ships per length.
void* peerParams(int size, int difficulty) {
    const std::vector<int> fleet = QVNavGenerator::defaultFleet(size, size);
    const int longest = *std::max_element(fleet.begin(), fleet.end());
    std::vector<int> counts(static_cast<size_t>(longest), 0);
    for (int length : fleet) ++counts[static_cast<size_t>(length - 1)];
    return peer_boats_params(size, size, longest, counts.data(), difficulty);
}

[[gnu::noinline]] char* measuredPeerGenerate(void* params, uint64_t seed) { return peer_boats_new_desc(params, seed); }

[[gnu::noinline]] bool measuredPeerSolve(void* params, const char* desc) {
    void* state = peer_boats_state(params, desc);
    if (!state) return false;
    char* solved = peer_boats_solve(state);
    bool full = solved != nullptr && solved[0] == 'S';
    for (const char* p = solved ? solved + 1 : ""; full && *p; ++p) full = *p != '-';
    peer_free(solved);
    peer_boats_free_state(state);
    return full;
}

// The peer's description as our puzzle: its w column numbers, then its h row numbers, then
// the grid with runs of open cells as letters (a = 1 … z = 26) and given cells as capitals
// (W water, S a one-cell ship, T B L R the top, bottom, left and right ends, C a middle, V a
// ship part of no known shape, which we take as a placed ship part).
bool peerPuzzleAsOurs(const char* desc, int size, QVNavSolverPuzzle* puzzle, std::vector<int>* start) {
    const int count = size * size;
    puzzle->rows = puzzle->cols = size;
    puzzle->fleet = QVNavGenerator::defaultFleet(size, size);
    puzzle->rowHints.clear();
    puzzle->colHints.clear();
    puzzle->givenShapes.assign(static_cast<size_t>(count), 0);
    start->assign(static_cast<size_t>(count), 0);
    std::vector<int> clues;
    const char* p = desc;
    while (*p && static_cast<int>(clues.size()) < 2 * size) {
        if (*p >= '0' && *p <= '9') {
            clues.push_back(std::atoi(p));
            while (*p >= '0' && *p <= '9') ++p;
        } else if (*p == '-') {
            return false;  // a line without its number: not a puzzle of ours
        } else {
            ++p;
        }
    }
    if (static_cast<int>(clues.size()) != 2 * size) return false;
    puzzle->colHints.assign(clues.begin(), clues.begin() + size);
    puzzle->rowHints.assign(clues.begin() + size, clues.end());
    int cell = 0;
    for (; *p && cell <= count; ++p) {
        if (*p >= 'a' && *p <= 'z') {
            cell += *p - 'a' + 1;
            continue;
        }
        if (!(*p >= 'A' && *p <= 'Z')) continue;
        if (cell >= count) return false;
        const size_t at = static_cast<size_t>(cell++);
        switch (*p) {
            case 'W': (*start)[at] = -1; break;
            case 'S': (*start)[at] = -2; puzzle->givenShapes[at] = 1; break;
            case 'C': (*start)[at] = -2; puzzle->givenShapes[at] = 2; break;
            case 'T': (*start)[at] = -2; puzzle->givenShapes[at] = 3; break;
            case 'B': (*start)[at] = -2; puzzle->givenShapes[at] = 4; break;
            case 'L': (*start)[at] = -2; puzzle->givenShapes[at] = 5; break;
            case 'R': (*start)[at] = -2; puzzle->givenShapes[at] = 6; break;
            case 'V': (*start)[at] = 2; break;
            default: return false;
        }
    }
    return puzzle->isWellFormed();
}
#endif

std::string ms(double value) {
    if (value < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, value < 10 ? "%.3f" : "%.1f", value);
    return text;
}

std::string ratio(double ours, double peer) {
    if (ours <= 0 || peer < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", peer / ours);
    return text;
}

#ifdef NAVORA_WITH_PEER_BOATS
// Our puzzle as the peer's description (the inverse of peerPuzzleAsOurs).
std::string oursAsPeerPuzzle(const QVNavGeneratedPuzzle& made) {
    const QVNavSolverPuzzle& puzzle = made.puzzle;
    std::string desc;
    for (int clue : puzzle.colHints) desc += std::to_string(clue) + ",";
    for (int r = 0; r < puzzle.rows; ++r) desc += std::to_string(puzzle.rowHints[static_cast<size_t>(r)]) + (r + 1 < puzzle.rows ? "," : "");
    int open = 0;
    auto flush = [&] {
        for (; open > 0; open -= std::min(open, 26)) desc += static_cast<char>('a' + std::min(open, 26) - 1);
    };
    static const char kShapes[] = {'V', 'S', 'C', 'T', 'B', 'L', 'R'};
    for (int cell = 0; cell < puzzle.cellCount(); ++cell) {
        const int value = made.source[static_cast<size_t>(cell)];
        if (value >= 0) {
            ++open;
            continue;
        }
        flush();
        const int shape = puzzle.givenShapes[static_cast<size_t>(cell)];
        desc += value == -1 ? 'W' : kShapes[shape >= 0 && shape <= 6 ? shape : 0];
    }
    flush();
    return desc;
}
#endif

// An effort of our puzzles that owes nothing to our solver's grading: the branches of the
// exhaustive counter (its own search over the rules) to prove the puzzle unique, and, with
// the peer, how many of them the peer's solver finishes and its time on them.
void printEffort(const std::vector<int>& sizes, const std::vector<int>& levels, int seeds) {
    std::printf("size level | counter branches: median  highest | peer solves ours: solved  median ms | our score median\n");
    for (int size : sizes) {
        for (int level : levels) {
            std::vector<double> nodes, peerMs, scores;
            int peerSolved = 0, made = 0;
            for (int seed = 1; seed <= seeds; ++seed) {
                const QVNavGeneratedPuzzle generated = QVNavGenerator::generate(optionsOf(size, level, static_cast<uint64_t>(seed)));
                if (!generated.ok) continue;
                ++made;
                scores.push_back(generated.score);
                QVNavSolutionCounter counter(generated.puzzle, startOf(generated));
                counter.count();
                nodes.push_back(static_cast<double>(counter.nodes()));
#ifdef NAVORA_WITH_PEER_BOATS
                void* params = peerParams(size, 3);
                const std::string desc = oursAsPeerPuzzle(generated);
                const double t0 = nowMs();
                const bool ok = measuredPeerSolve(params, desc.c_str());
                peerMs.push_back(nowMs() - t0);
                peerSolved += ok ? 1 : 0;
                peer_boats_free_params(params);
#endif
            }
            std::sort(nodes.begin(), nodes.end());
            std::printf("%4d %5d | %22.0f %8.0f | %13d/%-2d %9s | %6.0f\n", size, level, median(nodes),
                        nodes.empty() ? 0.0 : nodes.back(), peerSolved, made, ms(median(peerMs)).c_str(), median(scores));
            std::fflush(stdout);
        }
    }
}

struct Row {
    std::vector<double> oursGenerate, peerGenerate, oursSolve, peerSolve, oursOnPeer;
    int oursRefused = 0, oursWrong = 0, peerUnsolved = 0, oursOnPeerUnsolved = 0, peerUnconverted = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {10, 15, 20, 25, 30}, levels = {1, 2, 3, 4};
    int seeds = 21;
    std::string only;
    bool effort = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--sizes" && i + 1 < argc) sizes = numbersOf(argv[++i]);
        else if (arg == "--levels" && i + 1 < argc) levels = numbersOf(argv[++i]);
        else if (arg == "--seeds" && i + 1 < argc) seeds = std::atoi(argv[++i]);
        else if (arg == "--only" && i + 1 < argc) only = argv[++i];
        else if (arg == "--effort") effort = true;
        else {
            std::fprintf(stderr, "usage: peer_compare [--sizes A,B] [--levels A,B] [--seeds N] [--only WHAT]\n");
            return 2;
        }
    }
    if (effort) {
        printEffort(sizes, levels, seeds);
        return 0;
    }
    auto wanted = [&](const char* what) { return only.empty() || only == what; };
#ifdef NAVORA_WITH_PEER_BOATS
    const bool withPeer = true;
#else
    const bool withPeer = false;
    std::printf("(built without the peer: -DNAVORA_PEER_BOATS=DIR adds its columns)\n");
#endif
    std::printf("size level | generate ms: ours  peer  peer/ours | solve hardest ms: ours  peer  peer/ours | "
                "peer's hardest, ours ms  peer/ours | not solved or refused\n");
    bool failed = false;
    for (int size : sizes) {
        // The hardest puzzles of each side, made once per size and solved per seed.
        std::vector<QVNavGeneratedPuzzle> oursHardest;
        std::vector<std::string> peerHardest;
        for (int level : levels) {
            Row row;
#ifdef NAVORA_WITH_PEER_BOATS
            void* params = peerParams(size, level - 1);
            if (const char* error = peer_boats_validate(params)) {
                std::printf("%4d %5d | the peer refuses the parameters: %s\n", size, level, error);
                peer_boats_free_params(params);
                continue;
            }
#endif
            for (int seed = 1; seed <= seeds; ++seed) {
                if (wanted("ours-generate") || (level == 4 && wanted("ours-solve"))) {
                    const double t0 = nowMs();
                    QVNavGeneratedPuzzle made = measuredOursGenerate(size, level, static_cast<uint64_t>(seed));
                    row.oursGenerate.push_back(nowMs() - t0);
                    if (!made.ok) ++row.oursRefused;
                    else if (level == 4) oursHardest.push_back(std::move(made));
                }
#ifdef NAVORA_WITH_PEER_BOATS
                if (wanted("peer-generate") || (level == 4 && (wanted("peer-solve") || wanted("ours-solve-peer")))) {
                    const double t0 = nowMs();
                    char* desc = measuredPeerGenerate(params, static_cast<uint64_t>(seed));
                    row.peerGenerate.push_back(nowMs() - t0);
                    if (level == 4 && desc) peerHardest.push_back(desc);
                    peer_free(desc);
                }
#endif
            }
            // The solves, interleaved per puzzle: ours on ours, the peer on its own, ours on the
            // peer's.
            if (level == 4) {
                const size_t n = std::max(oursHardest.size(), peerHardest.size());
                for (size_t k = 0; k < n; ++k) {
                    if (k < oursHardest.size() && wanted("ours-solve")) {
                        const QVNavGeneratedPuzzle& made = oursHardest[k];
                        const std::vector<int> start = startOf(made);
                        const std::vector<QVNavCellValue> solution = solutionOf(made);
                        const double t0 = nowMs();
                        const bool ok = measuredOursSolve(made.puzzle, start, &solution);
                        row.oursSolve.push_back(nowMs() - t0);
                        if (!ok) ++row.oursWrong;
                    }
#ifdef NAVORA_WITH_PEER_BOATS
                    if (k < peerHardest.size()) {
                        void* hard = peerParams(size, 3);
                        if (wanted("peer-solve")) {
                            const double t0 = nowMs();
                            const bool ok = measuredPeerSolve(hard, peerHardest[k].c_str());
                            row.peerSolve.push_back(nowMs() - t0);
                            if (!ok) ++row.peerUnsolved;
                        }
                        QVNavSolverPuzzle puzzle;
                        std::vector<int> start;
                        if (wanted("ours-solve-peer")) {
                            if (peerPuzzleAsOurs(peerHardest[k].c_str(), size, &puzzle, &start)) {
                                const double t0 = nowMs();
                                const bool ok = measuredOursSolve(puzzle, start, nullptr);
                                row.oursOnPeer.push_back(nowMs() - t0);
                                if (!ok) ++row.oursOnPeerUnsolved;
                            } else {
                                ++row.peerUnconverted;
                            }
                        }
                        peer_boats_free_params(hard);
                    }
#endif
                }
            }
#ifdef NAVORA_WITH_PEER_BOATS
            peer_boats_free_params(params);
#endif
            if (row.oursRefused || row.oursWrong) failed = true;
            const double og = median(row.oursGenerate), pg = median(row.peerGenerate);
            std::printf("%4d %5d | %8s %8s %6s", size, level, ms(og).c_str(), ms(pg).c_str(), ratio(og, pg).c_str());
            if (level == 4) {
                const double os = median(row.oursSolve), ps = median(row.peerSolve), op = median(row.oursOnPeer);
                std::printf(" | %8s %8s %6s | %8s %6s", ms(os).c_str(), ms(ps).c_str(), ratio(os, ps).c_str(),
                            ms(op).c_str(), ratio(op, ps).c_str());
                std::printf(" | ours refused %d, wrong %d; peer unsolved %d; ours on the peer's unsolved %d of %zu",
                            row.oursRefused, row.oursWrong, row.peerUnsolved, row.oursOnPeerUnsolved,
                            row.oursOnPeer.size());
                if (row.peerUnconverted) std::printf(", %d not convertible", row.peerUnconverted);
            } else {
                std::printf(" | %8s %8s %6s | %8s %6s | ours refused %d", "", "", "", "", "", row.oursRefused);
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    (void)withPeer;
    // Ours must have made every puzzle asked for and solved each to its solution.
    return failed ? 1 : 0;
}
