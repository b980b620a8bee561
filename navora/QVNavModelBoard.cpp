/*
 * Applies the rules of a ship-placement puzzle: which cells are ship or water, which ships are
 * finished or wrong, which parts clash, and where a ship of some length still fits. The board's
 * init turns the document into solution, initial and current values, then builds the position
 * tables, clues, part shapes and ship lists that the later questions read. Moves go through
 * setCellCurrentObject, which looks after history, conflicts and listeners. The placement search
 * writes trial values into the same current values, so they have to be put back before anyone else
 * reads the board.
 */
#include "navora/QVNavModelBoard.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/base/StringFormat.h"
#include "engine/platform/Log.h"
#include "generic/app/QVAppUtils.h"
#include "generic/format/QVGenFormatDimensions.h"
#include "generic/format/QVGenFormatGrid.h"
#include "generic/format/QVGenFormatRow.h"
#include "generic/model/QVGenModelCellHistoryNode.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/model/QVGenModelUtils.h"
#include "navora/QVNavFormatData.h"
#include "navora/QVNavFormatSave.h"

namespace {

// Tags on history nodes: actualUndo and actualRedo hand nodes tagged "mark" to setCellPencilmark
// and leave the rest, cell values among them, to the generic board.
const char* const kMarkDataType = "mark";
const char* const kDefaultDataType = "default";

// A rejected or disagreeing part of a document: a warning, and the board goes on without it.
__attribute__((format(printf, 1, 2))) void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = eng::formatText(format, args);
    va_end(args);
    eng::logText(eng::LOG_WARN, QVAppUtils::getLogTag(), text);
}

// One of the five shared value objects: retained once here and never released, so it
// outlives every array that holds it, whatever the order of static destruction.
eng::Integer* makeSharedValue(int value) {
    auto* object = new eng::Integer(value);
    object->retain();
    return object;
}

// A token of a document list (string object) or a stored value (integer object) as a number;
// malformed text reads as 0.
int tokenValue(const eng::Ref* token) {
    // A null token reads as 0 too, since dynamic_cast of a null pointer gives null, so callers
    // need not check the entry they pass in.
    if (auto* text = dynamic_cast<const eng::String*>(token)) return text->intValue();
    if (auto* number = dynamic_cast<const eng::Integer*>(token)) return number->getValue();
    return 0;
}

// Neighbour offsets (row, column) in the orders the rules try them.
struct Offset {
    int dRow, dCol;
};
// up-left, down-left, down-right, up-right
const Offset kDiagonals[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
// up, down, left, right
const Offset kUpDownLeftRight[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// left, right, up, down
const Offset kLeftRightUpDown[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// The order of a ship's cells: row ascending, then column ascending.
bool cellComesBefore(int row1, int col1, int row2, int col2) {
    if (row1 != row2) return row1 < row2;
    return col1 < col2;
}

}  // namespace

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

    // The old object is recorded before the write, as a counted reference, so it survives even if
    // the board held the last one. An index outside the board is ignored. After put(7, ship) and
    // put(7, water) on an empty cell 7 the list holds empty, then ship; going back from the end
    // writes ship, then empty.
    void put(int index, eng::Ref* object) {
        if (index < 0 || index >= board_->getCellsCount()) return;
        replaced_.emplace_back(index, board_->getCellCurrentObject(index));
        board_->putTrialObject(index, object);
    }
    void restore() {
        for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it)
            board_->putTrialObject(it->first, it->second.get());
        // Emptied so that a second restore, from the destructor after an explicit call, writes
        // nothing over values set in between.
        replaced_.clear();
    }

private:
    QVNavModelBoard* board_;
    std::vector<std::pair<int, eng::RefPtr<eng::Ref>>> replaced_;
};

// ---------------------------------------------------------------------------------------------
// Shared values

eng::Integer* QVNavModelBoard::emptyObject() {
    static eng::Integer* const object = makeSharedValue(0);
    return object;
}
eng::Integer* QVNavModelBoard::waterObject() {
    static eng::Integer* const object = makeSharedValue(1);
    return object;
}
eng::Integer* QVNavModelBoard::shipObject() {
    static eng::Integer* const object = makeSharedValue(2);
    return object;
}
eng::Integer* QVNavModelBoard::givenWaterObject() {
    static eng::Integer* const object = makeSharedValue(-1);
    return object;
}
eng::Integer* QVNavModelBoard::givenShipObject() {
    static eng::Integer* const object = makeSharedValue(-2);
    return object;
}

// The values are 0 empty, 1 water and 2 ship, with -1 and -2 for given water and given ship, which
// is why value < 0 serves as the test for a given cell. Any other number gives null, and initCells
// then makes a separate object for it.
eng::Integer* QVNavModelBoard::sharedValueObject(int value) {
    switch (value) {
        case 0: return emptyObject();
        case 1: return waterObject();
        case 2: return shipObject();
        case -1: return givenWaterObject();
        case -2: return givenShipObject();
        default: return nullptr;
    }
}

