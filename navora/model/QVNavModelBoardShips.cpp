#include "navora/model/QVNavModelBoard.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "navora/model/QVNavModelBoardInternal.h"

using qvnav::idx;

using namespace qvnav_board;

// ---------------------------------------------------------------------------------------------
// Ships

eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::getCompletedShipWithCell(int index,
                                                                        bool solution) const {
    return completedShipFrom(index, solution, nullptr);
}

eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::completedShipFrom(int index, bool solution,
                                                                 std::vector<int>* failedRun) const {
    std::vector<ShipCell> list;
    if (!recogniseShip(index, solution, &list, failedRun)) return nullptr;
    auto ship = QVGenModelIntSet::create();
    for (const ShipCell& cell : list) ship->addValue(cell.index);
    return ship;
}

bool QVNavModelBoard::recogniseShip(int index, bool solution, std::vector<ShipCell>* list,
                                    std::vector<int>* failedRun) const {
    // Only ship cells with a place on the grid can be part of a ship.
    int row, col;
    list->clear();
    if (!positionOf(index, &row, &col) || !qvnav::isShip(valueAt(index, solution))) return false;
    list->push_back({row, col, index});
    // Once the list is a straight run of several cells (from the closed-ends test on), the
    // answer depends on that run alone: every other cell of a run that fails gives no ship
    // either, unless it counts as surrounded by water on its own. The board's rebuilds use
    // this to walk each failing run once instead of once per cell.
    auto fail = [&]() {
        if (failedRun && list->size() > 1)
            for (const ShipCell& cell : *list) failedRun->push_back(cell.index);
        return false;
    };
    // A cell surrounded by water is a one-cell ship; any other one walks its runs.
    if (!getIsShipCellSurroundedbyWater(row, col, true, true, true, true, solution)) {
        bool horizontal = false;
        if (!walkStraightRun(row, col, solution, list, &horizontal)) return false;
        if (!straightRunClosed(*list, horizontal, solution)) return fail();
    }
    if (!givenPartsAgree(*list, solution)) return fail();
    return true;
}

bool QVNavModelBoard::walkStraightRun(int row, int col, bool solution, std::vector<ShipCell>* list,
                                      bool* horizontal) const {
    // Ship cells beside the cell in both directions make the runs span rows and columns
    // alike, whatever their length: decided before walking.
    if ((getIsShipCell(row - 1, col, solution) || getIsShipCell(row + 1, col, solution)) &&
        (getIsShipCell(row, col - 1, solution) || getIsShipCell(row, col + 1, solution)))
        return false;
    // The straight runs of ship cells from the cell: up, down, left, right.
    // Each step looks the cell up once: a ship cell goes into the list, anything else ends
    // the run.
    auto shipCellAt = [&](int r, int c, int* index) {
        *index = indexAt(r, c);
        return qvnav::isShip(valueAt(*index, solution));
    };
    int minRow = row, maxRow = row, minCol = col, maxCol = col;
    int index;
    for (int r = row - 1; r >= 0 && shipCellAt(r, col, &index); --r) {
        list->push_back({r, col, index});
        minRow = r;
    }
    for (int r = row + 1; r < gridRows_ && shipCellAt(r, col, &index); ++r) {
        list->push_back({r, col, index});
        maxRow = r;
    }
    for (int c = col - 1; c >= 0 && shipCellAt(row, c, &index); --c) {
        list->push_back({row, c, index});
        minCol = c;
    }
    for (int c = col + 1; c < gridCols_ && shipCellAt(row, c, &index); ++c) {
        list->push_back({row, c, index});
        maxCol = c;
    }
    // Not closed on some side, and no ship cell beside it to go on with.
    if (list->size() == 1) return false;
    // Bent.
    if (maxCol > minCol && maxRow > minRow) return false;
    // Into ship order (row, then column, ascending): the list is the cell, the cells before
    // it nearest first, then the cells after it; turning the first part round sorts it.
    *horizontal = maxCol > minCol;
    const int before = *horizontal ? col - minCol : row - minRow;
    std::reverse(list->begin(), list->begin() + 1 + before);
    return true;
}

