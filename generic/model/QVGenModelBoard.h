#pragma once
// The game-independent board: per cell a solution value, a current value and the value a
// cleared board starts from; the mapping between cell indexes and grid positions; the
// selection; running counts of solved and filled cells; and the undo history.
//
// Every change of a current value goes through setCellCurrentObject, which records it and
// posts NOTIFY_CELL_CHANGED. A game derives its own board, fills the cells after calling
// init, and replaces the virtual operations it needs.
#include <string>

#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "generic/model/QVGenModelCellHistoryNode.h"
#include "generic/model/QVGenModelHistory.h"
#include "generic/model/QVGenModelHistoryNode.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/model/QVGenModelPosition.h"
#include "generic/model/QVGenObjectXml.h"

class QVGenFormatData;
class QVGenFormatSave;

class QVGenModelBoard : public eng::Ref {
public:
    QVGenModelBoard();
    ~QVGenModelBoard() override;

    // Virtual operations, in the order games rely on.
    virtual bool getIsInUndoUpdate() const { return inUndoUpdate_; }
    virtual bool getIsInRedoUpdate() const { return inRedoUpdate_; }
    virtual int getRowsCount() const;
    virtual int getColsCount() const;
    virtual int getCellsCount() const;
    virtual bool getIsSolved() const;
    virtual bool getIsCleared() const;
    virtual bool getIsFilled() const;
    virtual bool getIsEmpty() const;
    virtual int nullValue() const { return kNullValue; }
    virtual int emptyValue() const { return -1; }
    virtual int nullIndex() const { return kNullIndex; }
    // Keeps both records and makes the empty arrays and the history (which loads the stored
    // history of the open puzzle). Fills no cells: the game board does that afterwards.
    virtual bool init(QVGenFormatData* data, QVGenFormatSave* save);
    // Fills the fresh save record `save` with the board's state and keeps it.
    virtual void update(QVGenFormatSave* save);
    virtual bool hasExtraUserChange() { return false; }
    virtual void updateExtraUserChange() {}
    virtual void clear();
    virtual void solve();
    virtual eng::Ref* getCellSolutionObject(int index) const;
    virtual eng::Ref* getCellCurrentObject(int index) const;
    // The one way to change a current value. `record` says whether the change enters the
    // history; `data` is an optional payload stored with the entry.
    virtual void setCellCurrentObject(int index, eng::Ref* object, bool record,
                                      QVGenObjectXml* data);
    virtual bool getIsCellSolved(int index) const;
    virtual bool getIsCellFilled(int index) const;
    virtual int getErrorsInPuzzle() const;
    virtual int getNextMoveHintCategory() const { return -1; }
    // Apply one history entry backwards or forwards.
    virtual void actualUndo(QVGenModelHistoryNode* node);
    virtual void actualRedo(QVGenModelHistoryNode* node);
    virtual void calculateSolvedCellsCount();
    virtual void updatePuzzleSolved();

    // Life cycle and persistence.
    bool hasSave() const;

    // Cell values.
    int getCellSolution(int index) const;
    int getCellCurrent(int index) const;
    void setCellCurrent(int index, int value, bool record, QVGenObjectXml* data);
    // One integer object (the cell index) per cell whose placed value is wrong.
    eng::RefPtr<eng::Array> getErrorCells() const;

    // Positions.
    void setCellIndex(int index, int row, int col);
    int getCellIndex(int row, int col) const;
    int getCellIndex(const QVGenModelPosition* position) const;
    int getCellIndexOffset(int dRow, int dCol, int index) const;
    // A new position, or the shared null position when `index` has none.
    eng::RefPtr<QVGenModelPosition> getCellPosition(int index) const;
    // Integer objects: self, then orthogonal, then diagonal neighbours, as asked; a
    // neighbour outside the board is nullIndex().
    eng::RefPtr<eng::Array> getCellsAroundCell(int index, bool orthogonal, bool diagonal,
                                               bool includeSelf) const;

    // Selection.
    void setSelectedCell(int row, int col);
    void setSelectedCell(const QVGenModelPosition* position);
    int getSelectedCellIndex() const;
    eng::RefPtr<QVGenModelPosition> getSelectedCell() const;

