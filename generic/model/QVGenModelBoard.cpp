/*
 * Holds a puzzle board's state as arrays of solution, current and initial values indexed by cell,
 * and maps those indexes to grid rows and columns and back. A cell edit goes through
 * setCellCurrentObject, which records history, swaps the value while adjusting the solved and
 * filled counters, drops the history if the board is now solved, and then notifies observers. The
 * size of the solution array is the cell count that bounds checks and the solved test rely on. So
 * init has to run first, then the values have to be loaded, and setCellIndex comes last, because
 * it records positions just for indexes below that count.
 */
#include "generic/model/QVGenModelBoard.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <typeinfo>
#include <vector>

#include "engine/event/NotificationCenter.h"
#include "engine/sched/Clock.h"
#include "generic/format/QVGenFormatCode.h"
#include "generic/format/QVGenFormatData.h"
#include "generic/format/QVGenFormatDimensions.h"
#include "generic/format/QVGenFormatHeader.h"
#include "generic/format/QVGenFormatSave.h"
#include "generic/model/QVGenModelOpenPuzzle.h"
#include "generic/model/QVGenModelUpdateNotification.h"
#include "generic/model/QVGenModelUtils.h"

// The generic board: reading the documents, cell values and positions, the selected cell,
// errors, solving, the solved state and its notifications (history: QVGenModelBoardHistory.cpp).

namespace {

// Data type tag that setCellCurrentObject puts on the history nodes it records.
const char* const kDefaultDataType = "default";

// The rows array is sized from the document only as a hint; a damaged height must not
// reserve memory on its own.
constexpr int kMaxReservedRows = 4096;

eng::Array* arrayAt(const eng::Array* array, int index) {
    return eng::refCast<eng::Array>(QVGenModelUtils::safeArrayObjectAtIndex(array, index));
}

// On false, *value is left untouched, so callers have to test the result before using the number.
bool intAt(const eng::Array* array, int index, int* value) {
    auto* number = eng::refCast<eng::Integer>(QVGenModelUtils::safeArrayObjectAtIndex(array, index));
    if (!number) return false;
    *value = number->getValue();
    return true;
}

// The current time in UTC as "%FT%TZ"; empty when it cannot be formatted.
std::string currentUtcTimeText() {
    const time_t now = static_cast<time_t>(eng::Clock::current().nowWholeSeconds());
    struct tm utc {};
    // gmtime_r returns null when the year does not fit struct tm, and the caller then gets an
    // empty text.
    if (!gmtime_r(&now, &utc)) return {};
    char buffer[100];
    // strftime returns the length without the terminator, or 0 when the text does not fit. The
    // buffer contents are unspecified in that case, so they are not read.
    const size_t length = strftime(buffer, sizeof buffer, "%FT%TZ", &utc);
    return length == 0 ? std::string() : std::string(buffer, length);
}

}  // namespace

QVGenModelBoard::QVGenModelBoard() = default;

QVGenModelBoard::~QVGenModelBoard() = default;

// ---- sizes and state --------------------------------------------------------------------

int QVGenModelBoard::getRowsCount() const {
    return rows_ ? static_cast<int>(rows_->count()) : 0;
}

// The width is taken from the first row. Rows may differ in length, so getCellIndex checks a
// column against its own row instead of this count.
int QVGenModelBoard::getColsCount() const {
    eng::Array* firstRow = arrayAt(rows_.get(), 0);
    return firstRow ? static_cast<int>(firstRow->count()) : 0;
}

// Counts solution values, not grid places, so places in rows_ that hold no real cell are left out.
int QVGenModelBoard::getCellsCount() const {
    return solutionValues_ ? static_cast<int>(solutionValues_->count()) : 0;
}

// Compares two counts and does not look at the cells, so it is as right as solvedCount_ is. With
// no values loaded both sides are 0 and the board reports solved.
bool QVGenModelBoard::getIsSolved() const { return solvedCount_ == getCellsCount(); }

// The count alone is not enough: changing a filled cell from 3 to 5 leaves filledCount_ as it was,
// but a recorded change leaves a history entry. A board without a history object is not cleared.
bool QVGenModelBoard::getIsCleared() const {
    return filledCount_ == initialFilledCount_ && history_ && history_->getLength() == 0;
}

bool QVGenModelBoard::getIsFilled() const { return filledCount_ == getCellsCount(); }

