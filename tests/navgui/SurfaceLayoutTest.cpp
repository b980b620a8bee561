// The ship view on surfaces of every size: the board with its clues and the ships panel stay
// inside the surface and apart, the panel lies below the board on a portrait surface and
// beside it on a landscape one, a resize or a turn re-lays them at once, and boards whose
// cells would be narrower than a finger take pinches and two-finger pans that write nothing.
#include "NavGuiFixture.h"
#include "engine/render/GLView.h"
#include "navora/view/QVNavBoardLayout.h"

namespace navgui_test {
namespace {

using eng::Point;
using eng::Rect;
using eng::Size;

// A 7 x 7 fleet whose panel row of four 2-ships (4 * 64 + 3 * 8 = 280 points) is wider than
// the board with its clues (256 points).
const Picture kFourTwos = {
    "##.##..", ".......", "##.##..", ".......", "#.#.#..", ".......", "###....",
};

Picture squareBoard(int side) {
    if (side == 6) return {"#.##..", "#.....", "......", "..###.", "....W.", "#....#"};
    std::vector<int> fleet = {5, 4, 4, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1};
    if (side <= 10) fleet = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1};
    return ship_test::randomSolution(side, side, fleet, 7u + static_cast<unsigned>(side), 40);
}

class SurfaceLayoutTest : public NavGuiTest {
protected:
    // Ends one round of a loop over boards or surfaces, so the next round starts afresh.
    void closeViewAndSurface() {
        view_->removeFromParent();
        view_ = nullptr;
        QVGenPuzzle::closeMainPuzzle();
        eng::Director::getInstance()->reset();
        glView_->destroyContext();
        glView_ = nullptr;
    }

    // What the host does when its surface changes size (the renderer's resize).
    void resize(int width, int height) {
        glView_->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        eng::Director::getInstance()->setDesignResolutionSize(static_cast<float>(width),
                                                              static_cast<float>(height),
                                                              eng::kResolutionShowAll);
        background_->changeWidthAndHeight(static_cast<float>(width), static_cast<float>(height));
        view_->rotateBoardToOrientation();
    }

    // On the surface (y up): the board with its clues, and the panel ships shown.
    Rect onSurface(const eng::Node* node, const Rect& r) const {
        const Point a = node->convertToWorldSpace(r.origin);
        const Point b = node->convertToWorldSpace(Point(r.getMaxX(), r.getMaxY()));
        return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
    }
    Rect boardOnSurface() const { return onSurface(view_.get(), view_->getClueBoardRect()); }
    Rect panelOnSurface() const { return onSurface(layer(QVNavGuiBoard::kTagShipsPanel), view_->getShipsPanelRect()); }

