#include "navora/QVNavSolver.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "navora/QVNavSolverShapes.h"

using namespace qvnav_solver;

namespace {

int8_t solverValueOf(int value) {
    if (value == 1 || value == -1) return kSolverWater;
    if (value == 2 || value == -2) return kSolverShip;
    return kSolverUnknown;
}

}  // namespace

bool QVNavSolverPuzzle::isWellFormed() const {
    if (rows <= 0 || cols <= 0 || rows > 1000 || cols > 1000) return false;
    if (rowHints.size() != static_cast<size_t>(rows) || colHints.size() != static_cast<size_t>(cols)) {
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
    if (!givenShapes.empty() && givenShapes.size() != static_cast<size_t>(cellCount())) return false;
    for (int shape : givenShapes) {
        if (shape < kShapeNone || shape > kShapeRight) return false;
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
          std::vector<int8_t> states(static_cast<size_t>(puzzle.cellCount()), kSolverUnknown);
          for (size_t i = 0; i < states.size() && i < cells.size(); ++i) states[i] = solverValueOf(cells[i]);
          return states;
      }()) {}

// The puzzle with a shape slot for every cell, shared by the solver and its trial copies.
static std::shared_ptr<const QVNavSolverPuzzle> sharedPuzzle(const QVNavSolverPuzzle& puzzle) {
    auto shared = std::make_shared<QVNavSolverPuzzle>(puzzle);
    if (shared->givenShapes.size() != static_cast<size_t>(shared->cellCount())) {
        shared->givenShapes.assign(static_cast<size_t>(shared->cellCount()), kShapeNone);
    }
    return shared;
}

// Per cell: a given part there or beside it (the cells whose change a given part sees).
static std::shared_ptr<const std::vector<char>> markCellsNearGivenParts(const QVNavSolverPuzzle& puzzle) {
    auto near = std::make_shared<std::vector<char>>(static_cast<size_t>(puzzle.cellCount()), 0);
    for (int cell = 0; cell < puzzle.cellCount(); ++cell) {
        if (puzzle.givenShapes[static_cast<size_t>(cell)] == kShapeNone) continue;
        const int r = cell / puzzle.cols, c = cell % puzzle.cols;
        (*near)[static_cast<size_t>(cell)] = 1;
        if (r > 0) (*near)[static_cast<size_t>(cell - puzzle.cols)] = 1;
        if (r + 1 < puzzle.rows) (*near)[static_cast<size_t>(cell + puzzle.cols)] = 1;
        if (c > 0) (*near)[static_cast<size_t>(cell - 1)] = 1;
        if (c + 1 < puzzle.cols) (*near)[static_cast<size_t>(cell + 1)] = 1;
    }
    return near;
}

QVNavSolver::QVNavSolver(const QVNavSolverPuzzle& puzzle, const std::vector<int8_t>& cells)
    : puzzleHolder_(sharedPuzzle(puzzle)), puzzle_(*puzzleHolder_) {
    const int count = puzzle_.cellCount();
    cells_.assign(static_cast<size_t>(count), kSolverUnknown);
    rowShips_.assign(static_cast<size_t>(puzzle_.rows), 0);
    rowRunsStale_.assign(static_cast<size_t>(puzzle_.rows), 1);
    colRunsStale_.assign(static_cast<size_t>(puzzle_.cols), 1);
    colShips_.assign(static_cast<size_t>(puzzle_.cols), 0);
    rowUnknown_.assign(static_cast<size_t>(puzzle_.rows), puzzle_.cols);
    colUnknown_.assign(static_cast<size_t>(puzzle_.cols), puzzle_.rows);
    unknownTotal_ = count;
    for (int i = 0; i < count; ++i) {
        int8_t value = i < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(i)] : int8_t{kSolverUnknown};
        // A given ship part is a ship cell whatever the caller's grid says.
        if (puzzle_.givenShapes[static_cast<size_t>(i)] != kShapeNone) value = kSolverShip;
        if (value == kSolverWater || value == kSolverShip) set(i, value);
    }
    for (int length : puzzle_.fleet) maxLength_ = std::max(maxLength_, length);
    lengthCount_.assign(static_cast<size_t>(maxLength_ + 1), 0);
    for (int length : puzzle_.fleet) {
        if (length > 0) ++lengthCount_[static_cast<size_t>(length)];
    }
    for (int length = maxLength_; length >= 1; --length) {
        if (lengthCount_[static_cast<size_t>(length)] > 0) lengths_.push_back(length);
    }
    givenPartNear_ = markCellsNearGivenParts(puzzle_);
}

