// Playing on the ship board: cell changes, pencil marks, history, clear and solve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/event/NotificationCenter.h"
#include "generic/model/QVGenModelCellHistoryNode.h"
#include "generic/model/QVGenModelHistory.h"
#include "generic/model/QVGenModelIntSet.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/model/QVNavModelBoard.h"
#include "tests/navora/ShipGrid.h"

using ship_test::cellsPicture;
using ship_test::currentPicture;
using ship_test::makeBoard;
using ship_test::picture;
using ship_test::Picture;
using ship_test::Recorder;

namespace {

using Names = std::vector<std::string>;

// A 3 in row 0 starting with a given left end, a 2 in column 4, a single at (3,2) and a given
// single at (4,0); (2,3) is given water.
const Picture kFleet = {"S##.#",
                        "....#",
                        "...W.",
                        "..#..",
                        "S...."};

// Cells are numbered row by row, so on these boards five columns wide (1,0) is cell 5 and (2,3) is
// cell 13.
int at(const QVNavModelBoard* board, int row, int col) { return board->getCellIndex(row, col); }

// Gives null when the newest entry is not a cell entry, so the tests assert the result before they
// use it. The board must already have a history object.
const QVGenModelCellHistoryNode* lastEntry(const QVNavModelBoard* board) {
    return dynamic_cast<const QVGenModelCellHistoryNode*>(board->getHistory()->peek());
}

}  // namespace

TEST(ShipBoardPlayTest, GivenCellsNeverChange) {
    auto board = makeBoard(kFleet);
    Recorder recorder;
    for (int value : {0, 1, 2}) {
        board->setCellCurrent(at(board.get(), 0, 0), value, true, nullptr);
        board->setCellCurrent(at(board.get(), 2, 3), value, true, nullptr);
    }
    EXPECT_EQ(board->getCellCurrent(at(board.get(), 0, 0)), QVNavCellValue::GivenShip);
    EXPECT_EQ(board->getCellCurrent(at(board.get(), 2, 3)), QVNavCellValue::GivenWater);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_FALSE(board->hasUndo());
}

TEST(ShipBoardPlayTest, ChangeIsRecordedPostedAndChecksConflicts) {
    auto board = makeBoard(kFleet);
    Recorder recorder;
    const int cell = at(board.get(), 1, 0);  // below the given left end: a closed side
    board->setCellCurrent(cell, 2, true, nullptr);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].name, NOTIFY_CELL_CHANGED);
    EXPECT_EQ(recorder.events[0].cellIndex, cell);
    EXPECT_EQ(recorder.events[0].oldValue, 0);
    EXPECT_EQ(recorder.events[0].newValue, 2);
    ASSERT_TRUE(lastEntry(board.get()));
    EXPECT_TRUE(lastEntry(board.get())->isDataType("default"));
    EXPECT_EQ(lastEntry(board.get())->getCellIndex(), cell);
    EXPECT_EQ(cellsPicture(board.get(), board->getConflicts()),
              picture({"x....", "x....", ".....", ".....", "....."}));

    // The same value again changes nothing.
    board->setCellCurrent(cell, 2, true, nullptr);
    EXPECT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(board->getHistory()->getLength(), 1);

    // Undo takes the cell back, conflicts included; redo brings both again.
    board->undo(false);
    EXPECT_EQ(board->getCellCurrent(cell), QVNavCellValue::Empty);
    EXPECT_EQ(board->getConflicts()->count(), 0);
    board->redo();
    EXPECT_EQ(board->getCellCurrent(cell), QVNavCellValue::Ship);
    EXPECT_EQ(board->getConflicts()->count(), 2);
    // An unrecorded change leaves the history alone.
    board->setCellCurrent(cell, 1, false, nullptr);
    EXPECT_EQ(board->getHistory()->getLength(), 1);
    EXPECT_EQ(board->getConflicts()->count(), 0);
}

