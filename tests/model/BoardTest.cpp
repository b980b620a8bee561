/*
 * Exercises the board through its public calls: cell lookup, cell changes, undo and redo, history
 * groups, selection, solving and clearing. Many tests attach a Recorder after the setup steps, so
 * its list holds just the notifications of the calls under test, in order. Changes, group markers
 * and replays share one history with a position, so most checks look at cell values, history
 * length and group depth together. Completing the solution resets that history, which is why undo
 * tests use boards their moves do not solve.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelCellHistoryNode.h"
#include "generic/model/QVGenModelNotifications.h"
#include "tests/model/BoardTestSupport.h"

using eng::Integer;
using eng::RefPtr;
using model_test::Recorder;
using model_test::TestBoard;

namespace {
using Names = std::vector<std::string>;
// Stands for both a missing value and a missing index. It differs from -1, which is the value of
// an empty cell that does exist.
const int kNull = INT_MIN;

// Reads plain ints, so two boards compare equal by value even when the cells hold different
// Integer objects.
std::vector<int> currentValues(const QVGenModelBoard* board) {
    std::vector<int> values;
    for (int i = 0; i < board->getCellsCount(); ++i) values.push_back(board->getCellCurrent(i));
    return values;
}
}  // namespace

TEST(BoardTest, SizesValuesAndPositions) {
    auto board = TestBoard::make(2, 3, {1, 2, 3, 4, 5, 6}, {1, -1, -1, -1, -1, 6});
    EXPECT_EQ(board->getRowsCount(), 2);
    EXPECT_EQ(board->getColsCount(), 3);
    EXPECT_EQ(board->getCellsCount(), 6);
    EXPECT_EQ(board->nullValue(), kNull);
    EXPECT_EQ(board->nullIndex(), kNull);
    EXPECT_EQ(board->emptyValue(), -1);
    EXPECT_EQ(board->getCellSolution(4), 5);
    EXPECT_EQ(board->getCellCurrent(0), 1);
    // Index 6 is the first past the end of six cells. Object lookups answer null there, while the
    // int lookups below answer kNull.
    EXPECT_EQ(board->getCellCurrentObject(6), nullptr);
    EXPECT_EQ(board->getCellSolutionObject(-1), nullptr);
    EXPECT_EQ(board->getCellCurrent(-1), kNull);
    EXPECT_EQ(board->getCellSolution(99), kNull);
    EXPECT_EQ(board->getInitialFilledCount(), 2);
    EXPECT_EQ(board->getFilledCount(), 2);
    EXPECT_EQ(board->getSolvedCount(), 2);

    const struct {
        int row, col, index;
    } lookups[] = {{0, 0, 0}, {1, 2, 5}, {1, 0, 3}, {-1, 0, kNull}, {0, 3, kNull}, {2, 0, kNull}, {0, -1, kNull}};
    // An index is row x columns + column, so (1, 2) gives 1 x 3 + 2 = 5. The column is checked by
    // itself: (0, 3) would otherwise come out as 3, the first cell of the next row.
    for (const auto& l : lookups) EXPECT_EQ(board->getCellIndex(l.row, l.col), l.index) << l.row << "," << l.col;
    EXPECT_EQ(board->getCellIndex(QVGenModelPosition::create(1, 1).get()), 4);
    EXPECT_EQ(board->getCellIndex(nullptr), kNull);

    auto position = board->getCellPosition(5);
    EXPECT_TRUE(position->isEqualToPosition(1, 2));
    // Compared by pointer: positions that do not exist share one null object.
    EXPECT_EQ(board->getCellPosition(6).get(), QVGenModelPosition::nullPosition());
    EXPECT_EQ(board->getCellPosition(-3).get(), QVGenModelPosition::nullPosition());

    const struct {
        int dRow, dCol, from, to;
    } offsets[] = {{1, 0, 0, 3}, {0, 1, 4, 5}, {-1, -1, 4, 0}, {0, 1, 5, kNull}, {-1, 0, 1, kNull}, {1, 0, 99, kNull}};
    // From cell 4, at (1, 1), an offset of (-1, -1) leads to (0, 0), index 0. From cell 5, one
    // step right leaves the row and gives kNull, as does a start index outside the board.
    for (const auto& o : offsets) EXPECT_EQ(board->getCellIndexOffset(o.dRow, o.dCol, o.from), o.to) << o.from;
}

TEST(BoardTest, GridPositionWithoutACellKeepsItsNegativeEntry) {
    auto board = TestBoard::plain(1, 2);
    board->setCellIndex(-1, 1, 0);  // a grid position that holds no cell
    board->setCellIndex(1000, 1, 1);  // an index past the cells gets no position
    // The board was made with one row; setting an index in row 1 extended the grid.
    EXPECT_EQ(board->getRowsCount(), 2);
    EXPECT_EQ(board->getCellIndex(1, 0), -1);
    EXPECT_EQ(board->getCellIndex(1, 1), 1000);
    EXPECT_EQ(board->getCellPosition(1000).get(), QVGenModelPosition::nullPosition());
}

TEST(BoardTest, CellsAroundCell) {
    auto board = TestBoard::plain(3, 3);
    // Neighbours beyond the edge are kept as kNull entries and not skipped, so each direction has
    // a fixed place in the result and every element can be cast to Integer.
    auto values = [](const eng::Array* array) {
        std::vector<int> out;
        for (const auto& object : *array) out.push_back(static_cast<Integer*>(object.get())->getValue());
        return out;
    };
    // Corner: self, below, right, above, left, then the four diagonals.
    EXPECT_EQ(values(board->getCellsAroundCell(0, true, true, true).get()),
              (std::vector<int>{0, 3, 1, kNull, kNull, 4, kNull, kNull, kNull}));
    // The first flag selects the straight neighbours, the second the diagonals and the third the
    // cell itself. Around cell 4 the diagonals run below right, below left, above right, above
    // left: 8, 6, 2, 0.
    EXPECT_EQ(values(board->getCellsAroundCell(4, true, false, false).get()), (std::vector<int>{7, 5, 1, 3}));
    EXPECT_EQ(values(board->getCellsAroundCell(4, false, true, false).get()), (std::vector<int>{8, 6, 2, 0}));
    EXPECT_EQ(values(board->getCellsAroundCell(8, false, false, true).get()), (std::vector<int>{8}));
    // An invalid centre gives an empty array, unlike a valid corner, which gives kNull
    // placeholders.
    EXPECT_TRUE(board->getCellsAroundCell(9, true, true, true)->count() == 0);
    EXPECT_TRUE(board->getCellsAroundCell(-1, true, true, true)->count() == 0);
}

TEST(BoardTest, SettingTheSameValueChangesNothing) {
    auto board = TestBoard::plain(2, 2);
    board->setCellCurrent(0, 2, true, nullptr);
    Recorder recorder(board.get());
    const int length = board->getHistory()->getLength();
    board->setCellCurrent(0, 2, true, nullptr);  // a new object with the same value
    // Sameness is tested both ways: above with an equal value, here with the identical object.
    board->setCellCurrentObject(0, board->getCellCurrentObject(0), true, nullptr);
    board->setCellCurrent(4, 1, true, nullptr);  // outside
    board->setCellCurrent(-1, 1, true, nullptr);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(board->getHistory()->getLength(), length);
}

TEST(BoardTest, CellChangeIsRecordedCountedAndPosted) {
    auto board = TestBoard::make(1, 3, {1, 2, 3}, {-1, -1, 3});
    Recorder recorder(board.get());
    // Holds a reference to the old value, so the pointer comparison with the history entry below
    // stays valid after the cell has let go of it.
    auto before = RefPtr<eng::Ref>(board->getCellCurrentObject(1));
    auto value = Integer::create(2);
    board->setCellCurrentObject(1, value.get(), true, nullptr);
    EXPECT_EQ(board->getCellCurrentObject(1), value.get());  // the very object given
    EXPECT_EQ(board->getSolvedCount(), 2);
    EXPECT_EQ(board->getFilledCount(), 2);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].name, NOTIFY_CELL_CHANGED);
    EXPECT_EQ(recorder.events[0].cellIndex, 1);
    EXPECT_EQ(recorder.events[0].oldValue, -1);
    EXPECT_EQ(recorder.events[0].newValue, 2);
    EXPECT_EQ(recorder.senders[0], board.get());

    auto* entry = dynamic_cast<QVGenModelCellHistoryNode*>(board->getHistory()->peek());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getDataType()->getString(), "default");
    EXPECT_EQ(entry->getCellIndex(), 1);
    // The entry keeps the value objects themselves, not copies, so a replay can put the very same
    // objects back.
    EXPECT_EQ(entry->getFromValue(), before.get());
    EXPECT_EQ(entry->getToValue(), value.get());

    // An unrecorded change enters no history.
    board->setCellCurrent(0, 5, false, nullptr);
    EXPECT_EQ(board->getHistory()->getLength(), 1);
    // Cell 0 now holds 5 where the solution has 1, while the other two cells are right. Errors are
    // counted from the values, whether or not the change was recorded.
    EXPECT_EQ(board->getErrorsInPuzzle(), 1);
    EXPECT_EQ(board->getErrorCells()->count(), 1u);
}

TEST(BoardTest, CompletingTheSolutionResetsTheHistory) {
    auto board = TestBoard::plain(1, 2);
    board->setCellCurrent(0, 1, true, nullptr);
    EXPECT_TRUE(board->hasUndo());
    board->setCellCurrent(1, 1, true, nullptr);
    EXPECT_TRUE(board->getIsSolved());
    EXPECT_TRUE(board->getIsFilled());
    EXPECT_FALSE(board->hasUndo());
    EXPECT_EQ(board->getHistory()->getLength(), 0);
}

TEST(BoardTest, UndoOfAGroupReplaysNewestFirstInsideOneGroupAndRedoOldestFirst) {
    // The third argument 5 keeps moves such as these from completing the solution, which would
    // reset the history before it could be undone.
    auto board = TestBoard::plain(2, 2, 5);
    board->startHistoryGroup();
    board->setCellCurrent(0, 1, true, nullptr);
    board->setCellCurrent(1, 2, true, nullptr);
    board->setCellCurrent(2, 3, true, nullptr);
    board->endHistoryGroup();
    Recorder recorder(board.get());

    // The history holds five entries: start marker, three changes, end marker. Undo meets the end
    // marker first and walks back to the matching start marker, so the whole group goes in one
    // step.
    board->undo(false);
    const Names undoNames = {NOTIFY_UNDO_START, NOTIFY_GROUP_START, NOTIFY_CELL_CHANGED, NOTIFY_CELL_CHANGED,
                             NOTIFY_CELL_CHANGED, NOTIFY_GROUP_END, NOTIFY_UNDO_END};
    EXPECT_EQ(recorder.names(), undoNames);
    // Newest first, replayed while the undo flag is up, inside the group.
    EXPECT_EQ(recorder.events[2].cellIndex, 2);
    EXPECT_EQ(recorder.events[3].cellIndex, 1);
    EXPECT_EQ(recorder.events[4].cellIndex, 0);
    EXPECT_EQ(recorder.events[4].oldValue, 1);
    EXPECT_EQ(recorder.events[4].newValue, -1);
    for (int i = 2; i <= 4; ++i) {
        EXPECT_TRUE(recorder.events[i].inUndo);
        EXPECT_EQ(recorder.events[i].groupDepth, 1);
    }
    // The flag is already down when the undo end is posted, so an observer that reacts to it sees
    // the board in its normal state.
    EXPECT_FALSE(recorder.events[6].inUndo);
    EXPECT_FALSE(board->getIsInUndoUpdate());
    EXPECT_EQ(board->getGroupDepth(), 0);
    EXPECT_EQ(currentValues(board.get()), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_FALSE(board->hasUndo());
    EXPECT_TRUE(board->hasRedo());

    recorder.clear();
    board->redo();
    const Names redoNames = {NOTIFY_REDO_START, NOTIFY_GROUP_START, NOTIFY_CELL_CHANGED, NOTIFY_CELL_CHANGED,
                             NOTIFY_CELL_CHANGED, NOTIFY_GROUP_END, NOTIFY_REDO_END};
    EXPECT_EQ(recorder.names(), redoNames);
    EXPECT_EQ(recorder.events[2].cellIndex, 0);
    EXPECT_EQ(recorder.events[3].cellIndex, 1);
    EXPECT_EQ(recorder.events[4].cellIndex, 2);
    EXPECT_TRUE(recorder.events[2].inRedo);
    EXPECT_FALSE(board->getIsInRedoUpdate());
    EXPECT_EQ(currentValues(board.get()), (std::vector<int>{1, 2, 3, -1}));
    // Replays record nothing new.
    EXPECT_EQ(board->getHistory()->getLength(), 5);
}

TEST(BoardTest, UndoOfAPlainEntryPostsNoGroup) {
    auto board = TestBoard::plain(1, 2, 5);
    board->setCellCurrent(0, 1, true, nullptr);
    Recorder recorder(board.get());
    board->undo(false);
    // The group pair is missing because no marker is met; a group notification during undo depends
    // on the entry, not on the undo itself.
    EXPECT_EQ(recorder.names(), (Names{NOTIFY_UNDO_START, NOTIFY_CELL_CHANGED, NOTIFY_UNDO_END}));
}

TEST(BoardTest, UndoAndRedoWithNothingToDoPostNothing) {
    auto board = TestBoard::plain(2, 2);
    Recorder recorder(board.get());
    board->undo(false);
    board->undo(true);
    board->redo();
    EXPECT_TRUE(recorder.events.empty());
}

TEST(BoardTest, UndoWithTrimDropsTheRedo) {
    auto board = TestBoard::plain(1, 2, 5);
    board->setCellCurrent(0, 1, true, nullptr);
    board->setCellCurrent(1, 1, true, nullptr);
    board->undo(true);
    EXPECT_FALSE(board->hasRedo());
    // Of the two recorded changes the undone one is removed from the history, not merely stepped
    // back over.
    EXPECT_EQ(board->getHistory()->getLength(), 1);
    EXPECT_EQ(board->getCellCurrent(1), -1);
}

TEST(BoardTest, EmptyGroupLeavesNothingAndDropsTheRedo) {
    auto board = TestBoard::plain(1, 2, 5);
    board->setCellCurrent(0, 1, true, nullptr);
    board->setCellCurrent(1, 1, true, nullptr);
    board->undo(false);
    ASSERT_TRUE(board->hasRedo());
    Recorder recorder(board.get());
    board->startHistoryGroup();
    EXPECT_TRUE(board->getIsInGroupUpdate());
    board->endHistoryGroup();
    EXPECT_EQ(recorder.names(), (Names{NOTIFY_GROUP_START, NOTIFY_GROUP_END}));
    // The one entry left is the first change. Both the undone second change and the start marker
    // of the empty group are gone, so a group with no changes still costs the redo steps.
    EXPECT_EQ(board->getHistory()->getLength(), 1);
    EXPECT_FALSE(board->hasRedo());
    EXPECT_FALSE(board->getIsInGroupUpdate());
}

TEST(BoardTest, NestedGroupsPostAtTheOutermostLevelOnly) {
    auto board = TestBoard::plain(2, 2, 5);
    Recorder recorder(board.get());
    board->startHistoryGroup();
    board->setCellCurrent(0, 1, true, nullptr);
    board->startHistoryGroup();
    board->setCellCurrent(1, 1, true, nullptr);
    board->endHistoryGroup();
    // Ending the inner group lowers the depth from 2 to 1 and posts nothing, so observers see one
    // group however deep the nesting is.
    EXPECT_EQ(board->getGroupDepth(), 1);
    board->setCellCurrent(2, 1, true, nullptr);
    board->endHistoryGroup();
    EXPECT_EQ(recorder.names(), (Names{NOTIFY_GROUP_START, NOTIFY_CELL_CHANGED, NOTIFY_CELL_CHANGED,
                                       NOTIFY_CELL_CHANGED, NOTIFY_GROUP_END}));
    // One undo takes back the whole outermost group.
    board->undo(false);
    EXPECT_EQ(currentValues(board.get()), (std::vector<int>{-1, -1, -1, -1}));
    EXPECT_FALSE(board->hasUndo());
    board->redo();
    EXPECT_EQ(currentValues(board.get()), (std::vector<int>{1, 1, 1, -1}));
    EXPECT_FALSE(board->hasRedo());
}

TEST(BoardTest, OpenHistoryGroupReopensTheLastGroup) {
    auto board = TestBoard::plain(2, 2, 5);
    board->setCellCurrent(3, 2, true, nullptr);  // an earlier, separate step
    board->startHistoryGroup();
    board->setCellCurrent(0, 1, true, nullptr);
    board->setCellCurrent(1, 1, true, nullptr);
    board->endHistoryGroup();

    Recorder recorder(board.get());
    board->openHistoryGroup();
    EXPECT_TRUE(recorder.events.empty());  // reopening posts no group start
    EXPECT_EQ(board->getGroupDepth(), 1);
    board->setCellCurrent(2, 1, true, nullptr);
    board->endHistoryGroup();
    EXPECT_EQ(recorder.names(), (Names{NOTIFY_CELL_CHANGED, NOTIFY_GROUP_END}));

    // Takes back cells 0 and 1 together with cell 2, which was set only after reopening. Cell 3
    // was changed before the group and needs its own undo.
    board->undo(false);
    EXPECT_EQ(currentValues(board.get()), (std::vector<int>{-1, -1, -1, 2}));
    board->undo(false);
    EXPECT_EQ(currentValues(board.get()), (std::vector<int>{-1, -1, -1, -1}));

    // Without a closed group before it, opening starts a new one.
    auto fresh = TestBoard::plain(1, 2, 5);
    fresh->setCellCurrent(0, 1, true, nullptr);
    Recorder freshRecorder(fresh.get());
    fresh->openHistoryGroup();
    EXPECT_EQ(freshRecorder.names(), (Names{NOTIFY_GROUP_START}));
    // The plain change and the new start marker. The last entry was no closed group, so the
    // earlier change stays outside the new one.
    EXPECT_EQ(fresh->getHistory()->getLength(), 2);
}

TEST(BoardTest, EndingAGroupAfterTheHistoryWasResetOnlyDropsTheDepth) {
    auto board = TestBoard::plain(1, 2);
    board->startHistoryGroup();
    board->setCellCurrent(0, 1, true, nullptr);
    board->setCellCurrent(1, 1, true, nullptr);  // solves the board: history reset
    ASSERT_TRUE(board->getIsSolved());
    Recorder recorder(board.get());
    // The reset also removed the start marker, so no end marker is added that would have no
    // partner. The call must still be made, or the depth would stay at 1.
    board->endHistoryGroup();
    EXPECT_EQ(board->getGroupDepth(), 0);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(board->getHistory()->getLength(), 0);
}

TEST(BoardTest, SelectionPostsOnlyOnChange) {
    auto board = TestBoard::plain(2, 3);
    Recorder recorder(board.get());
    board->setSelectedCell(1, 2);
    board->setSelectedCell(1, 2);
    // A position object with the same row and column counts as no change, so the comparison goes
    // by content and not by pointer.
    board->setSelectedCell(QVGenModelPosition::create(1, 2).get());
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].name, NOTIFY_SELECTED_CHANGED);
    EXPECT_EQ(recorder.events[0].cellIndex, 5);
    EXPECT_EQ(recorder.events[0].oldValue, -1);
    EXPECT_EQ(recorder.events[0].newValue, -1);
    EXPECT_EQ(board->getSelectedCellIndex(), 5);
    EXPECT_TRUE(board->getSelectedCell()->isEqualToPosition(1, 2));

    board->setSelectedCell(5, 5);  // outside: stored all the same
    // Moving the selection off the board is a change like any other and is posted, with kNull as
    // its index. Observers must cope with a selection that names no cell.
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[1].cellIndex, kNull);
    EXPECT_EQ(board->getSelectedCellIndex(), kNull);
    EXPECT_EQ(board->getSelectedCell().get(), QVGenModelPosition::nullPosition());
}

TEST(BoardTest, EmptyAndClearedStates) {
    auto board = TestBoard::make(1, 3, {1, 1, 1}, {1, -1, -1});
    // Loaded without save and stored history: empty and cleared.
    EXPECT_TRUE(board->getIsEmpty());
    EXPECT_TRUE(board->getIsCleared());
    // Empty compares the filled count with the initial one, here 1. Cleared also needs a history
    // of length 0, which is why the two answers part after the undo below.
    board->setCellCurrent(1, 1, true, nullptr);
    EXPECT_FALSE(board->getIsEmpty());
    EXPECT_FALSE(board->getIsCleared());
    board->undo(false);
    // The undone entry is still there as a redo step.
    EXPECT_TRUE(board->getIsEmpty());
    EXPECT_FALSE(board->getIsCleared());
}

TEST(BoardTest, SolveAndClearReplaceTheWholeState) {
    auto board = TestBoard::make(1, 3, {1, 2, 3}, {1, -1, -1});
    // Left open on purpose: solve() has to drop the depth to 0 itself, since the history with the
    // start marker is gone afterwards.
    board->startHistoryGroup();
    board->setCellCurrent(1, 7, true, nullptr);
    Recorder recorder(board.get());
    board->solve();
    // No cell change is posted for the replaced values, so an observer has to reread the whole
    // board on this one notification. Clearing works the same way.
    EXPECT_EQ(recorder.names(), (Names{NOTIFY_SOLVED}));
    EXPECT_EQ(currentValues(board.get()), (std::vector<int>{1, 2, 3}));
    // Checks identity, not just equal values: solved cells share the solution objects, and cleared
    // cells below share the initial ones.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(board->getCellCurrentObject(i), board->getCellSolutionObject(i));
    EXPECT_TRUE(board->getIsSolved());
    EXPECT_EQ(board->getGroupDepth(), 0);
    EXPECT_EQ(board->getHistory()->getLength(), 0);

    // Starts a group again, this time on a solved board, to show that clear() also drops an open
    // group.
    board->startHistoryGroup();
    recorder.clear();
    board->clear();
    EXPECT_EQ(recorder.names(), (Names{NOTIFY_CLEARED}));
    EXPECT_EQ(currentValues(board.get()), (std::vector<int>{1, -1, -1}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(board->getCellCurrentObject(i), board->getInitialValues()->objectAtIndex(i));
    // Cell 0 starts with 1, which is also its solution, so it counts as solved and as filled even
    // on a cleared board.
    EXPECT_EQ(board->getSolvedCount(), 1);
    EXPECT_EQ(board->getFilledCount(), 1);
    EXPECT_EQ(board->getGroupDepth(), 0);
    EXPECT_TRUE(board->getIsCleared());
}

TEST(BoardTest, EntriesNamingCellsOutsideTheBoardChangeNothingWhenReplayed) {
    auto board = TestBoard::plain(1, 2, 5);
    // Index 7 does not exist on a board of two cells. Adding the entry straight to the history
    // gets past the range check that setCellCurrent() makes.
    auto outside = QVGenModelCellHistoryNode::create(7, Integer::create(1).get(), Integer::create(2).get(), nullptr);
    board->getHistory()->add(outside.get());
    Recorder recorder(board.get());
    board->undo(false);
    // The step is taken (its brackets are posted) but no cell changes.
    EXPECT_EQ(recorder.names(), (Names{NOTIFY_UNDO_START, NOTIFY_UNDO_END}));
    EXPECT_EQ(currentValues(board.get()), (std::vector<int>{-1, -1}));
    board->redo();
    EXPECT_EQ(currentValues(board.get()), (std::vector<int>{-1, -1}));
}

TEST(BoardTest, StrayMarkersAreWalkedOver) {
    // A start marker met before its end marker drives the depth below 0: the walk goes on
    // until the depth is back at 0 or nothing is left.
    auto board = TestBoard::plain(1, 3, 5);
    board->setCellCurrent(0, 1, true, nullptr);
    // Added directly so that the marker enters the history while the group depth of the board
    // stays 0. The entries are then: change, start marker, change.
    board->getHistory()->add(QVGenModelHistoryNode::create(HISTORY_GROUP_START).get());
    board->setCellCurrent(1, 1, true, nullptr);
    board->undo(false);  // the plain entry alone
    EXPECT_EQ(currentValues(board.get()), (std::vector<int>{1, -1, -1}));
    // The position is 2 here. The marker takes the depth to -1, the change of cell 0 is undone
    // next, and the walk stops at position 0 because nothing is left.
    board->undo(false);  // the stray start marker, then everything before it
    EXPECT_EQ(currentValues(board.get()), (std::vector<int>{-1, -1, -1}));
    EXPECT_FALSE(board->hasUndo());
}

TEST(BoardTest, AGroupWithoutRecordedChangesPostsNothingOnUndo) {
    auto board = TestBoard::plain(1, 2, 5);
    board->startHistoryGroup();
    board->setCellCurrent(0, 1, false, nullptr);  // not recorded
    // The marker goes in directly because endHistoryGroup() would remove a group that recorded
    // nothing. This leaves a start and an end marker with no change between them.
    board->getHistory()->add(QVGenModelHistoryNode::create(HISTORY_GROUP_END).get());
    Recorder recorder(board.get());
    board->undo(false);
    EXPECT_TRUE(recorder.events.empty());
    // The position did move back over both markers, although no notification told of it.
    EXPECT_FALSE(board->hasUndo());
}

TEST(BoardTest, EndingWithoutAnOpenGroupAddsNoMarker) {
    auto board = TestBoard::plain(1, 3, 5);
    board->setCellCurrent(0, 1, true, nullptr);
    board->setCellCurrent(1, 1, true, nullptr);
    Recorder recorder(board.get());
    // The depth is 0 already and must not fall to -1, or the next group would start from a wrong
    // depth.
    board->endHistoryGroup();
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(board->getHistory()->getLength(), 2);
    EXPECT_EQ(board->getGroupDepth(), 0);
    // So the next undo still takes back one step, not everything before it.
    board->undo(false);
    EXPECT_EQ(currentValues(board.get()), (std::vector<int>{1, -1, -1}));
}