QVNavSolver::QVNavSolver(const QVNavSolver& other, TrialCopy)
    : puzzleHolder_(other.puzzleHolder_), puzzle_(*puzzleHolder_), givenPartNear_(other.givenPartNear_) {
    rowRunsStale_.assign(static_cast<size_t>(puzzle_.rows), 1);
    colRunsStale_.assign(static_cast<size_t>(puzzle_.cols), 1);
    restartTrialFrom(other, false);
}

void QVNavSolver::restartTrialFrom(const QVNavSolver& other, bool startIsSound) {
    if (restartedFrom_ == &other && restartedAt_ == other.changeCounter_) {
        // The same start as last time: take back what the copy decided since.
        for (int cell : changeLog_) write(cell, other.cells_[static_cast<size_t>(cell)]);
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
    conflict_ = other.conflict_;
    depth_ = other.depth_ + 1;
    incremental_ = other.incremental_;
    checkChangedOnly_ = startIsSound;
    changeLog_.clear();
    // Every technique has seen the states the trial starts from.
    for (int slot = 0; slot < 4; ++slot) {
        cursor_[slot] = 0;
        scanned_[slot] = other.scanned_[slot] && other.cursor_[slot] == other.changeLog_.size();
    }
}

void QVNavSolver::set(int cell, int8_t value) {
    if (cells_[static_cast<size_t>(cell)] == value) return;
    write(cell, value);
    ++changeCounter_;
    changeLog_.push_back(cell);
}

// A cell's new state and its lines' counts, not logged.
void QVNavSolver::write(int cell, int8_t value) {
    int8_t& slot = cells_[static_cast<size_t>(cell)];
    if (slot == value) return;
    const size_t r = static_cast<size_t>(cell / puzzle_.cols), c = static_cast<size_t>(cell % puzzle_.cols);
    rowRunsStale_[r] = colRunsStale_[c] = 1;
    if (slot == kSolverUnknown) {
        --rowUnknown_[r];
        --colUnknown_[c];
        --unknownTotal_;
    } else if (slot == kSolverShip) {
        --rowShips_[r];
        --colShips_[c];
    }
    if (value == kSolverUnknown) {
        ++rowUnknown_[r];
        ++colUnknown_[c];
        ++unknownTotal_;
    } else if (value == kSolverShip) {
        ++rowShips_[r];
        ++colShips_[c];
    }
    slot = value;
}

// The cells a tier-1 technique has to look at: all of them the first time (and whenever the
// caller wants a full search), else only those changed since it last looked. The range is
// read by index (cellToLookAt): the steps applied while it is walked add to the log.
QVNavSolver::LookRange QVNavSolver::cellsToLookAt(int slot) {
    const size_t from = cursor_[slot];
    cursor_[slot] = changeLog_.size();
    if (!incremental_ || !scanned_[slot]) {
        if (incremental_) scanned_[slot] = true;
        return {true, 0, static_cast<size_t>(puzzle_.cellCount())};
    }
    return {false, from, changeLog_.size()};
}

// The step a technique fills in: emptied, with the room of the steps before (a step that is
// kept is moved away by whoever keeps it).
QVNavSolverStep& QVNavSolver::freshStep() {
    QVNavSolverStep& step = stepSpace_;
    step.technique = QVNavTechnique::GivenPartShape;
    step.changes.clear();
    step.reasonCells.clear();
    step.reasonLines.clear();
    step.shipLength = step.count = step.trialValue = 0;
    step.refutedBy = QVNavTechnique::GivenPartShape;
    step.contradiction.clear();
    return step;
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
    lineMarks_.resize(static_cast<size_t>(rows + cols), 0);
    for (size_t i = range.from; i < range.to; ++i) {
        const int cell = changeLog_[i];
        const int r = cell / cols, c = cell % cols;
        if (!lineMarks_[static_cast<size_t>(r)]) {
            lineMarks_[static_cast<size_t>(r)] = 1;
            rowsToLook_.push_back(r);
        }
        if (!lineMarks_[static_cast<size_t>(rows + c)]) {
            lineMarks_[static_cast<size_t>(rows + c)] = 1;
            colsToLook_.push_back(c);
        }
    }
    for (int r : rowsToLook_) lineMarks_[static_cast<size_t>(r)] = 0;
    for (int c : colsToLook_) lineMarks_[static_cast<size_t>(rows + c)] = 0;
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
        const int8_t current = cells_[static_cast<size_t>(change.cell)];
        if (current == kSolverUnknown) {
            set(change.cell, static_cast<int8_t>(change.value));
        } else if (current != change.value) {
            conflict_ = true;
        }
    }
}