    // Inside, apart, and the panel where the orientation puts it.
    void expectLaidOut(int width, int height) const {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const Rect board = boardOnSurface(), panel = panelOnSurface();
        const float e = 0.5f;
        auto inside = [&](const Rect& r) {
            return r.getMinX() >= -e && r.getMinY() >= -e && r.getMaxX() <= width + e && r.getMaxY() <= height + e;
        };
        EXPECT_TRUE(inside(board)) << board.origin.x << "," << board.origin.y << " " << board.size.width << "x"
                                   << board.size.height;
        ASSERT_GT(panel.size.width, 0);
        EXPECT_TRUE(inside(panel)) << panel.origin.x << "," << panel.origin.y << " " << panel.size.width << "x"
                                   << panel.size.height;
        if (width >= height) {
            // Beside: their columns do not meet.
            EXPECT_TRUE(panel.getMinX() >= board.getMaxX() - e || panel.getMaxX() <= board.getMinX() + e);
        } else {
            // Below.
            EXPECT_LE(panel.getMaxY(), board.getMinY() + e);
        }
        // The cells are not drawn smaller than they must be: the content fills the surface
        // along one side, or the board is at its largest zoom.
        const Rect content = board.unionWithRect(panel);
        const bool fills = content.size.width >= width * 0.8f || content.size.height >= height * 0.8f;
        EXPECT_TRUE(fills || std::fabs(view_->getScale() - view_->getMaxZoom()) < 1e-3)
            << content.size.width << "x" << content.size.height << " at " << view_->getScale();
    }
};

struct Surface {
    int width, height;
};
// The desktop profiles (phone, phone-hd, tablet, tablet-landscape), the smallest and largest
// surfaces and odd ones between, in both orientations.
const Surface kSurfaces[] = {{320, 480}, {480, 320}, {640, 960}, {960, 640}, {768, 1024}, {1024, 768},
                             {1920, 1080}, {1080, 1920}, {1200, 700}, {700, 1200}, {333, 517}, {517, 333},
                             {1366, 768}, {400, 400}, {1920, 480}, {320, 1080}};

TEST_F(SurfaceLayoutTest, BoardAndPanelStayInsideAndApartOnEverySurfaceAfterEveryResize) {
    struct Device {
        const char* name;
        bool tablet, leftHanded;
    };
    for (const Device& device : {Device{"phone", false, false}, Device{"phone left-handed", false, true},
                                 Device{"tablet", true, false}, Device{"tablet left-handed", true, true}}) {
        for (int side : {6, 10, 30}) {
            SCOPED_TRACE(std::string(device.name) + ", " + std::to_string(side) + " x " + std::to_string(side));
            tablet_ = device.tablet;
            QVAppUtils::resetHostAnswers();
            eng::UserDefault::getInstance()->setBoolForKey(QVNavGuiBoard::SETTINGS_LEFT_HANDED, device.leftHanded);
            makeGLView(320, 480);
            openPuzzle(squareBoard(side));
            makeView();
            for (const Surface& s : kSurfaces) {
                resize(s.width, s.height);
                expectLaidOut(s.width, s.height);
            }
            closeViewAndSurface();
        }
    }
}

TEST_F(SurfaceLayoutTest, AResizeLaysOutAsAFreshStartAtThatSizeDoes) {
    for (const Surface& s : {Surface{480, 320}, Surface{1200, 700}, Surface{768, 1024}}) {
        SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
        makeGLView(s.width, s.height);
        openPuzzle(squareBoard(10));
        makeView();
        const Point fresh = view_->getPosition();
        const float freshScale = view_->getScale();
        const Rect freshPanel = panelOnSurface();
        resize(320, 480);
        resize(s.width, s.height);
        EXPECT_EQ(view_->getPosition(), fresh);
        EXPECT_FLOAT_EQ(view_->getScale(), freshScale);
        EXPECT_EQ(panelOnSurface(), freshPanel);
        closeViewAndSurface();
    }
}

TEST_F(SurfaceLayoutTest, APanelWiderThanTheBoardStaysOnAPhoneAndALandscapePhoneGetsItBeside) {
    openPuzzle(kFourTwos);
    makeView();
    ASSERT_FLOAT_EQ(view_->getShipsPanelWidth(), 4 * 64 + 3 * 8);
    expectLaidOut(320, 480);
    // Every 2-ship of the panel is whole on the surface.
    auto* twos = dynamic_cast<eng::Array*>(view_->getShipsPanel()->objectForKey(2));
    ASSERT_EQ(twos->count(), 4u);
    auto* last = dynamic_cast<eng::Array*>(twos->objectAtIndex(3));
    auto* right = dynamic_cast<eng::Node*>(last->objectAtIndex(1));
    EXPECT_LE(onSurface(right->getParent(), right->getBoundingBox()).getMaxX(), 320.5f);

    resize(480, 320);
    expectLaidOut(480, 320);
    EXPECT_GT(panelOnSurface().getMinX(), boardOnSurface().getMaxX());
    // The panel can still be used there: tapping its row of two starts placing that length.
    tap(panelShipPoint(2));
    settle();
    EXPECT_EQ(view_->getPlacingShipLength(), 2);
}

TEST_F(SurfaceLayoutTest, TheDeviceFormulasStayWhereTheyFit) {
    // The 6 x 6 board of the phone and the tablets: the formulas' numbers exactly.
    struct Case {
        bool tablet;
        int width, height;
        float zoom;
        Point position;
    };
    for (const Case& c : {Case{false, 320, 480, 472.0f / 356.0f, Point(11, 214)},
                          Case{true, 768, 1024, 1.0f, Point(170, 472)}, Case{true, 1024, 768, 1.0f, Point(79, 224)}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        tablet_ = c.tablet;
        QVAppUtils::resetHostAnswers();
        makeGLView(c.width, c.height);
        openPuzzle({"#..S..", "#.....", "#..##.", "......", "##...#", "W....#"});
        makeView();
        EXPECT_NEAR(view_->getScale(), c.zoom, 1e-4);
        EXPECT_EQ(view_->getPosition(), c.position);
        const QVNavBoardLayout layout =
            QVNavBoardLayout::forSurface(view_->layoutMeasures(Size(c.width, c.height)), Size(c.width, c.height));
        EXPECT_TRUE(layout.formulas);
        closeViewAndSurface();
    }
}

class LargeBoardTest : public SurfaceLayoutTest {
protected:
    void pinch(const Point& centre, float from, float to, int steps = 6) {
        const Point v = viewOf(centre);
        input()->touchesBegin(1, v.x - from, v.y);
        tick(0.016f);
        input()->touchesBegin(2, v.x + from, v.y);
        for (int k = 1; k <= steps; ++k) {
            tick(0.016f);
            const float d = from + (to - from) * k / steps;
            const int ids[] = {1, 2};
            const float xs[] = {v.x - d, v.x + d}, ys[] = {v.y, v.y};
            input()->touchesMove(ids, xs, ys, 2);
        }
        tick(0.016f);
        input()->touchesEnd(1, v.x - to, v.y);
        input()->touchesEnd(2, v.x + to, v.y);
        tick(0.016f);
    }
    // Two fingers side by side moved together by (dx, dy) view pixels.
    void twoFingerPan(const Point& viewPoint, float dx, float dy, int steps = 6) {
        input()->touchesBegin(1, viewPoint.x - 30, viewPoint.y);
        tick(0.016f);
        input()->touchesBegin(2, viewPoint.x + 30, viewPoint.y);
        for (int k = 1; k <= steps; ++k) {
            tick(0.016f);
            const int ids[] = {1, 2};
            const float xs[] = {viewPoint.x - 30 + dx * k / steps, viewPoint.x + 30 + dx * k / steps};
            const float ys[] = {viewPoint.y + dy * k / steps, viewPoint.y + dy * k / steps};
            input()->touchesMove(ids, xs, ys, 2);
        }
        tick(0.016f);
        input()->touchesEnd(1, viewPoint.x - 30 + dx, viewPoint.y + dy);
        input()->touchesEnd(2, viewPoint.x + 30 + dx, viewPoint.y + dy);
        tick(0.016f);
    }
};

TEST_F(LargeBoardTest, OnlyBoardsWithCellsNarrowerThanAFingerZoom) {
    struct Case {
        int side;
        bool zooms;
    };
    for (const Case& c : {Case{6, false}, Case{30, true}}) {
        SCOPED_TRACE(c.side);
        openPuzzle(squareBoard(c.side));
        makeView();
        const float cellOnSurface = 32 * view_->getScale();
        EXPECT_EQ(cellOnSurface < QVNavGuiBoard::kFingerWidth, c.zooms) << cellOnSurface;
        const float before = view_->getScale();
        pinch(centreOf(c.side / 2, c.side / 2), 20, 80);
        if (c.zooms) {
            EXPECT_GT(view_->getScale(), before * 1.5f);
        } else {
            EXPECT_FLOAT_EQ(view_->getScale(), before);
        }
        EXPECT_FALSE(board()->hasUndo());
        view_->removeFromParent();
        view_ = nullptr;
        QVGenPuzzle::closeMainPuzzle();
    }
}

TEST_F(LargeBoardTest, PinchAndPanWriteNothingWhileTapsAndDragsStillWriteCells) {
    openPuzzle(squareBoard(30));
    makeView();
    const std::string start = grid();
    pinch(centreOf(15, 15), 20, 100);
    const float zoomed = view_->getScale();
    ASSERT_GT(zoomed, 2 * 320.0f / (31 * 32 + 8));
    EXPECT_EQ(grid(), start);
    // A two-finger pan moves the board by the fingers' way and writes nothing.
    const Point before = view_->getPosition();
    twoFingerPan(Point(160, 240), 60, 40);
    EXPECT_NEAR(view_->getPosition().x, before.x + 60, 1.0);
    EXPECT_NEAR(view_->getPosition().y, before.y - 40, 1.0);
    EXPECT_EQ(grid(), start);
    EXPECT_FALSE(board()->hasUndo());
    // The zoomed board still covers the surface: no margin opens at an edge it passes.
    twoFingerPan(Point(160, 240), 4000, -4000, 10);
    const Rect content = boardOnSurface();
    EXPECT_LE(content.getMinX(), view_->margin() + 0.5f);
    EXPECT_GE(content.getMaxY(), 480 - view_->margin() - 0.5f);

    // A tap on a cell shown zoomed writes that cell.
    int row = -1, col = -1;
    for (int r = 0; r < 30 && row < 0; ++r) {
        for (int c = 0; c < 30; ++c) {
            const Point v = viewOf(centreOf(r, c));
            if (v.x > 40 && v.x < 280 && v.y > 40 && v.y < 440 && board()->getCellCurrent(cell(r, c)) == QVNavCellValue::Empty) {
                row = r;
                col = c;
                break;
            }
        }
    }
    ASSERT_GE(row, 0);
    tapCell(row, col);
    settle();
    EXPECT_EQ(board()->getCellCurrent(cell(row, col)), QVNavCellValue::Water);

    // A drag that a second finger joins is taken back: the pinch writes none of it.
    const int steps = [&] { return historySteps(); }();
    down(centreOf(row, col + 1));
    tick(0.016f);
    moveTo(centreOf(row, col + 3));
    tick(0.016f);
    moveTo(centreOf(row, col + 4));
    const Point v = viewOf(centreOf(row, col + 4));
    input()->touchesBegin(2, v.x + 60, v.y);
    tick(0.016f);
    input()->touchesEnd(2, v.x + 60, v.y);
    up(centreOf(row, col + 4));
    settle();
    EXPECT_EQ(historySteps(), steps);
    EXPECT_EQ(board()->getCellCurrent(cell(row, col + 3)), QVNavCellValue::Empty);
}

}  // namespace
}  // namespace navgui_test