bool QVNavModelBoard::straightRunClosed(const std::vector<ShipCell>& list, bool horizontal,
                                        bool solution) const {
    // Both ends closed (a given end part excuses its own side).
    const ShipCell& first = list.front();
    const ShipCell& last = list.back();
    if (horizontal) {
        if (!getIsShipCellSurroundedbyWater(first.row, first.col, false, false, true, false,
                                            solution) ||
            !getIsShipCellSurroundedbyWater(last.row, last.col, false, false, false, true,
                                            solution))
            return false;
    } else {
        if (!getIsShipCellSurroundedbyWater(first.row, first.col, true, false, false, false,
                                            solution) ||
            !getIsShipCellSurroundedbyWater(last.row, last.col, false, true, false, false,
                                            solution))
            return false;
    }
    // Nothing of a ship along its sides (empty cells are fine).
    for (const ShipCell& cell : list) {
        if (horizontal) {
            if (getIsShipCell(cell.row - 1, cell.col, solution) ||
                getIsShipCell(cell.row + 1, cell.col, solution))
                return false;
        } else {
            if (getIsShipCell(cell.row, cell.col - 1, solution) ||
                getIsShipCell(cell.row, cell.col + 1, solution))
                return false;
        }
    }
    return true;
}

bool QVNavModelBoard::givenPartsAgree(const std::vector<ShipCell>& list, bool solution) const {
    // Given parts inside the ship must show their shape.
    for (const ShipCell& cell : list) {
        const int r = cell.row, c = cell.col;
        bool agrees = true;
        switch (givenShapeAt(cell.index)) {
            case ShipSegmentUp:
                agrees = getIsShipCell(r + 1, c, solution) && getIsWaterCellOrEmpty(r - 1, c, solution);
                break;
            case ShipSegmentDown:
                agrees = getIsShipCell(r - 1, c, solution) && getIsWaterCellOrEmpty(r + 1, c, solution);
                break;
            case ShipSegmentLeft:
                agrees = getIsShipCell(r, c + 1, solution) && getIsWaterCellOrEmpty(r, c - 1, solution);
                break;
            case ShipSegmentRight:
                agrees = getIsShipCell(r, c - 1, solution) && getIsWaterCellOrEmpty(r, c + 1, solution);
                break;
            case ShipSegmentMiddle:
                agrees = (getIsShipCell(r - 1, c, solution) && getIsShipCell(r + 1, c, solution)) ||
                         (getIsShipCell(r, c - 1, solution) && getIsShipCell(r, c + 1, solution));
                break;
            case ShipSegmentSingle:
                agrees = list.size() == 1;
                break;
            default:
                break;
        }
        if (!agrees) return false;
    }
    return true;
}

eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::completedShipInWalk(
    int index, bool solution, std::vector<char>* inFailedRun) const {
    // A cell of a straight run that already failed gives no ship, unless it is surrounded by
    // water on its own (a given one-cell part): then its answer is the one-cell test, which
    // costs nothing to ask.
    int row, col;
    if ((*inFailedRun)[idx(index)] && positionOf(index, &row, &col) &&
        !getIsShipCellSurroundedbyWater(row, col, true, true, true, true, solution))
        return nullptr;
    std::vector<int> failedRun;
    auto ship = completedShipFrom(index, solution, &failedRun);
    for (int cell : failedRun) (*inFailedRun)[idx(cell)] = 1;
    return ship;
}

void QVNavModelBoard::findoutCurrentCompletedShip() {
    completedShipsCells_->removeAllValues();
    shipsCurrent_->removeAllObjects();
    const int cells = getCellsCount();
    firstCellOfCurrentShip_.assign(idx(cells), -1);
    // A cell already listed belongs to a ship found from a lower cell: asking again
    // from it would only find that ship once more, so it is skipped. The cells of a run that
    // failed are not walked again either (completedShipInWalk), so a long run costs its length
    // once rather than once per cell.
    std::vector<char> inFailedRun(idx(cells), 0);
    for (int index = 0; index < cells; ++index) {
        if (!qvnav::isShip(valueAt(index, false)) || firstCellOfCurrentShip_[idx(index)] >= 0)
            continue;
        auto ship = completedShipInWalk(index, false, &inFailedRun);
        if (!ship) continue;
        bool hasNewCell = false;
        for (int cell : *ship)
            if (firstCellOfCurrentShip_[idx(cell)] < 0) {
                hasNewCell = true;
                break;
            }
        if (!hasNewCell) continue;
        shipsCurrent_->addObject(ship.get());
        listCurrentShipCells(ship.get());
    }
    // The lists now follow the grid; the invalid cells wait for their own rebuild.
    shipListsFollowGrid_ = true;
    cellsChangedSinceShipLists_.clear();
    invalidCellsFollowShips_ = false;
}