// A change for a step: only cells still open; a decided cell with the other value means
// the states contradict each other.
bool QVNavSolver::addChange(QVNavSolverStep& step, int row, int col, int8_t value) {
    if (!onBoard(row, col)) {
        if (value == kSolverShip) conflict_ = true;
        return false;
    }
    const int cell = row * puzzle_.cols + col;
    const int8_t current = cells_[static_cast<size_t>(cell)];
    if (current == value) return false;
    if (current != kSolverUnknown) {
        conflict_ = true;
        return false;
    }
    for (const QVNavSolverChange& change : step.changes) {
        if (change.cell == cell) {
            if (change.value != value) conflict_ = true;
            return false;
        }
    }
    step.changes.push_back({cell, value});
    return true;
}

// --------------------------------------------------------------------------------------------
// Tier 1: line counts and single cells

// A given part shows which of its sides are water and which continue the ship.
template <class Emit>
bool QVNavSolver::givenPartShape(Emit& emit) {
    bool any = false;
    const int cols = puzzle_.cols;
    // The given parts changed or beside a changed cell, in cell order.
    std::vector<int>& parts = partsToLook_;
    parts.clear();
    const LookRange range = cellsToLookAt(0);
    for (size_t i = range.from; i < range.to; ++i) {
        const int changed = cellToLookAt(range, i);
        if (!(*givenPartNear_)[static_cast<size_t>(changed)]) continue;
        const int r = changed / cols, c = changed % cols;
        const int around[5][2] = {{r, c}, {r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto& rc : around) {
            if (rc[0] < 0 || rc[1] < 0 || rc[0] >= puzzle_.rows || rc[1] >= cols) continue;
            const int part = rc[0] * cols + rc[1];
            if (puzzle_.givenShapes[static_cast<size_t>(part)] != kShapeNone) parts.push_back(part);
        }
    }
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
    for (int cell : parts) {
        const int shape = puzzle_.givenShapes[static_cast<size_t>(cell)];
        if (shape == kShapeNone) continue;
        const int r = cell / cols, c = cell % cols;
        // Sides in the order up, down, left, right: water (1), ship (2) or open (0).
        int8_t side[4] = {0, 0, 0, 0};
        switch (shape) {
            case kShapeSingle: side[0] = side[1] = side[2] = side[3] = kSolverWater; break;
            case kShapeUp: side[0] = side[2] = side[3] = kSolverWater; side[1] = kSolverShip; break;
            case kShapeDown: side[1] = side[2] = side[3] = kSolverWater; side[0] = kSolverShip; break;
            case kShapeLeft: side[0] = side[1] = side[2] = kSolverWater; side[3] = kSolverShip; break;
            case kShapeRight: side[0] = side[1] = side[3] = kSolverWater; side[2] = kSolverShip; break;
            case kShapeMiddle: {
                // A middle part lies either across or along; one side known tells which.
                const bool across = isShip(r, c - 1) || isShip(r, c + 1) || at(r - 1, c) == kSolverWater ||
                                    at(r + 1, c) == kSolverWater;
                const bool along = isShip(r - 1, c) || isShip(r + 1, c) || at(r, c - 1) == kSolverWater ||
                                   at(r, c + 1) == kSolverWater;
                if (across && !along) {
                    side[0] = side[1] = kSolverWater;
                    side[2] = side[3] = kSolverShip;
                } else if (along && !across) {
                    side[0] = side[1] = kSolverShip;
                    side[2] = side[3] = kSolverWater;
                }
                break;
            }
            default: break;
        }
        QVNavSolverStep& step = freshStep();
        step.technique = QVNavTechnique::GivenPartShape;
        const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
            if (side[k] != kSolverUnknown) addChange(step, r + dr[k], c + dc[k], side[k]);
        }
        if (step.changes.empty()) continue;
        step.reasonCells.push_back(cell);
        step.count = shape;
        any = true;
        if (!emit(std::move(step))) return true;
    }
    return any;
}

