// The placement search of the ship board: where a ship of a given length can still go.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/event/NotificationCenter.h"
#include "generic/model/QVGenModelHistory.h"
#include "generic/model/QVGenModelIntSet.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/QVNavModelBoard.h"
#include "tests/navora/ShipGrid.h"

using ship_test::cellsPicture;
using ship_test::colRun;
using ship_test::makeBoard;
using ship_test::picture;
using ship_test::Picture;
using ship_test::rowRun;

namespace {

Picture sea(int rows, int cols) { return Picture(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '.')); }

struct PlacementCase {
    const char* name;
    Picture solution;  // empty: water everywhere
    Picture current;
    bool isColumn;
    int line, from, to;  // the run: cells from..to of row (or column) `line`
    int length, hint;
    Picture expected;
};
// Failures name the case rather than its bytes.
void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, CheckPlacementFindsTheCellsWhereTheShipFits) {
    const PlacementCase& c = GetParam();
    const Picture solution =
        c.solution.empty() ? sea(static_cast<int>(c.current.size()), static_cast<int>(c.current[0].size()))
                           : c.solution;
    auto board = makeBoard(solution, c.current);
    auto run = c.isColumn ? colRun(board.get(), c.line, c.from, c.to) : rowRun(board.get(), c.line, c.from, c.to);
    // The board comes from a save, so its empty cells hold value objects of their own, not
    // the shared empty object the trial writes use.
    std::vector<eng::Ref*> before;
    for (int i = 0; i < board->getCellsCount(); ++i) before.push_back(board->getCellCurrentObject(i));
    auto places = board->checkPlacement(run.get(), c.length, c.isColumn, c.line, c.hint);
    ASSERT_TRUE(places);
    EXPECT_EQ(cellsPicture(board.get(), places.get()), picture(c.expected)) << c.name;
    // Every cell holds its very object again, whichever way the search ended.
    for (int i = 0; i < board->getCellsCount(); ++i)
        EXPECT_EQ(board->getCellCurrentObject(i), before[static_cast<size_t>(i)]) << c.name << ", cell " << i;
    EXPECT_NE(board->getCellCurrentObject(run->valueAtIndex(0)), QVNavModelBoard::emptyObject()) << c.name;
}

const Picture kNothing3x5 = {".....", ".....", "....."};