namespace {
// Made when the program starts rather than on first use.
[[maybe_unused]] const bool sharedValuesAtStart =
    QVNavModelBoard::sharedValueObject(0) && QVNavModelBoard::sharedValueObject(1) &&
    QVNavModelBoard::sharedValueObject(2) && QVNavModelBoard::sharedValueObject(-1) &&
    QVNavModelBoard::sharedValueObject(-2);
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
// Initialisation

bool QVNavModelBoard::init(QVGenFormatData* data, QVGenFormatSave* save) {
    // 1. The generic board.
    const bool result = QVGenModelBoard::init(data, save);
    // A failed generic init returns before the ship state is touched, so a board used before keeps
    // its old ships, marks and conflicts.
    if (!result) return result;
    // 2. The ship state, empty.
    pencilmarks_ = eng::Array::create();
    conflicts_ = QVGenModelIntSet::create();
    shipsCurrent_ = eng::Array::create();
    shipsSolution_ = eng::Array::create();
    completedShipsCells_ = QVGenModelIntSet::create();
    invalidCompletedShipsCells_ = QVGenModelIntSet::create();
    givenShipsParts_ = eng::IntDictionary::create();
    solutionShipsParts_ = eng::IntDictionary::create();
    // 3. Cells, marks, conflicts and counts.
    initCells(data, save);
    initPencilmarks(save);
    // Has to follow initCells: the conflict tests read the position tables and the given part
    // shapes, which are built there, as well as the current values.
    initConflicts(data);
    calculateSolvedCellsCount();
    return result;
}

// Builds the value lists, then the grid, and last what is derived from both. The steps lean on
// each other: clues and shapes need positions and solution values, the ship lists need the shapes,
// and the invalid ships come from comparing the current list with the solution's. Data or a save
// of another type casts to null and is read as absent.
void QVNavModelBoard::initCells(QVGenFormatData* data, QVGenFormatSave* save) {
    auto* shipData = dynamic_cast<QVNavFormatData*>(data);
    auto* shipSave = dynamic_cast<QVNavFormatSave*>(save);

    // 1.
    initialFilledCount_ = 0;

    // 2. Solution and initial values from the puzzle's source.
    const eng::Array* source = shipData ? shipData->getSource() : nullptr;
    if (source) {
        for (const auto& token : *source) {
            const int value = tokenValue(token.get());
            eng::RefPtr<eng::Ref> object = sharedValueObject(value);
            if (!object) object = eng::Integer::create(value);
            solutionValues_->addObject(object.get());
            // For the tokens -2, 1, 2 the solution becomes given ship, water, ship, while the
            // initial values become given ship, empty, empty. The open cells thus start blank, and
            // initialFilledCount_ ends at 1.
            if (value < 0) {
                initialValues_->addObject(object.get());
                ++initialFilledCount_;
            } else {
                initialValues_->addObject(emptyObject());
            }
        }
    }
    const int cells = getCellsCount();

    // 3. Current values.
    const eng::Array* saved = shipSave ? shipSave->getSource() : nullptr;
    // The choice runs in order: a solved save shows the solution and its own list is not read; a
    // list of the right length is taken cell by cell; without a usable list the board starts from
    // the initial values.
    if (shipSave && shipSave->getSolved()) {
        for (const auto& object : *solutionValues_) currentValues_->addObject(object.get());
    } else if (saved && saved->count() > 0 && saved->count() != static_cast<size_t>(cells)) {
        // A save of another board: none of its values can be placed with confidence.
        logWarning("QVNavModelBoard::initCells: save has %zu values for %d cells, ignored",
                    saved->count(), cells);
        for (const auto& object : *initialValues_) currentValues_->addObject(object.get());
    } else if (saved && saved->count() > 0) {
        int locked = 0;
        for (int i = 0; i < cells; ++i) {
            eng::Ref* initial = initialValues_->objectAtIndex(static_cast<size_t>(i));
            const int value = tokenValue(saved->objectAtIndex(static_cast<size_t>(i)));
            if (valueOf(initial) < 0) {
                // A given cell shows its given value whatever the save holds.
                currentValues_->addObject(initial);
            } else if (value < 0) {
                // A given value on a cell that is not given would lock the cell for good.
                ++locked;
                currentValues_->addObject(initial);
            } else {
                currentValues_->addObject(eng::Integer::create(value).get());
            }
        }
        if (locked > 0) {
            logWarning("QVNavModelBoard::initCells: save gives %d open cells a given value, "
                       "read as empty",
                       locked);
        }
    } else {
        for (const auto& object : *initialValues_) currentValues_->addObject(object.get());
    }

    // 4. Cell positions from the placement grid, checked against the cells: a missing entry,
    // an index outside the cells or an index placed twice means "no cell" at that position.
    // The grid is never larger than what the document actually lists.
    const QVGenFormatDimensions* dimensions = shipData ? shipData->getDimensions() : nullptr;
    const QVGenFormatGrid* placement = shipData ? shipData->getPlacement() : nullptr;
    const eng::Array* placementRows = placement ? placement->getRows() : nullptr;
    const int height = dimensions ? dimensions->getHeight() : 0;
    const int width = dimensions ? dimensions->getWidth() : 0;
    const int listedRows = placementRows ? static_cast<int>(placementRows->count()) : 0;
    auto rowCells = [&](int r) -> const eng::Array* {
        auto* row = dynamic_cast<QVGenFormatRow*>(placementRows->objectAtIndex(static_cast<size_t>(r)));
        return row ? row->getCells() : nullptr;
    };
    // Takes the smaller of what the document declares and what it lists, but not less than 0. A
    // height of 10 with 8 rows listed gives 8. Without a placement listedRows is 0, so rowCells is
    // not called on a null list.
    const int rows = std::max(0, std::min(height, listedRows));
    int longestRow = 0;
    for (int r = 0; r < rows; ++r)
        if (const eng::Array* entries = rowCells(r))
            longestRow = std::max(longestRow, static_cast<int>(entries->count()));
    const int cols = std::max(0, std::min(width, longestRow));
    if (height != rows || width != cols || listedRows != rows) {
        logWarning("QVNavModelBoard::initCells: dimensions %dx%d disagree with the placement "
                    "(%d rows listed), using %dx%d",
                    width, height, listedRows, cols, rows);
    }
    // Only the entries the document lists are walked (and row 0 in full, since its length is
    // the board's column count): a short row simply ends early, so one long row beside many
    // short ones costs what the document holds, not rows x columns.
    std::vector<char> placed(static_cast<size_t>(cells), 0);
    long missing = 0;
    int rejected = 0;
    for (int r = 0; r < rows; ++r) {
        const eng::Array* entries = rowCells(r);
        const int count = entries ? static_cast<int>(entries->count()) : 0;
        if (count > cols) rejected += count - cols;
        if (count < cols) missing += cols - count;
        const int walked = r == 0 ? cols : std::min(count, cols);
        for (int c = 0; c < walked; ++c) {
            int index = -1;
            if (c < count) {
                index = tokenValue(entries->objectAtIndex(static_cast<size_t>(c)));
                // The first position to name an index keeps it. With 4 cells, a row listing 0 1 1
                // 9 becomes 0 1 -1 -1 and adds 2 to rejected. A negative entry passes through as
                // no cell and is not counted.
                if (index >= cells || (index >= 0 && placed[static_cast<size_t>(index)])) {
                    ++rejected;
                    index = -1;
                }
            }
            if (index >= 0) placed[static_cast<size_t>(index)] = 1;
            setCellIndex(index, r, c);
        }
    }
    if (missing > 0 || rejected > 0) {
        logWarning("QVNavModelBoard::initCells: placement has %ld missing and %d rejected "
                    "entries, read as no cell",
                    missing, rejected);
    }
    const int unplaced = static_cast<int>(std::count(placed.begin(), placed.end(), 0));
    if (unplaced > 0) {
        logWarning("QVNavModelBoard::initCells: %d cells have no position",
                    unplaced);
    }
    // The steps after this look cells up through indexAt and positionOf, which read the tables
    // built here, so it cannot move further down.
    cacheGeometry();

    // 5. Clues, 6. part shapes.
    initHints();
    initParts();

    // 7. The ship lists.
    findoutCurrentCompletedShip();
    findoutSolutionCompletedShip();
    findoutInvalidCompletedShip();
}

// Builds two views of the placement: position to index (gridIndex_, with the rows packed end to
// end and gridRowStart_ marking where each begins) and index to position (cellRow_ and cellCol_,
// -1 for a cell without a place). Rows of 3 and 2 positions give the starts 0, 3, 5, so (1, 1) is
// entry 3 + 1 = 4. The tables are copies: after a change of cell indexes they have to be built
// again.
void QVNavModelBoard::cacheGeometry() {
    const int cells = getCellsCount();
    gridRows_ = getRowsCount();
    gridCols_ = getColsCount();
    gridRowStart_.assign(static_cast<size_t>(gridRows_) + 1, 0);
    gridIndex_.clear();
    cellRow_.assign(static_cast<size_t>(cells), -1);
    cellCol_.assign(static_cast<size_t>(cells), -1);
    for (int r = 0; r < gridRows_; ++r) {
        const auto* row = dynamic_cast<const eng::Array*>(rows_->objectAtIndex(static_cast<size_t>(r)));
        const int length = std::min(gridCols_, row ? static_cast<int>(row->count()) : 0);
        for (int c = 0; c < length; ++c) {
            int index = getCellIndex(r, c);
            // Keeps the two views in step: an index already seen gets no second position, but its
            // entry stays in the row as -1, so that the columns after it do not shift.
            if (index < 0 || index >= cells || cellRow_[static_cast<size_t>(index)] >= 0) index = -1;
            gridIndex_.push_back(index);
            if (index < 0) continue;
            cellRow_[static_cast<size_t>(index)] = r;
            cellCol_[static_cast<size_t>(index)] = c;
        }
        gridRowStart_[static_cast<size_t>(r) + 1] = static_cast<int>(gridIndex_.size());
    }
}

// The clues are derived from the solution, not read from the document: a line's clue is its number
// of ship cells there, given ones included. A ship cell without a position counts in no line.
// positionOf is asked first because r and c are set only when it succeeds.
void QVNavModelBoard::initHints() {
    rowHints_.assign(static_cast<size_t>(gridRows_), 0);
    colHints_.assign(static_cast<size_t>(gridCols_), 0);
    const int cells = getCellsCount();
    for (int index = 0; index < cells; ++index) {
        int r, c;
        if (positionOf(index, &r, &c) && getIsShipCell(index, true)) {
            ++rowHints_[static_cast<size_t>(r)];
            ++colHints_[static_cast<size_t>(c)];
        }
    }
}

// Classifies the solution's ship cells by which of their four sides are water, the outside of the
// grid included. For a vertical ship in column 2, rows 3 to 5, row 3 has water above, left and
// right and gets ShipSegmentUp, row 4 stays ShipSegmentMiddle and row 5 gets ShipSegmentDown: the
// name says which end the part is. Given parts also go into a dictionary of their own, which the
// completeness and conflict tests read.
void QVNavModelBoard::initParts() {
    givenShipsParts_->removeAllObjects();
    solutionShipsParts_->removeAllObjects();
    // Row-major over the positions the placement lists (a position it leaves out has no cell).
    for (int r = 0; r < gridRows_; ++r) {
        for (int k = gridRowStart_[static_cast<size_t>(r)]; k < gridRowStart_[static_cast<size_t>(r) + 1]; ++k) {
            const int index = gridIndex_[static_cast<size_t>(k)];
            const int c = k - gridRowStart_[static_cast<size_t>(r)];
            const int value = valueAt(index, true);
            if (!isShipValue(value)) continue;
            const bool up = getIsWaterCell(r - 1, c, true);
            const bool down = getIsWaterCell(r + 1, c, true);
            const bool left = getIsWaterCell(r, c - 1, true);
            const bool right = getIsWaterCell(r, c + 1, true);
            ShipSegments kind = ShipSegmentMiddle;
            if (up && down && left && right) kind = ShipSegmentSingle;
            else if (up && left && right && !down) kind = ShipSegmentUp;
            else if (down && left && right && !up) kind = ShipSegmentDown;
            else if (up && down && right && !left) kind = ShipSegmentRight;
            else if (up && down && left && !right) kind = ShipSegmentLeft;
            auto shape = eng::Integer::create(kind);
            solutionShipsParts_->setObject(shape.get(), index);
            if (value == -2) givenShipsParts_->setObject(shape.get(), index);
        }
    }
}

// A list shorter than the board does no harm, because getCellPencilmark reads a cell beyond its
// end as 0. Without saved marks the list made in init stays empty.
void QVNavModelBoard::initPencilmarks(QVGenFormatSave* save) {
    auto* shipSave = dynamic_cast<QVNavFormatSave*>(save);
    const eng::Array* marks = shipSave ? shipSave->getMarks() : nullptr;
    if (!marks) return;
    const size_t cells = static_cast<size_t>(getCellsCount());
    if (marks->count() > cells) {
        logWarning("QVNavModelBoard::initPencilmarks: %zu marks for %zu cells, extra marks "
                    "ignored",
                    marks->count(), cells);
    }
    for (size_t i = 0; i < marks->count() && i < cells; ++i)
        pencilmarks_->addObject(eng::Integer::create(tokenValue(marks->objectAtIndex(i))).get());
}

void QVNavModelBoard::initConflicts(QVGenFormatData* /*data*/) {
    conflicts_->removeAllValues();
    const int cells = getCellsCount();
    for (int index = 0; index < cells; ++index)
        if (!conflicts_->containsValue(index) && isShipValue(valueAt(index, false)))
            addConflictsForCell(index);
}

// ---------------------------------------------------------------------------------------------
// Saving, clearing, solving

void QVNavModelBoard::update(QVGenFormatSave* save) {
    QVGenModelBoard::update(save);
    auto* shipSave = dynamic_cast<QVNavFormatSave*>(save);
    if (!shipSave) return;
    auto source = eng::Array::create();
    // Copied into a new list, since moves and trial values replace entries of currentValues_ in
    // place; a shared list would let them change the save after it was taken.
    for (const auto& object : *currentValues_) source->addObject(object.get());
    shipSave->setSource(source.get());
    if (pencilmarks_) {
        auto marks = eng::Array::create();
        for (const auto& object : *pencilmarks_) marks->addObject(object.get());
        shipSave->setMarks(marks.get());
    }
}

// The completed ships are searched for in the current values, so that search can run only after
// the generic clear has dealt with them.
void QVNavModelBoard::clear() {
    // 1.
    conflicts_->removeAllValues();
    pencilmarks_->removeAllObjects();
    invalidCompletedShipsCells_->removeAllValues();
    completedShipsCells_->removeAllValues();
    shipsCurrent_->removeAllObjects();
    // 2.
    QVGenModelBoard::clear();
    // 3. Ships made of given parts alone are complete again; conflicts are left empty.
    findoutCurrentCompletedShip();
}

void QVNavModelBoard::solve() {
    // 1.
    conflicts_->removeAllValues();
    pencilmarks_->removeAllObjects();
    invalidCompletedShipsCells_->removeAllValues();
    completedShipsCells_->removeAllValues();
    // 2. The solution's ships themselves become the completed ones.
    shipsCurrent_->removeAllObjects();
    // The same set objects go into both lists, so the completed ships match the solution's without
    // a search. The invalid set can stay empty for the same reason.
    for (const auto& ship : *shipsSolution_) {
        shipsCurrent_->addObject(ship.get());
        completedShipsCells_->addValues(static_cast<QVGenModelIntSet*>(ship.get()));
    }
    // 3.
    QVGenModelBoard::solve();
}

// ---------------------------------------------------------------------------------------------
// Changing cells

void QVNavModelBoard::setCellCurrentObject(int index, eng::Ref* object, bool record,
                                           QVGenObjectXml* data) {
    // 1.
    if (index < 0 || index >= getCellsCount()) return;
    // Held by a counted reference: the replacement in step 5 can drop the board's hold on it, and
    // the event in step 8 still passes it on. Conflicts are refreshed after the write because
    // their tests read the current values, and listeners are told last, when that is done.
    eng::RefPtr<eng::Ref> previous = getCellCurrentObject(index);
    // 2.
    if (QVGenModelUtils::isObjectsEqual(previous.get(), object)) return;
    // 3. Given cells never change.
    if (QVGenModelUtils::isObjectsEqual(previous.get(), givenShipObject()) ||
        QVGenModelUtils::isObjectsEqual(previous.get(), givenWaterObject()))
        return;
    // 4.
    if (record) recordCellChange(kDefaultDataType, index, previous.get(), object, data);
    // 5.
    replaceCellCurrentObject(index, object);
    // 6. A solved puzzle keeps no undo history.
    updatePuzzleSolved();
    // 7.
    if (QVGenModelUtils::isObjectsEqual(object, shipObject()) ||
        QVGenModelUtils::isObjectsEqual(object, givenShipObject()))
        addConflictsForCell(index);
    else
        removeConflictsForCell(index);
    // 8.
    dispatchEvent(NOTIFY_CELL_CHANGED, index, previous.get(), object);
}

// Writes the value alone, without history, conflicts, solved check or event, which lets the
// placement search try things unnoticed. The index is not checked here, so the caller has to do
// it.
void QVNavModelBoard::putTrialObject(int index, eng::Ref* object) {
    currentValues_->replaceObjectAtIndex(static_cast<size_t>(index), object);
}

// Unlike TrialValues::put, this method and the two after it remember nothing: a caller that wants
// the old object back has to keep it and write it back itself.
void QVNavModelBoard::changeCellToShipCell(int index) {
    if (index >= 0 && index < getCellsCount()) putTrialObject(index, shipObject());
}

void QVNavModelBoard::changeCellToWaterCell(int index) {
    if (index >= 0 && index < getCellsCount()) putTrialObject(index, waterObject());
}

void QVNavModelBoard::changeCellToEmptyCell(int index) {
    if (index >= 0 && index < getCellsCount()) putTrialObject(index, emptyObject());
}

// An absent mark reads as 0, so setting 0 on a cell that never had one is no change and gives
// neither history nor event. Undo and redo come through here with record false, which keeps them
// from adding history of their own while listeners still hear of the change.
void QVNavModelBoard::setCellPencilmark(int index, int mark, bool record) {
    // 1.
    if (index < 0 || index >= getCellsCount() || mark == getCellPencilmark(index)) return;
    // 2.
    auto oldMark = eng::Integer::create(getCellPencilmark(index));
    auto newMark = eng::Integer::create(mark);
    // 3. A solved board keeps no history, marks included.
    if (record && !getIsSolved())
        recordCellChange(kMarkDataType, index, oldMark.get(), newMark.get(), nullptr);
    // 4.
    QVGenModelUtils::safeArrayInsertObject(pencilmarks_.get(), newMark.get(), index,
                                           emptyObject());
    // 5.
    dispatchEvent(NOTIFY_PENCILMARKS, index, oldMark.get(), newMark.get());
}

int QVNavModelBoard::getCellPencilmark(int index) const {
    if (!pencilmarks_ || index < 0 || static_cast<size_t>(index) >= pencilmarks_->count())
        return 0;
    auto* mark = dynamic_cast<eng::Integer*>(pencilmarks_->objectAtIndex(static_cast<size_t>(index)));
    return mark ? mark->getValue() : 0;
}

// The node's data type decides who undoes it: a mark goes back to its from value here, while
// anything else, nodes that are not cell nodes included, goes to the generic board.
void QVNavModelBoard::actualUndo(QVGenModelHistoryNode* node) {
    auto* cellNode = dynamic_cast<QVGenModelCellHistoryNode*>(node);
    if (cellNode && cellNode->isDataType(kMarkDataType)) {
        setCellPencilmark(cellNode->getCellIndex(), tokenValue(cellNode->getFromValue()), false);
        return;
    }
    QVGenModelBoard::actualUndo(node);
}

// The mirror of actualUndo, with the node's to value. A further kind of node handled in one of the
// two needs handling in the other as well.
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
    if (row < 0 || static_cast<size_t>(row) >= rowHints_.size()) return 0;
    return rowHints_[static_cast<size_t>(row)];
}

