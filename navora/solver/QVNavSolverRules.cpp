// The rules a state can break, each as a named check: line numbers, touching ships and bends,
// given parts, then the fleet. A trial copy whose start broke none of the local rules looks
// only at the lines and cells its own changes reach: the first rule it finds broken there is
// the first a search of the whole board would find.
#include <algorithm>
#include <cstdio>

#include "navora/solver/QVNavSolver.h"
#include "navora/solver/QVNavSolverShapes.h"

using qvnav::idx;

using namespace qvnav_solver;

namespace {

// "1 ship part", "2 ship parts": the word for a count.
const char* counted(int count, const char* one, const char* many) { return count == 1 ? one : many; }

// Calls visit(first, length) for each run of ship parts along the line, first to last, with
// the run's first position on the line; stops at the first run for which visit returns true.
template <class Visit>
bool anyShipRun(const QVNavGridLine& line, const std::vector<QVNavCellValue>& cells, Visit visit) {
    int run = 0;
    for (int i = 0; i <= line.length; ++i) {
        if (i < line.length && cells[idx(line.cell(i))] == QVNavCellValue::Ship) {
            ++run;
            continue;
        }
        if (run > 0 && visit(i - run, run)) return true;
        run = 0;
    }
    return false;
}

}  // namespace

struct QVNavSolver::Broken {
    QVNavTechnique technique = QVNavTechnique::Trial;
    std::vector<int> cells;
    std::vector<QVNavSolverLine> lines;
    std::string text;
};

void QVNavSolver::fillScope(CheckScope& scope, size_t from) const {
    const int rows = puzzle_.rows, cols = puzzle_.cols, count = puzzle_.cellCount();
    scope.inCellOrder = from == kWholeBoard;
    scope.rows.clear();
    scope.cols.clear();
    if (from == kWholeBoard) {
        for (int r = 0; r < rows; ++r) scope.rows.push_back(r);
        for (int c = 0; c < cols; ++c) scope.cols.push_back(c);
        scope.cells.resize(idx(count));
        for (int i = 0; i < count; ++i) scope.cells[idx(i)] = i;
        return;
    }
    scope.cells.clear();
    scope.marked.resize(idx(count), 0);
    scope.lineMarked.resize(idx(rows + cols), 0);
    for (size_t i = from; i < changeLog_.size(); ++i) {
        const int changed = changeLog_[i];
        const int r = changed / cols, c = changed % cols;
        markScopeLine(scope, scope.rows, r);
        markScopeLine(scope, scope.cols, rows + c);
        // A ship part's rules look at its eight neighbours: every ship part next to a change.
        // A cell turned water changes them only for a given part beside it.
        if (cells_[idx(changed)] == QVNavCellValue::Water && !(*givenPartNear_)[idx(changed)]) {
            continue;
        }
        for (int nr = std::max(0, r - 1); nr <= std::min(rows - 1, r + 1); ++nr) {
            for (int nc = std::max(0, c - 1); nc <= std::min(cols - 1, c + 1); ++nc) {
                const int cell = nr * cols + nc;
                if (scope.marked[idx(cell)] || cells_[idx(cell)] != QVNavCellValue::Ship) continue;
                scope.marked[idx(cell)] = 1;
                scope.cells.push_back(cell);
            }
        }
    }
    for (int cell : scope.cells) scope.marked[idx(cell)] = 0;
    for (int r : scope.rows) scope.lineMarked[idx(r)] = 0;
    for (int& c : scope.cols) {
        scope.lineMarked[idx(c)] = 0;
        c -= rows;
    }
    sortFewLines(scope.rows);  // the lines of a trial's changes are few
    sortFewLines(scope.cols);
}

void QVNavSolver::markScopeLine(CheckScope& scope, std::vector<int>& lines, int mark) {
    if (scope.lineMarked[idx(mark)]) return;
    scope.lineMarked[idx(mark)] = 1;
    lines.push_back(mark);
}

std::string QVNavSolver::findContradiction(QVNavTechnique* brokenBy, std::vector<int>* cellsOut,
                                           std::vector<QVNavSolverLine>* linesOut) const {
    return contradictionIn(true, brokenBy, cellsOut, linesOut);
}

std::string QVNavSolver::contradictionIn(bool withFleet, QVNavTechnique* brokenBy, std::vector<int>* cellsOut,
                                         std::vector<QVNavSolverLine>* linesOut) const {
    CheckScope& scope = scope_;
    fillScope(scope, checkChangedOnly_ ? 0 : kWholeBoard);
    Broken broken;
    const bool found = lineCountBroken(scope, broken) || cellRuleBroken(scope, broken) ||
                       (withFleet && fleetBroken(scope, broken));
    if (!found) return {};
    if (brokenBy) *brokenBy = broken.technique;
    if (cellsOut) *cellsOut = std::move(broken.cells);
    if (linesOut) *linesOut = std::move(broken.lines);
    return broken.text;
}

