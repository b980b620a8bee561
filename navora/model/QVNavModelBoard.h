#pragma once
// The board model of the ship-placement puzzle.
//
// Cells hold one of five values, current and solution alike (QVNavCellValue, as integer
// objects). A position outside the board counts as water.
//
// On top of the generic board it keeps the row and column clues, the shape of every given and
// every solution ship part, the solution's ships and the ships the player has completed, the
// cells that break the touching rules (conflicts) and the pencil marks. It also answers the
// placement search of the view: where a ship of a given length can still go.
#include <cstdint>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelIntSet.h"
#include "generic/model/QVGenModelPosition.h"
#include "navora/records/QVNavShipGrid.h"

class QVGenFormatData;
class QVGenFormatSave;
class QVNavFormatData;
class QVNavFormatSave;

class QVNavModelBoard : public QVGenModelBoard {
public:
    // The ship state starts empty (and init makes it afresh), so a board that was never
    // initialised answers every query as an empty board.
    QVNavModelBoard();
    ~QVNavModelBoard() override = default;

    static eng::RefPtr<QVNavModelBoard> create();

    // The five value objects every board shares; made at program start, never released.
    static eng::Integer* emptyObject();
    static eng::Integer* waterObject();
    static eng::Integer* shipObject();
    static eng::Integer* givenWaterObject();
    static eng::Integer* givenShipObject();
    // The shared object of one of the five values, null for any other value.
    static eng::Integer* sharedValueObject(int value);

    // --- Operations of the generic board replaced here ---
    int emptyValue() const override { return qvnav::toInt(QVNavCellValue::Empty); }
    // `data` must be a QVNavFormatData and `save` a QVNavFormatSave (or null).
    bool init(QVGenFormatData* data, QVGenFormatSave* save) override;
    // Also writes the current values and the pencil marks into the QVNavFormatSave.
    void update(QVGenFormatSave* save) override;
    void clear() override;
    void solve() override;
    void setCellCurrentObject(int index, eng::Ref* object, bool record,
                              QVGenObjectXml* data) override;
    void actualUndo(QVGenModelHistoryNode* node) override;
    void actualRedo(QVGenModelHistoryNode* node) override;
    // A "mark" entry changes the pencil mark; every other entry the cell's value.
    bool getRecordedValue(const std::string& dataType, int index, int* value) const override;
    // A cell entry puts only what play does: empty, water or ship, on a cell that is not
    // given. A mark entry may put any mark.
    bool getIsRecordableValue(const std::string& dataType, int index, int value) const override;

    // getCellIndex from the grid cached at initialisation, without boxed values: for loops
    // over the cells around a change.
    int cellIndexAt(int row, int col) const { return indexAt(row, col); }

    // --- Own virtual operations: the fields of the same name (borrowed) ---
    virtual QVGenModelIntSet* getConflicts() const { return conflicts_.get(); }
    virtual eng::Array* getShipsSolution() const { return shipsSolution_.get(); }
    virtual eng::Array* getShipsCurrent() const { return shipsCurrent_.get(); }
    virtual QVGenModelIntSet* getCompletedShipsCellsIndexes() const {
        return completedShipsCells_.get();
    }
    virtual QVGenModelIntSet* getCompletedInvalidShipsCellsIndexes() const {
        return invalidCompletedShipsCells_.get();
    }
    virtual int getMaxShip() const { return maxShip_; }
    virtual eng::IntDictionary* getGivenShipsParts() const { return givenShipsParts_.get(); }
    virtual eng::IntDictionary* getSolutionShipsParts() const {
        return solutionShipsParts_.get();
    }
    virtual eng::Array* getPencilmarks() const { return pencilmarks_.get(); }

    // --- Steps of init (public, called only from init) ---
    void initCells(QVGenFormatData* data, QVGenFormatSave* save);
    void initPencilmarks(QVGenFormatSave* save);
    void initConflicts(QVGenFormatData* data);

    // --- Trial values for the view's placement preview ---
    // Put the shared object 2, 1 or 0 straight into the current values: no history, no
    // counts, no conflicts, no notification. The caller puts every trial cell back to
    // empty the same way before anything else runs.
    void changeCellToShipCell(int index);
    void changeCellToWaterCell(int index);
    void changeCellToEmptyCell(int index);

