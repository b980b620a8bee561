// The board layer's geometry, zoom and pan limits, cursor and "gui.xml", on a 320 x 480
// phone window with cells of 32.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "engine/platform/Log.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/model/QVGenModelUpdateNotification.h"

namespace gui_test {
namespace {

using eng::Point;
using eng::Rect;
using eng::Size;

class BoardLayoutTest : public BoardFixture {
protected:
    eng::RefPtr<QVGenModelPosition> cursorCell() const {
        return view_->getCursorPositionAt(view_->getCursor()->getPosition());
    }
    std::string guiXml(const std::string& inside) const {
        return "<?xml version=\"1.0\"?>\n<gui>" + inside + "</gui>\n";
    }
};

TEST_F(BoardLayoutTest, PhoneWindowLimitsOfATenByTenBoard) {
    openPuzzle(10, 10);
    TestGameView* view = makeView();
    const Size win(320, 480);
    EXPECT_FLOAT_EQ(view->getZoomFactorForWinSize(win), 1.0f);
    EXPECT_FLOAT_EQ(view->getInitialZoomForWinSize(win), 0.875f);  // min(280/320, 440/320)
    EXPECT_FLOAT_EQ(view->getMaxZoomForWinSize(win), 2.4f);
    EXPECT_FLOAT_EQ(view->getMinZoomForWinSize(win), 0.53125f);  // min(0.875, 17/32)
    // The fresh view fits the board and hangs it 20 points below the top edge.
    EXPECT_FLOAT_EQ(view->getScale(), 0.875f);
    EXPECT_EQ(view->getPosition(), Point(20, 180));
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->getBoardFrame(), Rect(20, 180, 279, 279));