// The view redraws conflict marks from its handler of the cell notification, so by then the
// value, the conflicts and the history entry must all be in place.
TEST(ShipBoardPlayTest, CellNotificationSeesTheChangeItsConflictsAndItsEntry) {
    auto board = makeBoard(kFleet);
    const int cell = at(board.get(), 1, 0);  // below the given left end: a closed side
    // The starting values of -99 and -1 cannot come from a real cell or history, so a field that
    // was not filled in would show up in the checks.
    struct Seen {
        int value = -99;
        std::string conflicts;
        int entries = -1;
    };
    std::vector<Seen> seen;
    // Its address is the observer key, which lets the handler be removed without touching other
    // observers.
    int tag = 0;
    // Reads the board during the notification and stores copies. Looking after setCellCurrent has
    // returned would not show in which order the board did its work.
    eng::NotificationCenter::getInstance()->addObserver(&tag, NOTIFY_CELL_CHANGED, [&](eng::Ref*) {
        seen.push_back({board->getCellCurrent(cell), cellsPicture(board.get(), board->getConflicts()),
                        board->getHistory()->getLength()});
    });
    board->setCellCurrent(cell, 2, true, nullptr);
    board->setCellCurrent(cell, 1, true, nullptr);
    // The handler refers to local variables of this test, so it is removed before they go out of
    // scope.
    eng::NotificationCenter::getInstance()->removeAllObservers(&tag);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].value, 2);
    EXPECT_EQ(seen[0].conflicts, picture({"x....", "x....", ".....", ".....", "....."}));
    EXPECT_EQ(seen[0].entries, 1);
    EXPECT_EQ(seen[1].value, 1);
    EXPECT_EQ(seen[1].conflicts, picture({".....", ".....", ".....", ".....", "....."}));
    EXPECT_EQ(seen[1].entries, 2);
}

// Takes a wrong turn first, so that there is something in the history to drop. Cell 1 is made a
// ship cell and then water again; placing the part in cell 0 completes the solution, and all three
// recorded changes are gone.
TEST(ShipBoardPlayTest, TheChangeThatSolvesResetsTheHistory) {
    auto board = makeBoard({"#.", ".."}, {".~", "~~"});
    board->setCellCurrent(1, 2, true, nullptr);
    EXPECT_TRUE(board->hasUndo());
    board->setCellCurrent(1, 1, true, nullptr);
    board->setCellCurrent(0, 2, true, nullptr);
    EXPECT_TRUE(board->getIsSolved());
    EXPECT_FALSE(board->hasUndo());
    EXPECT_EQ(board->getHistory()->getLength(), 0);
}

TEST(ShipBoardPlayTest, PencilMarksWithHistory) {
    auto board = makeBoard(kFleet);
    Recorder recorder;
    // Cell 3 is marked while no marks exist, so the list has to grow to four entries for its index
    // to be valid.
    board->setCellPencilmark(3, 2, true);
    EXPECT_EQ(board->getCellPencilmark(3), 2);
    // The gap before it is filled with marks of 0.
    ASSERT_EQ(board->getPencilmarks()->count(), 4u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(board->getCellPencilmark(static_cast<int>(i)), 0);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].name, NOTIFY_PENCILMARKS);
    EXPECT_EQ(recorder.events[0].cellIndex, 3);
    EXPECT_EQ(recorder.events[0].oldValue, 0);
    EXPECT_EQ(recorder.events[0].newValue, 2);
    ASSERT_TRUE(lastEntry(board.get()));
    EXPECT_TRUE(lastEntry(board.get())->isDataType("mark"));

    // The same mark again, and marks outside the board, do nothing.
    board->setCellPencilmark(3, 2, true);
    board->setCellPencilmark(-1, 1, true);
    // A board of 5 by 5 has the cells 0 to 24, which makes 25 the first index past the end.
    board->setCellPencilmark(25, 1, true);
    EXPECT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(board->getHistory()->getLength(), 1);

    // Undo restores the old mark without recording anything new; redo sets it again.
    recorder.events.clear();
    board->undo(false);
    EXPECT_EQ(board->getCellPencilmark(3), 0);
    // The undone entry stays in the history for redo, so the length remains 1; a second entry here
    // would mean that undo had recorded its own change.
    EXPECT_EQ(board->getHistory()->getLength(), 1);
    // The mark is posted between the start and the end of the undo, and the list was cleared
    // beforehand so that the first change does not appear in it.
    EXPECT_EQ(recorder.names(), (Names{NOTIFY_UNDO_START, NOTIFY_PENCILMARKS, NOTIFY_UNDO_END}));
    board->redo();
    EXPECT_EQ(board->getCellPencilmark(3), 2);
    EXPECT_EQ(board->getHistory()->getLength(), 1);
}