// Ships never touch, not even at a corner: the four diagonal neighbours of a ship part are
// water.
template <class Emit>
bool QVNavSolver::shipCorners(Emit& emit) {
    bool any = false;
    const int cols = puzzle_.cols;
    const LookRange range = cellsToLookAt(1);
    for (size_t i = range.from; i < range.to; ++i) {
        const int cell = cellToLookAt(range, i);
        if (cells_[static_cast<size_t>(cell)] != kSolverShip) continue;
        const int r = cell / cols, c = cell % cols;
        QVNavSolverStep& step = freshStep();
        step.technique = QVNavTechnique::ShipCorners;
        addChange(step, r - 1, c - 1, kSolverWater);
        addChange(step, r - 1, c + 1, kSolverWater);
        addChange(step, r + 1, c - 1, kSolverWater);
        addChange(step, r + 1, c + 1, kSolverWater);
        if (step.changes.empty()) continue;
        step.reasonCells.push_back(cell);
        any = true;
        if (!emit(std::move(step))) return true;
    }
    return any;
}

// A line that has all its ship parts is water everywhere else.
template <class Emit>
bool QVNavSolver::lineFull(Emit& emit) {
    bool any = false;
    linesToLookAt(2);
    for (int pass = 0; pass < 2; ++pass) {
        const bool isColumn = pass == 1;
        const int length = isColumn ? puzzle_.rows : puzzle_.cols;
        for (int line : isColumn ? colsToLook_ : rowsToLook_) {
            const size_t l = static_cast<size_t>(line);
            const int ships = isColumn ? colShips_[l] : rowShips_[l];
            const int unknown = isColumn ? colUnknown_[l] : rowUnknown_[l];
            const int hint = isColumn ? puzzle_.colHints[l] : puzzle_.rowHints[l];
            if (unknown == 0 || ships != hint) continue;
            QVNavSolverStep& step = freshStep();
            step.technique = QVNavTechnique::LineFull;
            step.reasonLines.push_back({isColumn, line});
            step.count = hint;
            for (int i = 0; i < length; ++i) {
                const int r = isColumn ? i : line, c = isColumn ? line : i;
                if (isUnknown(r, c)) addChange(step, r, c, kSolverWater);
                else if (isShip(r, c)) step.reasonCells.push_back(r * puzzle_.cols + c);
            }
            any = true;
            if (!emit(std::move(step))) return true;
        }
    }
    return any;
}

// A line whose open cells are exactly as many as the ship parts it still needs: all ship.
template <class Emit>
bool QVNavSolver::lineNeedsAll(Emit& emit) {
    bool any = false;
    linesToLookAt(3);
    for (int pass = 0; pass < 2; ++pass) {
        const bool isColumn = pass == 1;
        const int length = isColumn ? puzzle_.rows : puzzle_.cols;
        for (int line : isColumn ? colsToLook_ : rowsToLook_) {
            const size_t l = static_cast<size_t>(line);
            const int ships = isColumn ? colShips_[l] : rowShips_[l];
            const int unknown = isColumn ? colUnknown_[l] : rowUnknown_[l];
            const int hint = isColumn ? puzzle_.colHints[l] : puzzle_.rowHints[l];
            if (unknown == 0 || ships + unknown != hint) continue;
            QVNavSolverStep& step = freshStep();
            step.technique = QVNavTechnique::LineNeedsAll;
            step.reasonLines.push_back({isColumn, line});
            step.count = hint;
            for (int i = 0; i < length; ++i) {
                const int r = isColumn ? i : line, c = isColumn ? line : i;
                if (isUnknown(r, c)) addChange(step, r, c, kSolverShip);
                else if (isShip(r, c)) step.reasonCells.push_back(r * puzzle_.cols + c);
            }
            any = true;
            if (!emit(std::move(step))) return true;
        }
    }
    return any;
}