// Empty means back at the starting count, not zero filled cells: with initialFilledCount_ at 30, a
// board with 30 filled cells is empty.
bool QVGenModelBoard::getIsEmpty() const { return filledCount_ == initialFilledCount_; }

// ---- life cycle and persistence ---------------------------------------------------------

bool QVGenModelBoard::init(QVGenFormatData* data, QVGenFormatSave* save) {
    data_ = data;
    save_ = save;
    int height = 0;
    if (data && data->getDimensions()) height = data->getDimensions()->getHeight();
    // A negative height has to be raised to 0 before the cast below, which would turn it into a
    // huge size_t.
    if (height < 0) height = 0;
    if (height > kMaxReservedRows) height = kMaxReservedRows;
    rows_ = eng::Array::createWithCapacity(static_cast<size_t>(height));
    // The value arrays start empty, so getCellsCount() is 0 and cell edits are ignored until the
    // values are loaded.
    solutionValues_ = eng::Array::create();
    currentValues_ = eng::Array::create();
    initialValues_ = eng::Array::create();
    cellRows_ = eng::Array::create();
    cellCols_ = eng::Array::create();
    history_ = QVGenModelHistory::create();
    initialFilledCount_ = 0;
    solvedCount_ = 0;
    filledCount_ = 0;
    groupDepth_ = 0;
    return true;
}

void QVGenModelBoard::update(QVGenFormatSave* save) {
    if (!save) return;
    // A borrowed pointer: save_ still owns the old record and is replaced in the last step, after
    // everything worth carrying over has been read from it.
    QVGenFormatSave* kept = save_.get();
    QVGenModelOpenPuzzle* puzzle = QVGenModelOpenPuzzle::current();
    QVGenFormatHeader* header = puzzle ? puzzle->getHeader() : nullptr;
    // Ends up null when any link of the chain is missing, and the fallbacks below then store null
    // references.
    QVGenFormatCode* code = header ? header->getCode() : nullptr;
    // Family reference.
    if (kept && kept->getFamilyRef())
        save->setFamilyRef(kept->getFamilyRef());
    else
        save->setFamilyRef(code ? code->getFamily() : nullptr);
    // Variant reference.
    if (kept && kept->getVariantRef())
        save->setVariantRef(kept->getVariantRef());
    else
        save->setVariantRef(code ? code->getVariant() : nullptr);
    // Serial.
    if (kept && kept->getSerial())
        save->setSerial(kept->getSerial());
    else
        save->setSerial(header ? header->getSerialNumber() : nullptr);
    // Member reference.
    save->setMemberRef(kept ? kept->getMemberRef() : nullptr);
    // Solved flag.
    save->setSolved(getIsSolved());
    // Last-save time.
    auto lastSave = eng::String::create(currentUtcTimeText());
    // The same string serves as the first-save time when no play time was kept, so both times are
    // identical on a first save.
    save->setLastSave(lastSave.get());
    // First-save time.
    if (kept && kept->getTotal() != 0)
        save->setFirstSave(kept->getFirstSave());
    else
        save->setFirstSave(lastSave.get());
    // Total play time.
    // The record keeps 32 bits: a longer play time stays at the largest it can hold instead
    // of wrapping to a negative total.
    const int64_t played = puzzle ? puzzle->getPlayTime() : 0;
    // For example, a play time of 3000000000 is stored as 2147483647.
    save->setTotal(static_cast<int>(std::clamp<int64_t>(played, INT32_MIN, INT32_MAX)));
    // The fresh record replaces the kept one.
    save_ = save;
}

// A record with no play time still counts as a save when it is marked solved.
bool QVGenModelBoard::hasSave() const {
    return save_ && (save_->getTotal() > 0 || save_->getSolved());
}

// ---- cell values ------------------------------------------------------------------------

eng::Ref* QVGenModelBoard::getCellSolutionObject(int index) const {
    if (!solutionValues_ || index < 0 || static_cast<size_t>(index) >= solutionValues_->count())
        return nullptr;
    // The array still owns the object. A caller that needs it after the cell is replaced must hold
    // its own reference, as setCellCurrentObject does for the previous value.
    return solutionValues_->objectAtIndex(static_cast<size_t>(index));
}

eng::Ref* QVGenModelBoard::getCellCurrentObject(int index) const {
    if (!currentValues_ || index < 0 || static_cast<size_t>(index) >= currentValues_->count())
        return nullptr;
    return currentValues_->objectAtIndex(static_cast<size_t>(index));
}

