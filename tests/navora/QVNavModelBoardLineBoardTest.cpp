// Boards one cell wide or one cell high, where every ship may be as long as the board and
// every cell is at an edge.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "generic/model/QVGenModelIntSet.h"
#include "navora/model/QVNavModelBoard.h"
#include "tests/navora/ShipGrid.h"

using ship_test::cellsPicture;
using ship_test::makeBoard;
using ship_test::Picture;

namespace {

// The solution's part shapes by cell index ('.' for water).
std::string shapes(const QVNavModelBoard* board) {
    std::string out;
    for (int i = 0; i < board->getCellsCount(); ++i) {
        auto* shape = eng::asInteger(board->getSolutionShipsParts()->objectForKey(i));
        out += shape ? static_cast<char>('0' + shape->getValue()) : '.';
    }
    return out;
}

}  // namespace

TEST(ShipLineBoardTest, AShipAsLongAsTheBoardFitsIsRecognisedAndSolves) {
    const struct {
        Picture solution;
        bool isColumn;
        const char* shapes;  // left/up end, middles, right/down end
        const char* everyCell;
    } cases[] = {
        {{"####"}, false, "5226", "xxxx"},
        {{"#", "#", "#"}, true, "324", "x\nx\nx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shapes);
        auto board = makeBoard(c.solution);
        const int length = board->getCellsCount();
        EXPECT_EQ(board->getMaxShip(), length);
        EXPECT_EQ(shapes(board.get()), c.shapes);
        EXPECT_EQ(c.isColumn ? board->getHintValueForCol(0) : board->getHintValueForRow(0), length);
        // Along the line the whole ship fits, and so does a shorter one anywhere; across it
        // every crossing line takes one cell, so only a one-cell ship fits there.
        auto runs = board->getLineRuns(c.isColumn, 0);
        ASSERT_EQ(runs.size(), 1u);
        const int hint = length;
        EXPECT_EQ(cellsPicture(board.get(), board->checkPlacement(runs[0].get(), length, c.isColumn, 0, hint).get()),
                  c.everyCell);
        EXPECT_EQ(cellsPicture(board.get(), board->checkPlacement(runs[0].get(), length - 1, c.isColumn, 0, hint).get()),
                  c.everyCell);
        EXPECT_EQ(board->checkPlacement(runs[0].get(), length + 1, c.isColumn, 0, hint)->count(), 0);
        for (int across = 0; across < length; ++across) {
            auto crossing = board->getLineRuns(!c.isColumn, across);
            ASSERT_EQ(crossing.size(), 1u);
            EXPECT_EQ(board->checkPlacement(crossing[0].get(), 1, !c.isColumn, across, 1)->count(), 1);
            EXPECT_EQ(board->checkPlacement(crossing[0].get(), 2, !c.isColumn, across, 1)->count(), 0);
        }
        // Played cell by cell, the board edges close the ship at both ends.
        for (int i = 0; i < length; ++i) board->setCellCurrent(i, qvnav::toInt(QVNavCellValue::Ship), true, nullptr);
        board->updateShipListsAfterChange();
        EXPECT_TRUE(board->getIsSolved());
        ASSERT_EQ(board->getShipsCurrent()->count(), 1u);
        EXPECT_EQ(static_cast<QVGenModelIntSet*>(board->getShipsCurrent()->objectAtIndex(0))->count(), length);
        EXPECT_EQ(board->getCompletedInvalidShipsCellsIndexes()->count(), 0);
        EXPECT_EQ(board->getConflicts()->count(), 0);
    }
}