bool QVNavSolver::localRulesHold() {
    CheckScope& scope = scope_;
    fillScope(scope, checkChangedOnly_ ? 0 : rulesHeldAt_);
    Broken broken;
    const bool hold = !lineCountBroken(scope, broken) && !cellRuleBroken(scope, broken) && !shipTooLong(scope, broken);
    // (a trial copy goes back to its start at every restart: it keeps no such mark)
    if (hold && !checkChangedOnly_ && depth_ == 0) rulesHeldAt_ = changeLog_.size();
    return hold;
}

// Line numbers: too many ship parts, or too little room left.
bool QVNavSolver::lineCountBroken(const CheckScope& scope, Broken& broken) const {
    char text[160];
    for (int pass = 0; pass < 2; ++pass) {
        const bool isColumn = pass == 1;
        for (int line : isColumn ? scope.cols : scope.rows) {
            const int ships = lineShips(isColumn, line), unknown = lineUnknown(isColumn, line);
            const int hint = lineHint(isColumn, line);
            const QVNavSolverLine where{isColumn, line};
            if (ships > hint) {
                std::snprintf(text, sizeof text, "%s would hold %d %s but its number is %d",
                              lineName(where).c_str(), ships, counted(ships, "ship part", "ship parts"), hint);
                broken = {QVNavTechnique::LineFull, {}, {where}, text};
                return true;
            }
            if (ships + unknown < hint) {
                std::snprintf(text, sizeof text, "%s would have room for only %d %s but its number is %d",
                              lineName(where).c_str(), ships + unknown,
                              counted(ships + unknown, "ship part", "ship parts"), hint);
                broken = {QVNavTechnique::LineNeedsAll, {}, {where}, text};
                return true;
            }
        }
    }
    return false;
}

// A given part that can no longer have its shape.
bool QVNavSolver::givenShapeBroken(int cell) const {
    const int r = cell / puzzle_.cols, c = cell % puzzle_.cols;
    switch (puzzle_.givenShapes[idx(cell)]) {
        case ShipSegmentSingle: return isShip(r - 1, c) || isShip(r + 1, c) || isShip(r, c - 1) || isShip(r, c + 1);
        case ShipSegmentUp: return isShip(r - 1, c) || isShip(r, c - 1) || isShip(r, c + 1) || at(r + 1, c) == QVNavCellValue::Water;
        case ShipSegmentDown: return isShip(r + 1, c) || isShip(r, c - 1) || isShip(r, c + 1) || at(r - 1, c) == QVNavCellValue::Water;
        case ShipSegmentLeft: return isShip(r, c - 1) || isShip(r - 1, c) || isShip(r + 1, c) || at(r, c + 1) == QVNavCellValue::Water;
        case ShipSegmentRight: return isShip(r, c + 1) || isShip(r - 1, c) || isShip(r + 1, c) || at(r, c - 1) == QVNavCellValue::Water;
        case ShipSegmentMiddle: {
            const bool across = at(r, c - 1) != QVNavCellValue::Water && at(r, c + 1) != QVNavCellValue::Water;
            const bool along = at(r - 1, c) != QVNavCellValue::Water && at(r + 1, c) != QVNavCellValue::Water;
            return !across && !along;
        }
        default: return false;
    }
}

// Ship parts touching at a corner, a ship that bends, a given part that lost its shape: the
// first ship part in cell order that breaks one.
bool QVNavSolver::cellRuleBroken(const CheckScope& scope, Broken& broken) const {
    int first = -1;
    for (int cell : scope.cells) {
        if (first >= 0 && cell > first) continue;
        if (cells_[idx(cell)] != QVNavCellValue::Ship) continue;  // only ship parts break these
        Broken here;
        if (!cellRuleBrokenAt(cell, here)) continue;
        first = cell;
        broken = std::move(here);
        if (scope.inCellOrder) break;
    }
    return first >= 0;
}

bool QVNavSolver::cellRuleBrokenAt(int cell, Broken& broken) const {
    if (cells_[idx(cell)] != QVNavCellValue::Ship) return false;
    const int cols = puzzle_.cols;
    const int r = cell / cols, c = cell % cols;
    char text[160];
    for (int dc = -1; dc <= 1; dc += 2) {
        if (isShip(r + 1, c + dc)) {
            std::snprintf(text, sizeof text, "the ship parts at %s and %s would touch at a corner",
                          cellName(cell, cols).c_str(), cellName((r + 1) * cols + c + dc, cols).c_str());
            broken = {QVNavTechnique::ShipCorners, {cell, (r + 1) * cols + c + dc}, {}, text};
            return true;
        }
    }
    if ((isShip(r, c - 1) || isShip(r, c + 1)) && (isShip(r - 1, c) || isShip(r + 1, c))) {
        std::snprintf(text, sizeof text, "the ship at %s would bend", cellName(cell, cols).c_str());
        broken = {QVNavTechnique::ShipCorners, {cell}, {}, text};
        return true;
    }
    if (givenShapeBroken(cell)) {
        std::snprintf(text, sizeof text, "the given part at %s would not have its shape", cellName(cell, cols).c_str());
        broken = {QVNavTechnique::GivenPartShape, {cell}, {}, text};
        return true;
    }
    return false;
}