    // --- Pencil marks ---
    void setCellPencilmark(int index, int mark, bool record);
    int getCellPencilmark(int index) const;

    // --- Clues: 0 outside the board ---
    int getHintValueForRow(int row) const;
    int getHintValueForCol(int col) const;
    // The column's clue when `isColumn`, else the row's.
    int getHintValueForLine(bool isColumn, int line) const {
        return isColumn ? getHintValueForCol(line) : getHintValueForRow(line);
    }

    // --- Cell tests; `solution` reads the solution instead of the player's grid ---
    bool getIsShipCell(int index, bool solution) const;
    bool getIsShipCell(int row, int col, bool solution) const;
    bool getIsWaterCell(int row, int col, bool solution) const;
    bool getIsWaterCellOrEmpty(int row, int col, bool solution) const;
    // Whether every requested side is water; in the player's grid the shape of a given part
    // excuses the sides it already declares to be water.
    bool getIsShipCellSurroundedbyWater(int row, int col, bool up, bool down, bool left,
                                        bool right, bool solution) const;
    // Whether any of the eight neighbours is a ship cell of the player's grid.
    bool getIsShipCellTouchesOtherShipCells(int index) const;

    // --- Ships ---
    // The complete ship holding the cell, or null.
    eng::RefPtr<QVGenModelIntSet> getCompletedShipWithCell(int index, bool solution) const;
    void findoutCurrentCompletedShip();
    void findoutSolutionCompletedShip();
    void findoutInvalidCompletedShip();
    // What the board view does after every change of a cell: rebuilds the current ship list
    // and then the invalid one from it.
    void updateShipListsAfterChange();
    // The shape a cell of the player's grid shows from its neighbours.
    ShipSegments getIncompleteShipSegment(int index) const;
    // Ships of the solution with exactly `length` cells.
    int getShipsCountWithLength(int length) const;

    // --- Conflicts ---
    // With `collect` every conflicting cell found goes into the conflicts set.
    bool getIsCellWithConflict(int index, bool collect);
    bool addConflictsForCell(int index) { return getIsCellWithConflict(index, true); }
    // Brings the marks around the cell back to what the board shows (the board does this
    // itself after every change of a cell).
    void removeConflictsForCell(int index);
    // The conflicts set is always the union, over every ship cell, of the cells its conflict
    // test names (the cell itself included when it names any): a function of the board
    // alone, not of the order of the moves. These keep it so.
    void rebuildConflicts();
    void updateConflictsAroundCell(int index);
    // The pair rule between a cell and a neighbour.
    bool getIsCellConflictsWithCell(int row1, int col1, int row2, int col2) const;
    // The player's ship cells on the sides a given part of `shape` declares to be water.
    eng::RefPtr<QVGenModelIntSet> getConflictsForGivenShip(int shape, int row, int col) const;
    // The conflict test without the diagonal rule.
    bool getIsCellWithCrossConflict(int index) const;

    // --- Placement search (trial values go into the flat copy of the values only: every
    // cell keeps its very object) ---
    eng::RefPtr<QVGenModelIntSet> checkPlacement(const QVGenModelIntSet* run, int length,
                                                 bool isColumn, int lineIndex, int hint);
    eng::RefPtr<QVGenModelIntSet> getPlacesForShip(const QVGenModelIntSet* run, int length,
                                                   bool isColumn, int lineIndex, int hint);
    // The window of `length` cells starting `offset` cells into the run when a ship fits
    // exactly there, else null.
    eng::RefPtr<QVGenModelIntSet> getPlacesForShip(const QVGenModelIntSet* run, int length,
                                                   int offset, bool isColumn, int lineIndex,
                                                   int hint);
    // The runs the ship view hands to the search for row (or column) `line`: the maximal
    // stretches of cells that are empty or hold a ship part and are not part of a completed
    // ship, in line order.
    std::vector<eng::RefPtr<QVGenModelIntSet>> getLineRuns(bool isColumn, int line) const;
    // Whether the ship cells of the row (row >= 0) or else the column (col >= 0) of the
    // player's grid number at most `maximum`; false when both are negative.
    bool checkShipCellsCount(int row, int col, int maximum) const;

private:
    // Remembers the value objects that trial writes replace and puts them back.
    class TrialValues;