int QVNavModelBoard::getHintValueForCol(int col) const {
    if (col < 0 || static_cast<size_t>(col) >= colHints_.size()) return 0;
    return colHints_[static_cast<size_t>(col)];
}

// ---------------------------------------------------------------------------------------------
// Cell tests

int QVNavModelBoard::valueAt(int index, bool solution) const {
    const eng::Array* values = solution ? solutionValues_.get() : currentValues_.get();
    // An index outside the list gives nullValue() instead of failing, so getIsShipCell can pass on
    // whatever indexAt answers for a position off the board.
    if (!values || index < 0 || static_cast<size_t>(index) >= values->count()) return nullValue();
    return valueOf(values->objectAtIndex(static_cast<size_t>(index)));
}

// A row's own length is the difference of two row starts, so short rows work: with starts 0, 3, 5
// row 1 has 2 positions, and column 2 there gives nullIndex(). The column needs no test against
// gridCols_, since cacheGeometry packs no row longer than that.
int QVNavModelBoard::indexAt(int row, int col) const {
    if (row < 0 || row >= gridRows_ || col < 0) return nullIndex();
    const int start = gridRowStart_[static_cast<size_t>(row)];
    if (col >= gridRowStart_[static_cast<size_t>(row) + 1] - start) return nullIndex();
    const int index = gridIndex_[static_cast<size_t>(start + col)];
    return index < 0 ? nullIndex() : index;
}