TEST(ShipBoardPlayTest, MarksAndCellsOfOneGroupUndoTogether) {
    auto board = makeBoard(kFleet);
    board->startHistoryGroup();
    board->setCellPencilmark(7, 1, true);
    board->setCellCurrent(7, 2, true, nullptr);
    board->setCellPencilmark(8, 2, true);
    board->endHistoryGroup();
    board->undo(false);
    EXPECT_EQ(board->getCellPencilmark(7), 0);
    EXPECT_EQ(board->getCellPencilmark(8), 0);
    EXPECT_EQ(board->getCellCurrent(7), QVNavCellValue::Empty);
    board->redo();
    EXPECT_EQ(board->getCellPencilmark(7), 1);
    EXPECT_EQ(board->getCellPencilmark(8), 2);
    EXPECT_EQ(board->getCellCurrent(7), QVNavCellValue::Ship);
}

TEST(ShipBoardPlayTest, MarkOnASolvedBoardIsPostedButNotRecorded) {
    auto board = makeBoard(kFleet);
    board->solve();
    // Created after solve, so the notification about solving is not in the list and the mark's own
    // is the one expected.
    Recorder recorder;
    board->setCellPencilmark(5, 1, true);
    EXPECT_EQ(board->getCellPencilmark(5), 1);
    EXPECT_EQ(recorder.names(), (Names{NOTIFY_PENCILMARKS}));
    EXPECT_FALSE(board->hasUndo());
}

// The trial writes used by a search put a value into the cell and do nothing more: no
// notification, no history entry, no new conflicts. Cells 6 and 7 start empty and are emptied
// again, so the counts at the end must equal those at the start.
TEST(ShipBoardPlayTest, TrialValuesChangeNothingElse) {
    auto board = makeBoard(kFleet, {"S~.~.", ".....", "...W.", ".....", "S...."});
    Recorder recorder;
    const int solved = board->getSolvedCount();
    const int filled = board->getFilledCount();
    board->changeCellToShipCell(6);
    // Compares pointers: a trial value is the board's shared object for that value, not a new one.
    EXPECT_EQ(board->getCellCurrentObject(6), QVNavModelBoard::shipObject());
    board->changeCellToWaterCell(7);
    EXPECT_EQ(board->getCellCurrentObject(7), QVNavModelBoard::waterObject());
    board->changeCellToEmptyCell(6);
    board->changeCellToEmptyCell(7);
    // Indexes on either side of the board are ignored.
    board->changeCellToShipCell(-1);
    board->changeCellToShipCell(25);
    EXPECT_EQ(board->getCellCurrentObject(6), QVNavModelBoard::emptyObject());
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(board->getSolvedCount(), solved);
    EXPECT_EQ(board->getFilledCount(), filled);
    EXPECT_EQ(board->getConflicts()->count(), 0);
    EXPECT_FALSE(board->hasUndo());
}

TEST(ShipBoardPlayTest, ClearKeepsOnlyTheGivenCellsAndTheirShips) {
    // Two given parts that touch at a corner: a damaged puzzle, but it shows that the marks
    // after clearing are those of the cleared board, the same a reopening shows.
    auto board = makeBoard({"S....", ".S...", ".....", "...##", "....."},
                           {"S~...", ".S...", "..#..", "...##", "....."});
    board->setCellPencilmark(4, 1, true);
    board->updateShipListsAfterChange();
    // Makes sure there are conflicts before clearing, so that the marks checked below belong to a
    // board that really had to recompute them or keep them correct.
    ASSERT_GT(board->getConflicts()->count(), 0);
    Recorder recorder;
    board->clear();
    // Water and parts placed by the player are gone from all rows, while the two given parts stay.
    EXPECT_EQ(currentPicture(board.get()), "S....\n.S...\n.....\n.....\n.....");
    EXPECT_EQ(cellsPicture(board.get(), board->getConflicts()), picture({"x....", ".x...", ".....", ".....", "....."}));
    EXPECT_EQ(board->getPencilmarks()->count(), 0u);
    EXPECT_EQ(board->getCompletedInvalidShipsCellsIndexes()->count(), 0);
    // The given one-cell ships are complete again.
    EXPECT_EQ(ship_test::shipsText(board->getShipsCurrent()), (std::vector<std::string>{"[0]", "[6]"}));
    // One notification stands for the whole clear; the cells that were emptied and the dropped
    // mark are not posted one by one.
    EXPECT_EQ(recorder.names(), (Names{NOTIFY_CLEARED}));
    EXPECT_TRUE(board->getIsCleared());
}