    // The value of a cell in the grid read (solution or current); nullValue() when none.
    int valueAt(int index, bool solution) const;
    // The cell at (row, col), or nullIndex() outside the grid; a grid position without a
    // cell also gives nullIndex().
    int indexAt(int row, int col) const;
    // False when the cell has no position on the grid.
    bool positionOf(int index, int* row, int* col) const;
    // The ShipSegments value stored for a given part, ShipSegmentNone when the cell has none.
    int givenShapeAt(int index) const;
    // Whether a given part of `shape` at (row, col) has a ship cell of the player's grid on a
    // side it declares to be water (getConflictsForGivenShip without building the set).
    bool givenShapeViolated(int shape, int row, int col) const;
    // Whether the cell at (row, col) holds a given part whose shape is violated.
    bool givenShapeViolatedAt(int row, int col) const;
    // The conflict test; with `named` the cells it names are appended (the cell itself last
    // when it names any) and every check runs, without it the first hit answers.
    bool cellConflicts(int index, std::vector<int>* named) const;
    // The bend test of the conflict rules; `hits` receives the named neighbours.
    bool bendAt(int row, int col, std::vector<int>* hits) const;
    // getCompletedShipWithCell; when it fails on a straight run of several cells, the run's
    // cells are appended to `failedRun`.
    eng::RefPtr<QVGenModelIntSet> completedShipFrom(int index, bool solution,
                                                    std::vector<int>* failedRun) const;
    // getCompletedShipWithCell as the rebuilds ask it, cell after cell: `inFailedRun` (one
    // flag per cell, kept by the caller over its walk) marks the cells of failed runs, which
    // are then answered without walking the run again.
    eng::RefPtr<QVGenModelIntSet> completedShipInWalk(int index, bool solution,
                                                      std::vector<char>* inFailedRun) const;
    // --- Keeping the ship lists in step with the changes (updateShipListsAfterChange) ---
    // Lists the cells of a ship appended to the ships current.
    void listCurrentShipCells(const QVGenModelIntSet* ship);
    // A current value changed: the next update looks around it.
    void noteCellChangedForShipLists(int index);
    // The lists were set from elsewhere (solve): the next update walks the board.
    void forgetShipListsFollowGrid();
    // The changed cells and their four neighbours, ascending, each once.
    std::vector<int> cellsAffectedByChanges() const;
    // Where the ship whose first cell is `firstCell` is (or would go) in the ships current.
    size_t currentShipPosition(int firstCell) const;
    // Whether a completed ship equals no ship of the solution.
    bool isInvalidCurrentShip(const QVGenModelIntSet* ship) const;
    // Takes the ships near the changed cells out of the lists and puts in what is complete
    // there now; false (lists half done) when the ships found are not disjoint.
    bool followChangesInShipLists();
    // A cell of a ship being recognised.
    struct ShipCell {
        int row, col, index;
    };
    // completedShipFrom into `list` (the ship's cells in ship order): false, and `list` of no
    // meaning, when the cell is part of no complete ship.
    bool recogniseShip(int index, bool solution, std::vector<ShipCell>* list,
                       std::vector<int>* failedRun) const;
    // The ship walk of completedShipFrom for a cell not surrounded by water: appends the
    // straight runs of ship cells from (row, col) to `list` and sorts it into ship order;
    // false when they bend or there is none. `horizontal` tells the run's direction.
    bool walkStraightRun(int row, int col, bool solution, std::vector<ShipCell>* list,
                         bool* horizontal) const;
    // Whether the sorted run is closed at both ends and has no ship cell along its sides.
    bool straightRunClosed(const std::vector<ShipCell>& list, bool horizontal, bool solution) const;
    // Whether every given part in the ship shows its shape.
    bool givenPartsAgree(const std::vector<ShipCell>& list, bool solution) const;
    // The reading steps of initCells, in order; each warns about what it rejects.
    void initSolutionValues(const QVNavFormatData* shipData);
    void initCurrentValues(const QVNavFormatSave* shipSave);
    void readSavedValues(const std::vector<int>& saved);
    void initPlacement(const QVNavFormatData* shipData);
    void placeCells(const eng::Array* placementRows, int rows, int cols);
    // Rebuilds the position caches from the generic board's placement.
    void cacheGeometry();
    // Makes the clue arrays and the part dictionaries from the solution.
    void initHints();
    void initParts();
    // Steps of checkPlacement: whether a cell of the run can hold part of a ship of
    // `length` (an empty cell is tried through `trial`), and the line's empty cells outside
    // the accepted ones closed with trial water.
    bool cellAcceptsShip(int cell, int length, TrialValues* trial);
    void closeLineOutside(const QVGenModelIntSet* accepted, bool isColumn, TrialValues* trial);
    // checkPlacement for a set of cells that is not a run as the view makes it: every empty
    // cell of the line outside the accepted ones is closed with trial water.
    eng::RefPtr<QVGenModelIntSet> checkPlacementClosingWholeLine(const QVGenModelIntSet* run,
                                                                 int length, bool isColumn,
                                                                 int lineIndex, int hint);
    // Whether `cells` (ascending) are consecutive cells of row (or column) `lineIndex`, each
    // empty or holding a ship part.
    bool runLiesAlongLine(const std::vector<int>& cells, bool isColumn, int lineIndex) const;
    // The cell `step` cells further along the line, nullIndex() outside the grid.
    int lineNeighbour(int index, bool isColumn, int step) const;
    // Whether a ship of `length` fits exactly at cells[start ..] of the segment
    // cells[begin .. end) of a run along its line, whose line holds `lineShips` ship parts.
    bool shipFitsWindow(const std::vector<int>& cells, int begin, int end, int start, int length,
                        bool isColumn, int lineShips, int hint, TrialValues* trial);
    // Whether a window of empty cells, none of them a given part, has the edge or
    // water-to-be at both ends and no ship cell along its sides: then it is a complete ship of
    // its length once filled.
    bool windowIsPlain(const std::vector<int>& cells, int start, int length, bool isColumn) const;
    // Ship parts in the row, or the column when `isColumn`, of the player's grid (0 for a line
    // off the grid).
    int shipCellsInLine(bool isColumn, int line) const;
    // checkShipCellsCount for the row, or the column when `isColumn`: false for a line < 0.
    bool lineWithinClue(bool isColumn, int line, int hint) const {
        return line >= 0 && shipCellsInLine(isColumn, line) <= hint;
    }
    // The flat copies of the values follow the value arrays, here and nowhere else: both in
    // full after the cells are read, the current ones in full after clear and solve replace
    // them and cell by cell after every store of the generic board (the changes and the trial
    // writes alike).
    void copySolutionValuesFlat();
    void copyCurrentValuesFlat();
    void currentValuesReplaced() override { copyCurrentValuesFlat(); }
    void currentValueReplaced(int index) override;