// --------------------------------------------------------------------------------------------
// Tier 2: partial ships and the fleet

// A ship part belongs to one of the places that cover it: the cells all of them share are
// ship, the cells every one of them leaves in its ring are water.
template <class Emit>
bool QVNavSolver::shipGrowth(Emit& emit) {
    growthQuiet_ = false;
    computePlaces();
    const int count = puzzle_.cellCount();
    const int cols = puzzle_.cols;
    // Places covering each cell, as lists into places_.
    std::vector<int>& first = scratchFirst_;
    first.assign(static_cast<size_t>(count + 1), 0);
    for (const Place& place : places_) {
        for (int i = 0; i < place.length; ++i) ++first[static_cast<size_t>(placeCell(place, i) + 1)];
    }
    for (int i = 0; i < count; ++i) first[static_cast<size_t>(i + 1)] += first[static_cast<size_t>(i)];
    std::vector<int>& covering = scratchCovering_;
    covering.resize(static_cast<size_t>(first[static_cast<size_t>(count)]));
    {
        std::vector<int>& fill = scratchFill_;
        fill.assign(first.begin(), first.end() - 1);
        for (size_t p = 0; p < places_.size(); ++p) {
            for (int i = 0; i < places_[p].length; ++i) {
                covering[static_cast<size_t>(fill[static_cast<size_t>(placeCell(places_[p], i))]++)] = static_cast<int>(p);
            }
        }
    }
    // Counters per cell, back to zero after each ship part (so zero from one call to the next).
    std::vector<int>& inShip = scratchInShip_;
    std::vector<int>& inRing = scratchInRing_;
    if (inShip.size() != static_cast<size_t>(count)) inShip.assign(static_cast<size_t>(count), 0);
    if (inRing.size() != static_cast<size_t>(count)) inRing.assign(static_cast<size_t>(count), 0);
    std::vector<int>& touched = scratchTouched_;
    bool any = false;
    for (int cell = 0; cell < count; ++cell) {
        if (cells_[static_cast<size_t>(cell)] != kSolverShip) continue;
        const int from = first[static_cast<size_t>(cell)], to = first[static_cast<size_t>(cell + 1)];
        const int total = to - from;
        if (total == 0) {
            conflict_ = true;  // a ship part no ship can hold
            return any;
        }
        if (grewNothingInOriginal(cell)) continue;
        touched.clear();
        int length = places_[static_cast<size_t>(covering[static_cast<size_t>(from)])].length;
        for (int k = from; k < to; ++k) {
            const Place& place = places_[static_cast<size_t>(covering[static_cast<size_t>(k)])];
            if (place.length != length) length = 0;
            for (int i = 0; i < place.length; ++i) {
                const int c = placeCell(place, i);
                if (inShip[static_cast<size_t>(c)]++ == 0 && inRing[static_cast<size_t>(c)] == 0) touched.push_back(c);
            }
            const int r0 = place.start / cols, c0 = place.start % cols;
            const int r1 = place.vertical ? r0 + place.length - 1 : r0;
            const int c1 = place.vertical ? c0 : c0 + place.length - 1;
            for (int r = std::max(0, r0 - 1); r <= std::min(puzzle_.rows - 1, r1 + 1); ++r) {
                for (int c = std::max(0, c0 - 1); c <= std::min(cols - 1, c1 + 1); ++c) {
                    if (r >= r0 && r <= r1 && c >= c0 && c <= c1) continue;
                    const int ring = r * cols + c;
                    if (inRing[static_cast<size_t>(ring)]++ == 0 && inShip[static_cast<size_t>(ring)] == 0) touched.push_back(ring);
                }
            }
        }
        QVNavSolverStep& step = freshStep();
        step.technique = QVNavTechnique::ShipGrowth;
        step.shipLength = length;
        for (int c : touched) {
            // Only open cells change (addChange passes over a cell that has the value).
            const int8_t now = cells_[static_cast<size_t>(c)];
            if (inShip[static_cast<size_t>(c)] == total) {
                if (now != kSolverShip) addChange(step, c / cols, c % cols, kSolverShip);
            } else if (inRing[static_cast<size_t>(c)] == total) {
                if (now != kSolverWater) addChange(step, c / cols, c % cols, kSolverWater);
            }
            inShip[static_cast<size_t>(c)] = inRing[static_cast<size_t>(c)] = 0;
        }
        if (step.changes.empty()) continue;
        step.reasonCells.push_back(cell);
        step.count = total;
        any = true;
        if (!emit(std::move(step))) return true;
    }
    // Nothing to grow: the lists above stay for the trial copies (grewNothingInOriginal).
    growthQuiet_ = !any && !conflict_;
    growthQuietStamp_ = changeCounter_;
    return any;
}

