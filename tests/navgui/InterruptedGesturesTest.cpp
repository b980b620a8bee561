// Gestures the player does not finish: touches the system takes away (the application going
// to the background, a system gesture), the application closing with a finger down, and host
// actions arriving while a finger is on the board. None of them may leave a change the player
// did not make, a history group left open, or documents that disagree with the board.
#include "NavGuiFixture.h"

namespace navgui_test {
namespace {

using eng::Point;

class InterruptedGesturesTest : public NavGuiTest {
protected:
    void cancel(const Point& boardPoint, int id = 1) {
        const Point v = viewOf(boardPoint);
        input()->touchesCancel(&id, &v.x, &v.y, 1);
    }
    void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }
    std::string savedDocument() const { return eng_test::readFile(puzzleDir() + "/save.xml"); }
};

TEST_F(InterruptedGesturesTest, ATouchTheSystemTakesAwayTapsNothing) {
    openEmptyGesturePuzzle();
    // A short, still touch: lifted, it would be a tap. The system cancels it instead, once
    // through the touch entry and once the way pausing the application does, which then
    // writes the documents.
    down(centreOf(1, 1));
    tick(0.05f);
    cancel(centreOf(1, 1));
    down(centreOf(2, 2));
    tick(0.05f);
    input()->cancelAllTouches();
    post(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_EQ(grid(), rows(gestureEmpty()));
    EXPECT_FALSE(board()->hasUndo());
    // The save written on closing is that of a board nobody played on.
    EXPECT_NE(savedDocument().find("<empty />"), std::string::npos) << savedDocument();
    // The next touch is a tap as usual.
    tapCell(1, 1);
    EXPECT_EQ(board()->getCellCurrent(cell(1, 1)), QVNavCellValue::Water);
}

TEST_F(InterruptedGesturesTest, AHostActionDuringADragActsOnWholeGestures) {
    struct Case {
        const char* action;
        Picture after;  // when the finger has gone on and lifted
        int steps;
    };
    const Case cases[] = {
        // The drag so far is one step, and that step is what the undo takes back.
        {NOTIFY_ACTION_UNDO, {"......", "......", "......", "......", "....W.", "..~..."}, 1},
        {NOTIFY_ACTION_RESTART, {"......", "......", "......", "......", "....W.", "......"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        openEmptyGesturePuzzle();
        tapCell(5, 2);
        down(centreOf(1, 0));
        for (int col = 1; col <= 2; ++col) {
            tick(0.016f);
            moveTo(centreOf(1, col));
        }
        post(c.action);
        // The finger goes on along the row; the ended gesture paints no more.
        for (int col = 3; col <= 5; ++col) {
            tick(0.016f);
            moveTo(centreOf(1, col));
        }
        up(centreOf(1, 5));
        settle();
        EXPECT_EQ(grid(), rows(c.after));
        EXPECT_FALSE(board()->getIsInGroupUpdate());
        EXPECT_EQ(historySteps(), c.steps);
        while (board()->hasUndo()) post(NOTIFY_ACTION_UNDO);
        EXPECT_EQ(grid(), rows(gestureEmpty()));
        view_->removeFromParent();
        QVGenPuzzle::closeMainPuzzle();
    }
}

}  // namespace
}  // namespace navgui_test