    // Fields, in order.
    eng::RefPtr<QVGenModelIntSet> conflicts_;
    eng::RefPtr<eng::Array> shipsSolution_;
    eng::RefPtr<eng::Array> shipsCurrent_;
    eng::RefPtr<QVGenModelIntSet> completedShipsCells_;
    eng::RefPtr<QVGenModelIntSet> invalidCompletedShipsCells_;
    int maxShip_ = 0;
    eng::RefPtr<eng::IntDictionary> givenShipsParts_;
    eng::RefPtr<eng::IntDictionary> solutionShipsParts_;
    eng::RefPtr<eng::Array> pencilmarks_;
    std::vector<int> rowHints_;
    std::vector<int> colHints_;

    // Geometry, fixed after initCells: the cell at each grid position the placement lists
    // (-1 for none; row r's positions are gridIndex_[gridRowStart_[r] .. gridRowStart_[r+1]),
    // a row may be shorter than the board is wide) and the position of each cell (-1 for
    // none). The generic board keeps the same mapping as objects; the rules read it many times
    // per change, so it is kept flat here.
    int gridRows_ = 0;
    int gridCols_ = 0;
    std::vector<int> gridRowStart_ = std::vector<int>(1, 0);
    std::vector<int> gridIndex_;
    std::vector<int> cellRow_;
    std::vector<int> cellCol_;
    // The integer of every solution and current value object (nullValue() for another
    // object), kept beside the arrays the generic board holds: the rules read a cell many
    // times per change, and these reads need no kind test of the object. The generic board
    // stores every current value through replaceCellCurrentObject or storeCellCurrentObject
    // and reports each store (currentValueReplaced) and each replacement of the whole array
    // (currentValuesReplaced): the copy follows there alone. The placement search alone
    // writes trial values into the copy and not the array, and puts them back (TrialValues).
    std::vector<int> solutionFlat_;
    std::vector<int> currentFlat_;
    // The ShipSegments value of each given part, ShipSegmentNone for the other cells (the
    // given parts dictionary, flat; neither changes after init).
    std::vector<signed char> givenShapeOfCell_;
    // While the ships current, the completed cells and firstCellOfCurrentShip_ are what the
    // walk over the board gives, but for the cells changed since (shipListsFollowGrid_); and
    // while the invalid cells are those of the ships current (invalidCellsFollowShips_).
    // firstCellOfCurrentShip_ holds, per cell, the lowest cell of the completed ship it is
    // part of, -1 for none.
    bool shipListsFollowGrid_ = false;
    bool invalidCellsFollowShips_ = false;
    std::vector<int> cellsChangedSinceShipLists_;
    std::vector<int> firstCellOfCurrentShip_;
    // Counts the changes of current values (never 0), so that what the search keeps from
    // one call to the next is known to be of the present grid: whether an empty cell can take
    // part of a longer ship, valid where its stamp is the present count.
    uint32_t valuesVersion_ = 1;
    std::vector<uint32_t> emptyCellTakesPartStamp_;
    std::vector<char> emptyCellTakesPart_;
    void noteValuesChanged() {
        if (++valuesVersion_ == 0) {
            valuesVersion_ = 1;
            emptyCellTakesPartStamp_.assign(emptyCellTakesPartStamp_.size(), 0);
        }
    }
    // The cells of the ship the placement search recognises, kept between windows so that a
    // window costs no allocation.
    std::vector<ShipCell> searchShip_;
    // The ship of the solution each solution ship cell belongs to (index into the ships
    // solution), -1 for the others; lets the invalid-ship test find its candidate at once.
    std::vector<int> solutionShipOfCell_;
};

