// Touches that paint: hint taps, drags with their source and target values, the line lock of
// ship drags, the early-movement guard, tap-then-drag, long presses (pencil-mark mode too),
// placing ships from the panel, fast drags that skip no cell, given cells that flash red,
// and one undo step per gesture.
#include "NavGuiFixture.h"

namespace navgui_test {
namespace {

using eng::Point;

class GesturesTest : public NavGuiTest {
protected:
    void openWith(const Picture& current) {
        ship_test::SaveState state;
        state.current = current;
        openPuzzle(gestureSolution(), state);
        makeView();
    }
    std::vector<Point> rowPath(int row, int fromCol, int toCol) const {
        std::vector<Point> points;
        const int step = fromCol <= toCol ? 1 : -1;
        for (int c = fromCol;; c += step) {
            points.push_back(centreOf(row, c));
            if (c == toCol) break;
        }
        return points;
    }
};

TEST_F(GesturesTest, AHintTapFillsTheEmptyCellsOfItsLineInOneStep) {
    openWith({"......", "......", "......", "#.#...", "....W.", "......"});
    tap(hintPoint(3, 6));  // the hint right of row 3
    EXPECT_EQ(grid(), rows({"......", "......", "......", "#~#~~~", "....W.", "......"}));
    EXPECT_EQ(historySteps(), 1);
    tap(hintPoint(6, 1));  // the hint below column 1
    EXPECT_EQ(grid(), rows({".~....", ".~....", ".~....", "#~#~~~", ".~..W.", ".~...."}));
    EXPECT_EQ(historySteps(), 2);
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_UNDO);
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(grid(), rows({"......", "......", "......", "#.#...", "....W.", "......"}));
}

TEST_F(GesturesTest, ADragPaintsOneStepAfterItsStartValue) {
    struct Case {
        const char* name;
        const char* before;  // row 2
        const char* after;
    };
    // Row 2 dragged from column 0 to column 5.
    const Case cases[] = {
        {"from empty: empty cells become water, the rest stays", ".~#.~.", "~~#~~~"},
        {"from water: ships over water and empty cells alike", "~.~..#", "######"},
        {"from a ship: everything changeable is emptied", "#~..#~", "......"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWith({"......", "......", c.before, "......", "....W.", "......"});
        drag(rowPath(2, 0, 5));
        EXPECT_EQ(grid(), rows({"......", "......", c.after, "......", "....W.", "......"}));
        EXPECT_EQ(historySteps(), 1);
        view_->removeFromParent();
        QVGenPuzzle::closeMainPuzzle();
    }
}

TEST_F(GesturesTest, AShipDragLocksToTheLineOfItsFirstCell) {
    openWith({"......", "......", "~.....", "......", "....W.", "......"});
    // From water at (2,0): ships. First diagonally to (3,1), then along row 3.
    drag({centreOf(2, 0), centreOf(3, 1), centreOf(2, 1), centreOf(2, 2), centreOf(3, 3)});
    EXPECT_EQ(grid(), rows({"......", "......", "###...", "......", "....W.", "......"}));
}

TEST_F(GesturesTest, ADiagonalStepPaintsNothingUntilTheFingerIsBackOnTheLine) {
    openWith({"......", "......", "......", "......", "....W.", "......"});
    // A long press on (1,1) makes a ship and starts a ship drag.
    // Back on column 1 at (3,1), the drag locks to it and fills it from (1,1): no gap.
    drag({centreOf(1, 1), centreOf(2, 2), centreOf(3, 3), centreOf(3, 1), centreOf(4, 1)}, true);
    EXPECT_EQ(grid(), rows({"......", ".#....", ".#....", ".#....", ".#..W.", "......"}));
}

TEST_F(GesturesTest, AFastDragSkipsNoCell) {
    openWith({"......", "......", "......", "......", "....W.", "......"});
    // Reports three cells apart: (1,0) -> (1,3) -> the end of the row.
    drag({centreOf(1, 0), centreOf(1, 3), centreOf(1, 5)});
    EXPECT_EQ(grid(), rows({"......", "~~~~~~", "......", "......", "....W.", "......"}));
    EXPECT_EQ(historySteps(), 1);
    // The same for a ship drag down a column, from a long press, through the line lock.
    drag({centreOf(0, 5), centreOf(3, 5), centreOf(5, 5)}, true);
    // (1,5) is water, which a ship drag from an empty cell passes over.
    EXPECT_EQ(grid(), rows({".....#", "~~~~~~", ".....#", ".....#", "....W#", ".....#"}));
    // Ships in the way of a water drag from an empty cell are kept, given cells are jumped.
    drag({centreOf(4, 0), centreOf(4, 3), centreOf(4, 5)});
    EXPECT_EQ(grid(), rows({".....#", "~~~~~~", ".....#", ".....#", "~~~~W#", ".....#"}));
    // Diagonal jumps fill the cells on the straight way too.
    drag({centreOf(2, 0), centreOf(5, 3)}, false);
    EXPECT_EQ(grid(), rows({".....#", "~~~~~~", "~....#", ".~...#", "~~~~W#", "...~.#"}));
}

TEST_F(GesturesTest, EarlySmallMovementsDoNothingUntilThePress) {
    openWith({"......", "......", "......", "......", "....W.", "......"});
    ProbeView* view = view_.get();
    // Near the right edge of (2,2): a few points take the finger into (2,3).
    const Point start(centreOf(2, 2).x + 12, centreOf(2, 2).y);
    down(start);
    tick(0.05f);
    // The first movement only measures the drift; then small moves, within the tap
    // distance, early in the touch, the last one well inside (2,3).
    moveTo(Point(start.x + 1, start.y));
    tick(0.05f);
    moveTo(Point(start.x + 8, start.y));
    tick(0.05f);
    moveTo(Point(start.x + 13, start.y));
    EXPECT_EQ(grid(), rows({"......", "......", "......", "......", "....W.", "......"}));
    // Lifted so soon and so near, the touch was a tap on the cell where it began.
    up(Point(start.x + 13, start.y));
    settle();
    EXPECT_EQ(grid(), rows({"......", "......", "..~...", "......", "....W.", "......"}));
    // After a long press the finger paints as it moves (the cursor starts at the cell's
    // centre).
    const Point second(centreOf(3, 2).x + 12, centreOf(3, 2).y);
    down(second);
    tick(0.3f);
    tick(0.3f);
    EXPECT_TRUE(view->pressActive());
    moveTo(Point(second.x + 1, second.y));
    tick(0.05f);
    moveTo(Point(second.x + 20, second.y));
    up(Point(second.x + 20, second.y));
    EXPECT_EQ(grid(), rows({"......", "......", "..~...", "..##..", "....W.", "......"}));
}

TEST_F(GesturesTest, ATapThenADragFromTheSameCellPaintsTwoStepsAhead) {
    openWith({"......", "......", "......", "......", "....W.", "......"});
    tapCell(2, 0);
    EXPECT_EQ(board()->getCellCurrent(cell(2, 0)), QVNavCellValue::Water);
    drag(rowPath(2, 0, 3));
    EXPECT_EQ(grid(), rows({"......", "......", "####..", "......", "....W.", "......"}));
    // The tap's water went from the history with the drag: one step in all.
    EXPECT_EQ(historySteps(), 1);
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(grid(), rows({"......", "......", "......", "......", "....W.", "......"}));
}

TEST_F(GesturesTest, ALongPressMovesTwoStepsAndStartsADrag) {
    struct Case {
        const char* before;
        const char* after;
    };
    // Row 2: a press on column 0, then along to column 3.
    const Case cases[] = {{"......", "####.."}, {"~~.~..", "......"}, {"#.~#..", "~~~~.."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        openWith({"......", "......", c.before, "......", "....W.", "......"});
        drag(rowPath(2, 0, 3), true);
        EXPECT_EQ(grid(), rows({"......", "......", c.after, "......", "....W.", "......"}));
        EXPECT_EQ(historySteps(), 1);
        view_->removeFromParent();
        QVGenPuzzle::closeMainPuzzle();
    }
}

TEST_F(GesturesTest, GivenCellsFlashRedAndNeverChange) {
    openWith({"......", "......", "......", "......", "....W.", "......"});
    down(centreOf(4, 4));
    up(centreOf(4, 4));
    EXPECT_EQ(layer(13)->getChildrenCount(), 1u);
    auto* flash = dynamic_cast<eng::Sprite*>(layer(13)->getChildren().front().get());
    EXPECT_TRUE(same(flash->getColor(), QVNavGuiBoard::kConflictColor));
    tick(0.05f);
    EXPECT_EQ(layer(13)->getChildrenCount(), 1u);
    tick(0.1f);
    EXPECT_EQ(layer(13)->getChildrenCount(), 0u);
    EXPECT_EQ(board()->getCellCurrent(cell(4, 4)), QVNavCellValue::GivenWater);
    press(centreOf(4, 4));
    EXPECT_EQ(board()->getCellCurrent(cell(4, 4)), QVNavCellValue::GivenWater);
    EXPECT_FALSE(board()->hasUndo());
}

TEST_F(GesturesTest, PencilMarkModeCyclesMarksAndADragErasesThem) {
    openWith({"......", "......", "~.....", "......", "....W.", "......"});
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_PENCILMARKS_TOGGLE);
    ASSERT_TRUE(view_->getIsPencilmarksMode());
    const int c = cell(1, 1);
    for (int expected : {1, 2, 0}) {
        tapCell(1, 1);
        EXPECT_EQ(board()->getCellPencilmark(c), expected);
        EXPECT_EQ(board()->getCellCurrent(c), QVNavCellValue::Empty);
    }
    // A tap on a filled cell does nothing; a press moves two steps.
    tapCell(2, 0);
    EXPECT_EQ(board()->getCellPencilmark(cell(2, 0)), 0);
    press(centreOf(1, 1));
    EXPECT_EQ(board()->getCellPencilmark(c), 2);
    tapCell(1, 2);
    tapCell(1, 3);
    tapCell(1, 3);
    EXPECT_EQ(layer(10)->getChildrenCount(), 3u);
    drag(rowPath(1, 1, 4));
    for (int col = 1; col <= 4; ++col) EXPECT_EQ(board()->getCellPencilmark(cell(1, col)), 0) << col;
    EXPECT_EQ(layer(10)->getChildrenCount(), 0u);
    EXPECT_EQ(grid(), rows({"......", "......", "~.....", "......", "....W.", "......"}));
}

TEST_F(GesturesTest, PlacingVeilsWhereTheShipCannotGoAndADragFromThePanelPaintsOnlyFreeCells) {
    openWith({"......", "......", "......", "......", "....W.", "......"});
    ProbeView* view = view_.get();
    // A tap on the row of three starts placing and highlights the row.
    tap(panelShipPoint(3));
    ASSERT_EQ(view->getPlacingShipLength(), 3);
    const QVGenModelIntSet* places = view->getPlacingCells();
    ASSERT_GT(places->count(), 0);
    // Room for three: rows 0 and 3 (hint 3), only where the columns have room (column 1's
    // hint is 0), not in column 0 (its lines of 3 are cut by rows without room).
    for (int c : *places) {
        const int row = c / 6, col = c % 6;
        EXPECT_TRUE((row == 0 || row == 3) && col >= 2) << row << "," << col;
    }
    for (int col = 2; col <= 4; ++col) EXPECT_TRUE(places->containsValue(cell(3, col))) << col;
    EXPECT_EQ(static_cast<int>(layer(9)->getChildrenCount()), 36 - places->count());
    for (const auto& veil : layer(9)->getChildren()) {
        auto* sprite = dynamic_cast<eng::Sprite*>(veil.get());
        EXPECT_EQ(sprite->getOpacity(), 128);
        EXPECT_TRUE(same(sprite->getColor(), QVNavGuiBoard::kVeilColor));
    }
    auto* leftmost = dynamic_cast<eng::Node*>(
        dynamic_cast<eng::Array*>(dynamic_cast<eng::Array*>(view->getShipsPanel()->objectForKey(3))->objectAtIndex(0))
            ->objectAtIndex(0));
    EXPECT_EQ(leftmost->getChildrenCount(), 1u);

    // A second tap on the chosen row ends placing.
    tap(panelShipPoint(3));
    EXPECT_EQ(view->getPlacingShipLength(), 0);
    EXPECT_EQ(layer(9)->getChildrenCount(), 0u);
    EXPECT_EQ(leftmost->getChildrenCount(), 0u);

    // A long press on the panel, then a drag onto the board across veiled cells: only the
    // free cells of row 3 become ships.
    const Point panel = panelShipPoint(3);
    down(panel);
    tick(0.3f);
    tick(0.3f);
    ASSERT_EQ(view->getPlacingShipLength(), 3);
    for (const Point& p : {centreOf(5, 1), centreOf(4, 1), centreOf(3, 1), centreOf(3, 2), centreOf(3, 3),
                           centreOf(3, 4), centreOf(2, 4)}) {
        tick(0.016f);
        moveTo(p);
    }
    up(centreOf(2, 4));
    EXPECT_EQ(grid(), rows({"......", "......", "......", "..###.", "....W.", "......"}));
    // The next touch on the board ends placing.
    down(centreOf(0, 5));
    EXPECT_EQ(view->getPlacingShipLength(), 0);
    EXPECT_EQ(layer(9)->getChildrenCount(), 0u);
    up(centreOf(0, 5));
}

TEST_F(GesturesTest, ARowWhoseShipsAreAllOnTheBoardDoesNotStartPlacing) {
    openWith({"......", "......", "~~~~~~", "~~...~", "~~~~W~", "......"});
    ProbeView* view = view_.get();
    drag(rowPath(3, 2, 4), true);  // the ship of three, water all round
    settle();
    ASSERT_EQ(view->getSolvedShipsCount().at(3), 1);
    tap(panelShipPoint(3));
    EXPECT_EQ(view->getPlacingShipLength(), 0);
    EXPECT_EQ(layer(9)->getChildrenCount(), 0u);
}

TEST_F(GesturesTest, PinchAndTwoFingerPanLeaveTheBoardWhereItIs) {
    openWith({"......", "......", "......", "......", "....W.", "......"});
    const Point position = view_->getPosition();
    const float scale = view_->getScale();
    down(centreOf(1, 1), 1);
    down(centreOf(4, 4), 2);
    for (int k = 1; k <= 5; ++k) {
        tick(0.016f);
        const Point a = viewOf(Point(centreOf(1, 1).x - 10 * k, centreOf(1, 1).y + 10 * k));
        const Point b = viewOf(Point(centreOf(4, 4).x + 10 * k, centreOf(4, 4).y - 10 * k));
        const int ids[2] = {1, 2};
        const float xs[2] = {a.x, b.x}, ys[2] = {a.y, b.y};
        input()->touchesMove(ids, xs, ys, 2);
    }
    up(centreOf(4, 4), 2);
    up(centreOf(1, 1), 1);
    EXPECT_EQ(view_->getPosition(), position);
    EXPECT_FLOAT_EQ(view_->getScale(), scale);
    EXPECT_EQ(grid(), rows({"......", "......", "......", "......", "....W.", "......"}));
}

}  // namespace
}  // namespace navgui_test