// A trial copy's ship part that was one in the original, where growing ships found nothing,
// with the same places covering it: its ring and shared cells are decided as they were, so
// it grows nothing here either.
bool QVNavSolver::grewNothingInOriginal(int cell) const {
    const QVNavSolver* original = quietOriginal_;
    if (!original || original->cells_[static_cast<size_t>(cell)] != kSolverShip) return false;
    const size_t c = static_cast<size_t>(cell);
    const int from = scratchFirst_[c], to = scratchFirst_[c + 1];
    const int originalFrom = original->scratchFirst_[c];
    if (to - from != original->scratchFirst_[c + 1] - originalFrom) return false;
    for (int k = 0; k < to - from; ++k) {
        const Place& mine = places_[static_cast<size_t>(scratchCovering_[static_cast<size_t>(from + k)])];
        const Place& theirs =
            original->places_[static_cast<size_t>(original->scratchCovering_[static_cast<size_t>(originalFrom + k)])];
        if (mine.start != theirs.start || mine.length != theirs.length || mine.vertical != theirs.vertical) return false;
    }
    return true;
}

// An open cell that no place of any ship of the fleet covers is water.
template <class Emit>
bool QVNavSolver::unreachable(Emit& emit) {
    computePlaces();
    std::vector<char> covered(static_cast<size_t>(puzzle_.cellCount()), 0);
    for (const Place& place : places_) {
        for (int i = 0; i < place.length; ++i) covered[static_cast<size_t>(placeCell(place, i))] = 1;
    }
    bool any = false;
    for (int cell = 0; cell < puzzle_.cellCount(); ++cell) {
        if (covered[static_cast<size_t>(cell)] || cells_[static_cast<size_t>(cell)] != kSolverUnknown) continue;
        QVNavSolverStep& step = freshStep();
        step.technique = QVNavTechnique::Unreachable;
        addChange(step, cell / puzzle_.cols, cell % puzzle_.cols, kSolverWater);
        if (step.changes.empty()) continue;
        step.reasonLines.push_back({false, cell / puzzle_.cols});
        step.reasonLines.push_back({true, cell % puzzle_.cols});
        any = true;
        if (!emit(std::move(step))) return true;
    }
    return any;
}