INSTANTIATE_TEST_SUITE_P(
    Windows, PlacementTest,
    ::testing::Values(
        PlacementCase{"exactly the length between water, clue allows it", {},
                      {"~~~~~", "~...~", "~~~~~"}, false, 1, 1, 3, 3, 3,
                      {".....", ".xxx.", "....."}},
        PlacementCase{"exactly the length, but the clue does not allow it", {},
                      {"~~~~~", "~...~", "~~~~~"}, false, 1, 1, 3, 3, 2, kNothing3x5},
        PlacementCase{"one cell more than the length: two windows, all cells", {},
                      {"~~~~~", "~...~", "~~~~~"}, false, 1, 1, 3, 2, 3,
                      {".....", ".xxx.", "....."}},
        PlacementCase{"a placed part at one end: only the window that holds it", {},
                      {"~~~~~", "~#..~", "~~~~~"}, false, 1, 1, 3, 2, 3,
                      {".....", ".xx..", "....."}},
        PlacementCase{"a window of placed parts alone fits when nothing lies beside it", {},
                      {"~~~~", "~##~", "~~~~"}, false, 1, 1, 2, 2, 2,
                      {"....", ".xx.", "...."}},
        PlacementCase{"placed parts longer than the ship", {},
                      {"~~~~~", "~###~", "~~~~~"}, false, 1, 1, 3, 2, 3, kNothing3x5},
        PlacementCase{"placed pair followed by an empty cell", {},
                      {"~~~~~", "~##.~", "~~~~~"}, false, 1, 1, 3, 2, 3,
                      {".....", ".xx..", "....."}},
        PlacementCase{"one-cell ship: no ship cell among the eight neighbours", {},
                      {"~#~~~~", "~....~", "~~~~~~"}, false, 1, 1, 4, 1, 1,
                      {"......", "...xx.", "......"}},
        PlacementCase{"longer ship: corner contact excludes a cell, side contact does not split", {},
                      {"~#~~~~", "~....~", "~~~~~~"}, false, 1, 1, 4, 2, 2,
                      {"......", "...xx.", "......"}},
        PlacementCase{"a given ship part is never a one-cell ship", {".....", "..S..", "....."},
                      {"~~~~~", "~~S~~", "~~~~~"}, false, 1, 2, 2, 1, 1, kNothing3x5},
        PlacementCase{"a placed part alone is a one-cell ship", {},
                      {"~~~~~", "~~#~~", "~~~~~"}, false, 1, 2, 2, 1, 1,
                      {".....", "..x..", "....."}},
        PlacementCase{"clue of 2 with one part already in the row: no pair of empties", {},
                      {"~~~~~~", "#~...~", "~~~~~~"}, false, 1, 2, 4, 2, 2,
                      {"......", "......", "......"}},
        PlacementCase{"clue of 3 with one part already in the row", {},
                      {"~~~~~~", "#~...~", "~~~~~~"}, false, 1, 2, 4, 2, 3,
                      {"......", "..xxx.", "......"}},
        PlacementCase{"cells of the line outside the run count as closed", {},
                      {"~~~~~~", "~....~", "~~~~~~"}, false, 1, 1, 2, 2, 4,
                      {"......", ".xx...", "......"}},
        PlacementCase{"a column", {},
                      {"~~~", "~.~", "~.~", "~.~", "~~~"}, true, 1, 1, 3, 3, 3,
                      {"...", ".x.", ".x.", ".x.", "..."}},
        PlacementCase{"a column whose clue cannot take three more", {},
                      {"~~~", "~.~", "~.~", "~.~", "~~~", "~#~"}, true, 1, 1, 3, 3, 3,
                      {"...", "...", "...", "...", "...", "..."}},
        PlacementCase{"the same column with a clue of four", {},
                      {"~~~", "~.~", "~.~", "~.~", "~~~", "~#~"}, true, 1, 1, 3, 3, 4,
                      {"...", ".x.", ".x.", ".x.", "...", "..."}},
        PlacementCase{"a run with no acceptable cell", {},
                      {"~#~", "...", "~#~"}, false, 1, 0, 2, 1, 3,
                      {"...", "...", "..."}}));

}  // namespace

TEST(PlacementWindowTest, OneWindowWithoutTheRestOfTheLineClosed) {
    auto board = makeBoard(sea(3, 6), {"~~~~~~", "~....~", "~~~~~~"});
    // The run stops at column 2, but (1,3) is still empty: as a window of its own the ship is
    // not closed on its right.
    auto run = rowRun(board.get(), 1, 1, 2);
    EXPECT_EQ(board->getPlacesForShip(run.get(), 2, false, 1, 4)->count(), 0);
    EXPECT_FALSE(board->getPlacesForShip(run.get(), 2, 0, false, 1, 4));

    auto whole = rowRun(board.get(), 1, 1, 4);
    auto second = board->getPlacesForShip(whole.get(), 2, 1, false, 1, 4);
    ASSERT_TRUE(second);
    EXPECT_EQ(cellsPicture(board.get(), second.get()), picture({"......", "..xx..", "......"}));
    // Offsets outside the run name no window.
    EXPECT_FALSE(board->getPlacesForShip(whole.get(), 2, 3, false, 1, 4));
    EXPECT_FALSE(board->getPlacesForShip(whole.get(), 2, -1, false, 1, 4));
    EXPECT_FALSE(board->getPlacesForShip(nullptr, 2, 0, false, 1, 4));
    EXPECT_EQ(board->getPlacesForShip(whole.get(), 5, false, 1, 9)->count(), 0);
}

