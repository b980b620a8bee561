// The techniques of single cells and line counts: the shapes of given parts, the corners of
// ship parts, full lines and lines that need every open cell (tier 1), and the missing count
// a ship part's corners would cause in a neighbouring line (tier 3).
//
// In a solve the tier-1 techniques look only at the cells and lines changed since they last
// looked (cellsToLookAt, linesToLookAt): the steps are applied as they are found.
#include <algorithm>

#include "navora/solver/QVNavSolver.h"
#include "navora/solver/QVNavSolverShapes.h"

using qvnav::idx;

using namespace qvnav_solver;

// --------------------------------------------------------------------------------------------
// Tier 1: line counts and single cells

// The given parts changed or beside a changed cell, in cell order (into partsToLook_).
void QVNavSolver::collectGivenPartsToLook() {
    const int cols = puzzle_.cols;
    std::vector<int>& parts = partsToLook_;
    parts.clear();
    const LookRange range = cellsToLookAt(0);
    for (size_t i = range.from; i < range.to; ++i) {
        const int changed = cellToLookAt(range, i);
        if (!(*givenPartNear_)[idx(changed)]) continue;
        const int r = changed / cols, c = changed % cols;
        const int around[5][2] = {{r, c}, {r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
        for (const auto& rc : around) {
            if (rc[0] < 0 || rc[1] < 0 || rc[0] >= puzzle_.rows || rc[1] >= cols) continue;
            const int part = rc[0] * cols + rc[1];
            if (puzzle_.givenShapes[idx(part)] != ShipSegmentNone) parts.push_back(part);
        }
    }
    std::sort(parts.begin(), parts.end());
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());
}

// What a given part of `shape` at `cell` shows of its sides, in the order up, down, left,
// right: Water, Ship or Empty (open).
void QVNavSolver::givenPartSides(int cell, int shape, QVNavCellValue side[4]) const {
    const int r = cell / puzzle_.cols, c = cell % puzzle_.cols;
    switch (shape) {
        case ShipSegmentSingle:
        case ShipSegmentUp:
        case ShipSegmentDown:
        case ShipSegmentLeft:
        case ShipSegmentRight: {
            // Water where the shape shows it, the ship going on at the other side of an end.
            const QVNavSides water = qvnav::waterSidesOf(shape);
            for (int k = 0; k < 4; ++k) side[k] = water[k] ? QVNavCellValue::Water : QVNavCellValue::Ship;
            break;
        }
        case ShipSegmentMiddle: {
            // A middle part lies either across or along; one side known tells which.
            const bool across = isShip(r, c - 1) || isShip(r, c + 1) || at(r - 1, c) == QVNavCellValue::Water ||
                                at(r + 1, c) == QVNavCellValue::Water;
            const bool along = isShip(r - 1, c) || isShip(r + 1, c) || at(r, c - 1) == QVNavCellValue::Water ||
                               at(r, c + 1) == QVNavCellValue::Water;
            if (across && !along) {
                side[0] = side[1] = QVNavCellValue::Water;
                side[2] = side[3] = QVNavCellValue::Ship;
            } else if (along && !across) {
                side[0] = side[1] = QVNavCellValue::Ship;
                side[2] = side[3] = QVNavCellValue::Water;
            }
            break;
        }
        default: break;
    }
}

// A given part shows which of its sides are water and which continue the ship.
bool QVNavSolver::givenPartShape(const Emit& emit) {
    bool any = false;
    const int cols = puzzle_.cols;
    collectGivenPartsToLook();
    for (int cell : partsToLook_) {
        const int shape = puzzle_.givenShapes[idx(cell)];
        if (shape == ShipSegmentNone) continue;
        const int r = cell / cols, c = cell % cols;
        QVNavCellValue side[4] = {QVNavCellValue::Empty, QVNavCellValue::Empty, QVNavCellValue::Empty, QVNavCellValue::Empty};
        givenPartSides(cell, shape, side);
        QVNavSolverStep& step = freshStep();
        step.technique = QVNavTechnique::GivenPartShape;
        const int dr[4] = {-1, 1, 0, 0}, dc[4] = {0, 0, -1, 1};
        for (int k = 0; k < 4; ++k) {
            if (side[k] != QVNavCellValue::Empty) addChange(step, r + dr[k], c + dc[k], side[k]);
        }
        if (step.changes.empty()) continue;
        step.reasonCells.push_back(cell);
        if (shape == ShipSegmentMiddle) {
            // The side that tells which way a middle part runs: a ship part beside it in that
            // direction, or water across it (none cited when that water is the board's edge).
            const bool across = side[2] == QVNavCellValue::Ship;
            const int shipAt[2][2] = {{across ? r : r - 1, across ? c - 1 : c}, {across ? r : r + 1, across ? c + 1 : c}};
            const int waterAt[2][2] = {{across ? r - 1 : r, across ? c : c - 1}, {across ? r + 1 : r, across ? c : c + 1}};
            int evidence = -1;
            for (const auto& rc : shipAt) {
                if (evidence < 0 && onBoard(rc[0], rc[1]) && isShip(rc[0], rc[1])) evidence = rc[0] * cols + rc[1];
            }
            for (const auto& rc : waterAt) {
                if (evidence < 0 && onBoard(rc[0], rc[1]) && at(rc[0], rc[1]) == QVNavCellValue::Water) {
                    evidence = rc[0] * cols + rc[1];
                }
            }
            if (evidence >= 0) step.reasonCells.push_back(evidence);
        }
        step.count = shape;
        any = true;
        if (!emit(std::move(step))) return true;
    }
    return any;
}

// Ships never touch, not even at a corner: the four diagonal neighbours of a ship part are
// water.
bool QVNavSolver::shipCorners(const Emit& emit) {
    bool any = false;
    const int cols = puzzle_.cols;
    const LookRange range = cellsToLookAt(1);
    for (size_t i = range.from; i < range.to; ++i) {
        const int cell = cellToLookAt(range, i);
        if (cells_[idx(cell)] != QVNavCellValue::Ship) continue;
        const int r = cell / cols, c = cell % cols;
        if (directWrites_) {
            // A step is emitted (and its conflict stops the search) only when it has a change.
            // (one statement each: the cells are logged in this order)
            bool wrote = writeChange(r - 1, c - 1, QVNavCellValue::Water);
            wrote = writeChange(r - 1, c + 1, QVNavCellValue::Water) || wrote;
            wrote = writeChange(r + 1, c - 1, QVNavCellValue::Water) || wrote;
            wrote = writeChange(r + 1, c + 1, QVNavCellValue::Water) || wrote;
            if (!wrote) continue;
            any = true;
            if (conflict_) return true;
            continue;
        }
        QVNavSolverStep& step = freshStep();
        step.technique = QVNavTechnique::ShipCorners;
        addChange(step, r - 1, c - 1, QVNavCellValue::Water);
        addChange(step, r - 1, c + 1, QVNavCellValue::Water);
        addChange(step, r + 1, c - 1, QVNavCellValue::Water);
        addChange(step, r + 1, c + 1, QVNavCellValue::Water);
        if (step.changes.empty()) continue;
        step.reasonCells.push_back(cell);
        any = true;
        if (!emit(std::move(step))) return true;
    }
    return any;
}

template <QVNavCellValue value>
bool QVNavSolver::fillLines(int slot, const Emit& emit) {
    const bool toWater = value == QVNavCellValue::Water;
    bool any = false;
    linesToLookAt(slot);
    for (int pass = 0; pass < 2; ++pass) {
        const bool isColumn = pass == 1;
        for (int line : isColumn ? colsToLook_ : rowsToLook_) {
            const int ships = lineShips(isColumn, line), unknown = lineUnknown(isColumn, line);
            const int hint = lineHint(isColumn, line);
            if (unknown == 0 || (toWater ? ships : ships + unknown) != hint) continue;
            any = true;
            if (directWrites_) {
                fillLineDirectly(isColumn, line, value);
                if (conflict_) return true;
                continue;
            }
            QVNavSolverStep& step = freshStep();
            step.technique = toWater ? QVNavTechnique::LineFull : QVNavTechnique::LineNeedsAll;
            step.reasonLines.push_back({isColumn, line});
            step.count = hint;
            const QVNavGridSize grid = puzzle_.grid();
            for (int cell : grid.line(isColumn, line)) {
                if (cells_[idx(cell)] == QVNavCellValue::Empty) addChange(step, grid.rowOf(cell), grid.colOf(cell), value);
                else if (cells_[idx(cell)] == QVNavCellValue::Ship) step.reasonCells.push_back(cell);
            }
            if (!emit(std::move(step))) return true;
        }
    }
    return any;
}

// The open cells of a line written at once (directWrites_); they are all open, so none
// conflicts.
void QVNavSolver::fillLineDirectly(bool isColumn, int line, QVNavCellValue value) {
    for (int cell : puzzle_.grid().line(isColumn, line)) {
        if (cells_[idx(cell)] == QVNavCellValue::Empty) set(cell, value);
    }
}

// A line that has all its ship parts is water everywhere else.
bool QVNavSolver::lineFull(const Emit& emit) { return fillLines<QVNavCellValue::Water>(2, emit); }

// A line whose open cells are exactly as many as the ship parts it still needs: all ship.
bool QVNavSolver::lineNeedsAll(const Emit& emit) { return fillLines<QVNavCellValue::Ship>(3, emit); }

// --------------------------------------------------------------------------------------------
// Tier 3: missing counts and shared diagonals

// A ship part makes its four diagonal neighbours water. When that takes away open cells a
// neighbouring line needs to reach its number, the cell is water. This holds the shared
// diagonal too: a cell diagonal to every open cell a line still needs would, as a ship
// part, leave that line short.
bool QVNavSolver::neighbourLineShort(const Emit& emit) {
    bool any = false;
    const int rows = puzzle_.rows, cols = puzzle_.cols;
    // A cell is short of a neighbouring line only when that line has less room than the open
    // cells it would take: room only shrinks when a cell of the line turns water (a diagonal
    // cell that does takes one from both). So after a look from shortSeenAt_ on, at whose
    // start the cells were short or not and all that were short were decided, only the cells
    // beside a line with new water since can be short; the lines of each cell turned water here
    // join them as the look goes on.
    const bool sinceLastLook = incremental_ && shortSeenAt_ != kWholeBoard && shortSeenAt_ <= changeLog_.size();
    const size_t lookStart = changeLog_.size(), from = shortSeenAt_;
    shortSeenAt_ = kWholeBoard;  // until this look goes to its end
    if (sinceLastLook) {
        newWaterLines_.assign(idx(rows + cols), 0);
        bool anyNew = false;
        for (size_t i = from; i < changeLog_.size(); ++i) {
            const int cell = changeLog_[i];
            if (cells_[idx(cell)] != QVNavCellValue::Water) continue;
            newWaterLines_[idx(cell / cols)] = newWaterLines_[idx(rows + cell % cols)] = 1;
            anyNew = true;
        }
        if (!anyNew) {
            shortSeenAt_ = lookStart;
            return false;
        }
    }
    const char* newWaterRow = sinceLastLook ? newWaterLines_.data() : nullptr;
    const char* newWaterCol = sinceLastLook ? newWaterRow + rows : nullptr;
    for (int cell = 0, r = 0, c = 0; cell < puzzle_.cellCount(); ++cell, c = c + 1 == cols ? (++r, 0) : c + 1) {
        if (cells_[idx(cell)] != QVNavCellValue::Empty) continue;
        if (sinceLastLook && !((r > 0 && newWaterRow[r - 1]) || (r + 1 < rows && newWaterRow[r + 1]) ||
                               (c > 0 && newWaterCol[c - 1]) || (c + 1 < cols && newWaterCol[c + 1]))) {
            continue;
        }
        for (int k = 0; k < 4; ++k) {
            const bool isColumn = k >= 2;
            const int line = isColumn ? c + (k == 2 ? -1 : 1) : r + (k == 0 ? -1 : 1);
            if (line < 0 || line >= puzzle_.grid().lineCount(isColumn)) continue;
            // (two cells at most are lost: a line with room for two more is never short)
            const int room = lineShips(isColumn, line) + lineUnknown(isColumn, line);
            const int hint = lineHint(isColumn, line);
            if (room - 2 >= hint) continue;
            // The two diagonal neighbours that lie in that line.
            const int ar = isColumn ? r - 1 : line, ac = isColumn ? line : c - 1;
            const int br = isColumn ? r + 1 : line, bc = isColumn ? line : c + 1;
            const int lost = (isUnknown(ar, ac) ? 1 : 0) + (isUnknown(br, bc) ? 1 : 0);
            if (lost == 0) continue;
            if (room - lost >= hint) continue;
            QVNavSolverStep& step = freshStep();
            step.technique = QVNavTechnique::NeighbourLineShort;
            addChange(step, r, c, QVNavCellValue::Water);
            if (step.changes.empty()) break;
            step.reasonLines.push_back({isColumn, line});
            step.count = hint;
            if (isUnknown(ar, ac)) step.reasonCells.push_back(ar * cols + ac);
            if (isUnknown(br, bc)) step.reasonCells.push_back(br * cols + bc);
            any = true;
            if (!emit(std::move(step))) return true;
            if (sinceLastLook && cells_[idx(cell)] == QVNavCellValue::Water) {
                newWaterLines_[idx(r)] = newWaterLines_[idx(rows + c)] = 1;
            }
            break;
        }
    }
    // The look went to its end: the next one may start from here.
    if (incremental_) shortSeenAt_ = lookStart;
    return any;
}