TEST(ShipBoardPlayTest, SolveShowsTheSolutionWithItsVeryShips) {
    auto board = makeBoard(kFleet, {"S~#~.", "...#.", "...W.", ".....", "S...."});
    board->setCellPencilmark(2, 1, true);
    // The part at (1,3) touches the one at (0,2) at a corner. Without a conflict at the start, the
    // zero after solving would prove nothing.
    ASSERT_GT(board->getConflicts()->count(), 0);
    Recorder recorder;
    board->solve();
    EXPECT_TRUE(board->getIsSolved());
    EXPECT_EQ(board->getConflicts()->count(), 0);
    EXPECT_EQ(board->getPencilmarks()->count(), 0u);
    EXPECT_EQ(board->getCompletedInvalidShipsCellsIndexes()->count(), 0);
    // Stops the test if the counts differ, since the loop below uses the same index in both lists.
    ASSERT_EQ(board->getShipsCurrent()->count(), board->getShipsSolution()->count());
    for (size_t i = 0; i < board->getShipsSolution()->count(); ++i)
        EXPECT_EQ(board->getShipsCurrent()->objectAtIndex(i), board->getShipsSolution()->objectAtIndex(i));
    EXPECT_EQ(cellsPicture(board.get(), board->getCompletedShipsCellsIndexes()),
              picture({"xxx.x", "....x", ".....", "..x..", "x...."}));
    EXPECT_EQ(recorder.names(), (Names{NOTIFY_SOLVED}));
    EXPECT_FALSE(board->hasUndo());
    // The rebuild the view runs afterwards finds the same ships, none invalid.
    board->updateShipListsAfterChange();
    // The four are the 3 in row 0, the 2 in column 4 and the singles at (3,2) and (4,0).
    EXPECT_EQ(board->getShipsCurrent()->count(), 4u);
    EXPECT_EQ(board->getCompletedInvalidShipsCellsIndexes()->count(), 0);
}

// The rules read the values the board hands out as objects, whatever wrote them: a change,
// its undo and redo, a trial write, clear and solve. getIsShipCell and getIsWaterCell read
// the board's flat values; getCellCurrent the objects.
TEST(ShipBoardPlayTest, TheRulesReadTheValuesTheObjectsHold) {
    auto board = makeBoard(kFleet, {"S~.~.", ".....", "...W.", ".....", "S...."});
    auto agree = [&](const char* after) {
        for (int r = 0; r < 5; ++r) {
            for (int c = 0; c < 5; ++c) {
                const int value = board->getCellCurrent(at(board.get(), r, c));
                EXPECT_EQ(board->getIsShipCell(r, c, false), qvnav::isShip(value)) << after << " at " << r << "," << c;
                EXPECT_EQ(board->getIsWaterCell(r, c, false), qvnav::isWater(value)) << after << " at " << r << "," << c;
            }
        }
    };
    board->setCellCurrent(at(board.get(), 1, 4), qvnav::toInt(QVNavCellValue::Ship), true, nullptr);
    board->setCellCurrent(at(board.get(), 3, 3), qvnav::toInt(QVNavCellValue::Water), true, nullptr);
    agree("changes");
    board->undo(false);
    agree("undo");
    board->redo();
    agree("redo");
    board->changeCellToShipCell(at(board.get(), 2, 0));
    agree("a trial ship part");
    board->changeCellToEmptyCell(at(board.get(), 2, 0));
    agree("the trial taken back");
    board->clear();
    agree("clear");
    board->solve();
    agree("solve");
}