// Null and objects that are not integers both read as nullValue(), which is therefore also the
// answer for an index outside the board.
int QVGenModelBoard::valueOf(const eng::Ref* object) const {
    const eng::Integer* number = eng::asInteger(object);
    return number ? number->getValue() : nullValue();
}

int QVGenModelBoard::getCellSolution(int index) const {
    return valueOf(getCellSolutionObject(index));
}

int QVGenModelBoard::getCellCurrent(int index) const {
    return valueOf(getCellCurrentObject(index));
}

void QVGenModelBoard::setCellCurrent(int index, int value, bool record, QVGenObjectXml* data) {
    auto object = eng::Integer::create(value);
    setCellCurrentObject(index, object.get(), record, data);
}

// The order of steps matters. The change is recorded before updatePuzzleSolved, because otherwise
// the move that solves the board would be added to a history that had just been reset. The
// notification goes last, so observers find the new value and counts in place. An ignored index or
// an equal value sends no notification.
void QVGenModelBoard::setCellCurrentObject(int index, eng::Ref* object, bool record,
                                           QVGenObjectXml* data) {
    // Only cells of the board.
    if (index < 0 || index >= getCellsCount()) return;
    // The same value is no change.
    if (QVGenModelUtils::isObjectsEqual(getCellCurrentObject(index), object)) return;
    // The previous object lives until the notification has gone out.
    eng::RefPtr<eng::Ref> previous = getCellCurrentObject(index);
    // Record the change.
    if (record) recordCellChange(kDefaultDataType, index, previous.get(), object, data);
    // Counts around the replacement.
    replaceCellCurrentObject(index, object);
    // A solved board keeps no history.
    updatePuzzleSolved();
    // Tell the observers.
    dispatchEvent(NOTIFY_CELL_CHANGED, index, previous.get(), object);
}

void QVGenModelBoard::recordCellChange(const std::string& dataType, int index,
                                       eng::Ref* fromValue, eng::Ref* toValue,
                                       QVGenObjectXml* data) {
    if (!history_) return;
    auto node = QVGenModelCellHistoryNode::create(dataType, index, fromValue, toValue, data);
    if (node) history_->add(node.get());
}

// Keeps the counters right without a full recount, by taking out what the old value contributed
// and adding what the new one does. With solution 5, replacing 3 by 5 takes filledCount_ down and
// up again and raises solvedCount_ by one.
void QVGenModelBoard::replaceCellCurrentObject(int index, eng::Ref* object) {
    if (!currentValues_ || index < 0 || static_cast<size_t>(index) >= currentValues_->count())
        return;
    // Both tests read the current value, so they have to run before the store here and again after
    // it.
    if (getIsCellSolved(index)) --solvedCount_;
    if (getIsCellFilled(index)) --filledCount_;
    storeCellCurrentObject(index, object);
    if (getIsCellSolved(index)) ++solvedCount_;
    if (getIsCellFilled(index)) ++filledCount_;
}

// Stores without touching the counters. Code that calls this directly has to adjust them itself or
// run calculateSolvedCellsCount() afterwards.
void QVGenModelBoard::storeCellCurrentObject(int index, eng::Ref* object) {
    if (!currentValues_ || index < 0 || static_cast<size_t>(index) >= currentValues_->count())
        return;
    currentValues_->replaceObjectAtIndex(static_cast<size_t>(index), object);
    // Called once the array holds the new object. When the call comes through
    // replaceCellCurrentObject, the counters do not yet include this cell.
    currentValueReplaced(index);
}

// Compares plain numbers, so a cell whose solution and current value both read as nullValue()
// counts as solved although it is not filled.
bool QVGenModelBoard::getIsCellSolved(int index) const {
    if (index < 0 || index >= getCellsCount()) return false;
    return getCellCurrent(index) == getCellSolution(index);
}

bool QVGenModelBoard::getIsCellFilled(int index) const {
    if (index < 0 || index >= getCellsCount()) return false;
    const int value = getCellCurrent(index);
    return value != nullValue() && value != emptyValue();
}

// Lists wrong entries in ascending index order. Cells still unfilled are not errors, even though
// they differ from the solution.
eng::RefPtr<eng::Array> QVGenModelBoard::getErrorCells() const {
    auto cells = eng::Array::create();
    const int count = getCellsCount();
    for (int i = 0; i < count; ++i) {
        const int current = getCellCurrent(i);
        if (current != getCellSolution(i) && current != nullValue() && current != emptyValue())
            cells->addObject(eng::Integer::create(i).get());
    }
    return cells;
}

