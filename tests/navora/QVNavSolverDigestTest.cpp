// Locks what the solver deduces and what the generator makes, each on its own, so that work
// on their speed can show it changed nothing.
//
// The solver's digests run on a frozen corpus: per case (size, level, seed) the puzzle the
// generator once made, kept in tests/navora/fixtures/solver-corpus/, so that a change to the
// generator leaves them be. Per case a digest of the puzzle as frozen (cells, grade, given
// cells, the attempts it took), of every step of a full solve (technique, changes, reasons,
// counts, what a trial assumed and what broke), and of the hints on a half-played board with
// and without a wrong cell.
//
// A second table locks the steps asked midway: walking a puzzle step by step, what each
// technique finds at every point (from the given cells, and from a board with a wrong cell),
// since a solver keeps what it learnt between searches (how far each technique looked, the
// trials found quiet, the rules found holding) and must find what it found before.
//
// A third table locks what the generator makes today for the same cases (its cells, grade,
// given cells and attempts): it changes whenever the generator is meant to make other
// puzzles, and the solver's tables do not.
//
// When a change is meant, the digests change with it: the failure prints the new value of
// every case.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "navora/solver/QVNavGenerator.h"
#include "navora/solver/QVNavHint.h"
#include "navora/solver/QVNavSolver.h"
#include "tests/support/TestSupport.h"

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

std::string frozenName(int rows, int cols, int level, uint64_t seed) {
    return std::to_string(rows) + "x" + std::to_string(cols) + "-level" + std::to_string(level) + "-seed" +
           std::to_string(seed) + ".txt";
}

// A puzzle of the frozen corpus: a few "key values" lines (size, level, seed, fleet, grade,
// attempts), then the cells row by row: "o" a ship part and "." water, "#" and "~" the same
// given. Lines from "#" on at the top are comments. The numbers and the given shapes follow
// from the cells. Not ok (with the reason in failure) when the file is missing or malformed.
QVNavGeneratedPuzzle frozenPuzzle(int rows, int cols, int level, uint64_t seed) {
    QVNavGeneratedPuzzle frozen;
    const std::string name = frozenName(rows, cols, level, seed);
    std::istringstream in(eng_test::readFile(eng_test::sourcePath("tests/navora/fixtures/solver-corpus/" + name)));
    int fileRows = 0, fileCols = 0, fileLevel = 0;
    uint64_t fileSeed = 0;
    std::vector<std::string> grid;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || (grid.empty() && line[0] == '#' && line.find(' ') != std::string::npos)) continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "size") words >> fileRows >> fileCols;
        else if (key == "level") words >> fileLevel;
        else if (key == "seed") words >> fileSeed;
        else if (key == "grade") words >> frozen.grade;
        else if (key == "attempts") words >> frozen.attempts;
        else if (key == "fleet") for (int length; words >> length;) frozen.puzzle.fleet.push_back(length);
        else grid.push_back(line);
    }
    if (fileRows != rows || fileCols != cols || fileLevel != level || fileSeed != seed ||
        grid.size() != static_cast<size_t>(rows)) {
        frozen.failure = name + ": missing, or not the puzzle of its name";
        return frozen;
    }
    QVNavSolverPuzzle& puzzle = frozen.puzzle;
    puzzle.rows = rows;
    puzzle.cols = cols;
    puzzle.rowHints.assign(static_cast<size_t>(rows), 0);
    puzzle.colHints.assign(static_cast<size_t>(cols), 0);
    puzzle.givenShapes.assign(static_cast<size_t>(rows * cols), 0);
    frozen.source.assign(static_cast<size_t>(rows * cols), 0);
    for (int r = 0; r < rows; ++r) {
        if (grid[static_cast<size_t>(r)].size() != static_cast<size_t>(cols)) {
            frozen.failure = name + ": row " + std::to_string(r + 1) + " is not " + std::to_string(cols) + " cells";
            return frozen;
        }
        for (int c = 0; c < cols; ++c) {
            const char mark = grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
            const std::string marks = "o.#~";
            const size_t kind = marks.find(mark);
            if (kind == std::string::npos) {
                frozen.failure = name + ": the mark " + std::string(1, mark) + " is not a cell";
                return frozen;
            }
            const QVNavCellValue value = kind % 2 == 0 ? QVNavCellValue::Ship : QVNavCellValue::Water;
            frozen.source[static_cast<size_t>(r * cols + c)] = qvnav::toInt(kind >= 2 ? qvnav::givenOf(value) : value);
            frozen.givenCount += kind >= 2 ? 1 : 0;
            if (value == QVNavCellValue::Ship) {
                ++puzzle.rowHints[static_cast<size_t>(r)];
                ++puzzle.colHints[static_cast<size_t>(c)];
            }
        }
    }
    auto water = [&](int r, int c) {
        return r < 0 || c < 0 || r >= rows || c >= cols || !qvnav::isShip(frozen.source[static_cast<size_t>(r * cols + c)]);
    };
    for (int cell = 0; cell < rows * cols; ++cell) {
        if (frozen.source[static_cast<size_t>(cell)] != qvnav::toInt(QVNavCellValue::GivenShip)) continue;
        const int r = cell / cols, c = cell % cols;
        puzzle.givenShapes[static_cast<size_t>(cell)] =
            qvnav::shipSegmentOfWaterSides(water(r - 1, c), water(r + 1, c), water(r, c - 1), water(r, c + 1));
    }
    frozen.seed = seed;
    frozen.ok = true;
    return frozen;
}