void QVNavModelBoard::listCurrentShipCells(const QVGenModelIntSet* ship) {
    completedShipsCells_->addValues(ship);
    const int first = ship->valueAtIndex(0);
    for (int cell : *ship) firstCellOfCurrentShip_[idx(cell)] = first;
}

void QVNavModelBoard::noteCellChangedForShipLists(int index) {
    if (!shipListsFollowGrid_) return;
    // Many changes before the next rebuild (a whole line filled at once): the walk over the
    // board is then the cheaper way.
    if (cellsChangedSinceShipLists_.size() >= idx(getCellsCount() / 16 + 4)) {
        shipListsFollowGrid_ = false;
        cellsChangedSinceShipLists_.clear();
        return;
    }
    cellsChangedSinceShipLists_.push_back(index);
}

void QVNavModelBoard::forgetShipListsFollowGrid() {
    shipListsFollowGrid_ = false;
    invalidCellsFollowShips_ = false;
    cellsChangedSinceShipLists_.clear();
}

std::vector<int> QVNavModelBoard::cellsAffectedByChanges() const {
    // Whether a ship is complete depends on its own cells and their four neighbours alone
    // (its ends, its sides, the shapes of its given parts). A changed cell can therefore only
    // make or break the ships that hold it or one of its four neighbours.
    std::vector<int> affected;
    for (int changed : cellsChangedSinceShipLists_) {
        int row, col;
        if (!positionOf(changed, &row, &col)) continue;
        affected.push_back(changed);
        for (const Offset& d : kUpDownLeftRight) {
            const int neighbour = indexAt(row + d.dRow, col + d.dCol);
            if (neighbour != nullIndex()) affected.push_back(neighbour);
        }
    }
    std::sort(affected.begin(), affected.end());
    affected.erase(std::unique(affected.begin(), affected.end()), affected.end());
    return affected;
}

size_t QVNavModelBoard::currentShipPosition(int firstCell) const {
    // The ships current are in the order of their first cells.
    const auto& ships = shipsCurrent_->objects();
    auto it = std::lower_bound(ships.begin(), ships.end(), firstCell, [](const eng::RefPtr<eng::Ref>& ship, int cell) {
        return static_cast<const QVGenModelIntSet*>(ship.get())->valueAtIndex(0) < cell;
    });
    return static_cast<size_t>(it - ships.begin());
}

bool QVNavModelBoard::isInvalidCurrentShip(const QVGenModelIntSet* ship) const {
    // The ships of the solution do not share cells, so the only one that can equal a
    // completed ship is the one holding its first cell.
    QVGenModelIntSet* candidate = nullptr;
    const int first = ship->valueAtIndex(0);
    if (first >= 0 && idx(first) < solutionShipOfCell_.size() &&
        solutionShipOfCell_[idx(first)] >= 0)
        candidate = static_cast<QVGenModelIntSet*>(
            shipsSolution_->objectAtIndex(idx(solutionShipOfCell_[idx(first)])));
    return !ship->isEqualToSet(candidate);
}

bool QVNavModelBoard::followChangesInShipLists() {
    const std::vector<int> affected = cellsAffectedByChanges();
    cellsChangedSinceShipLists_.clear();
    // Completed ships are disjoint, so a ship's cells leave the lists (and the invalid cells)
    // with it.
    for (int cell : affected) {
        const int first = firstCellOfCurrentShip_[idx(cell)];
        if (first < 0) continue;
        const size_t position = currentShipPosition(first);
        eng::RefPtr<QVGenModelIntSet> ship =
            position < shipsCurrent_->count() ? static_cast<QVGenModelIntSet*>(shipsCurrent_->objectAtIndex(position)) : nullptr;
        if (!ship || ship->valueAtIndex(0) != first) return false;  // the lists were changed elsewhere: rebuild
        shipsCurrent_->removeObjectAtIndex(position);
        completedShipsCells_->removeValues(ship.get());
        invalidCompletedShipsCells_->removeValues(ship.get());
        for (int shipCell : *ship) firstCellOfCurrentShip_[idx(shipCell)] = -1;
    }
    // Every ship made or kept complete near the changes holds one of the affected cells.
    for (int cell : affected) {
        if (!qvnav::isShip(valueAt(cell, false)) || firstCellOfCurrentShip_[idx(cell)] >= 0) continue;
        auto ship = getCompletedShipWithCell(cell, false);
        if (!ship) continue;
        for (int shipCell : *ship)
            if (firstCellOfCurrentShip_[idx(shipCell)] >= 0) return false;  // not disjoint: rebuild
        shipsCurrent_->insertObject(ship.get(), currentShipPosition(ship->valueAtIndex(0)));
        listCurrentShipCells(ship.get());
        if (invalidCellsFollowShips_ && isInvalidCurrentShip(ship.get()))
            invalidCompletedShipsCells_->addValues(ship.get());
    }
    return true;
}

