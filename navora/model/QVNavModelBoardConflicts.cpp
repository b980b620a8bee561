#include "navora/model/QVNavModelBoard.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "navora/model/QVNavModelBoardInternal.h"

using namespace qvnav_board;

// ---------------------------------------------------------------------------------------------
// Conflicts

bool QVNavModelBoard::givenShapeViolated(int shape, int row, int col) const {
    const QVNavSides water = qvnav::waterSidesOf(shape);
    for (int side = 0; side < 4; ++side) {
        const Offset& d = kUpDownLeftRight[side];
        if (water[side] && getIsShipCell(row + d.dRow, col + d.dCol, false)) return true;
    }
    return false;
}

bool QVNavModelBoard::givenShapeViolatedAt(int row, int col) const {
    const int shape = givenShapeAt(indexAt(row, col));
    return shape != ShipSegmentNone && givenShapeViolated(shape, row, col);
}

eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::getConflictsForGivenShip(int shape, int row,
                                                                        int col) const {
    auto result = QVGenModelIntSet::create();
    const QVNavSides water = qvnav::waterSidesOf(shape);
    for (int side = 0; side < 4; ++side) {
        const Offset& d = kUpDownLeftRight[side];
        if (water[side] && getIsShipCell(row + d.dRow, col + d.dCol, false))
            result->addValue(indexAt(row + d.dRow, col + d.dCol));
    }
    return result;
}

bool QVNavModelBoard::getIsCellConflictsWithCell(int row1, int col1, int row2, int col2) const {
    // Only a ship cell within one step can conflict.
    if (!getIsShipCell(row2, col2, false)) return false;
    const long rowDistance = std::labs(static_cast<long>(row1) - row2);
    const long colDistance = std::labs(static_cast<long>(col1) - col2);
    if (rowDistance >= 2 || colDistance >= 2) return false;
    // Diagonal contact.
    if (rowDistance == 1 && colDistance == 1) return true;
    // Side by side (or the same cell): a given shape broken anywhere around either cell.
    return givenShapeViolatedAt(row1, col1) || givenShapeViolatedAt(row2, col2);
}

bool QVNavModelBoard::bendAt(int row, int col, std::vector<int>* hits) const {
    const bool up = getIsShipCell(row - 1, col, false);
    const bool down = getIsShipCell(row + 1, col, false);
    const bool left = getIsShipCell(row, col - 1, false);
    const bool right = getIsShipCell(row, col + 1, false);
    bool found = false;
    auto hit = [&](int r, int c) {
        found = true;
        if (hits) hits->push_back(indexAt(r, c));
    };
    if (up && (left || right)) {
        hit(row - 1, col);
        if (!hits) return true;
    }
    if (down && (left || right)) {
        hit(row + 1, col);
        if (!hits) return true;
    }
    if (left && (up || down)) {
        hit(row, col - 1);
        if (!hits) return true;
    }
    if (right && (up || down)) hit(row, col + 1);
    return found;
}

bool QVNavModelBoard::getIsCellWithConflict(int index, bool collect) {
    if (!collect) return cellConflicts(index, nullptr);
    std::vector<int> named;
    const bool result = cellConflicts(index, &named);
    for (int cell : named) conflicts_->addValue(cell);
    return result;
}

bool QVNavModelBoard::cellConflicts(int index, std::vector<int>* named) const {
    if (index < 0 || !qvnav::isShip(valueAt(index, false))) return false;
    int row, col;
    if (!positionOf(index, &row, &col)) return false;
    const bool collect = named != nullptr;
    bool result = false;
    auto hit = [&](int r, int c) {
        result = true;
        if (collect) named->push_back(indexAt(r, c));
    };

    // Diagonal contact.
    bool diagonalHit = false;
    for (const Offset& d : kDiagonals) {
        if (getIsCellConflictsWithCell(row, col, row + d.dRow, col + d.dCol)) {
            if (!collect) return true;
            hit(row + d.dRow, col + d.dCol);
            diagonalHit = true;
        }
    }
    // The cells joined to a diagonal contact are marked with it.
    if (diagonalHit) {
        for (const Offset& d : kLeftRightUpDown)
            if (getIsShipCell(row + d.dRow, col + d.dCol, false)) hit(row + d.dRow, col + d.dCol);
    }
    // Given-shape contact.
    for (const Offset& d : kUpDownLeftRight) {
        if (getIsCellConflictsWithCell(row, col, row + d.dRow, col + d.dCol)) {
            if (!collect) return true;
            hit(row + d.dRow, col + d.dCol);
        }
    }
    // Bends.
    if (!collect) return bendAt(row, col, nullptr);
    if (bendAt(row, col, named)) result = true;
    // The cell itself is marked with what it conflicts with.
    if (result) named->push_back(index);
    return result;
}

void QVNavModelBoard::removeConflictsForCell(int index) {
    // The marks around the cell follow the board again, whatever named them before.
    updateConflictsAroundCell(index);
}

void QVNavModelBoard::rebuildConflicts() {
    // Every cell the conflict test names for some ship cell, and nothing else.
    conflicts_->removeAllValues();
    const int cells = getCellsCount();
    std::vector<int> named;
    for (int index = 0; index < cells; ++index) {
        named.clear();
        if (cellConflicts(index, &named))
            for (int cell : named) conflicts_->addValue(cell);
    }
}

void QVNavModelBoard::updateConflictsAroundCell(int index) {
    int row, col;
    if (!positionOf(index, &row, &col)) {
        // A cell without a position names nothing and is named by nothing.
        conflicts_->removeValue(index);
        return;
    }
    // How far a change reaches. A cell's test reads its eight neighbours, and through the
    // given shape of a side neighbour also that neighbour's own sides, two steps away. A
    // change two steps away can only alter whether that side neighbour breaks its shape,
    // which marks the neighbour and the cell, both within two steps of the change; a change
    // one step away alters at most what the cell names around itself, again within two steps.
    // So only cells up to kReach = 2 steps from the change can gain or lose their mark, and
    // each is marked exactly when it or one of its eight neighbours names it: the tests of
    // the cells up to kReach + 1 steps away decide.
    constexpr int kReach = 2;
    std::vector<int> named;
    std::vector<int> marked;
    for (int dRow = -kReach - 1; dRow <= kReach + 1; ++dRow) {
        for (int dCol = -kReach - 1; dCol <= kReach + 1; ++dCol) {
            named.clear();
            if (!cellConflicts(indexAt(row + dRow, col + dCol), &named)) continue;
            for (int cell : named) {
                int r, c;
                if (positionOf(cell, &r, &c) && std::abs(r - row) <= kReach && std::abs(c - col) <= kReach)
                    marked.push_back(cell);
            }
        }
    }
    for (int dRow = -kReach; dRow <= kReach; ++dRow) {
        for (int dCol = -kReach; dCol <= kReach; ++dCol) {
            const int cell = indexAt(row + dRow, col + dCol);
            if (cell == nullIndex()) continue;
            if (std::find(marked.begin(), marked.end(), cell) != marked.end())
                conflicts_->addValue(cell);
            else
                conflicts_->removeValue(cell);
        }
    }
}

bool QVNavModelBoard::getIsCellWithCrossConflict(int index) const {
    if (index < 0 || !qvnav::isShip(valueAt(index, false))) return false;
    int row, col;
    if (!positionOf(index, &row, &col)) return false;
    if (bendAt(row, col, nullptr)) return true;
    for (const Offset& d : kUpDownLeftRight)
        if (getIsCellConflictsWithCell(row, col, row + d.dRow, col + d.dCol)) return true;
    return false;
}
