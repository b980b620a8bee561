#include "navora/model/QVNavModelBoard.h"

#include <algorithm>
#include <vector>

#include "generic/format/QVGenFormatDimensions.h"
#include "generic/format/QVGenFormatGrid.h"
#include "generic/format/QVGenFormatRow.h"
#include "navora/records/QVNavFormatData.h"
#include "navora/records/QVNavFormatSave.h"
#include "navora/model/QVNavModelBoardInternal.h"

using qvnav::idx;

using namespace qvnav_board;

// ---------------------------------------------------------------------------------------------
// Initialisation

bool QVNavModelBoard::init(QVGenFormatData* data, QVGenFormatSave* save) {
    // The generic board first, then the ship state afresh.
    const bool result = QVGenModelBoard::init(data, save);
    if (!result) return result;
    forgetShipListsFollowGrid();
    pencilmarks_ = eng::Array::create();
    conflicts_ = QVGenModelIntSet::create();
    shipsCurrent_ = eng::Array::create();
    shipsSolution_ = eng::Array::create();
    completedShipsCells_ = QVGenModelIntSet::create();
    invalidCompletedShipsCells_ = QVGenModelIntSet::create();
    givenShipsParts_ = eng::IntDictionary::create();
    solutionShipsParts_ = eng::IntDictionary::create();
    initCells(data, save);
    initPencilmarks(save);
    // A history written beside an older save is not replayed into this one.
    checkHistoryFitsBoard();
    initConflicts(data);
    calculateSolvedCellsCount();
    return result;
}

void QVNavModelBoard::initCells(QVGenFormatData* data, QVGenFormatSave* save) {
    auto* shipData = dynamic_cast<QVNavFormatData*>(data);
    auto* shipSave = dynamic_cast<QVNavFormatSave*>(save);
    initSolutionValues(shipData);
    initCurrentValues(shipSave);
    copySolutionValuesFlat();
    copyCurrentValuesFlat();
    initPlacement(shipData);
    cacheGeometry();
    initHints();
    initParts();
    findoutCurrentCompletedShip();
    findoutSolutionCompletedShip();
    findoutInvalidCompletedShip();
}

void QVNavModelBoard::initSolutionValues(const QVNavFormatData* shipData) {
    // The solution from the puzzle's source; the given values of it are also the initial
    // values, every other cell starts empty.
    initialFilledCount_ = 0;
    if (!shipData) return;
    const std::vector<int>& source = shipData->getSourceValues();
    // The board has no more cells than its dimensions allow, whatever the list holds.
    const QVGenFormatDimensions* dimensions = shipData->getDimensions();
    const size_t cells = idx(
        dimensions ? QVGenFormatDimensions::cellsOf(dimensions->getWidth(), dimensions->getHeight()) : 0);
    if (source.size() > cells) {
        logWarning("QVNavModelBoard::initCells: source has %zu values for at most %zu cells, the rest ignored",
                   source.size(), cells);
    }
    int unknown = 0;
    for (size_t i = 0; i < source.size() && i < cells; ++i) {
        int value = source[i];
        if (!qvnav::isCellValue(value) || value == QVNavCellValue::Empty) {
            // The player plays only empty, water and ship, so a cell whose solution is
            // anything else could never be solved; the clues count it as no ship: water.
            ++unknown;
            value = qvnav::toInt(QVNavCellValue::Water);
        }
        eng::RefPtr<eng::Ref> object = eng::Integer::createShared(value);
        solutionValues_->addObject(object.get());
        if (qvnav::isGiven(value)) {
            initialValues_->addObject(object.get());
            ++initialFilledCount_;
        } else {
            initialValues_->addObject(emptyObject());
        }
    }
    if (unknown > 0)
        logWarning("QVNavModelBoard::initCells: source has %d values that are no cell value, read as water", unknown);
}

void QVNavModelBoard::initCurrentValues(const QVNavFormatSave* shipSave) {
    // The player's values: the solution once solved, else the save's values over the
    // initial ones, else the initial values alone.
    const int cells = getCellsCount();
    const std::vector<int> noValues;
    const std::vector<int>& saved = shipSave ? shipSave->getSourceValues() : noValues;
    if (shipSave && shipSave->getSolved()) {
        for (const auto& object : *solutionValues_) currentValues_->addObject(object.get());
    } else if (!saved.empty() && saved.size() != idx(cells)) {
        // A save of another board: none of its values can be placed with confidence.
        logWarning("QVNavModelBoard::initCells: save has %zu values for %d cells, ignored",
                   saved.size(), cells);
        for (const auto& object : *initialValues_) currentValues_->addObject(object.get());
    } else if (!saved.empty()) {
        readSavedValues(saved);
    } else {
        for (const auto& object : *initialValues_) currentValues_->addObject(object.get());
    }
}