// Builds the whole list to count it, so a call costs a walk over the board.
int QVGenModelBoard::getErrorsInPuzzle() const { return static_cast<int>(getErrorCells()->count()); }

// ---- positions --------------------------------------------------------------------------

void QVGenModelBoard::setCellIndex(int index, int row, int col) {
    if (!rows_ || row < 0 || col < 0) return;
    // Rows are appended in order as the game board walks its grid.
    if (static_cast<size_t>(row) >= rows_->count())
        QVGenModelUtils::safeArrayInsertObject(rows_.get(), eng::Array::create().get(), row);
    // The cell index at its column.
    eng::Array* rowArray = arrayAt(rows_.get(), row);
    if (!rowArray) return;
    // The index is stored as given, negative ones included, so a grid place without a cell still
    // takes up its column.
    QVGenModelUtils::safeArrayInsertObject(rowArray, eng::Integer::createShared(index).get(), col);
    // The way back, for real cells only. An index past the cells has no value to place,
    // so it gets no position either (and sizes nothing).
    if (index >= 0 && index < getCellsCount()) {
        // cellRows_ and cellCols_ are parallel arrays, both indexed by cell, and must be updated
        // together because getCellPosition and getCellIndexOffset need both halves.
        QVGenModelUtils::safeArrayInsertObject(cellRows_.get(), eng::Integer::createShared(row).get(),
                                               index);
        QVGenModelUtils::safeArrayInsertObject(cellCols_.get(), eng::Integer::createShared(col).get(),
                                               index);
    }
}

int QVGenModelBoard::getCellIndex(int row, int col) const {
    if (row < 0 || row >= getRowsCount()) return nullIndex();
    eng::Array* rowArray = arrayAt(rows_.get(), row);
    if (!rowArray || col < 0 || static_cast<size_t>(col) >= rowArray->count()) return nullIndex();
    int index = 0;
    // A place that holds no integer gives the same answer as one outside the grid.
    return intAt(rowArray, col, &index) ? index : nullIndex();
}

int QVGenModelBoard::getCellIndex(const QVGenModelPosition* position) const {
    if (!position) return nullIndex();
    return getCellIndex(position->getRow(), position->getCol());
}

// Goes from index to row and column, adds the offset, and looks the result up in the grid. A cell
// without a recorded position has no neighbours.
int QVGenModelBoard::getCellIndexOffset(int dRow, int dCol, int index) const {
    int row = 0;
    int col = 0;
    if (!intAt(cellRows_.get(), index, &row) || !intAt(cellCols_.get(), index, &col))
        return nullIndex();
    const long targetRow = static_cast<long>(row) + dRow;
    const long targetCol = static_cast<long>(col) + dCol;
    // Columns are checked just for fitting an int here, since row lengths may differ. In a row of
    // 5, column 4 with dCol 1 passes as column 5, and getCellIndex then returns nullIndex().
    if (targetRow < 0 || targetRow >= getRowsCount() || targetCol < 0 || targetCol > INT32_MAX)
        return nullIndex();
    return getCellIndex(static_cast<int>(targetRow), static_cast<int>(targetCol));
}

// A cell with no recorded place gives nullPosition(), not a null pointer.
eng::RefPtr<QVGenModelPosition> QVGenModelBoard::getCellPosition(int index) const {
    int row = 0;
    int col = 0;
    if (!intAt(cellRows_.get(), index, &row) || !intAt(cellCols_.get(), index, &col))
        return QVGenModelPosition::nullPosition();
    return QVGenModelPosition::create(row, col);
}

eng::RefPtr<eng::Array> QVGenModelBoard::getCellsAroundCell(int index, bool orthogonal,
                                                            bool diagonal,
                                                            bool includeSelf) const {
    auto cells = eng::Array::create();
    // Nothing around a cell that does not exist.
    if (index < 0 || index >= getCellsCount()) return cells;
    // Entries are appended without filtering, so callers have to test them for nullIndex(). With
    // all flags set there are 9 entries, even for a corner cell; with orthogonal alone there are
    // 4.
    auto add = [&](int cell) { cells->addObject(eng::Integer::create(cell).get()); };
    // The cell itself.
    if (includeSelf) add(index);
    // Orthogonal neighbours: below, right, above, left.
    if (orthogonal) {
        add(getCellIndexOffset(+1, 0, index));
        add(getCellIndexOffset(0, +1, index));
        add(getCellIndexOffset(-1, 0, index));
        add(getCellIndexOffset(0, -1, index));
    }
    // Diagonal neighbours.
    if (diagonal) {
        add(getCellIndexOffset(+1, +1, index));
        add(getCellIndexOffset(+1, -1, index));
        add(getCellIndexOffset(-1, +1, index));
        add(getCellIndexOffset(-1, -1, index));
    }
    // Neighbours outside the board are nullIndex(), so the length depends on the flags.
    return cells;
}

