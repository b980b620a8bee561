// Where a drag paints: under the finger, on the straight way between two reports however far
// apart, up to the grid's edge and back in, and, for a ship, along the line it locked to.
#include "NavGuiFixture.h"

namespace navgui_test {
namespace {

using eng::Point;

// Ships: (0,0)-(1,0), (0,2)-(0,3), (3,2)-(3,4), (5,0), (5,5). Given water at (4,4).
const Picture kSolution = {
    "#.##..",
    "#.....",
    "......",
    "..###.",
    "....W.",
    "#....#",
};
const Picture kEmpty = {"......", "......", "......", "......", "....W.", "......"};

class DragPathTest : public NavGuiTest {
protected:
    void openEmpty() {
        ship_test::SaveState state;
        state.current = kEmpty;
        state.marks.assign(36, 0);
        openPuzzle(kSolution, state);
        makeView();
    }
    // A move report at a point of the window (view points, y down), which may lie outside it
    // as a mouse dragged out of the window does.
    void moveToView(const Point& v, int id = 1) { input()->touchesMove(&id, &v.x, &v.y, 1); }
};

TEST_F(DragPathTest, AFingerBackFromOutsideTheWindowPaintsWhereItIs) {
    openEmpty();
    down(centreOf(2, 3));
    tick(0.016f);
    moveTo(centreOf(2, 4));
    // Out over the top of the window, well away, and back in on row 0.
    tick(0.016f);
    moveToView(Point(viewOf(centreOf(2, 4)).x, -150));
    tick(0.016f);
    moveTo(centreOf(0, 5));
    tick(0.016f);
    moveTo(centreOf(0, 4));
    up(centreOf(0, 4));
    EXPECT_EQ(board()->getCellCurrent(cell(0, 4)), 1);
    EXPECT_EQ(board()->getCellCurrent(cell(0, 5)), 1);
    // Nothing lower down, where a cursor stopped at the window's edge would have come in.
    for (int row = 1; row < 6; ++row) {
        for (int col = 0; col < 6; ++col) {
            const bool dragged = row == 2 && (col == 3 || col == 4);
            if (dragged || row == 4) continue;
            EXPECT_EQ(board()->getCellCurrent(cell(row, col)), 0) << row << "," << col;
        }
    }
}

}  // namespace
}  // namespace navgui_test
