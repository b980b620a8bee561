#include "navora/QVNavModelBoard.h"

#include <utility>
#include <vector>

#include "navora/QVNavModelBoardInternal.h"

using namespace qvnav_board;

// ---------------------------------------------------------------------------------------------
// Trial values

// Every trial write goes through put(), which remembers the object it replaces; restore()
// puts them back newest first, so a cell written several times ends with the object it held
// before the first write. Destruction restores too, so no return path can leave a trial value.
class QVNavModelBoard::TrialValues {
public:
    explicit TrialValues(QVNavModelBoard* board) : board_(board) {}
    ~TrialValues() { restore(); }
    TrialValues(const TrialValues&) = delete;
    TrialValues& operator=(const TrialValues&) = delete;

    void put(int index, eng::Ref* object) {
        if (index < 0 || index >= board_->getCellsCount()) return;
        replaced_.emplace_back(index, board_->getCellCurrentObject(index));
        board_->putTrialObject(index, object);
    }
    void restore() {
        for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it)
            board_->putTrialObject(it->first, it->second.get());
        replaced_.clear();
    }

private:
    QVNavModelBoard* board_;
    std::vector<std::pair<int, eng::RefPtr<eng::Ref>>> replaced_;
};

// ---------------------------------------------------------------------------------------------
// Placement search

bool QVNavModelBoard::checkShipCellsCount(int row, int col, int maximum) const {
    int count = 0;
    if (row >= 0) {
        for (int c = 0; c < gridCols_; ++c)
            if (getIsShipCell(row, c, false)) ++count;
    } else if (col >= 0) {
        for (int r = 0; r < gridRows_; ++r)
            if (getIsShipCell(r, col, false)) ++count;
    } else {
        return false;
    }
    return count <= maximum;
}

std::vector<eng::RefPtr<QVGenModelIntSet>> QVNavModelBoard::getLineRuns(bool isColumn,
                                                                       int line) const {
    std::vector<eng::RefPtr<QVGenModelIntSet>> runs;
    eng::RefPtr<QVGenModelIntSet> run;
    const int length = isColumn ? getRowsCount() : getColsCount();
    for (int k = 0; k < length; ++k) {
        const int index = isColumn ? getCellIndex(k, line) : getCellIndex(line, k);
        const int value = getCellCurrent(index);
        const bool open = (value == kEmptyValue || isShipValue(value)) &&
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
    if (value == kEmptyValue) {
        // Tried as a ship part, then put back.
        eng::RefPtr<eng::Ref> empty = getCellCurrentObject(cell);
        trial->put(cell, shipObject());
        const bool acceptable = length > 1 ? !getIsCellWithConflict(cell, false)
                                           : !getIsShipCellTouchesOtherShipCells(cell);
        trial->put(cell, empty.get());
        return acceptable;
    }
    if (value == kShipValue) return length > 1 || !getIsShipCellTouchesOtherShipCells(cell);
    if (value == kGivenShipValue) return length > 1;
    return true;
}

void QVNavModelBoard::closeLineOutside(const QVGenModelIntSet* accepted, bool isColumn,
                                       TrialValues* trial) {
    int row, col;
    if (!positionOf(accepted->valueAtIndex(0), &row, &col)) return;
    const int count = isColumn ? gridRows_ : gridCols_;
    for (int k = 0; k < count; ++k) {
        const int cell = isColumn ? indexAt(k, col) : indexAt(row, k);
        if (cell != nullIndex() && valueAt(cell, false) == kEmptyValue && !accepted->containsValue(cell))
            trial->put(cell, waterObject());
    }
}

eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::checkPlacement(const QVGenModelIntSet* run,
                                                              int length, bool isColumn,
                                                              int lineIndex, int hint) {
    auto result = QVGenModelIntSet::create();
    if (!run || length < 1) return result;
    const int lineRow = isColumn ? -1 : lineIndex;
    const int lineCol = isColumn ? lineIndex : -1;

    // Everything written below is put back, as the very objects, before returning.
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
                eng::RefPtr<eng::Ref> kept = getCellCurrentObject(cell);
                trial.put(cell, shipObject());
                if (checkShipCellsCount(lineRow, lineCol, hint)) result->addValue(cell);
                trial.put(cell, kept.get());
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

    // The run's cells are put back as they were when this returns.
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
            if (valueAt(cell, false) == kEmptyValue) trial.put(cell, waterObject());
            cellBefore = cell;
        } else if (position < offset + length) {
            const int value = valueAt(cell, false);
            if (isShipValue(value)) {
                ++shipParts;
            } else if (value == kEmptyValue) {
                trial.put(cell, shipObject());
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
        if (valueAt(cellAfter, false) != kEmptyValue) return nullptr;
        trial.put(cellAfter, waterObject());
    }
    // A complete ship of exactly this length.
    auto ship = getCompletedShipWithCell(firstCell, false);
    if (!ship || ship->count() != length) return nullptr;
    // Within the line's clue.
    if (!checkShipCellsCount(isColumn ? -1 : lineIndex, isColumn ? lineIndex : -1, hint))
        return nullptr;
    // (The trial values go back when `trial` goes.)
    return result;
}
