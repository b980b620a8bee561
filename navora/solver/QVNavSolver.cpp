#include "navora/solver/QVNavSolver.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "navora/solver/QVNavSolverShapes.h"

using qvnav::idx;

using namespace qvnav_solver;

bool QVNavSolverPuzzle::isWellFormed() const {
    if (rows <= 0 || cols <= 0 || rows > 1000 || cols > 1000) return false;
    if (rowHints.size() != idx(rows) || colHints.size() != idx(cols)) {
        return false;
    }
    for (int h : rowHints) {
        if (h < 0 || h > cols) return false;
    }
    for (int h : colHints) {
        if (h < 0 || h > rows) return false;
    }
    for (int length : fleet) {
        if (length <= 0 || length > std::max(rows, cols)) return false;
    }
    if (!givenShapes.empty() && givenShapes.size() != idx(cellCount())) return false;
    for (int shape : givenShapes) {
        if (shape < ShipSegmentNone || shape > ShipSegmentRight) return false;
    }
    return true;
}

int QVNavTechniqueTier(QVNavTechnique technique) {
    switch (technique) {
        case QVNavTechnique::GivenPartShape:
        case QVNavTechnique::ShipCorners:
        case QVNavTechnique::LineFull:
        case QVNavTechnique::LineNeedsAll: return 1;
        case QVNavTechnique::ShipGrowth:
        case QVNavTechnique::Unreachable:
        case QVNavTechnique::FleetFit: return 2;
        case QVNavTechnique::NeighbourLineShort: return 3;
        case QVNavTechnique::Trial: return 4;
    }
    return 4;
}

const char* QVNavTechniqueName(QVNavTechnique technique) {
    switch (technique) {
        case QVNavTechnique::GivenPartShape: return "given part";
        case QVNavTechnique::ShipCorners: return "ship corners";
        case QVNavTechnique::LineFull: return "full line";
        case QVNavTechnique::LineNeedsAll: return "line needs every open cell";
        case QVNavTechnique::ShipGrowth: return "growing a ship";
        case QVNavTechnique::Unreachable: return "no ship fits";
        case QVNavTechnique::FleetFit: return "fitting the fleet";
        case QVNavTechnique::NeighbourLineShort: return "missing count";
        case QVNavTechnique::Trial: return "trial";
    }
    return "";
}

// The techniques of each tier, in the order they are tried.
static const std::vector<QVNavTechnique> kTierTechniques[4] = {
    {QVNavTechnique::GivenPartShape, QVNavTechnique::ShipCorners, QVNavTechnique::LineFull,
     QVNavTechnique::LineNeedsAll},
    {QVNavTechnique::ShipGrowth, QVNavTechnique::FleetFit, QVNavTechnique::Unreachable},
    {QVNavTechnique::NeighbourLineShort},
    {QVNavTechnique::Trial},
};

// --------------------------------------------------------------------------------------------
// State

QVNavSolver::QVNavSolver(const QVNavSolverPuzzle& puzzle, const std::vector<int>& cells)
    : QVNavSolver(puzzle, [&] {
          std::vector<QVNavCellValue> states(idx(puzzle.cellCount()), QVNavCellValue::Empty);
          for (size_t i = 0; i < states.size() && i < cells.size(); ++i) states[i] = qvnav::decided(cells[i]);
          return states;
      }()) {}

// The puzzle with a shape slot for every cell, shared by the solver and its trial copies.
static std::shared_ptr<const QVNavSolverPuzzle> sharedPuzzle(const QVNavSolverPuzzle& puzzle) {
    auto shared = std::make_shared<QVNavSolverPuzzle>(puzzle);
    if (shared->givenShapes.size() != idx(shared->cellCount())) {
        shared->givenShapes.assign(idx(shared->cellCount()), ShipSegmentNone);
    }
    return shared;
}

