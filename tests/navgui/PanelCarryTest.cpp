// A ship held in the panel and carried onto the board the way a mouse or a finger does it:
// across other cells on the way there (where such a ship could also go), many reports per
// cell, then along its line. Only the cells of the line it is laid along become ship parts.
#include "NavGuiFixture.h"

namespace navgui_test {
namespace {

using eng::Point;

// Fleet 4, 3, 3, 2, 2, 2, 1, 1, 1, 1; column 2 holds four ship cells, so a 4-ship could go
// down it, and the way from the panel to row 0 crosses it.
const Picture kFleet = {
    "####...#..", ".......#..", "#.#S#....#", ".........#", "..#.......",
    "..#...##..", "..#.......", "#........#", "....#.....", "W.........",
};

class PanelCarryTest : public NavGuiTest {
protected:
    // The finger glides from a to b in small steps, one report per frame.
    void glide(const Point& a, const Point& b, int steps = 24) {
        for (int k = 1; k <= steps; ++k) {
            tick(0.016f);
            moveTo(Point(a.x + (b.x - a.x) * k / steps, a.y + (b.y - a.y) * k / steps));
        }
    }
    void pickUp(int length) {
        down(panelShipPoint(length));
        tick(0.3f);
        tick(0.3f);
        ASSERT_EQ(view_->getPlacingShipLength(), length);
    }
};

TEST_F(PanelCarryTest, OnlyTheLineTheShipIsLaidAlongBecomesShip) {
    openPuzzle(kFleet);
    makeView();
    const std::string before = grid();
    pickUp(4);
    // Up across column 2 (a place for a 4-ship too), to the far end of row 0, then back.
    ASSERT_TRUE(view_->getPlacingCells()->containsValue(cell(6, 2)));
    glide(panelShipPoint(4), centreOf(0, 3));
    glide(centreOf(0, 3), centreOf(0, 0));
    up(centreOf(0, 0));
    settle();
    EXPECT_EQ(grid(), rows({"####......", "..........", "...S......", "..........", "..........", "..........",
                            "..........", "..........", "..........", "W........."}));
    EXPECT_EQ(historySteps(), 1);
}

TEST_F(PanelCarryTest, TheShipFollowsTheFingerUntilItLiesWholeAndAWaverDoesNotMoveIt) {
    openPuzzle(kFleet);
    makeView();
    pickUp(4);
    // Into column 2 at row 4 and down it: the part laid so far goes with the finger.
    glide(panelShipPoint(4), centreOf(4, 2));
    glide(centreOf(4, 2), centreOf(7, 2));
    // A waver off the line as the finger lets go.
    glide(centreOf(7, 2), centreOf(7, 3), 4);
    up(centreOf(7, 3));
    settle();
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(board()->getCellCurrent(cell(row, 2)), row >= 4 && row <= 7 ? QVNavCellValue::Ship : QVNavCellValue::Empty) << row;
    }
    EXPECT_EQ(board()->getCellCurrent(cell(7, 3)), QVNavCellValue::Empty);
    EXPECT_EQ(historySteps(), 1);
}

TEST_F(PanelCarryTest, ACarryLetGoWhereTheShipCannotGoWritesNothing) {
    openPuzzle(kFleet);
    makeView();
    const std::string before = grid();
    pickUp(4);
    // Row 6 (clue 1) holds no 4-ship.
    glide(panelShipPoint(4), centreOf(6, 4));
    glide(centreOf(6, 4), centreOf(6, 8));
    up(centreOf(6, 8));
    settle();
    EXPECT_EQ(grid(), before);
    EXPECT_FALSE(board()->hasUndo());
}

TEST_F(PanelCarryTest, ADragStraightOffThePanelCarriesTheShipWithoutAPress) {
    openPuzzle(kFleet);
    makeView();
    down(panelShipPoint(4));
    glide(panelShipPoint(4), centreOf(0, 3));
    glide(centreOf(0, 3), centreOf(0, 0));
    up(centreOf(0, 0));
    settle();
    EXPECT_EQ(grid(), rows({"####......", "..........", "...S......", "..........", "..........", "..........",
                            "..........", "..........", "..........", "W........."}));
    EXPECT_EQ(historySteps(), 1);
}

}  // namespace
}  // namespace navgui_test