// When a length has exactly as many places left as the fleet has ships of it, every one of
// those places holds one.
template <class Emit>
bool QVNavSolver::fleetFit(Emit& emit) {
    computePlaces();
    bool any = false;
    const std::vector<Place> places = places_;  // the steps below change the states
    for (int length : lengths_) {
        const int need = lengthCount_[static_cast<size_t>(length)];
        if (placesPerLength_[static_cast<size_t>(length)] != need) continue;
        QVNavSolverStep& step = freshStep();
        step.technique = QVNavTechnique::FleetFit;
        step.shipLength = length;
        step.count = need;
        const int cols = puzzle_.cols;
        for (const Place& place : places) {
            if (place.length != length) continue;
            const int r0 = place.start / cols, c0 = place.start % cols;
            const int r1 = place.vertical ? r0 + length - 1 : r0, c1 = place.vertical ? c0 : c0 + length - 1;
            for (int r = r0 - 1; r <= r1 + 1; ++r) {
                for (int c = c0 - 1; c <= c1 + 1; ++c) {
                    const bool inside = r >= r0 && r <= r1 && c >= c0 && c <= c1;
                    if (inside) step.reasonCells.push_back(r * cols + c);
                    addChange(step, r, c, inside ? kSolverShip : kSolverWater);
                }
            }
        }
        if (step.changes.empty()) continue;
        any = true;
        if (!emit(std::move(step))) return true;
    }
    return any;
}

// --------------------------------------------------------------------------------------------
// Tier 3: missing counts and shared diagonals

// A ship part makes its four diagonal neighbours water. When that takes away open cells a
// neighbouring line needs to reach its number, the cell is water. This holds the shared
// diagonal too: a cell diagonal to every open cell a line still needs would, as a ship
// part, leave that line short.
template <class Emit>
bool QVNavSolver::neighbourLineShort(Emit& emit) {
    bool any = false;
    const int cols = puzzle_.cols;
    for (int cell = 0; cell < puzzle_.cellCount(); ++cell) {
        if (cells_[static_cast<size_t>(cell)] != kSolverUnknown) continue;
        const int r = cell / cols, c = cell % cols;
        for (int k = 0; k < 4; ++k) {
            const bool isColumn = k >= 2;
            const int line = isColumn ? c + (k == 2 ? -1 : 1) : r + (k == 0 ? -1 : 1);
            if (line < 0 || line >= (isColumn ? cols : puzzle_.rows)) continue;
            // The two diagonal neighbours that lie in that line.
            const int ar = isColumn ? r - 1 : line, ac = isColumn ? line : c - 1;
            const int br = isColumn ? r + 1 : line, bc = isColumn ? line : c + 1;
            const int lost = (isUnknown(ar, ac) ? 1 : 0) + (isUnknown(br, bc) ? 1 : 0);
            if (lost == 0) continue;
            const size_t l = static_cast<size_t>(line);
            const int room = isColumn ? colShips_[l] + colUnknown_[l] : rowShips_[l] + rowUnknown_[l];
            const int hint = isColumn ? puzzle_.colHints[l] : puzzle_.rowHints[l];
            if (room - lost >= hint) continue;
            QVNavSolverStep& step = freshStep();
            step.technique = QVNavTechnique::NeighbourLineShort;
            addChange(step, r, c, kSolverWater);
            if (step.changes.empty()) break;
            step.reasonLines.push_back({isColumn, line});
            step.count = hint;
            if (isUnknown(ar, ac)) step.reasonCells.push_back(ar * cols + ac);
            if (isUnknown(br, bc)) step.reasonCells.push_back(br * cols + bc);
            any = true;
            if (!emit(std::move(step))) return true;
            break;
        }
    }
    return any;
}

// --------------------------------------------------------------------------------------------
// Tier 4: trial