// Per cell: a given part there or beside it (the cells whose change a given part sees).
static std::shared_ptr<const std::vector<char>> markCellsNearGivenParts(const QVNavSolverPuzzle& puzzle) {
    auto near = std::make_shared<std::vector<char>>(idx(puzzle.cellCount()), 0);
    for (int cell = 0; cell < puzzle.cellCount(); ++cell) {
        if (puzzle.givenShapes[idx(cell)] == ShipSegmentNone) continue;
        const int r = cell / puzzle.cols, c = cell % puzzle.cols;
        (*near)[idx(cell)] = 1;
        if (r > 0) (*near)[idx(cell - puzzle.cols)] = 1;
        if (r + 1 < puzzle.rows) (*near)[idx(cell + puzzle.cols)] = 1;
        if (c > 0) (*near)[idx(cell - 1)] = 1;
        if (c + 1 < puzzle.cols) (*near)[idx(cell + 1)] = 1;
    }
    return near;
}

QVNavSolver::QVNavSolver(const QVNavSolverPuzzle& puzzle, const std::vector<QVNavCellValue>& cells)
    : puzzleHolder_(sharedPuzzle(puzzle)), puzzle_(*puzzleHolder_) {
    const int count = puzzle_.cellCount();
    cells_.assign(idx(count), QVNavCellValue::Empty);
    rowShips_.assign(idx(puzzle_.rows), 0);
    rowRunsStale_.assign(idx(puzzle_.rows), 1);
    colRunsStale_.assign(idx(puzzle_.cols), 1);
    colShips_.assign(idx(puzzle_.cols), 0);
    rowUnknown_.assign(idx(puzzle_.rows), puzzle_.cols);
    colUnknown_.assign(idx(puzzle_.cols), puzzle_.rows);
    unknownTotal_ = count;
    for (int i = 0; i < count; ++i) {
        QVNavCellValue value = i < static_cast<int>(cells.size()) ? cells[idx(i)] : QVNavCellValue::Empty;
        // A given ship part is a ship cell whatever the caller's grid says.
        if (puzzle_.givenShapes[idx(i)] != ShipSegmentNone) value = QVNavCellValue::Ship;
        if (value == QVNavCellValue::Water || value == QVNavCellValue::Ship) set(i, value);
    }
    for (int length : puzzle_.fleet) maxLength_ = std::max(maxLength_, length);
    lengthCount_.assign(idx(maxLength_ + 1), 0);
    for (int length : puzzle_.fleet) {
        if (length > 0) ++lengthCount_[idx(length)];
    }
    for (int length = maxLength_; length >= 1; --length) {
        if (lengthCount_[idx(length)] > 0) lengths_.push_back(length);
    }
    givenPartNear_ = markCellsNearGivenParts(puzzle_);
    reserveWorkingSpace();
}

QVNavSolver::QVNavSolver(const QVNavSolver& other, TrialCopy)
    : puzzleHolder_(other.puzzleHolder_), puzzle_(*puzzleHolder_), givenPartNear_(other.givenPartNear_) {
    rowRunsStale_.assign(idx(puzzle_.rows), 1);
    colRunsStale_.assign(idx(puzzle_.cols), 1);
    reserveWorkingSpace();
    restartTrialFrom(other, false);
}

// The lists that grow cell by cell get their room at once (a cell is decided once; a line
// or a cell is in a check's scope once).
void QVNavSolver::reserveWorkingSpace() {
    const size_t count = idx(puzzle_.cellCount());
    changeLog_.reserve(count);
    rowsToLook_.reserve(idx(puzzle_.rows));
    colsToLook_.reserve(idx(puzzle_.cols));
    scope_.rows.reserve(idx(puzzle_.rows));
    scope_.cols.reserve(idx(puzzle_.cols));
    scope_.cells.reserve(count);
    scratchTouched_.reserve(count);
    trialOrder_.reserve(count);
    trialLater_.reserve(count);
}