void QVNavModelBoard::findoutSolutionCompletedShip() {
    shipsSolution_->removeAllObjects();
    // Each solution ship once, from its first cell.
    const int cells = getCellsCount();
    std::vector<char> visited(idx(cells), 0);
    std::vector<char> inFailedRun(idx(cells), 0);
    for (int index = 0; index < cells; ++index) {
        if (visited[idx(index)] || !qvnav::isShip(valueAt(index, true))) continue;
        auto ship = completedShipInWalk(index, true, &inFailedRun);
        if (!ship || ship->count() == 0) continue;
        shipsSolution_->addObject(ship.get());
        for (int cell : *ship) visited[idx(cell)] = 1;
    }
    // Longest first.
    auto keep = shipsSolution_->copy();
    std::vector<eng::Ref*> order;
    for (const auto& ship : *keep) order.push_back(ship.get());
    if (!order.empty()) std::qsort(order.data(), order.size(), sizeof(eng::Ref*), compareShipsLength);
    shipsSolution_->removeAllObjects();
    for (eng::Ref* ship : order) shipsSolution_->addObject(ship);
    // A document without ships has a max ship of 0.
    auto* longest = dynamic_cast<QVGenModelIntSet*>(shipsSolution_->objectAtIndex(0));
    maxShip_ = longest ? longest->count() : 0;

    solutionShipOfCell_.assign(idx(cells), -1);
    for (size_t i = 0; i < shipsSolution_->count(); ++i)
        for (int cell : *static_cast<QVGenModelIntSet*>(shipsSolution_->objectAtIndex(i)))
            solutionShipOfCell_[idx(cell)] = static_cast<int>(i);
}

void QVNavModelBoard::findoutInvalidCompletedShip() {
    invalidCompletedShipsCells_->removeAllValues();
    for (const auto& object : *shipsCurrent_) {
        auto* ship = static_cast<QVGenModelIntSet*>(object.get());
        if (isInvalidCurrentShip(ship)) invalidCompletedShipsCells_->addValues(ship);
    }
    invalidCellsFollowShips_ = true;
}

void QVNavModelBoard::updateShipListsAfterChange() {
    // The same lists as the two rebuilds over the whole board, at the cost of what the
    // changes since the last call can affect.
    if (shipListsFollowGrid_ && followChangesInShipLists()) {
        if (!invalidCellsFollowShips_) findoutInvalidCompletedShip();
        return;
    }
    findoutCurrentCompletedShip();
    findoutInvalidCompletedShip();
}

ShipSegments QVNavModelBoard::getIncompleteShipSegment(int index) const {
    int r, c;
    if (!positionOf(index, &r, &c)) return ShipSegmentNone;
    // Ends, through the surrounded test (ship cells only).
    if (getIsShipCellSurroundedbyWater(r, c, true, false, false, false, false) &&
        getIsShipCell(r + 1, c, false))
        return ShipSegmentUp;
    if (getIsShipCellSurroundedbyWater(r, c, false, true, false, false, false) &&
        getIsShipCell(r - 1, c, false))
        return ShipSegmentDown;
    if (getIsShipCellSurroundedbyWater(r, c, false, false, true, false, false) &&
        getIsShipCell(r, c + 1, false))
        return ShipSegmentLeft;
    if (getIsShipCellSurroundedbyWater(r, c, false, false, false, true, false) &&
        getIsShipCell(r, c - 1, false))
        return ShipSegmentRight;
    // Between two ship cells, whatever the cell holds.
    if (getIsShipCell(r - 1, c, false) && getIsShipCell(r + 1, c, false)) return ShipSegmentMiddle;
    if (getIsShipCell(r, c - 1, false) && getIsShipCell(r, c + 1, false)) return ShipSegmentMiddle;
    return ShipSegmentNone;
}

int QVNavModelBoard::getShipsCountWithLength(int length) const {
    if (length < 1 || !shipsSolution_) return 0;
    int count = 0;
    for (const auto& ship : *shipsSolution_)
        if (static_cast<QVGenModelIntSet*>(ship.get())->count() == length) ++count;
    return count;
}