void QVNavModelBoard::readSavedValues(const std::vector<int>& saved) {
    const int cells = getCellsCount();
    int locked = 0;
    int unknown = 0;
    for (int i = 0; i < cells; ++i) {
        eng::Ref* initial = initialValues_->objectAtIndex(idx(i));
        const int value = saved[idx(i)];
        if (qvnav::isGiven(valueOf(initial))) {
            // A given cell shows its given value whatever the save holds.
            currentValues_->addObject(initial);
        } else if (value < qvnav::toInt(QVNavCellValue::Empty)) {
            // A given value (or any value below empty) on a cell that is not given would lock
            // the cell for good.
            ++locked;
            currentValues_->addObject(initial);
        } else if (!qvnav::isCellValue(value)) {
            // A value the game never writes would be drawn as nothing, yet count as filled
            // and as wrong, and the player's first tap on it would seem to do nothing.
            ++unknown;
            currentValues_->addObject(initial);
        } else {
            currentValues_->addObject(eng::Integer::createShared(value).get());
        }
    }
    if (locked > 0) {
        logWarning("QVNavModelBoard::initCells: save gives %d open cells a given value, "
                   "read as empty",
                   locked);
    }
    if (unknown > 0)
        logWarning("QVNavModelBoard::initCells: save holds %d values that are no cell value, read as empty", unknown);
}

namespace {

// The cells of placement row `r` (null when the row is not a row record).
const std::vector<int>* placementRowCells(const eng::Array* placementRows, int r) {
    auto* row = dynamic_cast<QVGenFormatRow*>(placementRows->objectAtIndex(idx(r)));
    return row ? &row->getCellValues() : nullptr;
}

}  // namespace

void QVNavModelBoard::initPlacement(const QVNavFormatData* shipData) {
    // Cell positions from the placement grid, checked against the cells: a missing entry, an
    // index outside the cells or an index placed twice means "no cell" at that position. The
    // grid is never larger than what the document actually lists.
    const QVGenFormatDimensions* dimensions = shipData ? shipData->getDimensions() : nullptr;
    const QVGenFormatGrid* placement = shipData ? shipData->getPlacement() : nullptr;
    const eng::Array* placementRows = placement ? placement->getRows() : nullptr;
    const int height = dimensions ? dimensions->getHeight() : 0;
    const int width = dimensions ? dimensions->getWidth() : 0;
    const int listedRows = placementRows ? static_cast<int>(placementRows->count()) : 0;
    const int rows = std::max(0, std::min(height, listedRows));
    int longestRow = 0;
    for (int r = 0; r < rows; ++r)
        if (const std::vector<int>* entries = placementRowCells(placementRows, r))
            longestRow = std::max(longestRow, static_cast<int>(entries->size()));
    const int cols = std::max(0, std::min(width, longestRow));
    if (height != rows || width != cols || listedRows != rows) {
        logWarning("QVNavModelBoard::initCells: dimensions %dx%d disagree with the placement "
                   "(%d rows listed), using %dx%d",
                   width, height, listedRows, cols, rows);
    }
    placeCells(placementRows, rows, cols);
}

void QVNavModelBoard::placeCells(const eng::Array* placementRows, int rows, int cols) {
    // Only the entries the document lists are walked (and row 0 in full, since its length is
    // the board's column count): a short row simply ends early, so one long row beside many
    // short ones costs what the document holds, not rows x columns.
    const int cells = getCellsCount();
    std::vector<char> placed(idx(cells), 0);
    long missing = 0;
    int rejected = 0;
    for (int r = 0; r < rows; ++r) {
        const std::vector<int>* entries = placementRowCells(placementRows, r);
        const int count = entries ? static_cast<int>(entries->size()) : 0;
        if (count > cols) rejected += count - cols;
        if (count < cols) missing += cols - count;
        const int walked = r == 0 ? cols : std::min(count, cols);
        for (int c = 0; c < walked; ++c) {
            int index = -1;
            if (c < count) {
                index = (*entries)[idx(c)];
                if (index >= cells || (index >= 0 && placed[idx(index)])) {
                    ++rejected;
                    index = -1;
                }
            }
            if (index >= 0) placed[idx(index)] = 1;
            setCellIndex(index, r, c);
        }
    }
    if (missing > 0 || rejected > 0) {
        logWarning("QVNavModelBoard::initCells: placement has %ld missing and %d rejected "
                   "entries, read as no cell",
                   missing, rejected);
    }
    const int unplaced = static_cast<int>(std::count(placed.begin(), placed.end(), 0));
    if (unplaced > 0) logWarning("QVNavModelBoard::initCells: %d cells have no position", unplaced);
}