void QVNavSolver::restartTrialFrom(const QVNavSolver& other, bool startIsSound) {
    if (restartedFrom_ == &other && restartedAt_ == other.changeCounter_) {
        // The same start as last time: take back what the copy decided since.
        for (int cell : changeLog_) write(cell, other.cells_[idx(cell)]);
    } else {
        cells_ = other.cells_;
        rowShips_ = other.rowShips_;
        rowUnknown_ = other.rowUnknown_;
        colShips_ = other.colShips_;
        colUnknown_ = other.colUnknown_;
        unknownTotal_ = other.unknownTotal_;
        lengths_ = other.lengths_;
        lengthCount_ = other.lengthCount_;
        maxLength_ = other.maxLength_;
        restartedFrom_ = &other;
        restartedAt_ = other.changeCounter_;
        runsAllStale_ = true;
    }
    changeCounter_ = other.changeCounter_;
    placesValid_ = false;
    // The places the copy starts from: it decides more cells, so they are candidates still
    // (read from the original, which does not change while the copy is used).
    fittingSource_ = other.fittingValid_ ? &other.fitting_ : nullptr;
    fittingOwner_ = fittingSource_ ? &other : nullptr;
    fittingLogAt_ = 0;
    fittingValid_ = false;
    // The original's ship growth, when it found nothing in the states the copy starts from.
    quietOriginal_ = other.growthQuiet_ && other.growthQuietStamp_ == other.changeCounter_ ? &other : nullptr;
    growthQuiet_ = false;
    ++growthEpoch_;  // the states went back: no growth of this copy is known applied
    grownPlaces_.clear();
    conflict_ = other.conflict_;
    depth_ = other.depth_ + 1;
    incremental_ = other.incremental_;
    checkChangedOnly_ = startIsSound;
    changeLog_.clear();
    shortSeenAt_ = kWholeBoard;
    // Every technique has seen the states the trial starts from.
    for (int slot = 0; slot < 4; ++slot) {
        cursor_[slot] = 0;
        scanned_[slot] = other.scanned_[slot] && other.cursor_[slot] == other.changeLog_.size();
    }
}

// The rows and the columns (each in order) of the cells a line technique has to look at.
void QVNavSolver::linesToLookAt(int slot) {
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    rowsToLook_.clear();
    colsToLook_.clear();
    const LookRange range = cellsToLookAt(slot);
    if (range.all) {
        for (int r = 0; r < rows; ++r) rowsToLook_.push_back(r);
        for (int c = 0; c < cols; ++c) colsToLook_.push_back(c);
        return;
    }
    // Marks stay zero between calls.
    lineMarks_.resize(idx(rows + cols), 0);
    for (size_t i = range.from; i < range.to; ++i) {
        const int cell = changeLog_[i];
        const int r = cell / cols, c = cell % cols;
        if (!lineMarks_[idx(r)]) {
            lineMarks_[idx(r)] = 1;
            rowsToLook_.push_back(r);
        }
        if (!lineMarks_[idx(rows + c)]) {
            lineMarks_[idx(rows + c)] = 1;
            colsToLook_.push_back(c);
        }
    }
    for (int r : rowsToLook_) lineMarks_[idx(r)] = 0;
    for (int c : colsToLook_) lineMarks_[idx(rows + c)] = 0;
    sortFewLines(rowsToLook_);
    sortFewLines(colsToLook_);
}

// Lines changed since a technique last looked are few: an insertion sort in place.
void QVNavSolver::sortFewLines(std::vector<int>& lines) {
    for (size_t i = 1; i < lines.size(); ++i) {
        const int line = lines[i];
        size_t j = i;
        for (; j > 0 && lines[j - 1] > line; --j) lines[j] = lines[j - 1];
        lines[j] = line;
    }
}

void QVNavSolver::apply(const QVNavSolverStep& step) {
    for (const QVNavSolverChange& change : step.changes) {
        const QVNavCellValue current = cells_[idx(change.cell)];
        if (current == QVNavCellValue::Empty) {
            set(change.cell, static_cast<QVNavCellValue>(change.value));
        } else if (current != change.value) {
            conflict_ = true;
        }
    }
}

bool QVNavSolver::deduce(int maxTier) {
    int grade = 0;
    return propagate(maxTier, &grade, nullptr);
}

void QVNavSolver::startPlacesFrom(QVNavSolver& wider) {
    if (wider.puzzle_.cellCount() != puzzle_.cellCount() || depth_ > 0) return;
    wider.computePlaces();
    fittingSource_ = &wider.fitting_;
    fittingOwner_ = nullptr;
    fittingValid_ = false;
    placesValid_ = false;
}

