// Locks what the generator makes and what the solver deduces, so that work on their speed
// can show it changed nothing: per case (size, level, seed) a digest of the generated puzzle
// (cells, grade, given cells, attempts), of every step of a full solve (technique, changes,
// reasons, counts, what a trial assumed and what broke), and of the hints on a half-played
// board with and without a wrong cell.
//
// A second table locks the steps asked midway: walking a puzzle step by step, what each
// technique finds at every point (from the given cells, and from a board with a wrong cell),
// since a solver keeps what it learnt between searches (how far each technique looked, the
// trials found quiet, the rules found holding) and must find what it found before.
//
// When a change to the deductions is meant, the digests change with it: the failure prints
// the new value of every case.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "navora/solver/QVNavGenerator.h"
#include "navora/solver/QVNavHint.h"
#include "navora/solver/QVNavSolver.h"

namespace {

// FNV-1a over the values fed in.
struct Digest {
    uint64_t value = 1469598103934665603ull;
    void add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            value ^= static_cast<uint64_t>(v >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
    void add(const std::string& text) {
        add(static_cast<int64_t>(text.size()));
        for (char ch : text) add(static_cast<int64_t>(ch));
    }
};

void addStep(Digest& digest, const QVNavSolverStep& step) {
    digest.add(static_cast<int>(step.technique));
    for (const QVNavSolverChange& change : step.changes) {
        digest.add(change.cell);
        digest.add(qvnav::toInt(change.value));
    }
    digest.add(-1);
    for (int cell : step.reasonCells) digest.add(cell);
    digest.add(-2);
    for (const QVNavSolverLine& line : step.reasonLines) digest.add(line.index * 2 + (line.isColumn ? 1 : 0));
    digest.add(-3);
    digest.add(step.shipLength);
    digest.add(step.count);
    digest.add(qvnav::toInt(step.trialValue));
    digest.add(static_cast<int>(step.refutedBy));
    digest.add(step.contradiction);
}

void addHint(Digest& digest, const QVNavHint& hint) {
    digest.add(static_cast<int>(hint.kind));
    digest.add(hint.wrongCell);
    digest.add(hint.wrongValue);
    digest.add(hint.text);
    addStep(digest, hint.step);
}

// Every other ship cell of the solution placed; with `wrong`, also the first open cell after
// the middle of the board set to the other value.
std::vector<int> halfPlayed(const QVNavGeneratedPuzzle& generated, bool wrong) {
    std::vector<int> current(generated.source.size(), 0);
    for (size_t i = 0; i < current.size(); ++i) {
        const int v = generated.source[i];
        if (v < 0 || (v > 0 && i % 2 == 0)) current[i] = v;
    }
    for (size_t i = current.size() / 2; wrong && i < current.size(); ++i) {
        if (current[i] != 0) continue;
        current[i] = generated.source[i] == 2 ? 1 : 2;
        break;
    }
    return current;
}

QVNavGeneratedPuzzle generatedPuzzle(int rows, int cols, int level, uint64_t seed) {
    QVNavGeneratorOptions options;
    options.rows = rows;
    options.cols = cols;
    options.level = level;
    options.seed = seed;
    return QVNavGenerator::generate(options);
}

// The board as it opens: the given cells only.
std::vector<int> givenCellsOf(const QVNavGeneratedPuzzle& generated) {
    std::vector<int> start(generated.source.size(), 0);
    for (size_t i = 0; i < start.size(); ++i) start[i] = generated.source[i] < 0 ? generated.source[i] : 0;
    return start;
}

uint64_t digestOf(int rows, int cols, int level, uint64_t seed) {
    const QVNavGeneratedPuzzle generated = generatedPuzzle(rows, cols, level, seed);
    Digest digest;
    digest.add(generated.ok ? 1 : 0);
    digest.add(generated.grade);
    digest.add(generated.attempts);
    digest.add(generated.givenCount);
    for (int v : generated.source) digest.add(v);
    if (!generated.ok) return digest.value;
    QVNavSolver solver(generated.puzzle, givenCellsOf(generated));
    const QVNavSolveResult result = solver.solve(4, true);
    digest.add(result.solved ? 1 : 0);
    digest.add(result.grade);
    for (const QVNavSolverStep& step : result.steps) addStep(digest, step);
    addHint(digest, QVNavHint::find(generated.puzzle, generated.source, halfPlayed(generated, false)));
    addHint(digest, QVNavHint::find(generated.puzzle, generated.source, halfPlayed(generated, true)));
    return digest.value;
}

struct DigestCase {
    int rows, cols, level;
    uint64_t seed;
    uint64_t digest;
};

const DigestCase kCases[] = {
    {6, 6, 1, 1, 0x589712a2e6603811ull},
    {6, 6, 2, 2, 0x100623155bb9e5d5ull},
    {6, 6, 3, 3, 0x9743ed1a94ccef4aull},
    {6, 6, 4, 4, 0x530eac7a8ec45a19ull},
    {8, 8, 4, 5, 0x42535d4f4d21ecd8ull},
    {8, 12, 3, 6, 0x23c438a6e032345eull},
    {8, 12, 4, 7, 0x8430da23e78575acull},
    {10, 10, 1, 8, 0x72fc1afdb40a5b60ull},
    {10, 10, 2, 9, 0x516d81eac93208ddull},
    {10, 10, 3, 10, 0xbda20a4e2b448f7eull},
    {10, 10, 4, 11, 0x7f4e932db6344a5full},
    {10, 10, 4, 12, 0xd8a27ab00b184c2cull},
    {10, 10, 4, 13, 0x33b1046584ca2146ull},
    {12, 9, 4, 14, 0x43ad8c52f832590cull},
    {15, 15, 3, 15, 0x7c3ff79134fae141ull},
    {15, 15, 4, 16, 0xc90ffff34ff59de9ull},
    {15, 15, 4, 17, 0x76fcf8b9bbc7146aull},
    {20, 20, 4, 18, 0x4030667ead64eaa8ull},
    {30, 30, 4, 19, 0x5b8f1839b544c17cull},
    {10, 10, 4, 1, 0xe0e59b92ec5b3c7cull},
    {10, 10, 4, 2, 0x375b086187f88a60ull},
    {15, 15, 4, 1, 0x54aa31cbdb4d5427ull},
    {15, 15, 4, 2, 0x02ad6f7865628eceull},
    {30, 30, 4, 11, 0xbc6baf0d4380b4ebull},
};

// Each case's digest against the one it holds; on a change the failure prints the table of
// every case's new value, to paste in when the change is meant.
template <size_t N>
void expectDigests(const DigestCase (&cases)[N], uint64_t (*digestOf)(int, int, int, uint64_t), const char* what) {
    std::string table;
    bool same = true;
    for (const DigestCase& c : cases) {
        const uint64_t digest = digestOf(c.rows, c.cols, c.level, c.seed);
        char line[96];
        std::snprintf(line, sizeof line, "    {%d, %d, %d, %llu, 0x%016llxull},\n", c.rows, c.cols, c.level,
                      static_cast<unsigned long long>(c.seed), static_cast<unsigned long long>(digest));
        table += line;
        if (digest != c.digest) {
            same = false;
            ADD_FAILURE() << c.rows << " x " << c.cols << " level " << c.level << " seed " << c.seed << ": " << what;
        }
    }
    if (!same) std::printf("The digests now:\n%s", table.c_str());
}

TEST(SolverDigest, GenerationGradesAndStepsAreUnchanged) {
    expectDigests(kCases, digestOf, "the puzzle, its grade or its steps changed");
}

// The first step of every technique from the solver's states as they are.
void addStepOfEveryTechnique(Digest& digest, QVNavSolver& solver) {
    for (int technique = 0; technique <= static_cast<int>(QVNavTechnique::Trial); ++technique) {
        QVNavSolverStep found;
        const bool any = solver.stepOf(static_cast<QVNavTechnique>(technique), &found);
        digest.add(any ? 1 : 0);
        if (any) addStep(digest, found);
    }
}

// Walks by nextStep from the given cells and from a half-played board, with the first step
// of every technique at each point; and every technique on a board with a wrong cell.
uint64_t midwayDigestOf(int rows, int cols, int level, uint64_t seed) {
    const QVNavGeneratedPuzzle generated = generatedPuzzle(rows, cols, level, seed);
    Digest digest;
    digest.add(generated.ok ? 1 : 0);
    if (!generated.ok) return digest.value;
    for (const std::vector<int>& start : {givenCellsOf(generated), halfPlayed(generated, false)}) {
        QVNavSolver solver(generated.puzzle, start);
        QVNavSolverStep step;
        for (int count = 0; count < 5000 && solver.nextStep(&step, 4); ++count) {
            addStep(digest, step);
            addStepOfEveryTechnique(digest, solver);
            solver.apply(step);
        }
        digest.add(solver.isComplete() ? 1 : 0);
    }
    QVNavSolver wrong(generated.puzzle, halfPlayed(generated, true));
    addStepOfEveryTechnique(digest, wrong);
    return digest.value;
}

const DigestCase kMidwayCases[] = {
    {6, 6, 4, 4, 0xb052823d6486d32bull},
    {8, 8, 4, 5, 0x1341fb7f2648f24dull},
    {8, 12, 3, 6, 0x5bc9964138912c65ull},
    {10, 10, 2, 9, 0xe2d21c85f9bdbf83ull},
    {10, 10, 4, 11, 0xe63afeb17c0211f2ull},
    {12, 9, 4, 14, 0x2ad542da02ec60ceull},
    {15, 15, 4, 16, 0xae9be648ab358d71ull},
};

TEST(SolverDigest, StepsAskedMidwayAreUnchanged) {
    expectDigests(kMidwayCases, midwayDigestOf, "a step asked midway changed");
}

}  // namespace
