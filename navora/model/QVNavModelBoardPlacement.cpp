#include "navora/model/QVNavModelBoard.h"

#include <utility>
#include <vector>

#include "navora/model/QVNavModelBoardInternal.h"

using qvnav::idx;

using namespace qvnav_board;

// ---------------------------------------------------------------------------------------------
// Trial values

// The search tries values in the copy of the current values the rules read (the flat one),
// never in the array of value objects: every cell keeps its very object whatever the search
// tries. Every trial write goes through put(), which remembers the value it replaces;
// restore() puts them back newest first, so a cell written several times ends with the value
// it held before the first write. Destruction restores too, so no return path can leave a
// trial value.
class QVNavModelBoard::TrialValues {
public:
    explicit TrialValues(QVNavModelBoard* board) : board_(board) {}
    ~TrialValues() { restore(); }
    TrialValues(const TrialValues&) = delete;
    TrialValues& operator=(const TrialValues&) = delete;

    void put(int index, QVNavCellValue value) { putValue(index, qvnav::toInt(value)); }
    // The same for a value read from the board before (which may be no cell value).
    void putValue(int index, int value) {
        if (index < 0 || idx(index) >= board_->currentFlat_.size()) return;
        int& held = board_->currentFlat_[idx(index)];
        replaced_.emplace_back(index, held);
        held = value;
    }
    void restore() {
        for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it)
            board_->currentFlat_[idx(it->first)] = it->second;
        replaced_.clear();
    }

private:
    QVNavModelBoard* board_;
    std::vector<std::pair<int, int>> replaced_;
};

// ---------------------------------------------------------------------------------------------
// Placement search

bool QVNavModelBoard::checkShipCellsCount(int row, int col, int maximum) const {
    if (row < 0 && col < 0) return false;
    return (row >= 0 ? shipCellsInLine(false, row) : shipCellsInLine(true, col)) <= maximum;
}

int QVNavModelBoard::shipCellsInLine(bool isColumn, int line) const {
    // Asked for every window the search tries: two plain loops, each along its line.
    int count = 0;
    if (line < 0) return count;
    if (isColumn) {
        for (int r = 0; r < gridRows_; ++r)
            if (getIsShipCell(r, line, false)) ++count;
    } else {
        for (int c = 0; c < gridCols_; ++c)
            if (getIsShipCell(line, c, false)) ++count;
    }
    return count;
}

std::vector<eng::RefPtr<QVGenModelIntSet>> QVNavModelBoard::getLineRuns(bool isColumn,
                                                                       int line) const {
    std::vector<eng::RefPtr<QVGenModelIntSet>> runs;
    eng::RefPtr<QVGenModelIntSet> run;
    const QVNavGridSize grid{getRowsCount(), getColsCount()};
    if (line < 0 || line >= grid.lineCount(isColumn)) return runs;  // no cell there
    for (int position : grid.line(isColumn, line)) {
        const int index = getCellIndex(grid.rowOf(position), grid.colOf(position));
        const int value = getCellCurrent(index);
        const bool open = (value == QVNavCellValue::Empty || qvnav::isShip(value)) &&
                          !completedShipsCells_->containsValue(index);
        if (open) {
            if (!run) run = QVGenModelIntSet::create();
            run->addValue(index);
        } else if (run) {
            runs.push_back(run);
            run = nullptr;
        }
    }
    if (run) runs.push_back(run);
    return runs;
}

bool QVNavModelBoard::cellAcceptsShip(int cell, int length, TrialValues* trial) {
    const int value = valueAt(cell, false);
    if (value == QVNavCellValue::Empty) {
        // For a longer ship the answer depends on the grid alone, not on the run or the
        // length: the search over every line and length asks it many times, so it is kept
        // until the next change of a value.
        const size_t slot = idx(cell);
        if (length > 1 && slot < emptyCellTakesPartStamp_.size() && emptyCellTakesPartStamp_[slot] == valuesVersion_)
            return emptyCellTakesPart_[slot] != 0;
        // Tried as a ship part, then put back.
        trial->put(cell, QVNavCellValue::Ship);
        const bool acceptable = length > 1 ? !getIsCellWithConflict(cell, false)
                                           : !getIsShipCellTouchesOtherShipCells(cell);
        trial->put(cell, QVNavCellValue::Empty);
        if (length > 1) {
            if (emptyCellTakesPartStamp_.size() != currentFlat_.size()) {
                emptyCellTakesPartStamp_.assign(currentFlat_.size(), 0);
                emptyCellTakesPart_.assign(currentFlat_.size(), 0);
            }
            if (slot < emptyCellTakesPart_.size()) {
                emptyCellTakesPart_[slot] = acceptable ? 1 : 0;
                emptyCellTakesPartStamp_[slot] = valuesVersion_;
            }
        }
        return acceptable;
    }
    if (value == QVNavCellValue::Ship) return length > 1 || !getIsShipCellTouchesOtherShipCells(cell);
    if (value == QVNavCellValue::GivenShip) return length > 1;
    return true;
}

