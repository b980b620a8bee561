// Checking, hint colours, auto-fill and the host's actions: crosses black in a conflict and
// red otherwise, the play time paused around a check, full lines grey or red with the
// completed-lines setting, auto-fill around ships and along complete lines as one undo step
// whose undo and redo make no new water, switching auto-fill on, and restart.
#include "NavGuiFixture.h"

namespace navgui_test {
namespace {

// Ships: (0,0)-(1,0), (0,2)-(0,3), (3,2)-(3,4), (5,0), (5,5).
const Picture kOpen = {
    "#.##..",
    "#.....",
    "......",
    "..###.",
    "......",
    "#....#",
};

class CheckTest : public NavGuiTest {
protected:
    void openWith(const Picture& current, std::vector<int> marks = {}) {
        ship_test::SaveState state;
        state.current = current;
        state.marks = std::move(marks);
        openPuzzle(kOpen, state);
        makeView();
    }
    void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }
};

TEST_F(CheckTest, WrongCellsGetCrossesBlackInAConflictAndRedOtherwise) {
    // (2,0) and (4,4): water, right. (1,1): a ship on water, touching (0,0) diagonally: wrong
    // and in a conflict. (3,2): water on a ship: wrong.
    openWith({"#.....", ".#....", "~.....", "..~...", "....~.", "......"});
    post(NOTIFY_ACTION_CHECK_PUZZLE);
    const QVGenModelIntSet* wrong = view_->getErrorCells();
    EXPECT_EQ(wrong->count(), 2);
    ASSERT_NE(crossAt(cell(1, 1)), nullptr);
    ASSERT_NE(crossAt(cell(3, 2)), nullptr);
    EXPECT_TRUE(same(crossAt(cell(1, 1))->getColor(), QVNavGuiBoard::kBlack));
    EXPECT_TRUE(same(crossAt(cell(3, 2))->getColor(), QVNavGuiBoard::kConflictColor));
    EXPECT_EQ(crossAt(cell(0, 0)), nullptr);  // a right ship cell whose shape is not contradicted
    EXPECT_EQ(crossAt(cell(2, 0)), nullptr);
    EXPECT_EQ(crossAt(cell(0, 1)), nullptr);  // empty cells are never wrong
    EXPECT_EQ(crossAt(cell(1, 1))->getPosition(), eng::Point(32, 4 * 32));
    // The play time runs again after the check of an unsolved board.
    EXPECT_FALSE(QVGenPuzzle::mainPuzzle()->getPlayTimePaused());
    // All crosses in one draw call with the cells (drawn on the atlas's white texel).
    auto frame = render();
    const eng::Point p = viewOf(eng::Point(32 + 8, 4 * 32 + 8));
    const eng::Color4B onBar = frame->getPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_LT(onBar.r + onBar.g + onBar.b, 200) << "a black bar across (1,1)";
    // The next touch removes them.
    down(centreOf(4, 0));
    EXPECT_EQ(layer(8)->getChildrenCount(), 0u);
    EXPECT_EQ(view_->getErrorCells()->count(), 0);
    up(centreOf(4, 0));
}

TEST_F(CheckTest, ABoardOfEmptyAndRightCellsHasNoCross) {
    openWith({"#~....", "#~....", "~~....", "......", "......", "......"});
    post(NOTIFY_ACTION_CHECK_PUZZLE);
    EXPECT_EQ(view_->getErrorCells()->count(), 0);
    EXPECT_EQ(layer(8)->getChildrenCount(), 0u);
}

TEST_F(CheckTest, FullLinesAreGreyOrRedWithTheCompletedLinesSetting) {
    // Row 1 full with one ship cell (hint 1) but in the wrong place; row 2 full and right.
    struct Case {
        bool completedLines;
        eng::Color3B row1, row2, row0;
    };
    for (const Case& c : {Case{false, QVNavGuiBoard::kCompletedLineColor, QVNavGuiBoard::kCompletedLineColor,
                               QVNavGuiBoard::kShipColor},
                          Case{true, QVNavGuiBoard::kConflictColor, QVNavGuiBoard::kCompletedLineColor,
                               QVNavGuiBoard::kShipColor}}) {
        SCOPED_TRACE(c.completedLines);
        eng::UserDefault::getInstance()->setBoolForKey(QVNavGuiBoard::SETTINGS_COMPLETED_LINES, c.completedLines);
        openWith({"#.....", "~~~~#~", "~~~~~~", "......", "......", "......"});
        EXPECT_EQ(view_->getIsCompletedLinesOn(), c.completedLines);
        EXPECT_TRUE(same(hintColour(1), c.row1));
        EXPECT_TRUE(same(hintColour(2), c.row2));
        EXPECT_TRUE(same(hintColour(0), c.row0));
        view_->removeFromParent();
        QVGenPuzzle::closeMainPuzzle();
    }
    // Switching the setting recolours the hints at once.
    eng::UserDefault::getInstance()->setBoolForKey(QVNavGuiBoard::SETTINGS_COMPLETED_LINES, false);
    openWith({"#.....", "~~~~#~", "~~~~~~", "......", "......", "......"});
    setSetting(QVNavGuiBoard::SETTINGS_COMPLETED_LINES, true);
    EXPECT_TRUE(same(hintColour(1), QVNavGuiBoard::kConflictColor));
    setSetting(QVNavGuiBoard::SETTINGS_COMPLETED_LINES, false);
    EXPECT_TRUE(same(hintColour(1), QVNavGuiBoard::kCompletedLineColor));
}

TEST_F(CheckTest, HintsTakeTheirColourAfterTheGesture) {
    openWith({"......", "~~~~~.", "......", "......", "......", "......"});
    tapCell(1, 5);
    // The refresh waits 0.6 s after the last gesture.
    EXPECT_TRUE(same(hintColour(1), QVNavGuiBoard::kShipColor));
    tick(0.65f);
    EXPECT_TRUE(same(hintColour(1), QVNavGuiBoard::kCompletedLineColor));
}

TEST_F(CheckTest, AutoFillCascadesAsOneStepAndHistoryReplaysItWithoutNewWater) {
    eng::UserDefault::getInstance()->setBoolForKey(QVNavGuiBoard::SETTINGS_AUTOFILL, true);
    openWith({"......", "......", "......", "......", "......", "......"});
    ASSERT_TRUE(view_->getIsAutofillOn());
    // The board loaded with auto-fill on was filled where the lines are complete: rows 2
    // and 4 and column 1 have a hint of 0.
    const std::string start = grid();
    EXPECT_EQ(start, rows({".~....", ".~....", "~~~~~~", ".~....", "~~~~~~", ".~...."}));
    // One ship cell at (5,5): water on its diagonal neighbours inside the grid; column 5 and
    // row... (5,5) alone completes column 5 (hint 1), which fills it.
    tapCell(5, 5);
    tapCell(5, 5);
    const std::string after = grid();
    EXPECT_EQ(after, rows({".~...~", ".~...~", "~~~~~~", ".~...~", "~~~~~~", ".~...#"}));
    // The whole cascade is the tap's one step.
    post(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(grid(), start);
    post(NOTIFY_ACTION_REDO);
    EXPECT_EQ(grid(), after);
    post(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(grid(), start);
}

TEST_F(CheckTest, AGivenSingleShipGetsWaterAllRoundAndAMiddlePartOnlyDiagonally) {
    const Picture solution = {"......", ".S....", "......", "..#S#.", "......", "......"};
    eng::UserDefault::getInstance()->setBoolForKey(QVNavGuiBoard::SETTINGS_AUTOFILL, true);
    openPuzzle(solution);
    makeView();
    const std::string g = grid();
    // Around (1,1), a single: all eight neighbours. Around (3,3), a middle part: its
    // diagonals, not its ends (rows 2 and 4 fill anyway: their hints are 0).
    for (auto rc : {std::make_pair(0, 0), std::make_pair(0, 1), std::make_pair(0, 2), std::make_pair(1, 0),
                    std::make_pair(1, 2), std::make_pair(2, 0), std::make_pair(2, 1), std::make_pair(2, 2)}) {
        EXPECT_EQ(board()->getCellCurrent(cell(rc.first, rc.second)), QVNavCellValue::Water) << rc.first << "," << rc.second;
    }
    for (auto rc : {std::make_pair(2, 4), std::make_pair(4, 2), std::make_pair(4, 4)}) {
        EXPECT_EQ(board()->getCellCurrent(cell(rc.first, rc.second)), QVNavCellValue::Water) << rc.first << "," << rc.second;
    }
    EXPECT_NE(board()->getCellCurrent(cell(3, 2)), QVNavCellValue::Water) << g;
    EXPECT_NE(board()->getCellCurrent(cell(3, 4)), QVNavCellValue::Water) << g;
}

TEST_F(CheckTest, SwitchingAutoFillOnFillsTheBoardInOneStepOnlyOnce) {
    openWith({"#.....", "......", "......", "......", "......", "......"});
    ASSERT_FALSE(view_->getIsAutofillOn());
    const std::string before = grid();
    setSetting(QVNavGuiBoard::SETTINGS_AUTOFILL, true);
    const std::string filled = grid();
    EXPECT_NE(filled, before);
    EXPECT_EQ(board()->getCellCurrent(cell(1, 1)), QVNavCellValue::Water);  // the ship's diagonal neighbour
    post(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(grid(), before);
    post(NOTIFY_ACTION_REDO);
    EXPECT_EQ(grid(), filled);
    // On again while on: nothing.
    setSetting(QVNavGuiBoard::SETTINGS_AUTOFILL, true);
    EXPECT_EQ(grid(), filled);
    // Off and on again: a fill (of nothing new) as one step at most.
    setSetting(QVNavGuiBoard::SETTINGS_AUTOFILL, false);
    setSetting(QVNavGuiBoard::SETTINGS_AUTOFILL, true);
    EXPECT_EQ(grid(), filled);
}

TEST_F(CheckTest, RestartClearsValuesMarksAndPencilMarkMode) {
    std::vector<int> marks(36, 0);
    marks[9] = 2;
    marks[10] = 1;
    openWith({"#~....", "......", "......", "......", "......", "......"}, marks);
    post(NOTIFY_ACTION_PENCILMARKS_TOGGLE);
    ASSERT_TRUE(view_->getIsPencilmarksMode());
    ASSERT_EQ(layer(10)->getChildrenCount(), 2u);
    post(NOTIFY_ACTION_RESTART);
    EXPECT_FALSE(view_->getIsPencilmarksMode());
    EXPECT_EQ(layer(10)->getChildrenCount(), 0u);
    EXPECT_EQ(board()->getCellPencilmark(9), 0);
    EXPECT_EQ(grid(), rows({"......", "......", "......", "......", "......", "......"}));
    EXPECT_EQ(layer(4)->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace navgui_test
