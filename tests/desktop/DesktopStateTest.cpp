// The desktop state JSON for tests and embedders (undo and redo, where the board and the
// ships panel lie on the surface, the surface's size) and the entry points of keys and the
// secondary button, through the exported functions as a host calls them.
#include <gtest/gtest.h>

#include "DesktopFixture.h"
#include "generic/shell/EntryPoints.h"
#include "host/desktop/native/DesktopCore.h"
#include "navora/app/NavPuzzleActivityEntryPoints.h"
#include "navora/model/QVNavModelBoard.h"

namespace desktop_test {
namespace {

class DesktopStateTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        installBundledPuzzle();
        open(shell_test::kPuzzleId);
        ASSERT_NE(board(), nullptr);
    }
    static int current(int row, int col) { return board()->getCellCurrent(board()->getCellIndex(row, col)); }
    struct Box {
        double x, y, w, h;
    };
    static Box box(const Json& r) { return {r["x"].number, r["y"].number, r["w"].number, r["h"].number}; }
    static void expectInside(const Box& b, double width, double height) {
        EXPECT_GE(b.x, -0.5);
        EXPECT_GE(b.y, -0.5);
        EXPECT_LE(b.x + b.w, width + 0.5);
        EXPECT_LE(b.y + b.h, height + 0.5);
        EXPECT_GT(b.w, 0);
        EXPECT_GT(b.h, 0);
    }
};

TEST_F(DesktopStateTest, RedoIsReportedWhileUndoIsNot) {
    play(1, 1, 1);
    Json state = Json::parse(DesktopCore::stateJson());
    EXPECT_TRUE(state["hasUndo"].flag);
    EXPECT_FALSE(state["hasRedo"].flag);
    // The only move undone: nothing to undo, the move to redo.
    board()->undo(false);
    state = Json::parse(DesktopCore::stateJson());
    EXPECT_FALSE(state["hasUndo"].flag);
    EXPECT_TRUE(state["hasRedo"].flag);
}

TEST_F(DesktopStateTest, FrameAndPanelLieOnTheSurfaceAndFollowAResize) {
    Json state = Json::parse(DesktopCore::stateJson());
    EXPECT_EQ(state["surface"]["w"].number, shell_test::kWidth);
    EXPECT_EQ(state["surface"]["h"].number, shell_test::kHeight);
    Box frame = box(state["frame"]), panel = box(state["panel"]);
    expectInside(frame, shell_test::kWidth, shell_test::kHeight);
    expectInside(panel, shell_test::kWidth, shell_test::kHeight);
    // Portrait: the panel below the board (view pixels, y down).
    EXPECT_GE(panel.y, frame.y + frame.h - 0.5);
    // The frame is where the cells are: the centre of cell (0, 0) lies in its first cell.
    float x = 0, y = 0;
    ASSERT_TRUE(DesktopCore::cellViewPoint(0, 0, &x, &y));
    const int cols = board()->getColsCount();
    EXPECT_NEAR(x, frame.x + frame.w / (cols + 1) / 2, 1.0);
    EXPECT_NEAR(y, frame.y + frame.h / (board()->getRowsCount() + 1) / 2, 1.0);

    // Turned to landscape: at once, the panel beside the board.
    Java_com_quovelle_engine_EngineRenderer_nativeOnSurfaceChanged(nullptr, nullptr, 480, 320);
    frames(1);
    state = Json::parse(DesktopCore::stateJson());
    EXPECT_EQ(state["surface"]["w"].number, 480);
    EXPECT_EQ(state["surface"]["h"].number, 320);
    frame = box(state["frame"]);
    panel = box(state["panel"]);
    expectInside(frame, 480, 320);
    expectInside(panel, 480, 320);
    EXPECT_GE(panel.x, frame.x + frame.w - 0.5);
}

TEST_F(DesktopStateTest, KeysAndTheSecondaryButtonThroughTheEntryPoints) {
    // Keys: the first arrow shows the frame on (0, 0), the next moves it; water there.
    ASSERT_EQ(current(0, 1), QVNavCellValue::Empty);
    EXPECT_TRUE(Java_com_quovelle_navora_NavPuzzleActivity_nativeKey(nullptr, nullptr, 2, JNI_FALSE));
    EXPECT_TRUE(Java_com_quovelle_navora_NavPuzzleActivity_nativeKey(nullptr, nullptr, 2, JNI_FALSE));
    EXPECT_TRUE(Java_com_quovelle_navora_NavPuzzleActivity_nativeKey(nullptr, nullptr, 6, JNI_FALSE));
    frames(1);
    EXPECT_EQ(current(0, 1), QVNavCellValue::Water);
    // An unknown key is not used.
    EXPECT_FALSE(Java_com_quovelle_navora_NavPuzzleActivity_nativeKey(nullptr, nullptr, 99, JNI_FALSE));

    // A right click on an empty cell: water, where a left click would cycle to water too;
    // on a ship part it gives water where a left click would empty it.
    float x = 0, y = 0;
    board()->startHistoryGroup();
    board()->setCellCurrent(board()->getCellIndex(2, 2), qvnav::toInt(QVNavCellValue::Ship), true, nullptr);
    board()->endHistoryGroup();
    ASSERT_TRUE(DesktopCore::cellViewPoint(2, 2, &x, &y));
    Java_com_quovelle_navora_NavPuzzleActivity_nativeSecondaryButton(nullptr, nullptr, JNI_TRUE);
    Java_com_quovelle_engine_EngineRenderer_nativeTouchesBegin(nullptr, nullptr, 0, x, y);
    frames(1);
    Java_com_quovelle_engine_EngineRenderer_nativeTouchesEnd(nullptr, nullptr, 0, x, y);
    Java_com_quovelle_navora_NavPuzzleActivity_nativeSecondaryButton(nullptr, nullptr, JNI_FALSE);
    frames(1);
    EXPECT_EQ(current(2, 2), QVNavCellValue::Water);
    // The next left click cycles again.
    Java_com_quovelle_engine_EngineRenderer_nativeTouchesBegin(nullptr, nullptr, 0, x, y);
    frames(1);
    Java_com_quovelle_engine_EngineRenderer_nativeTouchesEnd(nullptr, nullptr, 0, x, y);
    frames(1);
    EXPECT_EQ(current(2, 2), QVNavCellValue::Ship);
}

}  // namespace
}  // namespace desktop_test