void QVNavModelBoard::closeLineOutside(const QVGenModelIntSet* accepted, bool isColumn,
                                       TrialValues* trial) {
    int row, col;
    if (!positionOf(accepted->valueAtIndex(0), &row, &col)) return;
    // The line through the first accepted cell.
    const QVNavGridSize grid{gridRows_, gridCols_};
    const int start = grid.index(row, col);
    for (int position : grid.line(isColumn, grid.lineOf(isColumn, start))) {
        const int cell = indexAt(grid.rowOf(position), grid.colOf(position));
        if (cell != nullIndex() && valueAt(cell, false) == QVNavCellValue::Empty && !accepted->containsValue(cell))
            trial->put(cell, QVNavCellValue::Water);
    }
}

eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::checkPlacement(const QVGenModelIntSet* run,
                                                              int length, bool isColumn,
                                                              int lineIndex, int hint) {
    if (!run || length < 1) return QVGenModelIntSet::create();
    std::vector<int> cells(run->begin(), run->end());
    // A run as the view makes it lies along its line, cell after cell, and holds empty cells
    // and ship parts only: a window that fits is then all ship parts, and the search needs to
    // look at the window and its two ends only. Any other set of cells is searched the long
    // way, closing the whole line.
    if (!runLiesAlongLine(cells, isColumn, lineIndex))
        return checkPlacementClosingWholeLine(run, length, isColumn, lineIndex, hint);

    // Everything tried below is put back before returning.
    TrialValues trial(this);
    // The cells that can hold part of the ship; stretches of them are the segments.
    std::vector<char> acceptable(cells.size(), 0);
    bool anyAcceptable = false;
    for (size_t i = 0; i < cells.size(); ++i) {
        acceptable[i] = cellAcceptsShip(cells[i], length, &trial);
        anyAcceptable = anyAcceptable || acceptable[i];
    }
    trial.restore();
    auto result = QVGenModelIntSet::create();
    if (!anyAcceptable) return result;

    // Each segment long enough is searched for complete ships of the length, or for single
    // cells within the clue. The line's count of ship parts is taken once; a window adds its
    // empty cells to it.
    const int lineShips = shipCellsInLine(isColumn, lineIndex);
    std::vector<char> fits(cells.size(), 0);
    const int count = static_cast<int>(cells.size());
    for (int begin = 0; begin < count;) {
        if (!acceptable[idx(begin)]) {
            ++begin;
            continue;
        }
        int end = begin;
        while (end < count && acceptable[idx(end)]) ++end;
        if (end - begin >= length) {
            for (int start = begin; start + length <= end; ++start) {
                const bool fitsHere = length == 1
                    ? lineShips + (qvnav::isShip(valueAt(cells[idx(start)], false)) ? 0 : 1) <= hint
                    : shipFitsWindow(cells, begin, end, start, length, isColumn, lineShips, hint, &trial);
                if (fitsHere)
                    for (int k = start; k < start + length; ++k) fits[idx(k)] = 1;
            }
        }
        begin = end;
    }
    for (size_t i = 0; i < cells.size(); ++i)
        if (fits[i]) result->addValue(cells[i]);
    return result;
}

bool QVNavModelBoard::runLiesAlongLine(const std::vector<int>& cells, bool isColumn, int lineIndex) const {
    int firstRow = 0, firstCol = 0;
    for (size_t i = 0; i < cells.size(); ++i) {
        int row, col;
        if (!positionOf(cells[i], &row, &col)) return false;
        if (i == 0) {
            firstRow = row;
            firstCol = col;
        }
        const int step = static_cast<int>(i);
        const bool inPlace = isColumn ? (col == lineIndex && row == firstRow + step)
                                      : (row == lineIndex && col == firstCol + step);
        const int value = valueAt(cells[i], false);
        if (!inPlace || !(value == QVNavCellValue::Empty || qvnav::isShip(value))) return false;
    }
    return !cells.empty();
}