    model()->solve();
    EXPECT_FLOAT_EQ(view->getMinZoomForWinSize(win), 0.375f);  // min(0.875 * 0.75, 12/32)
}

TEST_F(BoardLayoutTest, TabletLimitsUseTheirOwnBaseAndCellSizes) {
    tablet_ = true;
    openPuzzle(10, 10);
    TestGameView* view = makeView();
    EXPECT_FLOAT_EQ(view->getZoomFactorForWinSize(Size(768, 1024)), 1.0f);
    EXPECT_FLOAT_EQ(view->getZoomFactorForWinSize(Size(1024, 768)), 1.0f);
    EXPECT_FLOAT_EQ(view->getZoomFactorForWinSize(Size(2048, 1536)), 2.0f);
    EXPECT_FLOAT_EQ(view->getMaxZoomForWinSize(Size(768, 1024)), 3.0f);
    // min(fit, 23/32): the fit of a 320-point board into 768 x 1024 is larger.
    EXPECT_FLOAT_EQ(view->getMinZoomForWinSize(Size(768, 1024)), 23.0f / 32.0f);
}

TEST_F(BoardLayoutTest, PanClampKeepsTheMarginOrCentresTheBoard) {
    openPuzzle(10, 10);
    TestGameView* view = makeView();
    // At 0.875 the board is 280 x 280: every request ends at (20, 180).
    for (const Point& asked : {Point(0, 0), Point(-500, 900), Point(300, -300), Point(20, 180)}) {
        view->pan(asked, nullptr);
        EXPECT_EQ(view->getPosition(), Point(20, 180)) << asked.x << "," << asked.y;
    }
    // At 2.0 the board is 640 x 640: it moves until its edge is 20 inside the window.
    view->zoom(2.0f, Point(0, 0));
    view->pan(Point(100, 100), nullptr);
    EXPECT_EQ(view->getPosition(), Point(20, 20));
    view->pan(Point(-1000, -1000), nullptr);
    EXPECT_EQ(view->getPosition(), Point(320 - 640 - 20, 480 - 640 - 20));
    // A board narrower and much shorter than the window: centred across, and the gap above
    // never exceeds the gap at the sides.
    view->zoom(0.6f, Point(0, 0));  // 192 x 192
    view->pan(Point(0, 0), nullptr);
    EXPECT_EQ(view->getPosition(), Point(64, 480 - 192 - 64));
}

TEST_F(BoardLayoutTest, ZoomKeepsThePivotAndFollowsTheDefaultZoom) {
    openPuzzle(10, 10);
    TestGameView* view = makeView();
    EXPECT_TRUE(view->atDefaultZoom());
    // Zooming to the current scale while at the default zoom goes to the default zoom.
    EXPECT_FLOAT_EQ(view->zoom(0.875f, Point(0, 0)), 0.875f);
    view->setScale(1.0f);
    EXPECT_FLOAT_EQ(view->zoom(1.0f, Point(0, 0)), 0.875f);
    // Away from it the pivot keeps its window point (while the pan clamp allows it).
    const Point pivot(160, 160);
    EXPECT_FLOAT_EQ(view->zoom(2.0f, pivot), 2.0f);
    EXPECT_FALSE(view->atDefaultZoom());
    const Point inner(100, 100);
    const Point before = view->convertToWorldSpace(inner);
    view->zoom(2.2f, inner);
    const Point after = view->convertToWorldSpace(inner);
    EXPECT_NEAR(after.x, before.x, 0.01);
    EXPECT_NEAR(after.y, before.y, 0.01);
    // Requests outside the limits are clamped.
    EXPECT_FLOAT_EQ(view->zoom(9.0f, Point(0, 0)), 2.4f);
    EXPECT_FLOAT_EQ(view->zoom(0.01f, Point(0, 0)), 0.53125f);
    // With an action list nothing changes at once; the actions get there in 0.2 s.
    auto actions = eng::Array::create();
    EXPECT_FLOAT_EQ(view->zoom(2.0f, Point(0, 0), actions.get()), 2.0f);
    EXPECT_EQ(actions->count(), 2u);
    EXPECT_FLOAT_EQ(view->getScale(), 0.53125f);
}

TEST_F(BoardLayoutTest, RotationRefitsABoardAtItsDefaultZoom) {
    openPuzzle(10, 10);
    TestGameView* view = makeView();
    glView_->setFrameSize(480, 320);
    view->rotateBoardToOrientation();
    EXPECT_FLOAT_EQ(view->getScale(), 280.0f / 320.0f);  // min(440/320, 280/320)
    // 280 x 280 in 480 x 320: centred across, the same gap at the top.
    EXPECT_EQ(view->getPosition(), Point(100, 20));
}

TEST_F(BoardLayoutTest, CellGeometry) {
    openPuzzle(10, 10);
    TestGameView* view = makeView();
    auto at = view->getCellPositionAt(Point(40, 300));
    EXPECT_EQ(at->getRow(), 0);
    EXPECT_EQ(at->getCol(), 1);
    EXPECT_EQ(view->getCellIndexAt(Point(40, 300)), 1);
    EXPECT_EQ(view->getCellAnchorAt(Point(40, 300)), Point(32, 288));
    EXPECT_EQ(view->getCellCenterAt(Point(40, 300)), Point(48, 304));
    auto position = QVGenModelPosition::create(9, 2);
    EXPECT_EQ(view->getCellAnchorByPosition(position.get()), Point(64, 0));
    EXPECT_EQ(view->getCellCenterByIndex(92), Point(80, 16));
    EXPECT_EQ(view->getCellsOrigin(), Point(0, 320));
    EXPECT_EQ(view->getCursorBounds(), Rect(16, 16, 288, 288));
    // Left of or below the board there is no cell.
    for (const Point& off : {Point(-1, 100), Point(100, -0.5f), Point(320, 100), Point(100, 320)}) {
        EXPECT_LT(view->getCellIndexAt(off), 0) << off.x << "," << off.y;
        EXPECT_FALSE(view->getIsPointOnBoard(off));
    }
}

TEST_F(BoardLayoutTest, CursorMovesAreClampedToTheCellCentresAndSelectTheCell) {
    openPuzzle(10, 10);
    TestGameView* view = makeView();
    // A reset puts the cursor in the middle cell (4, 4).
    EXPECT_EQ(view->getCursor()->getPosition(), Point(144, 176));
    EXPECT_EQ(model()->getSelectedCellIndex(), 44);
    view->refreshCursorLocation(Point(-1000, 1000));
    EXPECT_EQ(view->getCursor()->getPosition(), Point(16, 304));
    EXPECT_EQ(model()->getSelectedCellIndex(), 0);
    EXPECT_TRUE(view->getCursor()->isVisible());
    model()->solve();
    view->refreshCursorLocation(Point(0, 0));
    EXPECT_FALSE(view->getCursor()->isVisible());
}

TEST_F(BoardLayoutTest, FreshViewWritesItsResetState) {
    openPuzzle(10, 10);
    makeView();
    EXPECT_EQ(eng_test::readFile(guiPath()),
              "<?xml version=\"1.0\"?>\n"
              "<gui>\n"
              "\t<Scale value=\"0.875\" />\n"
              "\t<Position x=\"20\" y=\"180\" />\n"
              "\t<Cursor row=\"4\" col=\"4\" />\n"
              "</gui>\n");
}

TEST_F(BoardLayoutTest, StoredStateIsRestoredThroughTheLimits) {
    openPuzzle(10, 10);
    ASSERT_TRUE(eng_test::writeFile(
        guiPath(), guiXml("<Scale value=\"2\"/><Position x=\"-100\" y=\"-5000\"/><Cursor row=\"1\" col=\"3\"/>")));
    TestGameView* view = makeView();
    EXPECT_FLOAT_EQ(view->getScale(), 2.0f);
    EXPECT_EQ(view->getPosition(), Point(-100, 480 - 640 - 20));
    EXPECT_FLOAT_EQ(view->lastZoom(), 2.0f);
    EXPECT_EQ(cursorCell()->getRow(), 1);
    EXPECT_EQ(cursorCell()->getCol(), 3);
    EXPECT_EQ(model()->getSelectedCellIndex(), 13);
}

struct MissingValueCase {
    const char* name;
    const char* inside;
    float scale;
    Point position;
    int row, col;
};

void PrintTo(const MissingValueCase& c, std::ostream* os) { *os << c.name; }

class GuiDocumentValues : public BoardLayoutTest, public ::testing::WithParamInterface<MissingValueCase> {};

TEST_P(GuiDocumentValues, MissingOrBrokenValuesTakeTheirDefaults) {
    const MissingValueCase& c = GetParam();
    openPuzzle(9, 9);
    ASSERT_TRUE(eng_test::writeFile(guiPath(), guiXml(c.inside)));
    TestGameView* view = makeView();
    EXPECT_FLOAT_EQ(view->getScale(), c.scale);
    EXPECT_EQ(view->getPosition(), c.position);
    EXPECT_EQ(cursorCell()->getRow(), c.row);
    EXPECT_EQ(cursorCell()->getCol(), c.col);
    EXPECT_TRUE(std::isfinite(view->getPosition().x) && std::isfinite(view->getPosition().y));
}

// 9 x 9 cells of 32 = 288: initial zoom min(280, 440) / 288, placed at (20, 480 - 280 - 20).
constexpr float kFit = 280.0f / 288.0f;
const Point kFitPosition(20, 180);

INSTANTIATE_TEST_SUITE_P(
    Cases, GuiDocumentValues,
    ::testing::Values(
        // No "col": C/2 - 1 = 3, not the middle column 4 a reset uses.
        MissingValueCase{"NoColumn", "<Scale value=\"2\"/><Position x=\"0\" y=\"0\"/><Cursor row=\"2\"/>", 2.0f,
                         Point(0, 0), 2, 3},
        MissingValueCase{"NoCursorAttributes", "<Scale value=\"2\"/><Position x=\"0\" y=\"0\"/><Cursor/>", 2.0f,
                         Point(0, 0), 4, 3},
        // A stored scale equal to the fresh layer's 1.0 loads as the initial zoom.
        MissingValueCase{"ScaleOfOne", "<Scale value=\"1\"/>", kFit, kFitPosition, 4, 3},
        MissingValueCase{"NoScale", "<Position x=\"5\" y=\"5\"/>", kFit, kFitPosition, 4, 3},
        MissingValueCase{"NotANumber", "<Scale value=\"nan\"/><Position x=\"inf\" y=\"-inf\"/>", kFit,
                         kFitPosition, 4, 3},
        MissingValueCase{"TrailingText", "<Scale value=\"2abc\"/><Position x=\"1e40\" y=\"\"/>", kFit,
                         kFitPosition, 4, 3},
        MissingValueCase{"HugeCursor", "<Scale value=\"2\"/><Position x=\"0\" y=\"0\"/>"
                         "<Cursor row=\"99999999999\" col=\"x\"/>", 2.0f, Point(0, 0), 4, 3},
        MissingValueCase{"OtherRootName", "", kFit, kFitPosition, 4, 3}),
    [](const ::testing::TestParamInfo<MissingValueCase>& info) { return std::string(info.param.name); });

TEST_F(BoardLayoutTest, UnparsableDocumentIsResetAndWrittenAnew) {
    openPuzzle(9, 9);
    ASSERT_TRUE(eng_test::writeFile(guiPath(), "<gui><Scale value=\"2\"></gui"));
    TestGameView* view = makeView();
    EXPECT_FLOAT_EQ(view->getScale(), kFit);
    EXPECT_EQ(cursorCell()->getCol(), 4);
    EXPECT_NE(eng_test::readFile(guiPath()).find("<Cursor row=\"4\" col=\"4\" />"), std::string::npos);
}

TEST_F(BoardLayoutTest, UnreadableDocumentIsKeptAsideWithTheReasonAndTheViewOpensWithDefaults) {
    openPuzzle(9, 9);
    const std::string stored = guiXml("<Scale value=\"2\"/><Position x=\"0\" y=\"0\"/><Cursor row=\"1\" col=\"1\"/>");
    const struct {
        const char* name;
        std::string text;
        uintmax_t size;  // > the text's length: the file is extended (sparse) to this size
        const char* reason;
    } cases[] = {
        {"not parsable", "<gui><Scale value=\"2\"></gui", 0, "Start-end tags mismatch"},
        {"too large", stored, eng::FileUtils::kDefaultMaxFileBytes + 1, "too large (more than 67108864 bytes)"},
    };
    int kept = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's copy gets a name of its own: the earlier one is never overwritten.
        const std::string aside = guiPath() + ".unreadable" + (kept++ ? "." + std::to_string(kept) : "");
        ASSERT_TRUE(eng_test::writeFile(guiPath(), c.text));
        if (c.size > c.text.size()) std::filesystem::resize_file(guiPath(), c.size);
        const uintmax_t size = std::filesystem::file_size(guiPath());
        eng::LogCapture log;
        TestGameView* view = makeView();
        const std::vector<eng::LogLine> expected = {
            {eng::LOG_ERROR, "Navora",
             "QVGenGuiBoard::loadGuiDataFromXML -> gui file " + guiPath() + " load error. " + c.reason},
            {eng::LOG_WARN, "Navora",
             "QVGenGuiBoard::loadGuiDataFromXML -> gui file " + guiPath() + " kept as " + aside}};
        EXPECT_EQ(log.matching("gui file"), expected);
        // The view opens with its defaults, written as a new "gui.xml"; the unreadable one is
        // kept whole beside it and survives the next write.
        EXPECT_FLOAT_EQ(view->getScale(), kFit);
        EXPECT_EQ(view->getPosition(), kFitPosition);
        EXPECT_EQ(cursorCell()->getRow(), 4);
        EXPECT_EQ(cursorCell()->getCol(), 4);
        EXPECT_NE(eng_test::readFile(guiPath()).find("<Cursor row=\"4\" col=\"4\" />"), std::string::npos);
        eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_APP_CLOSING);
        ASSERT_TRUE(eng_test::fileExists(aside));
        EXPECT_EQ(std::filesystem::file_size(aside), size);
        EXPECT_NE(eng_test::readFile(guiPath()).find("<gui>"), std::string::npos);
        view->removeFromParent();
    }
}