// The board as it opens: the given cells only.
std::vector<int> givenCellsOf(const QVNavGeneratedPuzzle& generated) {
    std::vector<int> start(generated.source.size(), 0);
    for (size_t i = 0; i < start.size(); ++i) start[i] = generated.source[i] < 0 ? generated.source[i] : 0;
    return start;
}

// What the generator makes: its cells, grade, given cells and attempts.
void addGenerated(Digest& digest, const QVNavGeneratedPuzzle& generated) {
    digest.add(generated.ok ? 1 : 0);
    digest.add(generated.grade);
    digest.add(generated.attempts);
    digest.add(generated.givenCount);
    for (int v : generated.source) digest.add(v);
}

uint64_t generatorDigestOf(int rows, int cols, int level, uint64_t seed) {
    Digest digest;
    addGenerated(digest, generatedPuzzle(rows, cols, level, seed));
    return digest.value;
}

uint64_t digestOf(int rows, int cols, int level, uint64_t seed) {
    const QVNavGeneratedPuzzle generated = frozenPuzzle(rows, cols, level, seed);
    EXPECT_TRUE(generated.ok) << generated.failure;
    Digest digest;
    addGenerated(digest, generated);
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
    {6, 6, 3, 3, 0x36d21e1a2d8623f9ull},
    {6, 6, 4, 4, 0x530eac7a8ec45a19ull},
    {8, 8, 4, 5, 0x9ca3e0d8f8e77f56ull},
    {8, 12, 3, 6, 0x23c438a6e032345eull},
    {8, 12, 4, 7, 0xde1b3fc73a7cce4aull},
    {10, 10, 1, 8, 0x72fc1afdb40a5b60ull},
    {10, 10, 2, 9, 0x516d81eac93208ddull},
    {10, 10, 3, 10, 0xbda20a4e2b448f7eull},
    {10, 10, 4, 11, 0x7f4e932db6344a5full},
    {10, 10, 4, 12, 0xe27a3d722e4edd48ull},
    {10, 10, 4, 13, 0x221b814ee8c90e1bull},
    {12, 9, 4, 14, 0x43ad8c52f832590cull},
    {15, 15, 3, 15, 0x33f09438fa1af496ull},
    {15, 15, 4, 16, 0xc90ffff34ff59de9ull},
    {15, 15, 4, 17, 0x76fcf8b9bbc7146aull},
    {20, 20, 4, 18, 0x6d5623feaba30a6eull},
    {30, 30, 4, 19, 0x2f28b1efb3b01b62ull},
    {10, 10, 4, 1, 0xe0e59b92ec5b3c7cull},
    {10, 10, 4, 2, 0xe9e9f2f8ec373c1cull},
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

TEST(SolverDigest, GradesAndStepsAreUnchanged) {
    expectDigests(kCases, digestOf, "the grade or the steps of the frozen puzzle changed");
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
    const QVNavGeneratedPuzzle generated = frozenPuzzle(rows, cols, level, seed);
    EXPECT_TRUE(generated.ok) << generated.failure;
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

// The same cases, as the generator makes them today.
const DigestCase kGeneratorCases[] = {
    {6, 6, 1, 1, 0x8fcaf045ea7b1690ull},
    {6, 6, 2, 2, 0x24f7004e4a1da4d7ull},
    {6, 6, 3, 3, 0x9b2a299647d79681ull},
    {6, 6, 4, 4, 0x5354c88f25bddd5dull},
    {8, 8, 4, 5, 0x00305cbf39d5513full},
    {8, 12, 3, 6, 0x489e08e1da9ab460ull},
    {8, 12, 4, 7, 0xbd52851d8ef5eb68ull},
    {10, 10, 1, 8, 0x8678f894c24d0cd6ull},
    {10, 10, 2, 9, 0x477601b2e1ed55f5ull},
    {10, 10, 3, 10, 0x0cf912341f54001eull},
    {10, 10, 4, 11, 0x09607b1c11578819ull},
    {10, 10, 4, 12, 0x1d6636b7925c1562ull},
    {10, 10, 4, 13, 0x5f98bb54d4da6dc0ull},
    {12, 9, 4, 14, 0x8f25957860877659ull},
    {15, 15, 3, 15, 0xecd3409ca795bc2aull},
    {15, 15, 4, 16, 0xf510214eb2fd2dd5ull},
    {15, 15, 4, 17, 0x53e3f3c4269c8369ull},
    {20, 20, 4, 18, 0x7c958201fd8e28f3ull},
    {30, 30, 4, 19, 0xcb696fd39873d865ull},
    {10, 10, 4, 1, 0xc2ca2165ed47c34full},
    {10, 10, 4, 2, 0x52b1ae9b17604002ull},
    {15, 15, 4, 1, 0x2b37d968bcd078cbull},
    {15, 15, 4, 2, 0xd4cf8fe209653e17ull},
    {20, 20, 3, 20, 0xe414470cddfc809aull},
    {30, 30, 3, 21, 0x1ac3a4c644d692f4ull},
    {30, 30, 4, 11, 0x9b1c487354388e10ull},
};

TEST(GeneratorDigest, PuzzlesAreUnchanged) {
    expectDigests(kGeneratorCases, generatorDigestOf, "the generated puzzle changed");
}

}  // namespace