int QVNavModelBoard::lineNeighbour(int index, bool isColumn, int step) const {
    int row, col;
    if (!positionOf(index, &row, &col)) return nullIndex();
    return isColumn ? indexAt(row + step, col) : indexAt(row, col + step);
}

bool QVNavModelBoard::shipFitsWindow(const std::vector<int>& cells, int begin, int end, int start,
                                     int length, bool isColumn, int lineShips, int hint,
                                     TrialValues* trial) {
    // What the window holds.
    int shipParts = 0;
    int emptyCells = 0;
    for (int k = start; k < start + length; ++k) {
        const int value = valueAt(cells[idx(k)], false);
        if (qvnav::isShip(value)) ++shipParts;
        else if (value == QVNavCellValue::Empty) ++emptyCells;
    }
    const int cellBefore = start > begin ? cells[idx(start - 1)] : nullIndex();
    const int cellAfter = start + length < end ? cells[idx(start + length)] : nullIndex();
    // A window of placed parts only is a ship already: it must stand alone in the segment.
    if (emptyCells == 0) {
        if (shipParts != length) return false;
        if (cellBefore != nullIndex() && getIsShipCell(cellBefore, false)) return false;
        if (cellAfter != nullIndex() && getIsShipCell(cellAfter, false)) return false;
    }
    // The ship ends where the window ends, and stays within the line's clue.
    if (cellAfter != nullIndex() && valueAt(cellAfter, false) != QVNavCellValue::Empty) return false;
    if (lineShips + emptyCells > hint) return false;
    // The usual window on an open board: empty cells only, nothing of a ship beside them and
    // water-to-be (or the edge) at both ends. Such a window is a complete ship as it stands,
    // with no trial and no walk.
    if (emptyCells == length && windowIsPlain(cells, start, length, isColumn)) return true;
    // Trial ship parts in the window, trial water in the empty cells at both of its ends: the
    // rest of the line cannot reach the test of a ship of exactly this length, which looks at
    // the ship's cells and their neighbours.
    for (int k = start; k < start + length; ++k)
        if (valueAt(cells[idx(k)], false) == QVNavCellValue::Empty)
            trial->put(cells[idx(k)], QVNavCellValue::Ship);
    for (int endCell : {lineNeighbour(cells[idx(start)], isColumn, -1),
                    lineNeighbour(cells[idx(start + length - 1)], isColumn, 1)})
        if (endCell != nullIndex() && valueAt(endCell, false) == QVNavCellValue::Empty) trial->put(endCell, QVNavCellValue::Water);
    const bool complete = recogniseShip(cells[idx(start)], false, &searchShip_, nullptr) &&
                          static_cast<int>(searchShip_.size()) == length;
    trial->restore();
    return complete;
}

bool QVNavModelBoard::windowIsPlain(const std::vector<int>& cells, int start, int length,
                                    bool isColumn) const {
    // Both ends: the edge, or a cell that is or becomes water (an empty one gets trial water).
    for (int endCell : {lineNeighbour(cells[idx(start)], isColumn, -1),
                        lineNeighbour(cells[idx(start + length - 1)], isColumn, 1)}) {
        if (endCell == nullIndex()) continue;
        const int value = valueAt(endCell, false);
        if (value != QVNavCellValue::Empty && !qvnav::isWater(value)) return false;
    }
    // No given shape in the window, and nothing of a ship along either side (a window the
    // search reaches has none there, since a ship cell beside one window cell touches the
    // next one at a corner; checked all the same, so that the test stands on its own).
    for (int k = start; k < start + length; ++k) {
        int row, col;
        const int cell = cells[idx(k)];
        if (givenShapeAt(cell) != ShipSegmentNone || !positionOf(cell, &row, &col)) return false;
        const bool sideShip = isColumn ? (getIsShipCell(row, col - 1, false) || getIsShipCell(row, col + 1, false))
                                       : (getIsShipCell(row - 1, col, false) || getIsShipCell(row + 1, col, false));
        if (sideShip) return false;
    }
    return true;
}

eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::checkPlacementClosingWholeLine(
    const QVGenModelIntSet* run, int length, bool isColumn, int lineIndex, int hint) {
    auto result = QVGenModelIntSet::create();

    // Everything tried below is put back before returning.
    TrialValues trial(this);

    // Segments of acceptable cells.
    std::vector<eng::RefPtr<QVGenModelIntSet>> segments;
    eng::RefPtr<QVGenModelIntSet> segment;
    auto accepted = QVGenModelIntSet::create();
    for (int cell : *run) {
        const bool acceptable = cellAcceptsShip(cell, length, &trial);
        if (acceptable) {
            if (!segment) segment = QVGenModelIntSet::create();
            segment->addValue(cell);
            accepted->addValue(cell);
        } else if (segment) {
            segments.push_back(segment);
            segment = nullptr;
        }
    }
    if (segment) segments.push_back(segment);

    // No acceptable cell: no place at all.
    if (accepted->count() == 0) return result;

    // The rest of the line is closed for the completeness test.
    if (length > 1) closeLineOutside(accepted.get(), isColumn, &trial);

    // Each segment long enough is searched for complete ships of the length, or for single
    // cells within the clue.
    for (const auto& part : segments) {
        if (part->count() < length) continue;
        if (length > 1) {
            auto places = getPlacesForShip(part.get(), length, isColumn, lineIndex, hint);
            if (places->count() >= length) result->addValues(places.get());
        } else {
            for (int cell : *part) {
                const int kept = valueAt(cell, false);
                trial.put(cell, QVNavCellValue::Ship);
                if (lineWithinClue(isColumn, lineIndex, hint)) result->addValue(cell);
                trial.putValue(cell, kept);
            }
        }
    }

    trial.restore();
    return result;
}

eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::getPlacesForShip(const QVGenModelIntSet* run,
                                                                int length, bool isColumn,
                                                                int lineIndex, int hint) {
    auto result = QVGenModelIntSet::create();
    if (!run || length < 1) return result;
    for (int offset = 0; offset <= run->count() - length; ++offset) {
        auto window = getPlacesForShip(run, length, offset, isColumn, lineIndex, hint);
        if (window) result->addValues(window.get());
    }
    return result;
}

eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::getPlacesForShip(const QVGenModelIntSet* run,
                                                                int length, int offset,
                                                                bool isColumn, int lineIndex,
                                                                int hint) {
    if (!run || length < 1 || offset < 0 || offset > run->count() - length) return nullptr;

    // The run's values are put back as they were when this returns.
    TrialValues trial(this);

    // Water before the window, trial ship parts inside it.
    auto result = QVGenModelIntSet::create();
    int shipParts = 0;
    int emptyCells = 0;
    int firstCell = nullIndex();
    int cellBefore = nullIndex();
    int cellAfter = nullIndex();
    int position = 0;
    for (int cell : *run) {
        if (position < offset) {
            if (valueAt(cell, false) == QVNavCellValue::Empty) trial.put(cell, QVNavCellValue::Water);
            cellBefore = cell;
        } else if (position < offset + length) {
            const int value = valueAt(cell, false);
            if (qvnav::isShip(value)) {
                ++shipParts;
            } else if (value == QVNavCellValue::Empty) {
                trial.put(cell, QVNavCellValue::Ship);
                ++emptyCells;
            }
            if (position == offset) firstCell = cell;
            result->addValue(cell);
        } else {
            cellAfter = cell;
            break;
        }
        ++position;
    }

    // A window of placed parts only is a ship already: it must stand alone in the run.
    if (emptyCells == 0) {
        if (shipParts != length) return nullptr;
        if (cellBefore != nullIndex() && getIsShipCell(cellBefore, false)) return nullptr;
        if (cellAfter != nullIndex() && getIsShipCell(cellAfter, false)) return nullptr;
    }
    // The ship ends where the window ends.
    if (cellAfter != nullIndex()) {
        if (valueAt(cellAfter, false) != QVNavCellValue::Empty) return nullptr;
        trial.put(cellAfter, QVNavCellValue::Water);
    }
    // A complete ship of exactly this length.
    auto ship = getCompletedShipWithCell(firstCell, false);
    if (!ship || ship->count() != length) return nullptr;
    // Within the line's clue.
    if (!lineWithinClue(isColumn, lineIndex, hint))
        return nullptr;
    // (The trial values go back when `trial` goes.)
    return result;
}