TEST(PlacementWindowTest, ShipCellsCountOfALine) {
    auto board = makeBoard({".S.", "...", "..."}, {"#S#", "~#.", "..."});
    const struct {
        int row, col, maximum;
        bool expected;
    } cases[] = {
        {0, -1, 3, true}, {0, -1, 2, false},  // given parts count
        {1, 5, 1, true},                      // the row wins when both are given
        {-1, 1, 2, true}, {-1, 1, 1, false},
        {-1, -1, 9, false},
        {7, -1, 0, true},                     // a row outside the board holds nothing
    };
    for (const auto& c : cases)
        EXPECT_EQ(board->checkShipCellsCount(c.row, c.col, c.maximum), c.expected)
            << c.row << "," << c.col << " <= " << c.maximum;
}

// Every search call, on random boards in mid-game, leaves each current value object where it
// was (the very same object), and changes nothing else that anyone can see.
TEST(PlacementIdentityTest, SearchLeavesEveryValueObjectInPlace) {
    const std::vector<int> fleet = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};
    int posted = 0;
    auto* center = eng::NotificationCenter::getInstance();
    for (const char* name : {NOTIFY_CELL_CHANGED, NOTIFY_PENCILMARKS, NOTIFY_SOLVED, NOTIFY_CLEARED,
                             NOTIFY_GROUP_START, NOTIFY_GROUP_END})
        center->addObserver(&posted, name, [&posted](eng::Ref*) { ++posted; });

    int searches = 0;
    for (unsigned seed = 1; seed <= 24; ++seed) {
        const int size = 6 + static_cast<int>(seed % 3) * 2;  // 6, 8 and 10
        const auto solution = ship_test::randomSolution(size, size, fleet, seed);
        auto board = makeBoard(solution, ship_test::randomPlay(solution, seed * 7919u));
        board->updateShipListsAfterChange();

        std::vector<eng::Ref*> before;
        for (int i = 0; i < board->getCellsCount(); ++i) before.push_back(board->getCellCurrentObject(i));
        const std::string conflicts = board->getConflicts()->description()->getString();
        const int solved = board->getSolvedCount();
        const int filled = board->getFilledCount();
        const int history = board->getHistory() ? board->getHistory()->getLength() : 0;
        auto same = [&](const char* what) {
            for (int i = 0; i < board->getCellsCount(); ++i)
                ASSERT_EQ(board->getCellCurrentObject(i), before[static_cast<size_t>(i)])
                    << what << ", seed " << seed << ", cell " << i;
            ASSERT_EQ(board->getConflicts()->description()->getString(), conflicts) << what;
            ASSERT_EQ(board->getSolvedCount(), solved) << what;
            ASSERT_EQ(board->getFilledCount(), filled) << what;
        };

        for (int length = 1; length <= board->getMaxShip(); ++length) {
            for (int isColumn = 0; isColumn < 2; ++isColumn) {
                for (int line = 0; line < size; ++line) {
                    const int hint = isColumn ? board->getHintValueForCol(line) : board->getHintValueForRow(line);
                    for (const auto& run : board->getLineRuns(isColumn != 0, line)) {
                        auto places = board->checkPlacement(run.get(), length, isColumn != 0, line, hint);
                        same("checkPlacement");
                        for (int cell : *places) ASSERT_TRUE(run->containsValue(cell));
                        board->getPlacesForShip(run.get(), length, isColumn != 0, line, hint);
                        same("getPlacesForShip");
                        for (int offset = 0; offset + length <= run->count(); ++offset) {
                            board->getPlacesForShip(run.get(), length, offset, isColumn != 0, line, hint);
                            same("getPlacesForShip window");
                        }
                        ++searches;
                    }
                }
            }
        }
        EXPECT_EQ(board->getHistory() ? board->getHistory()->getLength() : 0, history);
    }
    EXPECT_GT(searches, 1000);
    EXPECT_EQ(posted, 0);
    center->removeAllObservers(&posted);
}