TEST_F(BoardLayoutTest, OpeningRemovesTemporariesAKilledWriteLeft) {
    openPuzzle(9, 9);
    ASSERT_TRUE(eng_test::writeFile(guiPath(), guiXml("<Scale value=\"2\"/><Position x=\"0\" y=\"0\"/>")));
    const std::string stale = guiPath() + ".tmp-a1B2c3";
    const std::string other = puzzleDir() + "/save.xml.tmp-a1B2c3";
    ASSERT_TRUE(eng_test::writeFile(stale, "<gui>"));
    ASSERT_TRUE(eng_test::writeFile(other, "<save>"));
    // A readable document is restored without a write: only the opening can have removed it.
    TestGameView* view = makeView();
    EXPECT_FLOAT_EQ(view->getScale(), 2.0f);
    EXPECT_FALSE(eng_test::fileExists(stale));
    EXPECT_TRUE(eng_test::fileExists(other));  // another document's temporary is not this one's
    EXPECT_FALSE(eng_test::fileExists(guiPath() + ".unreadable"));
}

TEST_F(BoardLayoutTest, ExtremeCursorCellStaysFinite) {
    openPuzzle(10, 10);
    ASSERT_TRUE(eng_test::writeFile(guiPath(), guiXml("<Cursor row=\"2147483647\" col=\"-2147483648\"/>")));
    TestGameView* view = makeView();
    const Point c = view->getCursor()->getPosition();
    EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
    EXPECT_LT(model()->getSelectedCellIndex(), 0);
}

