// The trial passes over assumptions it can tell break nothing without following them in its
// copy: a quick one whose walk of the tier-1 rules in the solver's own states ends quiet, a
// quick one such a walk implies (a cell it decided, with the value it took), one with the
// fleet that a quiet one with the fleet implies, water that starts nothing. A solver made
// afresh from the same cells and asked for a trial alone has none of these to go by (its
// tier-1 techniques have seen nothing yet) and follows every assumption in its copy: on every
// board where tiers 1 to 3 are stuck, both must report the same refutation.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

#include "navora/solver/QVNavGenerator.h"
#include "navora/solver/QVNavSolver.h"

namespace {

QVNavGeneratedPuzzle generated(int rows, int cols, int level, uint64_t seed) {
    QVNavGeneratorOptions options;
    options.rows = rows;
    options.cols = cols;
    options.level = level;
    options.seed = seed;
    return QVNavGenerator::generate(options);
}

std::vector<int> givenCellsOf(const QVNavGeneratedPuzzle& made) {
    std::vector<int> start(made.source.size(), 0);
    for (size_t i = 0; i < start.size(); ++i) start[i] = made.source[i] < 0 ? made.source[i] : 0;
    return start;
}

// The same refutation: the cell and its value, what was assumed, what broke and where.
void expectSameTrial(const QVNavSolverStep& found, const QVNavSolverStep& reference, const char* where) {
    ASSERT_EQ(found.technique, QVNavTechnique::Trial) << where;
    ASSERT_EQ(found.changes.size(), reference.changes.size()) << where;
    for (size_t i = 0; i < found.changes.size(); ++i) {
        EXPECT_EQ(found.changes[i].cell, reference.changes[i].cell) << where;
        EXPECT_EQ(found.changes[i].value, reference.changes[i].value) << where;
    }
    EXPECT_EQ(found.trialValue, reference.trialValue) << where;
    EXPECT_EQ(found.refutedBy, reference.refutedBy) << where;
    EXPECT_EQ(found.contradiction, reference.contradiction) << where;
    EXPECT_EQ(found.reasonCells, reference.reasonCells) << where;
    EXPECT_TRUE(found.reasonLines == reference.reasonLines) << where;
}

// Along a solve of each puzzle, at every point where tiers 1 to 3 are stuck: the trial of a
// solver that propagated to there (its shortcuts on) against the trial of a fresh solver of
// the same cells (every assumption followed), both searching from the first cell.
TEST(SolverTrialShortcuts, FindTheRefutationAFreshSolverFinds) {
    int compared = 0;
    for (int size : {6, 8, 10, 12, 15}) {
        for (uint64_t seed = 1; seed <= 16; ++seed) {
            const QVNavGeneratedPuzzle made = generated(size, size, 4, seed);
            if (!made.ok) continue;
            QVNavSolver solving(made.puzzle, givenCellsOf(made));
            for (int round = 0; round < 400 && solving.deduce(3) && !solving.isComplete(); ++round) {
                char where[96];
                std::snprintf(where, sizeof where, "%d x %d seed %llu, trial %d", size, size,
                              static_cast<unsigned long long>(seed), round);
                QVNavSolver propagated(made.puzzle, solving.cells());
                ASSERT_TRUE(propagated.deduce(3)) << where;
                QVNavSolverStep found;
                const bool any = propagated.nextStep(&found, 4);
                QVNavSolver fresh(made.puzzle, solving.cells());
                QVNavSolverStep reference;
                const bool referenceAny = fresh.stepOf(QVNavTechnique::Trial, &reference);
                ASSERT_EQ(any, referenceAny) << where;
                if (!any) break;
                expectSameTrial(found, reference, where);
                ++compared;
                solving.apply(found);
            }
        }
    }
    // (level-4 puzzles of these sizes need many trials: the comparison ran)
    EXPECT_GT(compared, 200);
}

}  // namespace
