// Play with keys and the secondary (right) button: the cursor frame and where it goes, Space
// as a tap, the keys that set water, ship and empty, Shift+arrows painting runs, and right
// clicks and right drags laying or lifting water, each one undo step.
#include "NavGuiFixture.h"

namespace navgui_test {
namespace {

using eng::Point;
using Key = QVNavGuiBoard::Key;

class KeysTest : public NavGuiTest {
protected:
    bool key(Key k, bool shift = false) {
        const bool used = view_->handleKey(k, shift);
        tick(0.016f);
        return used;
    }
    eng::Node* cursorNode() const { return layer(QVNavGuiBoard::kTagCursor); }
    void rightTap(int row, int col) {
        view_->setSecondaryButton(true);
        tapCell(row, col);
        view_->setSecondaryButton(false);
    }
    void rightDrag(const std::vector<std::pair<int, int>>& cells) {
        view_->setSecondaryButton(true);
        drag(cellPath(cells));
        view_->setSecondaryButton(false);
    }
};

TEST_F(KeysTest, ArrowsMoveAVisibleFrameFromTheCellTouchedLastAndATouchHidesIt) {
    openEmptyGesturePuzzle();
    EXPECT_FALSE(cursorNode()->isVisible());
    tapCell(2, 3);
    settle();
    // The first arrow shows the frame on the cell touched last, without moving it.
    EXPECT_TRUE(key(Key::Right));
    EXPECT_TRUE(view_->getIsKeyCursorShown());
    EXPECT_TRUE(cursorNode()->isVisible());
    EXPECT_EQ(view_->getKeyCursorCell(), cell(2, 3));
    EXPECT_EQ(cursorNode()->getPosition(), centreOf(2, 3));
    key(Key::Right);
    key(Key::Down);
    EXPECT_EQ(view_->getKeyCursorCell(), cell(3, 4));
    EXPECT_EQ(cursorNode()->getPosition(), centreOf(3, 4));
    // The frame is drawn round the cell.
    ASSERT_GT(cursorNode()->getChildrenCount(), 0u);
    // Held at the edges.
    for (int k = 0; k < 9; ++k) key(Key::Right);
    EXPECT_EQ(view_->getKeyCursorCell(), cell(3, 5));
    for (int k = 0; k < 9; ++k) key(Key::Up);
    EXPECT_EQ(view_->getKeyCursorCell(), cell(0, 5));
    // Arrows alone write nothing.
    EXPECT_EQ(historySteps(), 1);
    // A touch hides the frame; the cell change after it keeps it hidden.
    tapCell(4, 1);
    settle();
    EXPECT_FALSE(cursorNode()->isVisible());
}

TEST_F(KeysTest, SpaceCyclesAsATapAndKeysSetWaterShipAndEmpty) {
    openEmptyGesturePuzzle();
    key(Key::Down);  // shows the frame on (0, 0)
    ASSERT_EQ(view_->getKeyCursorCell(), cell(0, 0));
    key(Key::Cycle);
    EXPECT_EQ(board()->getCellCurrent(cell(0, 0)), QVNavCellValue::Water);
    key(Key::Cycle);
    EXPECT_EQ(board()->getCellCurrent(cell(0, 0)), QVNavCellValue::Ship);
    // Two presses of the cycle are one step, as two taps are.
    EXPECT_EQ(historySteps(), 1);
    key(Key::Cycle);
    EXPECT_EQ(board()->getCellCurrent(cell(0, 0)), QVNavCellValue::Empty);
    EXPECT_EQ(historySteps(), 0);

    key(Key::Right);
    EXPECT_TRUE(key(Key::Ship));
    EXPECT_EQ(board()->getCellCurrent(cell(0, 1)), QVNavCellValue::Ship);
    key(Key::Water);
    EXPECT_EQ(board()->getCellCurrent(cell(0, 1)), QVNavCellValue::Water);
    key(Key::Empty);
    EXPECT_EQ(board()->getCellCurrent(cell(0, 1)), QVNavCellValue::Empty);
    EXPECT_EQ(historySteps(), 3);
    // A given cell keeps its value.
    for (int k = 0; k < 4; ++k) key(Key::Down);
    for (int k = 0; k < 3; ++k) key(Key::Right);
    ASSERT_EQ(view_->getKeyCursorCell(), cell(4, 4));
    key(Key::Ship);
    EXPECT_EQ(board()->getCellCurrent(cell(4, 4)), QVNavCellValue::GivenWater);
    // In pencil-mark mode the keys set marks.
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_PENCILMARKS_TOGGLE);
    key(Key::Left);
    key(Key::Ship);
    EXPECT_EQ(board()->getCellCurrent(cell(4, 3)), QVNavCellValue::Empty);
    EXPECT_EQ(board()->getCellPencilmark(cell(4, 3)), 2);
}

TEST_F(KeysTest, ShiftArrowsPaintARunWithTheValueOfTheCellLeft) {
    openEmptyGesturePuzzle();
    key(Key::Right);
    key(Key::Ship);
    key(Key::Right, true);
    key(Key::Right, true);
    settle();
    EXPECT_EQ(grid(), rows({"###...", "......", "......", "......", "....W.", "......"}));
    // Water from (1, 0) down the column.
    key(Key::Down);
    key(Key::Left);
    key(Key::Left);
    key(Key::Water);
    key(Key::Down, true);
    key(Key::Down, true);
    settle();
    EXPECT_EQ(grid(), rows({"###...", "~.....", "~.....", "~.....", "....W.", "......"}));
    // From an empty cell a run clears.
    key(Key::Down);
    key(Key::Up, true);
    key(Key::Up, true);
    settle();
    EXPECT_EQ(grid(), rows({"###...", "~.....", "......", "......", "....W.", "......"}));
    // One step per key that changed a cell.
    EXPECT_EQ(historySteps(), 8);
    key(Key::Up);
    key(Key::Up);
    EXPECT_EQ(view_->getKeyCursorCell(), cell(0, 0));
}

TEST_F(KeysTest, ASolvedBoardOrAViewWithoutBoardTakesNoKey) {
    openEmptyGesturePuzzle();
    board()->solve();
    settle();
    EXPECT_FALSE(key(Key::Right));
    EXPECT_FALSE(cursorNode()->isVisible());
}

TEST_F(KeysTest, RightClicksLayAndLiftWaterAndNeverCycle) {
    openEmptyGesturePuzzle();
    rightTap(1, 1);
    settle();
    EXPECT_EQ(board()->getCellCurrent(cell(1, 1)), QVNavCellValue::Water);
    rightTap(1, 1);
    settle();
    EXPECT_EQ(board()->getCellCurrent(cell(1, 1)), QVNavCellValue::Empty);
    tapCell(2, 2);
    tapCell(2, 2);
    settle();
    ASSERT_EQ(board()->getCellCurrent(cell(2, 2)), QVNavCellValue::Ship);
    rightTap(2, 2);
    settle();
    EXPECT_EQ(board()->getCellCurrent(cell(2, 2)), QVNavCellValue::Water);
    // A left tap after them cycles as ever.
    tapCell(3, 3);
    settle();
    EXPECT_EQ(board()->getCellCurrent(cell(3, 3)), QVNavCellValue::Water);
    EXPECT_FALSE(view_->getIsSecondaryButtonDown());
}

TEST_F(KeysTest, ARightDragLaysWaterOnEmptyCellsOrLiftsWaterOnly) {
    openEmptyGesturePuzzle();
    tapCell(0, 3);
    tapCell(0, 3);
    settle();
    ASSERT_EQ(board()->getCellCurrent(cell(0, 3)), QVNavCellValue::Ship);
    // From an empty cell along row 0: water on the empty cells, the ship part stays.
    rightDrag({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}});
    settle();
    EXPECT_EQ(grid(), rows({"~~~#~~", "......", "......", "......", "....W.", "......"}));
    // From water: the water goes, the ship part stays.
    rightDrag({{0, 5}, {0, 4}, {0, 3}, {0, 2}});
    settle();
    EXPECT_EQ(grid(), rows({"~~.#..", "......", "......", "......", "....W.", "......"}));
    // A right press held and dragged lays water too.
    view_->setSecondaryButton(true);
    drag(cellPath({{2, 0}, {2, 1}, {2, 2}}), true);
    view_->setSecondaryButton(false);
    settle();
    EXPECT_EQ(grid(), rows({"~~.#..", "......", "~~~...", "......", "....W.", "......"}));
    EXPECT_EQ(historySteps(), 4);
}

}  // namespace
}  // namespace navgui_test