// On false, row and col are left as they were, possibly uninitialised, so the answer has to be
// tested before they are used.
bool QVNavModelBoard::positionOf(int index, int* row, int* col) const {
    if (index < 0 || static_cast<size_t>(index) >= cellRow_.size() ||
        cellRow_[static_cast<size_t>(index)] < 0)
        return false;
    *row = cellRow_[static_cast<size_t>(index)];
    *col = cellCol_[static_cast<size_t>(index)];
    return true;
}

int QVNavModelBoard::givenShapeAt(int index) const {
    if (!givenShipsParts_ || index < 0) return ShipSegmentNone;
    auto* shape = dynamic_cast<eng::Integer*>(givenShipsParts_->objectForKey(index));
    return shape ? shape->getValue() : ShipSegmentNone;
}

bool QVNavModelBoard::getIsShipCell(int index, bool solution) const {
    if (index == nullIndex()) return false;
    return isShipValue(valueAt(index, solution));
}

bool QVNavModelBoard::getIsShipCell(int row, int col, bool solution) const {
    return isShipValue(valueAt(indexAt(row, col), solution));
}

// A position off the grid or without a cell counts as water, so a ship may end at the border. An
// empty cell does not count, which is what separates this test from getIsWaterCellOrEmpty.
bool QVNavModelBoard::getIsWaterCell(int row, int col, bool solution) const {
    const int index = indexAt(row, col);
    if (index == nullIndex()) return true;
    return isWaterValue(valueAt(index, solution));
}

bool QVNavModelBoard::getIsWaterCellOrEmpty(int row, int col, bool solution) const {
    const int index = indexAt(row, col);
    if (index == nullIndex()) return true;
    const int value = valueAt(index, solution);
    return isWaterValue(value) || value == 0;
}

