// The trial (tier 4): assume a value for an open cell in a copy of the states, follow the
// deductions of tiers 1 and 2 there, and when that breaks a rule the cell has the other
// value. The copy is made once per search and restarted for every assumption.
#include <string>

#include "navora/QVNavSolver.h"
#include "navora/QVNavSolverShapes.h"

// Beside a ship part first, from where the last trial succeeded on: the cells before it have
// just failed.
size_t QVNavSolver::trialOrder(std::vector<int>& order) const {
    const int cols = puzzle_.cols;
    std::vector<int> later;
    const int count = puzzle_.cellCount();
    for (int k = 0; k < count; ++k) {
        const int cell = (trialFrom_ + k) % count;
        if (cells_[static_cast<size_t>(cell)] != kSolverUnknown) continue;
        const int r = cell / cols, c = cell % cols;
        const bool besideShip = isShip(r - 1, c) || isShip(r + 1, c) || isShip(r, c - 1) || isShip(r, c + 1);
        (besideShip ? order : later).push_back(cell);
    }
    const size_t besideShips = order.size();
    order.insert(order.end(), later.begin(), later.end());
    return besideShips;
}

bool QVNavSolver::refutes(QVNavSolver& attempt, int cell, int8_t assumed, int innerTier, bool startIsSound,
                          QVNavSolverStep& step) {
    const bool withFleet = innerTier == 2;
    attempt.restartTrialFrom(*this, startIsSound);
    attempt.set(cell, assumed);
    int grade = 0;
    QVNavTechnique brokenBy = QVNavTechnique::Trial;
    std::vector<int> brokenCells;
    std::vector<QVNavSolverLine> brokenLines;
    const bool consistent = attempt.propagate(innerTier, &grade, nullptr);
    std::string why = attempt.contradictionIn(withFleet, &brokenBy, &brokenCells, &brokenLines);
    if (why.empty()) {
        if (consistent) return false;
        why = "the deductions that follow would contradict each other";
    }
    QVNavSolverStep refuting;
    refuting.technique = QVNavTechnique::Trial;
    const int cols = puzzle_.cols;
    addChange(refuting, cell / cols, cell % cols, assumed == kSolverShip ? kSolverWater : kSolverShip);
    if (refuting.changes.empty()) return false;
    refuting.trialValue = assumed;
    refuting.refutedBy = brokenBy;
    refuting.contradiction = why;
    refuting.reasonCells = brokenCells;
    refuting.reasonLines = brokenLines;
    step = std::move(refuting);
    return true;
}

// First the quick look at every open cell (tier 1 and the plain rules), then the fleet as well
// (tiers 1 and 2 and the fleet's counts) for the cells beside ship parts, where a ship would
// grow: most assumptions break at once or not at all, and the fleet's places are costly to
// follow.
bool QVNavSolver::trial(const Emit& emit) {
    if (depth_ > 0) return false;
    std::vector<int> order;
    const size_t besideShips = trialOrder(order);
    QVNavSolver attempt(*this, TrialCopy{});
    const bool startIsSound = localRulesHold();
    QVNavSolverStep step;
    for (int innerTier = 1; innerTier <= 2; ++innerTier) {
        if (innerTier == 2) order.resize(besideShips);
        for (int cell : order) {
            for (int8_t assumed : {kSolverShip, kSolverWater}) {
                if (!refutes(attempt, cell, assumed, innerTier, startIsSound, step)) continue;
                trialFrom_ = cell;
                emit(std::move(step));
                return true;
            }
        }
    }
    return false;
}