void QVNavSolver::give(int cell, QVNavCellValue value, int shape) {
    if (cell < 0 || cell >= puzzle_.cellCount() || depth_ > 0) return;
    if (cells_[idx(cell)] != QVNavCellValue::Empty) {
        if (cells_[idx(cell)] != value) conflict_ = true;
        if (value != QVNavCellValue::Ship || shape == ShipSegmentNone) return;
    }
    if (value == QVNavCellValue::Ship && shape != ShipSegmentNone) {
        // This solver's copy of the puzzle (shared only with its trial copy, made again).
        const_cast<QVNavSolverPuzzle&>(*puzzleHolder_).givenShapes[idx(cell)] = shape;
        givenPartNear_ = markCellsNearGivenParts(puzzle_);
        trialCopy_.reset();
        rulesHeldAt_ = kWholeBoard;
        // The shape narrows the places through the cell and its ring: its lines are looked at
        // again, and the given part's sides by the tier-1 technique.
        fittingValid_ = false;
        placesValid_ = false;
        scanned_[0] = false;
    }
    if (cells_[idx(cell)] == QVNavCellValue::Empty) set(cell, value);
}

// --------------------------------------------------------------------------------------------
// Driving the techniques

bool QVNavSolver::runTechnique(QVNavTechnique technique, const Emit& emit) {
    switch (technique) {
        case QVNavTechnique::GivenPartShape: return givenPartShape(emit);
        case QVNavTechnique::ShipCorners: return shipCorners(emit);
        case QVNavTechnique::LineFull: return lineFull(emit);
        case QVNavTechnique::LineNeedsAll: return lineNeedsAll(emit);
        case QVNavTechnique::ShipGrowth: return shipGrowth(emit);
        case QVNavTechnique::Unreachable: return unreachable(emit);
        case QVNavTechnique::FleetFit: return fleetFit(emit);
        case QVNavTechnique::NeighbourLineShort: return neighbourLineShort(emit);
        case QVNavTechnique::Trial: return trial(emit);
    }
    return false;
}

int QVNavDifficultyScore(const QVNavSolveResult& result) {
    return result.rounds[1] + 4 * result.rounds[2] + 16 * result.rounds[3] + 64 * result.rounds[4];
}

std::string QVNavDifficultyText(const int (&rounds)[5]) {
    QVNavSolveResult counted;
    std::copy(rounds, rounds + 5, counted.rounds);
    char text[96];
    std::snprintf(text, sizeof text, "score %d (tiers needed %d, %d, %d, %d times)", QVNavDifficultyScore(counted),
                  rounds[1], rounds[2], rounds[3], rounds[4]);
    return text;
}

bool QVNavSolver::propagate(int maxTier, int* grade, std::vector<QVNavSolverStep>* steps, int* rounds) {
    maxTier = std::max(1, std::min(4, maxTier));
    // Steps are applied as they are found, so the tier-1 techniques need only look at what
    // changed since they last looked.
    incremental_ = true;
    trialsAfterLowerTiers_ = true;
    auto stopped = [&] { return stopAtCell_ >= 0 && cells_[idx(stopAtCell_)] != QVNavCellValue::Empty; };
    auto applyStep = [&](QVNavSolverStep&& step) {
        apply(step);
        *grade = std::max(*grade, QVNavTechniqueTier(step.technique));
        if (steps) steps->push_back(std::move(step));
        return !conflict_ && !stopped();
    };
    const Emit emit(applyStep);
    // Nobody reads the steps: the tier-1 techniques may write directly (a stop at a cell is
    // then seen when the technique that decided it returns).
    directWrites_ = steps == nullptr;
    for (;;) {
        if (conflict_) return false;
        if (unknownTotal_ == 0 || stopped()) return true;
        bool progressed = false;
        for (int tier = 1; tier <= maxTier && !progressed; ++tier) {
            for (QVNavTechnique technique : kTierTechniques[tier - 1]) {
                // A technique that found something emitted a step of its tier (or wrote one).
                if (runTechnique(technique, emit)) {
                    if (!progressed && rounds) ++rounds[tier];
                    progressed = true;
                    *grade = std::max(*grade, tier);
                }
                if (conflict_) return false;
                if (stopped()) return true;
            }
        }
        if (!progressed) return true;
    }
}