// The fleet: ships too long, too many of a length, a length with too few places, a ship part
// no ship can hold, complete ships of lengths the fleet does not have.
bool QVNavSolver::fleetBroken(const CheckScope& scope, Broken& broken) const {
    const_cast<QVNavSolver*>(this)->computePlaces();  // the place cache only
    return shipTooLong(scope, broken) || fleetCountBroken(broken) || shipPartUncovered(broken) ||
           completeShipsBroken(broken);
}

bool QVNavSolver::shipTooLong(const CheckScope& scope, Broken& broken) const {
    const int cols = puzzle_.cols;
    char text[160];
    for (int pass = 0; pass < 2; ++pass) {
        const bool vertical = pass == 1;
        for (int line : vertical ? scope.cols : scope.rows) {
            const QVNavGridLine cells = puzzle_.grid().line(vertical, line);
            const bool tooLong = anyShipRun(cells, cells_, [&](int first, int run) {
                if (run <= maxLength_) return false;
                const int startCell = cells.cell(first);
                std::snprintf(text, sizeof text, "the ship from %s would be %d long; the longest ship is %d",
                              cellName(startCell, cols).c_str(), run, maxLength_);
                broken = {QVNavTechnique::ShipGrowth, {startCell}, {}, text};
                return true;
            });
            if (tooLong) return true;
        }
    }
    return false;
}

bool QVNavSolver::fleetCountBroken(Broken& broken) const {
    char text[160];
    for (int length : lengths_) {
        const int need = lengthCount_[idx(length)];
        const int complete = completePerLength_[idx(length)];
        const int places = placesPerLength_[idx(length)];
        if (complete > need) {
            std::snprintf(text, sizeof text, "there would be %d %s of length %d but the fleet has %d", complete,
                          counted(complete, "ship", "ships"), length, need);
            broken = {QVNavTechnique::FleetFit, {}, {}, text};
            return true;
        }
        if (places < need) {
            std::snprintf(text, sizeof text, "only %d %s would be left for the %d %s of length %d", places,
                          counted(places, "place", "places"), need, counted(need, "ship", "ships"), length);
            broken = {QVNavTechnique::FleetFit, {}, {}, text};
            return true;
        }
    }
    return false;
}

const std::vector<char>& QVNavSolver::markCoveredCells() const {
    std::vector<char>& covered = coveredSpace_;
    // (the same places as the last time: the same cells)
    if (coveredGeneration_ == placesGeneration_ && covered.size() == idx(puzzle_.cellCount())) return covered;
    coveredGeneration_ = placesGeneration_;
    covered.assign(idx(puzzle_.cellCount()), 0);
    for (const Place& place : places_) {
        for (int i = 0; i < place.length; ++i) covered[idx(placeCell(place, i))] = 1;
    }
    return covered;
}

bool QVNavSolver::shipPartUncovered(Broken& broken) const {
    const std::vector<char>& covered = markCoveredCells();
    for (int cell = 0; cell < puzzle_.cellCount(); ++cell) {
        if (cells_[idx(cell)] == QVNavCellValue::Ship && !covered[idx(cell)]) {
            broken = {QVNavTechnique::ShipGrowth, {cell}, {},
                      "no ship of the fleet could hold the ship part at " + cellName(cell, puzzle_.cols)};
            return true;
        }
    }
    return false;
}

// Complete ships that are not of a fleet length (a run of ship parts closed by water), once
// every cell is decided.
bool QVNavSolver::completeShipsBroken(Broken& broken) const {
    if (unknownTotal_ != 0) return false;
    const int cols = puzzle_.cols;
    std::vector<int> found(idx(maxLength_ + 1), 0);
    for (int pass = 0; pass < 2; ++pass) {
        const bool vertical = pass == 1;
        for (int line = 0; line < puzzle_.grid().lineCount(vertical); ++line) {
            const QVNavGridLine cells = puzzle_.grid().line(vertical, line);
            anyShipRun(cells, cells_, [&](int first, int run) {
                // A one-cell ship is counted in the row pass only.
                if (run > 1 || !vertical) {
                    const int cell = cells.cell(first);
                    const int r = cell / cols, c = cell % cols;
                    const bool single = run == 1 && !isShip(r - 1, c) && !isShip(r + 1, c);
                    if (run > 1 || single) ++found[idx(std::min(run, maxLength_))];
                }
                return false;
            });
        }
    }
    char text[160];
    for (int length = 1; length <= maxLength_; ++length) {
        if (found[idx(length)] != lengthCount_[idx(length)]) {
            std::snprintf(text, sizeof text, "the ships of length %d would be %d, not %d", length,
                          found[idx(length)], lengthCount_[idx(length)]);
            broken = {QVNavTechnique::FleetFit, {}, {}, text};
            return true;
        }
    }
    return false;
}