// ---- selection --------------------------------------------------------------------------

void QVGenModelBoard::setSelectedCell(int row, int col) {
    // Selecting the same place again sends no notification.
    if (row == selectedRow_ && col == selectedCol_) return;
    // Stored before the dispatch, because getSelectedCellIndex() below reads these fields. The
    // place is not checked against the grid; one outside it is announced as nullIndex().
    selectedRow_ = row;
    selectedCol_ = col;
    // A selection change has no old or new cell value, so both are sent as -1.
    auto oldValue = eng::Integer::create(-1);
    auto newValue = eng::Integer::create(-1);
    dispatchEvent(NOTIFY_SELECTED_CHANGED, getSelectedCellIndex(), oldValue.get(),
                  newValue.get());
}

void QVGenModelBoard::setSelectedCell(const QVGenModelPosition* position) {
    if (!position) return;
    setSelectedCell(position->getRow(), position->getCol());
}

int QVGenModelBoard::getSelectedCellIndex() const { return getCellIndex(selectedRow_, selectedCol_); }

// Goes through the cell index, so a selection on a place without a real cell comes back as
// nullPosition() and not as the stored row and column.
eng::RefPtr<QVGenModelPosition> QVGenModelBoard::getSelectedCell() const {
    return getCellPosition(getSelectedCellIndex());
}

// ---- whole board ------------------------------------------------------------------------

void QVGenModelBoard::calculateSolvedCellsCount() {
    // Full recount for when the current values are replaced as a whole; replaceCellCurrentObject
    // adjusts these totals one cell at a time and depends on them being right.
    solvedCount_ = 0;
    filledCount_ = 0;
    const int count = getCellsCount();
    for (int i = 0; i < count; ++i) {
        if (getIsCellSolved(i)) ++solvedCount_;
        if (getIsCellFilled(i)) ++filledCount_;
    }
}

// Relies on solvedCount_ being up to date, so it has to follow the replacement. NOTIFY_SOLVED is
// posted by solve(), not here.
void QVGenModelBoard::updatePuzzleSolved() {
    if (getIsSolved()) resetHistory();
}

void QVGenModelBoard::solve() {
    // Works on a copy, so that later edits replace entries in the current array and leave the
    // solution array alone.
    currentValues_ = solutionValues_ ? solutionValues_->copy() : eng::Array::create();
    currentValuesReplaced();
    // Every cell is solved and filled.
    solvedCount_ = getCellsCount();
    filledCount_ = getCellsCount();
    // A solved board keeps no history and no open group.
    groupDepth_ = 0;
    resetHistory();
    // Posted last, so that observers see the final values, counts and history.
    dispatchEvent(NOTIFY_SOLVED);
}

void QVGenModelBoard::clear() {
    // A copy again, so that edits after clearing do not change the starting values and the board
    // can be cleared more than once.
    currentValues_ = initialValues_ ? initialValues_->copy() : eng::Array::create();
    currentValuesReplaced();
    // Counted cell by cell, since starting values may already be filled or match the solution.
    calculateSolvedCellsCount();
    // A cleared board keeps no history and no open group.
    groupDepth_ = 0;
    resetHistory();
    dispatchEvent(NOTIFY_CLEARED);
}

// ---- notifications ----------------------------------------------------------------------

void QVGenModelBoard::dispatchEvent(const std::string& name) {
    // The name serves both as the topic observers are found by and as a field of the notification,
    // which also carries this board.
    auto notification = QVGenModelUpdateNotification::create(name, this);
    eng::NotificationCenter::getInstance()->postNotification(name, notification.get());
}

void QVGenModelBoard::dispatchEvent(const std::string& name, int cellIndex, eng::Ref* oldValue,
                                    eng::Ref* newValue) {
    auto notification = QVGenModelUpdateNotification::create(name, this, cellIndex, oldValue,
                                                              newValue);
    eng::NotificationCenter::getInstance()->postNotification(name, notification.get());
}