QVNavSolveResult QVNavSolver::solve(int maxTier, bool keepSteps) {
    QVNavSolveResult result;
    const bool consistent = propagate(maxTier, &result.grade, keepSteps ? &result.steps : nullptr, result.rounds);
    result.contradiction = !consistent || !findContradiction().empty();
    result.solved = !result.contradiction && unknownTotal_ == 0;
    result.cells = cells_;
    return result;
}

QVNavSolveResult QVNavSolver::solveUntilDecided(int cell, int maxTier) {
    stopAtCell_ = cell >= 0 && cell < puzzle_.cellCount() ? cell : -1;
    QVNavSolveResult result = solve(maxTier, true);
    stopAtCell_ = -1;
    return result;
}

bool QVNavSolver::decides(int cell, int maxTier) {
    if (cell < 0 || cell >= puzzle_.cellCount()) return false;
    stopAtCell_ = cell;
    int grade = 0;
    const bool consistent = propagate(maxTier, &grade, nullptr);
    stopAtCell_ = -1;
    return consistent && cells_[idx(cell)] != QVNavCellValue::Empty;
}

bool QVNavSolver::stepOf(QVNavTechnique technique, QVNavSolverStep* out) {
    if (conflict_ || unknownTotal_ == 0) return false;
    incremental_ = false;
    directWrites_ = false;
    trialsAfterLowerTiers_ = false;  // a trial asked for alone: the tiers below may have more
    bool found = false;
    auto keepFirst = [&](QVNavSolverStep&& step) {
        if (!found) *out = std::move(step);
        found = true;
        return false;
    };
    runTechnique(technique, Emit(keepFirst));
    const bool sound = !conflict_;
    conflict_ = false;
    return found && sound;
}

bool QVNavSolver::stepDeciding(int cell, int maxTier, QVNavSolverStep* out) {
    if (conflict_ || unknownTotal_ == 0 || cell < 0 || cell >= puzzle_.cellCount()) return false;
    if (cells_[idx(cell)] != QVNavCellValue::Empty) return false;
    if (!findContradiction().empty()) return false;
    maxTier = std::max(1, std::min(3, maxTier));
    incremental_ = false;
    directWrites_ = false;
    trialsAfterLowerTiers_ = false;
    bool found = false;
    auto keepDeciding = [&](QVNavSolverStep&& step) {
        for (const QVNavSolverChange& change : step.changes) {
            if (change.cell != cell) continue;
            *out = std::move(step);
            found = true;
            return false;
        }
        return true;
    };
    const Emit emit(keepDeciding);
    for (int tier = 1; tier <= maxTier; ++tier) {
        for (QVNavTechnique technique : kTierTechniques[tier - 1]) {
            runTechnique(technique, emit);
            if (conflict_) {
                conflict_ = false;
                return false;
            }
            if (found) return true;
        }
    }
    return false;
}

bool QVNavSolver::nextStep(QVNavSolverStep* out, int maxTier) {
    if (conflict_ || unknownTotal_ == 0) return false;
    if (!findContradiction().empty()) return false;
    maxTier = std::max(1, std::min(4, maxTier));
    incremental_ = false;
    directWrites_ = false;
    trialsAfterLowerTiers_ = true;
    bool found = false;
    auto keepFirst = [&](QVNavSolverStep&& step) {
        if (!found) {
            *out = std::move(step);
            found = true;
        }
        return false;
    };
    const Emit emit(keepFirst);
    for (int tier = 1; tier <= maxTier; ++tier) {
        for (QVNavTechnique technique : kTierTechniques[tier - 1]) {
            runTechnique(technique, emit);
            if (found) {
                // A step found in states that already contradict each other is no deduction.
                if (conflict_) {
                    conflict_ = false;
                    return false;
                }
                return true;
            }
        }
    }
    conflict_ = false;
    return false;
}