TEST_F(BoardLayoutTest, ClosingWritesTheStateUnlessTheBoardIsCleared) {
    openPuzzle(10, 10);
    TestGameView* view = makeView();
    view->zoom(2.0f, Point(0, 0));
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_NE(eng_test::readFile(guiPath()).find("<Scale value=\"2\" />"), std::string::npos);

    // Clearing resets the view and writes the reset state; the cleared board then writes
    // nothing when the application goes to the background.
    model()->clear();
    EXPECT_FLOAT_EQ(view->getScale(), 0.875f);
    EXPECT_NE(eng_test::readFile(guiPath()).find("<Scale value=\"0.875\" />"), std::string::npos);
    ASSERT_TRUE(eng::FileUtils::getInstance()->removeFile(guiPath()));
    view->zoom(2.0f, Point(0, 0));
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_PUZZLE_CLOSING);
    EXPECT_FALSE(eng_test::fileExists(guiPath()));
}

TEST_F(BoardLayoutTest, ClearedBoardIgnoresTheStoredState) {
    openPuzzle(10, 10, /*played=*/false);
    ASSERT_TRUE(eng_test::writeFile(guiPath(), guiXml("<Scale value=\"2\"/><Cursor row=\"1\" col=\"1\"/>")));
    TestGameView* view = makeView();
    EXPECT_FLOAT_EQ(view->getScale(), 0.875f);
    EXPECT_EQ(cursorCell()->getCol(), 1);  // the cursor is still restored
}

