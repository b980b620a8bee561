#include "navora/model/QVNavModelBoard.h"

#include "generic/model/QVGenModelCellHistoryNode.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/model/QVGenModelUtils.h"
#include "navora/records/QVNavFormatSave.h"
#include "navora/model/QVNavModelBoardInternal.h"

using qvnav::idx;

// The board's own files: this one (shared values, saving, cell changes, clues, cell tests),
// QVNavModelBoardInit.cpp (reading the documents), QVNavModelBoardShips.cpp (recognising
// ships), QVNavModelBoardConflicts.cpp (the touching rules) and QVNavModelBoardPlacement.cpp
// (where a ship can still go).

using namespace qvnav_board;

namespace {

// One of the five shared value objects: the engine's shared object of the value, never
// released, so it outlives every array that holds it, whatever the order of static
// destruction; values read from the documents and the history are these very objects too.
eng::Integer* makeSharedValue(QVNavCellValue value) { return eng::Integer::createShared(qvnav::toInt(value)).get(); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared values

eng::Integer* QVNavModelBoard::emptyObject() {
    static eng::Integer* const object = makeSharedValue(QVNavCellValue::Empty);
    return object;
}
eng::Integer* QVNavModelBoard::waterObject() {
    static eng::Integer* const object = makeSharedValue(QVNavCellValue::Water);
    return object;
}
eng::Integer* QVNavModelBoard::shipObject() {
    static eng::Integer* const object = makeSharedValue(QVNavCellValue::Ship);
    return object;
}
eng::Integer* QVNavModelBoard::givenWaterObject() {
    static eng::Integer* const object = makeSharedValue(QVNavCellValue::GivenWater);
    return object;
}
eng::Integer* QVNavModelBoard::givenShipObject() {
    static eng::Integer* const object = makeSharedValue(QVNavCellValue::GivenShip);
    return object;
}

eng::Integer* QVNavModelBoard::sharedValueObject(int value) {
    switch (value) {
        case qvnav::toInt(QVNavCellValue::Empty): return emptyObject();
        case qvnav::toInt(QVNavCellValue::Water): return waterObject();
        case qvnav::toInt(QVNavCellValue::Ship): return shipObject();
        case qvnav::toInt(QVNavCellValue::GivenWater): return givenWaterObject();
        case qvnav::toInt(QVNavCellValue::GivenShip): return givenShipObject();
        default: return nullptr;
    }
}

namespace {
// Made when the program starts rather than on first use.
[[maybe_unused]] const bool sharedValuesAtStart =
    QVNavModelBoard::sharedValueObject(qvnav::toInt(QVNavCellValue::Empty)) && QVNavModelBoard::sharedValueObject(qvnav::toInt(QVNavCellValue::Water)) &&
    QVNavModelBoard::sharedValueObject(qvnav::toInt(QVNavCellValue::Ship)) && QVNavModelBoard::sharedValueObject(qvnav::toInt(QVNavCellValue::GivenWater)) &&
    QVNavModelBoard::sharedValueObject(qvnav::toInt(QVNavCellValue::GivenShip));
}  // namespace

QVNavModelBoard::QVNavModelBoard()
    : conflicts_(QVGenModelIntSet::create()),
      shipsSolution_(eng::Array::create()),
      shipsCurrent_(eng::Array::create()),
      completedShipsCells_(QVGenModelIntSet::create()),
      invalidCompletedShipsCells_(QVGenModelIntSet::create()),
      givenShipsParts_(eng::IntDictionary::create()),
      solutionShipsParts_(eng::IntDictionary::create()),
      pencilmarks_(eng::Array::create()) {}

eng::RefPtr<QVNavModelBoard> QVNavModelBoard::create() {
    return eng::makeRef<QVNavModelBoard>();
}

// ---------------------------------------------------------------------------------------------
// Saving, clearing, solving

void QVNavModelBoard::update(QVGenFormatSave* save) {
    QVGenModelBoard::update(save);
    auto* shipSave = dynamic_cast<QVNavFormatSave*>(save);
    if (!shipSave) return;
    auto source = eng::Array::create();
    for (const auto& object : *currentValues_) source->addObject(object.get());
    shipSave->setSource(source.get());
    if (pencilmarks_) {
        auto marks = eng::Array::create();
        for (const auto& object : *pencilmarks_) marks->addObject(object.get());
        shipSave->setMarks(marks.get());
    }
}

void QVNavModelBoard::clear() {
    // The ship state goes first, then the generic board clears the cells.
    forgetShipListsFollowGrid();
    conflicts_->removeAllValues();
    pencilmarks_->removeAllObjects();
    invalidCompletedShipsCells_->removeAllValues();
    completedShipsCells_->removeAllValues();
    shipsCurrent_->removeAllObjects();
    QVGenModelBoard::clear();
    // Ships made of given parts alone are complete again. The given cells alone conflict
    // only in a puzzle that breaks its own rules, but the marks show the board as it is.
    findoutCurrentCompletedShip();
    rebuildConflicts();
}

void QVNavModelBoard::solve() {
    // The ship state goes first.
    conflicts_->removeAllValues();
    pencilmarks_->removeAllObjects();
    invalidCompletedShipsCells_->removeAllValues();
    completedShipsCells_->removeAllValues();
    // The solution's ships themselves become the completed ones.
    forgetShipListsFollowGrid();
    shipsCurrent_->removeAllObjects();
    for (const auto& ship : *shipsSolution_) {
        shipsCurrent_->addObject(ship.get());
        completedShipsCells_->addValues(static_cast<QVGenModelIntSet*>(ship.get()));
    }
    // Then the generic board shows the solution, and the marks show it too (none, unless the
    // puzzle breaks its own rules).
    QVGenModelBoard::solve();
    rebuildConflicts();
}

// ---------------------------------------------------------------------------------------------
// Changing cells

void QVNavModelBoard::setCellCurrentObject(int index, eng::Ref* object, bool record,
                                           QVGenObjectXml* data) {
    if (index < 0 || index >= getCellsCount()) return;
    eng::RefPtr<eng::Ref> previous = getCellCurrentObject(index);
    // The same value is no change.
    if (QVGenModelUtils::isObjectsEqual(previous.get(), object)) return;
    // Given cells never change.
    if (QVGenModelUtils::isObjectsEqual(previous.get(), givenShipObject()) ||
        QVGenModelUtils::isObjectsEqual(previous.get(), givenWaterObject()))
        return;
    if (record) recordCellChange(kDefaultDataType, index, previous.get(), object, data);
    replaceCellCurrentObject(index, object);
    noteCellChangedForShipLists(index);
    // A solved puzzle keeps no undo history.
    updatePuzzleSolved();
    // The conflicts follow the new value, in the whole neighbourhood it can reach.
    updateConflictsAroundCell(index);
    dispatchEvent(NOTIFY_CELL_CHANGED, index, previous.get(), object);
}

void QVNavModelBoard::currentValueReplaced(int index) {
    noteValuesChanged();
    if (idx(index) < currentFlat_.size())
        currentFlat_[idx(index)] = valueOf(getCellCurrentObject(index));
}

void QVNavModelBoard::copySolutionValuesFlat() {
    solutionFlat_.clear();
    for (const auto& object : *solutionValues_) solutionFlat_.push_back(valueOf(object.get()));
}

void QVNavModelBoard::copyCurrentValuesFlat() {
    noteValuesChanged();
    currentFlat_.clear();
    if (currentValues_)
        for (const auto& object : *currentValues_) currentFlat_.push_back(valueOf(object.get()));
}

void QVNavModelBoard::changeCellToShipCell(int index) {
    if (index < 0 || index >= getCellsCount()) return;
    storeCellCurrentObject(index, shipObject());
    noteCellChangedForShipLists(index);
}

void QVNavModelBoard::changeCellToWaterCell(int index) {
    if (index < 0 || index >= getCellsCount()) return;
    storeCellCurrentObject(index, waterObject());
    noteCellChangedForShipLists(index);
}

void QVNavModelBoard::changeCellToEmptyCell(int index) {
    if (index < 0 || index >= getCellsCount()) return;
    storeCellCurrentObject(index, emptyObject());
    noteCellChangedForShipLists(index);
}

void QVNavModelBoard::setCellPencilmark(int index, int mark, bool record) {
    // Only cells of the board, and only a different mark.
    if (index < 0 || index >= getCellsCount() || mark == getCellPencilmark(index)) return;
    auto oldMark = eng::Integer::createShared(getCellPencilmark(index));
    auto newMark = eng::Integer::createShared(mark);
    // A solved board keeps no history, marks included.
    if (record && !getIsSolved())
        recordCellChange(kMarkDataType, index, oldMark.get(), newMark.get(), nullptr);
    QVGenModelUtils::safeArrayInsertObject(pencilmarks_.get(), newMark.get(), index,
                                           emptyObject());
    dispatchEvent(NOTIFY_PENCILMARKS, index, oldMark.get(), newMark.get());
}

int QVNavModelBoard::getCellPencilmark(int index) const {
    if (!pencilmarks_ || index < 0 || idx(index) >= pencilmarks_->count())
        return 0;
    auto* mark = eng::asInteger(pencilmarks_->objectAtIndex(idx(index)));
    return mark ? mark->getValue() : 0;
}

bool QVNavModelBoard::getRecordedValue(const std::string& dataType, int index, int* value) const {
    if (dataType != kMarkDataType) return QVGenModelBoard::getRecordedValue(dataType, index, value);
    if (index < 0 || index >= getCellsCount()) return false;
    *value = getCellPencilmark(index);
    return true;
}

bool QVNavModelBoard::getIsRecordableValue(const std::string& dataType, int index, int value) const {
    if (dataType == kMarkDataType) return true;
    // A cell the board has not is the fit test's to name.
    if (index < 0 || index >= getCellsCount()) return true;
    const int solution = getCellSolution(index);
    if (qvnav::isGiven(solution) || solution == nullValue()) return false;
    return qvnav::isPlayerValue(value);
}

void QVNavModelBoard::actualUndo(QVGenModelHistoryNode* node) {
    auto* cellNode = dynamic_cast<QVGenModelCellHistoryNode*>(node);
    if (cellNode && cellNode->isDataType(kMarkDataType)) {
        setCellPencilmark(cellNode->getCellIndex(), tokenValue(cellNode->getFromValue()), false);
        return;
    }
    QVGenModelBoard::actualUndo(node);
}

void QVNavModelBoard::actualRedo(QVGenModelHistoryNode* node) {
    auto* cellNode = dynamic_cast<QVGenModelCellHistoryNode*>(node);
    if (cellNode && cellNode->isDataType(kMarkDataType)) {
        setCellPencilmark(cellNode->getCellIndex(), tokenValue(cellNode->getToValue()), false);
        return;
    }
    QVGenModelBoard::actualRedo(node);
}

// ---------------------------------------------------------------------------------------------
// Clues

int QVNavModelBoard::getHintValueForRow(int row) const {
    if (row < 0 || idx(row) >= rowHints_.size()) return 0;
    return rowHints_[idx(row)];
}

int QVNavModelBoard::getHintValueForCol(int col) const {
    if (col < 0 || idx(col) >= colHints_.size()) return 0;
    return colHints_[idx(col)];
}

// ---------------------------------------------------------------------------------------------
// Cell tests

bool QVNavModelBoard::getIsWaterCellOrEmpty(int row, int col, bool solution) const {
    const int index = indexAt(row, col);
    if (index == nullIndex()) return true;
    const int value = valueAt(index, solution);
    return qvnav::isWater(value) || value == QVNavCellValue::Empty;
}

bool QVNavModelBoard::getIsShipCellSurroundedbyWater(int row, int col, bool up, bool down,
                                                     bool left, bool right,
                                                     bool solution) const {
    const int index = indexAt(row, col);
    if (!qvnav::isShip(valueAt(index, solution))) return false;
    // A given part already declares some of its sides to be water.
    bool upExcused = false, downExcused = false, leftExcused = false, rightExcused = false;
    if (!solution && valueAt(index, true) == QVNavCellValue::GivenShip) {
        switch (givenShapeAt(index)) {
            case ShipSegmentSingle:
                upExcused = downExcused = leftExcused = rightExcused = true;
                break;
            case ShipSegmentUp: upExcused = true; break;
            case ShipSegmentDown: downExcused = true; break;
            case ShipSegmentLeft: leftExcused = true; break;
            case ShipSegmentRight: rightExcused = true; break;
            default: break;
        }
    }
    // Every requested side that is not excused must be water.
    if (up && !upExcused && !getIsWaterCell(row - 1, col, solution)) return false;
    if (down && !downExcused && !getIsWaterCell(row + 1, col, solution)) return false;
    if (left && !leftExcused && !getIsWaterCell(row, col - 1, solution)) return false;
    if (right && !rightExcused && !getIsWaterCell(row, col + 1, solution)) return false;
    return true;
}

bool QVNavModelBoard::getIsShipCellTouchesOtherShipCells(int index) const {
    int row, col;
    if (!positionOf(index, &row, &col)) return false;
    for (const Offset& d : kDiagonals)
        if (getIsShipCell(row + d.dRow, col + d.dCol, false)) return true;
    for (const Offset& d : kUpDownLeftRight)
        if (getIsShipCell(row + d.dRow, col + d.dCol, false)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Comparators

int compareShipsLength(const void* a, const void* b) {
    auto* first = dynamic_cast<const QVGenModelIntSet*>(*static_cast<eng::Ref* const*>(a));
    auto* second = dynamic_cast<const QVGenModelIntSet*>(*static_cast<eng::Ref* const*>(b));
    if (!first && !second) return 0;
    if (!first) return 1;
    if (!second) return -1;
    return second->count() - first->count();
}

bool compareScores(const QVGenModelPosition* a, const QVGenModelPosition* b) {
    if (!a || !b) return a != nullptr;
    return cellComesBefore(a->getRow(), a->getCol(), b->getRow(), b->getCol());
}

int compareShipsPoisition(const void* a, const void* b) {
    auto* first = *static_cast<QVGenModelPosition* const*>(a);
    auto* second = *static_cast<QVGenModelPosition* const*>(b);
    if (!first || !second) return first ? -1 : (second ? 1 : 0);
    if (first->getRow() != second->getRow()) return first->getRow() - second->getRow();
    return first->getCol() - second->getCol();
}