// The reads the rules make many times per change, inline.

inline int QVNavModelBoard::valueAt(int index, bool solution) const {
    const std::vector<int>& values = solution ? solutionFlat_ : currentFlat_;
    if (index < 0 || qvnav::idx(index) >= values.size()) return nullValue();
    return values[qvnav::idx(index)];
}

inline int QVNavModelBoard::indexAt(int row, int col) const {
    if (row < 0 || row >= gridRows_ || col < 0) return nullIndex();
    const int start = gridRowStart_[qvnav::idx(row)];
    if (col >= gridRowStart_[qvnav::idx(row) + 1] - start) return nullIndex();
    const int index = gridIndex_[qvnav::idx(start + col)];
    return index < 0 ? nullIndex() : index;
}

inline bool QVNavModelBoard::positionOf(int index, int* row, int* col) const {
    if (index < 0 || qvnav::idx(index) >= cellRow_.size() ||
        cellRow_[qvnav::idx(index)] < 0)
        return false;
    *row = cellRow_[qvnav::idx(index)];
    *col = cellCol_[qvnav::idx(index)];
    return true;
}

inline int QVNavModelBoard::givenShapeAt(int index) const {
    if (index < 0 || qvnav::idx(index) >= givenShapeOfCell_.size()) return ShipSegmentNone;
    return givenShapeOfCell_[qvnav::idx(index)];
}

inline bool QVNavModelBoard::getIsShipCell(int index, bool solution) const {
    if (index == nullIndex()) return false;
    return qvnav::isShip(valueAt(index, solution));
}

inline bool QVNavModelBoard::getIsShipCell(int row, int col, bool solution) const {
    return qvnav::isShip(valueAt(indexAt(row, col), solution));
}

inline bool QVNavModelBoard::getIsWaterCell(int row, int col, bool solution) const {
    const int index = indexAt(row, col);
    if (index == nullIndex()) return true;
    return qvnav::isWater(valueAt(index, solution));
}

// Ships (QVGenModelIntSet, or null) by cell count, longest first: count(b) - count(a); a
// null element sorts after every ship. `a` and `b` point to elements (eng::Ref*) of the
// array being sorted, as qsort hands them over.
int compareShipsLength(const void* a, const void* b);
// Whether position a comes before position b: row ascending, then column ascending. The
// order of a ship's cells.
bool compareScores(const QVGenModelPosition* a, const QVGenModelPosition* b);
// The same order as a signed difference; `a` and `b` point to QVGenModelPosition* elements.
int compareShipsPoisition(const void* a, const void* b);