void QVNavModelBoard::cacheGeometry() {
    const int cells = getCellsCount();
    gridRows_ = getRowsCount();
    gridCols_ = getColsCount();
    gridRowStart_.assign(idx(gridRows_) + 1, 0);
    gridIndex_.clear();
    cellRow_.assign(idx(cells), -1);
    cellCol_.assign(idx(cells), -1);
    for (int r = 0; r < gridRows_; ++r) {
        const auto* row = dynamic_cast<const eng::Array*>(rows_->objectAtIndex(idx(r)));
        const int length = std::min(gridCols_, row ? static_cast<int>(row->count()) : 0);
        for (int c = 0; c < length; ++c) {
            int index = getCellIndex(r, c);
            if (index < 0 || index >= cells || cellRow_[idx(index)] >= 0) index = -1;
            gridIndex_.push_back(index);
            if (index < 0) continue;
            cellRow_[idx(index)] = r;
            cellCol_[idx(index)] = c;
        }
        gridRowStart_[idx(r) + 1] = static_cast<int>(gridIndex_.size());
    }
}

void QVNavModelBoard::initHints() {
    rowHints_.assign(idx(gridRows_), 0);
    colHints_.assign(idx(gridCols_), 0);
    const int cells = getCellsCount();
    for (int index = 0; index < cells; ++index) {
        int r, c;
        if (positionOf(index, &r, &c) && getIsShipCell(index, true)) {
            ++rowHints_[idx(r)];
            ++colHints_[idx(c)];
        }
    }
}

void QVNavModelBoard::initParts() {
    givenShipsParts_->removeAllObjects();
    solutionShipsParts_->removeAllObjects();
    givenShapeOfCell_.assign(idx(getCellsCount()), ShipSegmentNone);
    // Row-major over the positions the placement lists (a position it leaves out has no cell).
    for (int r = 0; r < gridRows_; ++r) {
        for (int k = gridRowStart_[idx(r)]; k < gridRowStart_[idx(r) + 1]; ++k) {
            const int index = gridIndex_[idx(k)];
            const int c = k - gridRowStart_[idx(r)];
            const int value = valueAt(index, true);
            if (!qvnav::isShip(value)) continue;
            const bool up = getIsWaterCell(r - 1, c, true);
            const bool down = getIsWaterCell(r + 1, c, true);
            const bool left = getIsWaterCell(r, c - 1, true);
            const bool right = getIsWaterCell(r, c + 1, true);
            const ShipSegments kind = qvnav::shipSegmentOfWaterSides(up, down, left, right);
            auto shape = eng::Integer::createShared(kind);
            solutionShipsParts_->setObject(shape.get(), index);
            if (value == QVNavCellValue::GivenShip) {
                givenShipsParts_->setObject(shape.get(), index);
                givenShapeOfCell_[idx(index)] = static_cast<signed char>(kind);
            }
        }
    }
}

void QVNavModelBoard::initPencilmarks(QVGenFormatSave* save) {
    auto* shipSave = dynamic_cast<QVNavFormatSave*>(save);
    if (!shipSave) return;
    const std::vector<int>& marks = shipSave->getMarksValues();
    const size_t cells = idx(getCellsCount());
    if (marks.size() > cells) {
        logWarning("QVNavModelBoard::initPencilmarks: %zu marks for %zu cells, extra marks "
                    "ignored",
                    marks.size(), cells);
    }
    for (size_t i = 0; i < marks.size() && i < cells; ++i)
        pencilmarks_->addObject(eng::Integer::createShared(marks[i]).get());
}

void QVNavModelBoard::initConflicts(QVGenFormatData* /*data*/) {
    // The same set the changes keep: what the player's grid shows, whatever order it was
    // played in.
    rebuildConflicts();
}
