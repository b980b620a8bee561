// Where a drag paints: under the finger, on the straight way between two reports however far
// apart, up to the grid's edge and back in, and, for a ship, along the line it locked to.
#include "NavGuiFixture.h"

namespace navgui_test {
namespace {

using eng::Point;

class DragPathTest : public NavGuiTest {
protected:
    // A move report at a point of the window (view points, y down), which may lie outside it
    // as a mouse dragged out of the window does.
    void moveToView(const Point& v, int id = 1) { input()->touchesMove(&id, &v.x, &v.y, 1); }
};

TEST_F(DragPathTest, AFingerBackFromOutsideTheWindowPaintsWhereItIs) {
    openEmptyGesturePuzzle();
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
    // Up column 4 on the way out, (0,5) on the way back in; nothing where a cursor stopped
    // at the window's edge would have come back, two rows lower.
    EXPECT_EQ(grid(), rows({"....~~", "....~.", "...~~.", "......", "....W.", "......"}));
}

TEST_F(DragPathTest, AFastFlickOverTheGridsEdgePaintsUpToTheEdgeAndBackIn) {
    // A report at the centre of cell (row, col) moved by (right, up) cells; the cell may lie
    // off the grid.
    struct At {
        int row, col;
        float right, up;
    };
    struct Case {
        const char* name;
        std::vector<At> path;  // the touch ends at the last
        Picture after;
    };
    const Case cases[] = {
        {"right, over the row's hint, in one report",
         {{1, 1, 0, 0}, {1, 5, 2, 0}},
         {"......", ".~~~~~", "......", "......", "....W.", "......"}},
        {"left, beyond the board, in one report",
         {{2, 4, 0, 0}, {2, 0, -3, 0}},
         {"......", "......", "~~~~~.", "......", "....W.", "......"}},
        {"down a column over the given water and its hint, then back up in one report",
         {{0, 4, 0, 0}, {5, 4, 0, -2}, {3, 4, 0, 0}},
         {"....~.", "....~.", "....~.", "....~.", "....W.", "....~."}},
        {"out over the top and back in further along: only cells under the way",
         {{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 2, 0, 3}, {0, 4, 0, 0}},
         {"~~..~.", "......", "......", "......", "....W.", "......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEmptyGesturePuzzle();
        const float s = static_cast<float>(view_->getCellSize());
        std::vector<Point> points;
        for (const At& at : c.path) {
            const Point centre = centreOf(at.row, at.col);
            points.push_back(Point(centre.x + at.right * s, centre.y + at.up * s));
        }
        drag(points);
        EXPECT_EQ(grid(), rows(c.after));
        EXPECT_EQ(historySteps(), 1);
        view_->removeFromParent();
        QVGenPuzzle::closeMainPuzzle();
    }
}

TEST_F(DragPathTest, ALiftBeyondTheLastMovePaintsTheWayThere) {
    openEmptyGesturePuzzle();
    down(centreOf(1, 0));
    tick(0.016f);
    moveTo(centreOf(1, 1));
    tick(0.016f);
    up(centreOf(1, 5));  // the finger went on faster than the moves were reported
    EXPECT_EQ(grid(), rows({"......", "~~~~~~", "......", "......", "....W.", "......"}));
    EXPECT_EQ(historySteps(), 1);
}

TEST_F(DragPathTest, AShipDragThatStraysOffItsLineAndComesBackLeavesNoGap) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> cells;  // after a long press on the first
        Picture after;
    };
    const Case cases[] = {
        {"along row 2, a row low for two cells, back at the end",
         {{2, 0}, {2, 1}, {3, 2}, {3, 3}, {2, 5}},
         {"......", "......", "######", "......", "....W.", "......"}},
        {"down column 1, a column off, back two rows further",
         {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 1}},
         {".#....", ".#....", ".#....", ".#....", ".#..W.", "......"}},
        {"across the given water: it is passed over, the rest of the line filled",
         {{4, 1}, {4, 2}, {5, 3}, {5, 4}, {4, 5}},
         {"......", "......", "......", "......", ".###W#", "......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openEmptyGesturePuzzle();
        drag(cellPath(c.cells), true);
        EXPECT_EQ(grid(), rows(c.after));
        EXPECT_EQ(historySteps(), 1);
        view_->removeFromParent();
        QVGenPuzzle::closeMainPuzzle();
    }
}

// A report far beyond the window (a host's runaway coordinates) is a way off the grid like
// any other: the drag paints up to the edge and comes back in, and the way costs no more
// than crossing the grid, however far the report lay.
TEST_F(DragPathTest, AReportFarBeyondTheWindowPaintsUpToTheEdgeAndBackIn) {
    openEmptyGesturePuzzle();
    const Point start = viewOf(centreOf(2, 2));
    down(centreOf(2, 2));
    tick(0.016f);
    moveTo(centreOf(2, 3));
    tick(0.016f);
    moveToView(Point(3.0e9f, start.y));   // far to the right along row 2
    tick(0.016f);
    moveToView(Point(-3.0e38f, -3.0e38f));  // far beyond the top left corner
    tick(0.016f);
    moveTo(centreOf(0, 0));
    up(centreOf(0, 0));
    EXPECT_EQ(grid(), rows({"~.....", "......", "..~~~~", "......", "....W.", "......"}));
    EXPECT_EQ(historySteps(), 1);
}

}  // namespace
}  // namespace navgui_test