TEST_F(BoardLayoutTest, ViewWithoutZoomingIgnoresTheStoredScale) {
    openPuzzle(10, 10);
    ASSERT_TRUE(eng_test::writeFile(guiPath(), guiXml("<Scale value=\"2\"/><Position x=\"0\" y=\"0\"/>")));
    TestGameView* view = makeView(shipConfig());
    // The stored state is read by the first frame, after the view's own configuration.
    EXPECT_FLOAT_EQ(view->getScale(), 0.875f);
    EXPECT_EQ(view->getPosition(), Point(20, 180));
}

TEST_F(BoardLayoutTest, ReloadingAndLoadingAreAnnounced) {
    openPuzzle(10, 10);
    int loaded = 0;
    eng::NotificationCenter::getInstance()->addObserver(
        this, NOTIFY_SYSTEM_PUZZLE_LOADED, [&](eng::Ref*) { ++loaded; });
    TestGameView* view = makeView();
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(view->isTouchEnabled());
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_PUZZLE_RELOADING);
    EXPECT_EQ(loaded, 2);
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
}

TEST_F(BoardLayoutTest, BoardWithoutCellsShowsNothingAndTakesNoTouches) {
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant);
        QVGenPuzzle::closeMainPuzzle();
        if (variant == 1) openPuzzle(0, 5);
        if (variant == 2) openPuzzle(4, 0);
        TestGameView* view = makeView();
        EXPECT_FALSE(view->isVisible());
        EXPECT_TRUE(std::isfinite(view->getScale()) && view->getScale() > 0);
        EXPECT_TRUE(std::isfinite(view->getMinZoom()) && std::isfinite(view->getInitialZoom()));
        view->zoom(3.0f, Point(10, 10));
        view->pan(Point(5, 5), nullptr);
        EXPECT_TRUE(std::isfinite(view->getPosition().x) && std::isfinite(view->getPosition().y));
        down(1, Point(160, 240));
        up(1, Point(160, 240));
        EXPECT_TRUE(view->calls.empty());
        eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_APP_CLOSING);
        if (variant > 0) {
            EXPECT_FALSE(eng_test::fileExists(guiPath()));
        }
        view->removeFromParent();
    }
}

}  // namespace
}  // namespace gui_test