// Assume a value for an open cell, follow the deductions, and when that breaks a rule the
// cell has the other value.
template <class Emit>
bool QVNavSolver::trial(Emit& emit) {
    if (depth_ > 0) return false;
    const int cols = puzzle_.cols;
    std::vector<int> order;
    std::vector<int> later;
    // From where the last trial succeeded on: the cells before it have just failed.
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
    // First the quick look at every open cell (tier 1 and the plain rules), then the fleet as
    // well (tiers 1 and 2 and the fleet's counts) for the cells beside ship parts, where a
    // ship would grow: most assumptions break at once or not at all, and the fleet's places
    // are costly to follow.
    QVNavSolver attempt(*this, TrialCopy{});
    const bool startIsSound = localRulesHold();
    for (int innerTier = 1; innerTier <= 2; ++innerTier) {
        const bool withFleet = innerTier == 2;
        if (withFleet) order.resize(besideShips);
        for (int cell : order) {
            for (int8_t assumed : {kSolverShip, kSolverWater}) {
                attempt.restartTrialFrom(*this, startIsSound);
                attempt.set(cell, assumed);
                int grade = 0;
                QVNavTechnique brokenBy = QVNavTechnique::Trial;
                std::vector<int> brokenCells;
                std::vector<QVNavSolverLine> brokenLines;
                const bool consistent = attempt.propagate(innerTier, &grade, nullptr);
                std::string why = attempt.contradictionIn(withFleet, &brokenBy, &brokenCells, &brokenLines);
                if (why.empty()) {
                    if (consistent) continue;
                    why = "the deductions that follow would contradict each other";
                }
                QVNavSolverStep step;
                step.technique = QVNavTechnique::Trial;
                addChange(step, cell / cols, cell % cols, assumed == kSolverShip ? kSolverWater : kSolverShip);
                if (step.changes.empty()) continue;
                step.trialValue = assumed;
                step.refutedBy = brokenBy;
                step.contradiction = why;
                step.reasonCells = brokenCells;
                step.reasonLines = brokenLines;
                trialFrom_ = cell;
                emit(std::move(step));
                return true;
            }
        }
    }
    return false;
}

// --------------------------------------------------------------------------------------------
// Driving the techniques

template <class Emit>
bool QVNavSolver::runTechnique(QVNavTechnique technique, Emit&& emit) {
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

bool QVNavSolver::propagate(int maxTier, int* grade, std::vector<QVNavSolverStep>* steps) {
    maxTier = std::max(1, std::min(4, maxTier));
    // Steps are applied as they are found, so the tier-1 techniques need only look at what
    // changed since they last looked.
    incremental_ = true;
    auto stopped = [&] { return stopAtCell_ >= 0 && cells_[static_cast<size_t>(stopAtCell_)] != kSolverUnknown; };
    auto applyStep = [&](QVNavSolverStep&& step) {
        apply(step);
        *grade = std::max(*grade, QVNavTechniqueTier(step.technique));
        if (steps) steps->push_back(std::move(step));
        return !conflict_ && !stopped();
    };
    for (;;) {
        if (conflict_) return false;
        if (unknownTotal_ == 0 || stopped()) return true;
        bool progressed = false;
        for (int tier = 1; tier <= maxTier && !progressed; ++tier) {
            for (QVNavTechnique technique : kTierTechniques[tier - 1]) {
                if (runTechnique(technique, applyStep)) progressed = true;
                if (conflict_) return false;
                if (stopped()) return true;
            }
        }
        if (!progressed) return true;
    }
}

QVNavSolveResult QVNavSolver::solve(int maxTier, bool keepSteps) {
    QVNavSolveResult result;
    const bool consistent = propagate(maxTier, &result.grade, keepSteps ? &result.steps : nullptr);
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

bool QVNavSolver::stepOf(QVNavTechnique technique, QVNavSolverStep* out) {
    if (conflict_ || unknownTotal_ == 0) return false;
    incremental_ = false;
    bool found = false;
    runTechnique(technique, [&](QVNavSolverStep&& step) {
        if (!found) *out = std::move(step);
        found = true;
        return false;
    });
    const bool sound = !conflict_;
    conflict_ = false;
    return found && sound;
}

bool QVNavSolver::nextStep(QVNavSolverStep* out, int maxTier) {
    if (conflict_ || unknownTotal_ == 0) return false;
    if (!findContradiction().empty()) return false;
    maxTier = std::max(1, std::min(4, maxTier));
    incremental_ = false;
    bool found = false;
    auto keepFirst = [&](QVNavSolverStep&& step) {
        if (!found) {
            *out = std::move(step);
            found = true;
        }
        return false;
    };
    for (int tier = 1; tier <= maxTier; ++tier) {
        for (QVNavTechnique technique : kTierTechniques[tier - 1]) {
            runTechnique(technique, keepFirst);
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