bool QVNavModelBoard::getIsShipCellSurroundedbyWater(int row, int col, bool up, bool down,
                                                     bool left, bool right,
                                                     bool solution) const {
    // 1.
    if (!getIsShipCell(row, col, solution)) return false;
    // 2. A given part already declares some of its sides to be water.
    bool upExcused = false, downExcused = false, leftExcused = false, rightExcused = false;
    const int index = indexAt(row, col);
    // An excused side is not looked at, so on the current board a given top part closes its ship
    // above even while the cell there is still empty. Should a ship cell stand there instead,
    // completedShipFrom refuses the ship in its step 8, where the shapes are compared.
    if (!solution && valueAt(index, true) == -2) {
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
    // 3.
    if (up && !upExcused && !getIsWaterCell(row - 1, col, solution)) return false;
    if (down && !downExcused && !getIsWaterCell(row + 1, col, solution)) return false;
    if (left && !leftExcused && !getIsWaterCell(row, col - 1, solution)) return false;
    if (right && !rightExcused && !getIsWaterCell(row, col + 1, solution)) return false;
    return true;
}

// Looks at all eight neighbours and not at the cell's own value. checkPlacement asks it for ships
// of length 1, which may touch no other ship cell.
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
// Ships

eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::getCompletedShipWithCell(int index,
                                                                        bool solution) const {
    return completedShipFrom(index, solution, nullptr);
}

// Collects the straight run of ship cells through index and returns it as a set if it is a
// finished ship, else null. Cheap questions come first: one-cell ship and bend are settled before
// the walk, ends, sides and given shapes after it. The ends must be closed by water, while the
// long sides may still be empty. Diagonal neighbours are not tested here; they belong to the
// conflict tests.
eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::completedShipFrom(int index, bool solution,
                                                                 std::vector<int>* failedRun) const {
    struct Cell {
        int row, col, index;
    };
    // 1. (Only ship cells with a place on the grid can be part of a ship.)
    int row, col;
    if (!positionOf(index, &row, &col) || !isShipValue(valueAt(index, solution))) return nullptr;
    std::vector<Cell> list{{row, col, index}};
    // Once the list is a straight run of several cells (step 6 on), the answer depends on that
    // run alone: every other cell of a run that fails gives no ship either, unless it counts
    // as surrounded by water on its own. The board's rebuilds use this to walk each failing
    // run once instead of once per cell.
    auto fail = [&]() -> eng::RefPtr<QVGenModelIntSet> {
        if (failedRun && list.size() > 1)
            for (const Cell& cell : list) failedRun->push_back(cell.index);
        return nullptr;
    };

    // 2. A one-cell ship.
    if (!getIsShipCellSurroundedbyWater(row, col, true, true, true, true, solution)) {
        // 5. decided before walking: ship cells beside the cell in both directions make the
        // runs span rows and columns alike, whatever their length.
        if ((getIsShipCell(row - 1, col, solution) || getIsShipCell(row + 1, col, solution)) &&
            (getIsShipCell(row, col - 1, solution) || getIsShipCell(row, col + 1, solution)))
            return nullptr;
        // 3. The straight runs of ship cells from the cell: up, down, left, right.
        int minRow = row, maxRow = row, minCol = col, maxCol = col;
        // From (4, 2), with ship cells at (4, 3) and (4, 4) only, the first three loops add
        // nothing and the last adds two cells: minCol is 2, maxCol 4, and both rows stay 4.
        for (int r = row - 1; r >= 0 && getIsShipCell(r, col, solution); --r) {
            list.push_back({r, col, indexAt(r, col)});
            minRow = r;
        }
        for (int r = row + 1; r < gridRows_ && getIsShipCell(r, col, solution); ++r) {
            list.push_back({r, col, indexAt(r, col)});
            maxRow = r;
        }
        for (int c = col - 1; c >= 0 && getIsShipCell(row, c, solution); --c) {
            list.push_back({row, c, indexAt(row, c)});
            minCol = c;
        }
        for (int c = col + 1; c < gridCols_ && getIsShipCell(row, c, solution); ++c) {
            list.push_back({row, c, indexAt(row, c)});
            maxCol = c;
        }
        // 4. Not closed on some side, and no ship cell beside it to go on with.
        if (list.size() == 1) return nullptr;
        // 5. Bent.
        if (maxCol > minCol && maxRow > minRow) return nullptr;
        // 6. Both ends closed (a given end part excuses its own side).
        std::sort(list.begin(), list.end(), [](const Cell& a, const Cell& b) {
            return cellComesBefore(a.row, a.col, b.row, b.col);
        });
        const bool horizontal = maxCol > minCol;
        // Sorting has put the run's ends at front and back, so just the outer side of each is
        // asked: for (4, 2) to (4, 4) the left of (4, 2) and the right of (4, 4). The list must
        // not grow after this, or the two references would dangle.
        const Cell& first = list.front();
        const Cell& last = list.back();
        if (horizontal) {
            if (!getIsShipCellSurroundedbyWater(first.row, first.col, false, false, true, false,
                                                solution) ||
                !getIsShipCellSurroundedbyWater(last.row, last.col, false, false, false, true,
                                                solution))
                return fail();
        } else {
            if (!getIsShipCellSurroundedbyWater(first.row, first.col, true, false, false, false,
                                                solution) ||
                !getIsShipCellSurroundedbyWater(last.row, last.col, false, true, false, false,
                                                solution))
                return fail();
        }
        // 7. Nothing of a ship along its sides (empty cells are fine).
        for (const Cell& cell : list) {
            if (horizontal) {
                if (getIsShipCell(cell.row - 1, cell.col, solution) ||
                    getIsShipCell(cell.row + 1, cell.col, solution))
                    return fail();
            } else {
                if (getIsShipCell(cell.row, cell.col - 1, solution) ||
                    getIsShipCell(cell.row, cell.col + 1, solution))
                    return fail();
            }
        }
    }

    // 8. Given parts inside the ship must show their shape.
    for (const Cell& cell : list) {
        // Needed because the walk treats given and placed parts alike. A given top part that is
        // the lowest cell of a vertical run fails, having no ship cell below it, and a given
        // one-cell part fails in any longer run. Cells without a given shape pass through default.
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
        if (!agrees) return fail();
    }

    // 9.
    auto ship = QVGenModelIntSet::create();
    for (const Cell& cell : list) ship->addValue(cell.index);
    return ship;
}

// The flags hold for one walk over unchanged values. After a move a failed run may be a finished
// ship, so each rebuild has to start with fresh flags, and the current and solution values need
// separate ones.
eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::completedShipInWalk(
    int index, bool solution, std::vector<char>* inFailedRun) const {
    // A cell of a straight run that already failed gives no ship, unless it is surrounded by
    // water on its own (a given one-cell part): then its answer is the one-cell test, which
    // costs nothing to ask.
    int row, col;
    if ((*inFailedRun)[static_cast<size_t>(index)] && positionOf(index, &row, &col) &&
        !getIsShipCellSurroundedbyWater(row, col, true, true, true, true, solution))
        return nullptr;
    std::vector<int> failedRun;
    auto ship = completedShipFrom(index, solution, &failedRun);
    for (int cell : failedRun) (*inFailedRun)[static_cast<size_t>(cell)] = 1;
    return ship;
}

// The cell set is the union of the ships in the list, so the two are rebuilt together.
// findoutInvalidCompletedShip works from this list and has to run after it.
void QVNavModelBoard::findoutCurrentCompletedShip() {
    // 1.
    completedShipsCells_->removeAllValues();
    shipsCurrent_->removeAllObjects();
    // 2., 3. A cell already listed belongs to a ship found from a lower cell: asking again
    // from it would only find that ship once more, so it is skipped. The cells of a run that
    // failed are not walked again either (completedShipInWalk), so a long run costs its length
    // once rather than once per cell.
    const int cells = getCellsCount();
    std::vector<char> inFailedRun(static_cast<size_t>(cells), 0);
    for (int index = 0; index < cells; ++index) {
        if (!isShipValue(valueAt(index, false)) || completedShipsCells_->containsValue(index))
            continue;
        auto ship = completedShipInWalk(index, false, &inFailedRun);
        if (!ship) continue;
        bool hasNewCell = false;
        for (int cell : *ship)
            if (!completedShipsCells_->containsValue(cell)) {
                hasNewCell = true;
                break;
            }
        if (!hasNewCell) continue;
        shipsCurrent_->addObject(ship.get());
        completedShipsCells_->addValues(ship.get());
    }
}

void QVNavModelBoard::findoutSolutionCompletedShip() {
    shipsSolution_->removeAllObjects();
    // 1., 2.
    const int cells = getCellsCount();
    std::vector<char> visited(static_cast<size_t>(cells), 0);
    std::vector<char> inFailedRun(static_cast<size_t>(cells), 0);
    for (int index = 0; index < cells; ++index) {
        if (visited[static_cast<size_t>(index)] || !isShipValue(valueAt(index, true))) continue;
        auto ship = completedShipInWalk(index, true, &inFailedRun);
        if (!ship || ship->count() == 0) continue;
        shipsSolution_->addObject(ship.get());
        for (int cell : *ship) visited[static_cast<size_t>(cell)] = 1;
    }
    // 3. Longest first.
    auto keep = shipsSolution_->copy();
    // These raw pointers own nothing, so the copy in keep holds the ships while shipsSolution_ is
    // emptied and filled again; without it they could be destroyed in between. qsort promises no
    // order among ships of equal length.
    std::vector<eng::Ref*> order;
    for (const auto& ship : *keep) order.push_back(ship.get());
    if (!order.empty()) std::qsort(order.data(), order.size(), sizeof(eng::Ref*), compareShipsLength);
    shipsSolution_->removeAllObjects();
    for (eng::Ref* ship : order) shipsSolution_->addObject(ship);
    // 4. A document without ships has a max ship of 0.
    auto* longest = dynamic_cast<QVGenModelIntSet*>(shipsSolution_->objectAtIndex(0));
    maxShip_ = longest ? longest->count() : 0;

    // Filled after sorting, because it stores places in the sorted list. With the ships {4, 5, 6}
    // and {0, 1}, cell 5 maps to 0, cell 1 to 1, and cells in no ship stay -1.
    solutionShipOfCell_.assign(static_cast<size_t>(cells), -1);
    for (size_t i = 0; i < shipsSolution_->count(); ++i)
        for (int cell : *static_cast<QVGenModelIntSet*>(shipsSolution_->objectAtIndex(i)))
            solutionShipOfCell_[static_cast<size_t>(cell)] = static_cast<int>(i);
}

// Marks finished ships that the solution does not have. If the player closes {12, 13} where the
// solution has {12, 13, 14}, cell 12 leads to that solution ship, the sets differ, and 12 and 13
// are marked. It reads both ship lists and solutionShipOfCell_, so the other two searches come
// first.
void QVNavModelBoard::findoutInvalidCompletedShip() {
    // 1.
    invalidCompletedShipsCells_->removeAllValues();
    // 2. The ships of the solution do not share cells, so the only one that can equal a
    // completed ship is the one holding its first cell.
    for (const auto& object : *shipsCurrent_) {
        auto* ship = static_cast<QVGenModelIntSet*>(object.get());
        QVGenModelIntSet* candidate = nullptr;
        const int first = ship->valueAtIndex(0);
        if (first >= 0 && static_cast<size_t>(first) < solutionShipOfCell_.size() &&
            solutionShipOfCell_[static_cast<size_t>(first)] >= 0)
            candidate = static_cast<QVGenModelIntSet*>(shipsSolution_->objectAtIndex(
                static_cast<size_t>(solutionShipOfCell_[static_cast<size_t>(first)])));
        if (!ship->isEqualToSet(candidate)) invalidCompletedShipsCells_->addValues(ship);
    }
}

// Names the part a cell looks like from its current neighbours, even while its ship is unfinished.
// With water or the border above (3, 3) and a ship cell at (4, 3) it answers ShipSegmentUp. The
// first match wins: a ship cell with ship cells below and to the right, and water on its other
// sides, fits both Up and Left and gives Up.
ShipSegments QVNavModelBoard::getIncompleteShipSegment(int index) const {
    int r, c;
    if (!positionOf(index, &r, &c)) return ShipSegmentNone;
    // 1. - 4. Ends, through the surrounded test (ship cells only).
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
    // 5., 6. Between two ship cells, whatever the cell holds.
    if (getIsShipCell(r - 1, c, false) && getIsShipCell(r + 1, c, false)) return ShipSegmentMiddle;
    if (getIsShipCell(r, c - 1, false) && getIsShipCell(r, c + 1, false)) return ShipSegmentMiddle;
    // 7.
    return ShipSegmentNone;
}

// Counts in the solution, not among the ships placed so far, so moves do not change the answer.
int QVNavModelBoard::getShipsCountWithLength(int length) const {
    if (length < 1 || !shipsSolution_) return 0;
    int count = 0;
    for (const auto& ship : *shipsSolution_)
        if (static_cast<QVGenModelIntSet*>(ship.get())->count() == length) ++count;
    return count;
}

// ---------------------------------------------------------------------------------------------
// Conflicts

namespace {
// The sides, in the order up, down, left, right (kUpDownLeftRight), that a given part of
// `shape` declares to be water. A middle part (or any other value) declares none.
struct WaterSides {
    bool side[4] = {false, false, false, false};
};
// A top end, for example, has water above, left and right, and its open side, below, stays false.
// The places in the result line up with kUpDownLeftRight, so the two orders have to change
// together.
WaterSides waterSidesOf(int shape) {
    WaterSides sides;
    bool* s = sides.side;
    switch (shape) {
        case ShipSegmentSingle: s[0] = s[1] = s[2] = s[3] = true; break;
        case ShipSegmentUp: s[0] = s[2] = s[3] = true; break;
        case ShipSegmentDown: s[1] = s[2] = s[3] = true; break;
        case ShipSegmentLeft: s[0] = s[1] = s[2] = true; break;
        case ShipSegmentRight: s[0] = s[1] = s[3] = true; break;
        default: break;
    }
    return sides;
}
}  // namespace

// Only a ship cell on a declared side breaks the shape; an empty cell there is still undecided and
// does not count.
bool QVNavModelBoard::givenShapeViolated(int shape, int row, int col) const {
    const WaterSides sides = waterSidesOf(shape);
    for (int side = 0; side < 4; ++side) {
        const Offset& d = kUpDownLeftRight[side];
        if (sides.side[side] && getIsShipCell(row + d.dRow, col + d.dCol, false)) return true;
    }
    return false;
}

bool QVNavModelBoard::givenShapeViolatedAt(int row, int col) const {
    const int shape = givenShapeAt(indexAt(row, col));
    return shape != ShipSegmentNone && givenShapeViolated(shape, row, col);
}

// The same test as givenShapeViolated, but it goes on after the first hit to collect the cells
// that break the shape. An empty set means that none does.
eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::getConflictsForGivenShip(int shape, int row,
                                                                        int col) const {
    auto result = QVGenModelIntSet::create();
    const WaterSides sides = waterSidesOf(shape);
    for (int side = 0; side < 4; ++side) {
        const Offset& d = kUpDownLeftRight[side];
        if (sides.side[side] && getIsShipCell(row + d.dRow, col + d.dCol, false))
            result->addValue(indexAt(row + d.dRow, col + d.dCol));
    }
    return result;
}

// Asks whether a ship cell at the first position clashes with the second one. The first is not
// checked, so the caller has to make sure of it. Step 3 reaches beyond the pair: with a given top
// part at (4, 4) and ship cells at (4, 5) and (5, 4), the pair (4, 4) and (5, 4) clashes too,
// because the part's right side is broken.
bool QVNavModelBoard::getIsCellConflictsWithCell(int row1, int col1, int row2, int col2) const {
    // 1.
    if (!getIsShipCell(row2, col2, false)) return false;
    const long rowDistance = std::labs(static_cast<long>(row1) - row2);
    const long colDistance = std::labs(static_cast<long>(col1) - col2);
    if (rowDistance >= 2 || colDistance >= 2) return false;
    // 2. Diagonal contact.
    if (rowDistance == 1 && colDistance == 1) return true;
    // 3. Side by side (or the same cell): a given shape broken anywhere around either cell.
    return givenShapeViolatedAt(row1, col1) || givenShapeViolatedAt(row2, col2);
}

// The position is the corner: ship cells beside it both in its column and in its row make a bend.
// With ship cells above and to the left, hits receives both. Without hits the first find ends the
// test. The corner's own value is not looked at and it is not added to hits; getIsCellWithConflict
// takes care of both.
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

// Works in two modes. With collect false it only tests, stops at the first clash and leaves
// conflicts_ alone, as the recheck and the placement search need. With collect true it goes
// through all the rules and adds the cell and those it clashes with. Cells are only added here;
// taking them out is left to removeConflictsForCell.
bool QVNavModelBoard::getIsCellWithConflict(int index, bool collect) {
    if (index < 0 || !isShipValue(valueAt(index, false))) return false;
    int row, col;
    if (!positionOf(index, &row, &col)) return false;
    bool result = false;
    auto hit = [&](int r, int c) {
        result = true;
        if (collect) conflicts_->addValue(indexAt(r, c));
    };

    // 1. Diagonal contact.
    bool diagonalHit = false;
    for (const Offset& d : kDiagonals) {
        if (getIsCellConflictsWithCell(row, col, row + d.dRow, col + d.dCol)) {
            if (!collect) return true;
            hit(row + d.dRow, col + d.dCol);
            diagonalHit = true;
        }
    }
    // 2. The cells joined to a diagonal contact are marked with it.
    if (diagonalHit) {
        // For a contact between (2, 2) and (3, 3), checked from (2, 2), a ship cell at (2, 1) is
        // added too. Just the direct neighbours are taken, not the rest of the run.
        for (const Offset& d : kLeftRightUpDown)
            if (getIsShipCell(row + d.dRow, col + d.dCol, false)) hit(row + d.dRow, col + d.dCol);
    }
    // 3. Given-shape contact.
    for (const Offset& d : kUpDownLeftRight) {
        if (getIsCellConflictsWithCell(row, col, row + d.dRow, col + d.dCol)) {
            if (!collect) return true;
            hit(row + d.dRow, col + d.dCol);
        }
    }
    // 4. Bends.
    if (!collect) return bendAt(row, col, nullptr);
    std::vector<int> bends;
    if (bendAt(row, col, &bends)) {
        result = true;
        for (int cell : bends) conflicts_->addValue(cell);
    }
    // 5.
    if (result) conflicts_->addValue(index);
    return result;
}

// Expects the new value to be on the board already: the recheck reads current values, and with the
// old ship cell still in place the neighbours would go on conflicting with it. They are tested
// with collect false, so nothing is added while cells are being taken out.
void QVNavModelBoard::removeConflictsForCell(int index) {
    // 1., 2.
    if (!conflicts_->containsValue(index)) return;
    conflicts_->removeValue(index);
    // 3. Neighbours that conflicted only with this cell are free again.
    int row, col;
    if (!positionOf(index, &row, &col)) return;
    auto recheck = [&](const Offset& d) {
        const int neighbour = indexAt(row + d.dRow, col + d.dCol);
        if (neighbour != nullIndex() && conflicts_->containsValue(neighbour) &&
            !getIsCellWithConflict(neighbour, false))
            conflicts_->removeValue(neighbour);
    };
    for (const Offset& d : kDiagonals) recheck(d);
    for (const Offset& d : kUpDownLeftRight) recheck(d);
}

// Covers bends and broken given shapes, leaving out the diagonal contact that
// getIsCellWithConflict tests as well.
bool QVNavModelBoard::getIsCellWithCrossConflict(int index) const {
    if (index < 0 || !isShipValue(valueAt(index, false))) return false;
    int row, col;
    if (!positionOf(index, &row, &col)) return false;
    if (bendAt(row, col, nullptr)) return true;
    for (const Offset& d : kUpDownLeftRight)
        if (getIsCellConflictsWithCell(row, col, row + d.dRow, col + d.dCol)) return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Placement search

bool QVNavModelBoard::checkShipCellsCount(int row, int col, int maximum) const {
    // A row of 0 or more selects that row and col is ignored; callers pass -1 for the direction
    // they do not mean, and with both negative the answer is false. Trial ship cells count too:
    // with a clue of 2 and 2 ship cells in the line, a third on trial makes 3, which is over the
    // maximum.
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

// Finds the cells of a run where a ship of the given length could still lie. Cells that could hold
// a ship part are gathered into unbroken segments, each segment that is long enough is searched
// window by window, and the windows that fit are joined into the answer. An empty set means there
// is no place.
eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::checkPlacement(const QVGenModelIntSet* run,
                                                              int length, bool isColumn,
                                                              int lineIndex, int hint) {
    auto result = QVGenModelIntSet::create();
    if (!run || length < 1) return result;
    const int lineRow = isColumn ? -1 : lineIndex;
    const int lineCol = isColumn ? lineIndex : -1;

    // 1. Everything written below is put back, as the very objects, before returning.
    TrialValues trial(this);

    // 2. Segments of acceptable cells.
    std::vector<eng::RefPtr<QVGenModelIntSet>> segments;
    eng::RefPtr<QVGenModelIntSet> segment;
    auto accepted = QVGenModelIntSet::create();
    for (int cell : *run) {
        const int value = valueAt(cell, false);
        bool acceptable;
        if (value == 0) {
            // The cell becomes a ship part just for its own test and is emptied before the next
            // one, so an empty cell is judged against the board as it stands and not against
            // earlier trials. The counted reference keeps the original object for writing back.
            eng::RefPtr<eng::Ref> empty = getCellCurrentObject(cell);
            trial.put(cell, shipObject());
            acceptable = length > 1 ? !getIsCellWithConflict(cell, false)
                                    : !getIsShipCellTouchesOtherShipCells(cell);
            trial.put(cell, empty.get());
        } else if (value == 2) {
            acceptable = length > 1 || !getIsShipCellTouchesOtherShipCells(cell);
        } else if (value == -2) {
            acceptable = length > 1;
        } else {
            acceptable = true;
        }
        if (acceptable) {
            if (!segment) segment = QVGenModelIntSet::create();
            segment->addValue(cell);
            accepted->addValue(cell);
        } else if (segment) {
            // An unacceptable cell ends the segment, so no window can reach across it. In a run of
            // 7 whose fourth cell fails, segments of 3 and 3 remain and a ship of 4 has no place,
            // though 6 cells were accepted.
            segments.push_back(segment);
            segment = nullptr;
        }
    }
    if (segment) segments.push_back(segment);

    // 3.
    if (accepted->count() == 0) return result;

    // 4. The rest of the line is closed for the completeness test.
    if (length > 1) {
        // The completeness test wants water at both ends, and empty cells are not water. In a row
        // of 6 where cells 1 to 3 are accepted and the rest are empty, 0, 4 and 5 become water, so
        // a ship of 3 on cells 1 to 3 is closed.
        int row, col;
        if (positionOf(accepted->valueAtIndex(0), &row, &col)) {
            const int count = isColumn ? gridRows_ : gridCols_;
            for (int k = 0; k < count; ++k) {
                const int cell = isColumn ? indexAt(k, col) : indexAt(row, k);
                if (cell != nullIndex() && valueAt(cell, false) == 0 && !accepted->containsValue(cell))
                    trial.put(cell, waterObject());
            }
        }
    }

    // 5.
    for (const auto& part : segments) {
        if (part->count() < length) continue;
        if (length > 1) {
            auto places = getPlacesForShip(part.get(), length, isColumn, lineIndex, hint);
            if (places->count() >= length) result->addValues(places.get());
        } else {
            for (int cell : *part) {
                // The neighbours were looked at in step 2, so for a one-cell ship just the clue is
                // left to ask. The cell is put back each time, or trial ships would add up and the
                // second candidate would be counted together with the first.
                eng::RefPtr<eng::Ref> kept = getCellCurrentObject(cell);
                trial.put(cell, shipObject());
                if (checkShipCellsCount(lineRow, lineCol, hint)) result->addValue(cell);
                trial.put(cell, kept.get());
            }
        }
    }

    // 6.
    trial.restore();
    return result;
}

// Joins the windows that fit. A run of 5 cells and a length of 3 give the offsets 0, 1 and 2; if
// only 0 and 1 fit, the first four cells come back. For a run shorter than the length the bound is
// negative and the loop does not start.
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

// Tests one window and returns its cells, or null if the ship does not fit there. For an empty run
// 10 to 14, length 3 and offset 1, cell 10 becomes water, 11 to 13 ship and 14 water; if that
// makes a complete ship within the clue, {11, 12, 13} is returned. The guard here is undone before
// the one in checkPlacement, so the caller finds its own trial values again.
eng::RefPtr<QVGenModelIntSet> QVNavModelBoard::getPlacesForShip(const QVGenModelIntSet* run,
                                                                int length, int offset,
                                                                bool isColumn, int lineIndex,
                                                                int hint) {
    if (!run || length < 1 || offset < 0 || offset > run->count() - length) return nullptr;

    // 1. The run's cells are put back as they were when this returns.
    TrialValues trial(this);

    // 2. Water before the window, trial ship parts inside it.
    auto result = QVGenModelIntSet::create();
    int shipParts = 0;
    int emptyCells = 0;
    int firstCell = nullIndex();
    int cellBefore = nullIndex();
    int cellAfter = nullIndex();
    int position = 0;
    for (int cell : *run) {
        if (position < offset) {
            // Only empty cells turn to water; a ship part already placed before the window stays.
            // If it stands right beside the window it lengthens the ship, so step 5 finds 4 cells
            // instead of 3, for example, and refuses the window.
            if (valueAt(cell, false) == 0) trial.put(cell, waterObject());
            cellBefore = cell;
        } else if (position < offset + length) {
            const int value = valueAt(cell, false);
            if (isShipValue(value)) {
                ++shipParts;
            } else if (value == 0) {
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

    // 3. A window of placed parts only is a ship already: it must stand alone in the run.
    if (emptyCells == 0) {
        if (shipParts != length) return nullptr;
        if (cellBefore != nullIndex() && getIsShipCell(cellBefore, false)) return nullptr;
        if (cellAfter != nullIndex() && getIsShipCell(cellAfter, false)) return nullptr;
    }
    // 4. The ship ends where the window ends.
    if (cellAfter != nullIndex()) {
        // A ship part right after the window would belong to the same ship, which would then be
        // longer than asked.
        if (valueAt(cellAfter, false) != 0) return nullptr;
        trial.put(cellAfter, waterObject());
    }
    // 5. A complete ship of exactly this length.
    auto ship = getCompletedShipWithCell(firstCell, false);
    if (!ship || ship->count() != length) return nullptr;
    // 6. Within the line's clue.
    if (!checkShipCellsCount(isColumn ? -1 : lineIndex, isColumn ? lineIndex : -1, hint))
        return nullptr;
    // 7. (The trial values go back when `trial` goes.)
    return result;
}

// ---------------------------------------------------------------------------------------------
// Comparators

int compareShipsLength(const void* a, const void* b) {
    // qsort hands over pointers to the array's elements, which are themselves eng::Ref pointers,
    // hence the double step. Second minus first sorts longest first: lengths 2 and 4 give 4 - 2 =
    // 2, positive, so the 4 goes ahead. Nulls and objects of another type go to the end.
    auto* first = dynamic_cast<const QVGenModelIntSet*>(*static_cast<eng::Ref* const*>(a));
    auto* second = dynamic_cast<const QVGenModelIntSet*>(*static_cast<eng::Ref* const*>(b));
    if (!first && !second) return 0;
    if (!first) return 1;
    if (!second) return -1;
    return second->count() - first->count();
}

bool compareScores(const QVGenModelPosition* a, const QVGenModelPosition* b) {
    // Nulls go last: a real a comes before a null b, and a null a comes before nothing. Two nulls
    // give false, as an ordering must for equal items.
    if (!a || !b) return a != nullptr;
    return cellComesBefore(a->getRow(), a->getCol(), b->getRow(), b->getCol());
}

int compareShipsPoisition(const void* a, const void* b) {
    // The elements are read as QVGenModelPosition pointers straight away, unlike in
    // compareShipsLength, so the array must hold pointers of just that type: a static_cast from
    // void makes no adjustment.
    auto* first = *static_cast<QVGenModelPosition* const*>(a);
    auto* second = *static_cast<QVGenModelPosition* const*>(b);
    if (!first || !second) return first ? -1 : (second ? 1 : 0);
    // The same order as compareScores, given as a sign: (2, 5) against (3, 0) makes 2 - 3 = -1, so
    // (2, 5) comes first.
    if (first->getRow() != second->getRow()) return first->getRow() - second->getRow();
    return first->getCol() - second->getCol();
}