    // History.
    void openHistoryGroup();
    void startHistoryGroup();
    void endHistoryGroup();
    void undo(bool trimAfter);
    void redo();
    // Whether the stored history belongs to this board: walking back from its position,
    // every entry's new value is what the board holds at that cell (with the later entries
    // taken back), and walking forward, every redo entry starts from what the board holds.
    // A history written beside an older save (a crash between the two writes) fails this;
    // `why` says where.
    bool getHistoryFitsBoard(std::string* why) const;
    // Whether every cell entry of the history puts, undone or redone, only values the board
    // can hold there (getIsRecordableValue); `why` names the first that does not.
    bool getHistoryValuesRecordable(std::string* why) const;
    // When the history runs ahead of the board (entries recorded after the state the board
    // was saved in, as a kill between writing the history and writing the save leaves it):
    // the latest point of the history, between whole groups, whose state the board shows;
    // -1 when there is none.
    int getHistoryPointShownByBoard() const;
    // Keeps a history that does not fit only up to the point the board shows, and sets it
    // aside when there is none, instead of replaying it into the wrong board. The game board
    // calls it once its cells and their extra values are filled.
    void checkHistoryFitsBoard();
    // The value a history entry of `dataType` changes at cell `index`, as the board holds it
    // now; false when the board has no such cell. The generic board replays every entry as a
    // change of the cell's current value; a game board answers for the kinds it replays itself.
    virtual bool getRecordedValue(const std::string& dataType, int index, int* value) const;
    // Whether a history entry of `dataType` may put `value` at cell `index`: the values play
    // gives a cell. A history holding any other value came from elsewhere, and replaying it
    // would show the board what no play can. The generic board knows no such limit.
    virtual bool getIsRecordableValue(const std::string& dataType, int index, int value) const;
    bool hasUndo() const;
    bool hasRedo() const;
    bool getIsInGroupUpdate() const { return groupDepth_ > 0; }

    // Posts an update notification named `name` with this board as sender.
    void dispatchEvent(const std::string& name);
    void dispatchEvent(const std::string& name, int cellIndex, eng::Ref* oldValue,
                       eng::Ref* newValue);

    // Field access for game boards, views and tests.
    QVGenFormatData* getData() const { return data_.get(); }
    QVGenFormatSave* getSave() const { return save_.get(); }
    QVGenModelHistory* getHistory() const { return history_.get(); }
    int getInitialFilledCount() const { return initialFilledCount_; }
    int getSolvedCount() const { return solvedCount_; }
    int getFilledCount() const { return filledCount_; }
    int getGroupDepth() const { return groupDepth_; }
    eng::Array* getSolutionValues() const { return solutionValues_.get(); }
    eng::Array* getCurrentValues() const { return currentValues_.get(); }
    eng::Array* getInitialValues() const { return initialValues_.get(); }

    static constexpr int kNullValue = -2147483647 - 1;
    static constexpr int kNullIndex = -2147483647 - 1;

protected:
    // The integer value of a cell value object; nullValue() for anything else.
    int valueOf(const eng::Ref* object) const;
    // Adds a cell entry of `dataType` to the history (step "record" of a change).
    void recordCellChange(const std::string& dataType, int index, eng::Ref* fromValue,
                          eng::Ref* toValue, QVGenObjectXml* data);
    // Stores `object` as the current value of `index` (in range) and keeps the solved and
    // filled counts right around the replacement.
    void replaceCellCurrentObject(int index, eng::Ref* object);
    // Stores `object` as the current value of `index` (in range) and nothing else: no count,
    // no history, no notification (a game board's trial values).
    void storeCellCurrentObject(int index, eng::Ref* object);
    // Position 0, every entry removed.
    void resetHistory();
    // For game boards that keep something derived from the current values. The first is
    // called by clear and solve right after the whole current-value array was replaced and
    // before anything is posted; the second after every store of one cell's value
    // (replaceCellCurrentObject, storeCellCurrentObject), with the new object in place.
    virtual void currentValuesReplaced() {}
    virtual void currentValueReplaced(int /*index*/) {}

    // Fields, in order.
    eng::RefPtr<QVGenFormatData> data_;
    eng::RefPtr<QVGenFormatSave> save_;
    int initialFilledCount_ = 0;
    int solvedCount_ = 0;
    int filledCount_ = 0;
    eng::RefPtr<QVGenModelHistory> history_;
    int groupDepth_ = 0;
    eng::RefPtr<eng::Array> solutionValues_;
    eng::RefPtr<eng::Array> currentValues_;
    eng::RefPtr<eng::Array> initialValues_;
    eng::RefPtr<eng::Array> rows_;
    eng::RefPtr<eng::Array> cellRows_;
    eng::RefPtr<eng::Array> cellCols_;
    bool inUndoUpdate_ = false;
    bool inRedoUpdate_ = false;
    int selectedRow_ = -1;
    int selectedCol_ = -1;
};
