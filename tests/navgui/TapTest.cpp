// Taps: the cell cycle and its history, taps on hints, given cells flashing red, and the
// pencil-mark cycle.
#include "NavGuiFixture.h"

namespace navgui_test {
namespace {

const Picture kHarbour = {
    "#..S..",
    "#.....",
    "#..##.",
    "......",
    "##...#",
    "W....#",
};

class TapTest : public NavGuiTest {};

TEST_F(TapTest, ThreeTapsCycleAndLeaveNoHistoryStep) {
    openPuzzle(kHarbour);
    makeView();
    const int c = cell(1, 1);
    tapCell(1, 1);
    EXPECT_EQ(board()->getCellCurrent(c), QVNavCellValue::Water);
    EXPECT_EQ(imageAt(c), "cell_water128.png");
    tapCell(1, 1);
    EXPECT_EQ(board()->getCellCurrent(c), QVNavCellValue::Ship);
    EXPECT_EQ(historySteps(), 1);
    tapCell(1, 1);
    EXPECT_EQ(board()->getCellCurrent(c), QVNavCellValue::Empty);
    EXPECT_EQ(imageAt(c), "");
    EXPECT_FALSE(board()->hasUndo());
}

TEST_F(TapTest, UndoAfterTheSecondTapRestoresTheEmptyCell) {
    openPuzzle(kHarbour);
    makeView();
    tapCell(1, 1);
    tapCell(1, 1);
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(board()->getCellCurrent(cell(1, 1)), QVNavCellValue::Empty);
    EXPECT_FALSE(board()->hasUndo());
    // The cycle starts over after the undo.
    EXPECT_EQ(view_->getTapCount(), 0);
    tapCell(1, 1);
    EXPECT_EQ(board()->getCellCurrent(cell(1, 1)), QVNavCellValue::Water);
}

}  // namespace
}  // namespace navgui_test
