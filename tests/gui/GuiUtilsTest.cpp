// Geometry and colour helpers and the vertex builders of the drawing functions: the worked
// numbers, without reading pixels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Node.h"
#include "generic/app/QVAppUtils.h"
#include "generic/gui/QVGenGuiDrawing.h"
#include "generic/gui/QVGenGuiUtils.h"

namespace {

using eng::Point;
using eng::Rect;

// A null array becomes an empty list, so a helper that returns nothing fails the comparison
// instead of crashing the test.
std::vector<Point> pointsOf(const eng::PointArray* array) { return array ? array->points() : std::vector<Point>(); }

TEST(GuiDrawingVertices, OctagonRoundsInwardsWithAFullerDiagonal) {
    // Size 4 reaches 2 along the axes and 1.5 along the diagonals: 10 - 1.5 = 8.5 rounds up to 9,
    // and 11.5 rounds down to 11. The points run from the left one through the bottom, right and
    // top.
    const auto octagon = octoPointVertices(Point(10, 10), 4);
    EXPECT_EQ(std::vector<Point>(octagon.begin(), octagon.end()),
              (std::vector<Point>{{8, 10}, {9, 9}, {10, 8}, {11, 9}, {12, 10}, {11, 11}, {10, 12}, {9, 11}}));
    // Off-grid centres: left and down round up, right and up round down.
    const auto off = octoPointVertices(Point(10.5f, 10.5f), 3);
    // Only the coordinate that was moved is rounded; y keeps the centre's 10.5.
    EXPECT_EQ(off[0], Point(9, 10.5f));     // ceil(9)
    EXPECT_EQ(off[4], Point(12, 10.5f));    // floor(12)
    EXPECT_EQ(off[1], Point(10, 10));       // ceil(10.5 - 1.125)
    EXPECT_EQ(off[5], Point(11, 11));       // floor(10.5 + 1.125)
}

TEST(GuiDrawingVertices, DiamondIsNotRounded) {
    // Half of 3 is 1.5, so x runs from 0 to 3 and y from 0.5 to 3.5, with the fractions kept.
    const auto diamond = diamondPointVertices(Point(1.5f, 2), 3);
    EXPECT_EQ(std::vector<Point>(diamond.begin(), diamond.end()),
              (std::vector<Point>{{0, 2}, {1.5f, 0.5f}, {3, 2}, {1.5f, 3.5f}}));
}

TEST(GuiDrawingVertices, DottedLinePutsEachDotInTheMiddleOfItsShare) {
    // Each dot's share is 10 / 5 = 2, and dot i lies at (i + 0.5) * 2.
    EXPECT_EQ(dottedLineDots(Point(0, 0), Point(10, 0), 5),
              (std::vector<Point>{{1, 0}, {3, 0}, {5, 0}, {7, 0}, {9, 0}}));
    // The dots follow the direction of the line: with shares of 5 going down from y = 10, they lie
    // 2.5 and 7.5 from the start.
    EXPECT_EQ(dottedLineDots(Point(0, 10), Point(0, 0), 2), (std::vector<Point>{{0, 7.5f}, {0, 2.5f}}));
    EXPECT_TRUE(dottedLineDots(Point(0, 0), Point(1, 1), 0).empty());
    EXPECT_EQ(pointsOf(QVGenGuiUtils::getDottedLinePoints(Point(0, 0), Point(10, 0), 5).get()),
              dottedLineDots(Point(0, 0), Point(10, 0), 5));
}

TEST(GuiDrawingVertices, CirclesScaleTheirPositions) {
    // The factor 2 applies to the centre as well as the radius: (10 + 5, 20) becomes (30, 40), and
    // a quarter turn on, (10, 25) becomes (20, 50).
    const auto dots = dottedCircleDots(Point(10, 20), 5, 0, 4, 2);
    ASSERT_EQ(dots.size(), 4u);
    EXPECT_NEAR(dots[0].x, 30, 1e-4);
    EXPECT_NEAR(dots[0].y, 40, 1e-4);
    EXPECT_NEAR(dots[1].x, 20, 1e-4);
    EXPECT_NEAR(dots[1].y, 50, 1e-4);
    // Six segments need seven points, because the last repeats the first to close the circle.
    // Point 3 is half a turn on, at x = -1.
    const auto fan = solidCircleVertices(Point(0, 0), 1, 6, 1);
    ASSERT_EQ(fan.size(), 7u);
    EXPECT_EQ(fan.front(), fan.back());
    EXPECT_NEAR(fan[3].x, -1, 1e-5);
}

TEST(GuiRects, StandardizeInsetIntersect) {
    // A negative size moves the origin: 10 - 4 = 6 and 10 - 6 = 4, after which both sizes are
    // positive.
    EXPECT_EQ(rectStandardize(Rect(10, 10, -4, -6)), Rect(6, 4, 4, 6));
    // The inset is taken from both sides: 10 - 2 * 1 = 8 and 8 - 2 * 2 = 4.
    EXPECT_EQ(rectInset(Rect(0, 0, 10, 8), 1, 2), Rect(1, 2, 8, 4));
    EXPECT_EQ(rectIntersection(Rect(0, 0, 10, 10), Rect(5, 5, 10, 10)), Rect(5, 5, 5, 5));
    // Rects that do not meet give the default rect, not one of negative width.
    EXPECT_EQ(rectIntersection(Rect(0, 0, 10, 10), Rect(20, 0, 5, 5)), Rect());
}

TEST(GuiUtils, PointsAgainstRects) {
    const Rect r(0, 0, 10, 20);
    // Each axis is clamped by itself: -5 rises to 0 and 30 drops to 20.
    EXPECT_EQ(QVGenGuiUtils::boundPoint(Point(-5, 30), r), Point(0, 20));
    EXPECT_EQ(QVGenGuiUtils::boundPoint(Point(3, 4), r), Point(3, 4));
    // Points on the right and top edges count as inside.
    EXPECT_TRUE(QVGenGuiUtils::isPointInRect(Point(10, 20), r));
    EXPECT_TRUE(QVGenGuiUtils::isPointInRect(Point(0, 0), r));
    EXPECT_FALSE(QVGenGuiUtils::isPointInRect(Point(10.01f, 20), r));
    // A point already outside is returned unchanged, while one inside goes to a corner. The exact
    // centre (5, 10) goes to (10, 20), and (2, 3) to (0, 0).
    EXPECT_EQ(QVGenGuiUtils::outBoundPoint(Point(-1, 5), r), Point(-1, 5));
    EXPECT_EQ(QVGenGuiUtils::outBoundPoint(Point(5, 10), r), Point(10, 20));
    EXPECT_EQ(QVGenGuiUtils::outBoundPoint(Point(2, 3), r), Point(0, 0));
}

TEST(GuiUtils, Colours) {
    // The result is 1 when both the brightness and the colour difference suffice, 0 for one of
    // them and -1 for neither. Black and white differ by 3 * 255 = 765 in colour, well over 500.
    EXPECT_EQ(QVGenGuiUtils::getContrastMatchForColor(0x000000, 0xFFFFFF, 125, 500), 1);
    EXPECT_EQ(QVGenGuiUtils::getContrastMatchForColor(0x808080, 0x808080, 125, 500), -1);
    // Bright enough apart but not different enough in colour: one of two.
    EXPECT_EQ(QVGenGuiUtils::getContrastMatchForColor(0x000000, 0x00FF00, 125, 500), 0);
    // The top byte is ignored.
    EXPECT_EQ(QVGenGuiUtils::getContrastMatchForColor(0xFF000000, 0xFFFFFF, 125, 500), 1);
    // This pair of checks swaps the candidates, so the winner must come from the score and not
    // from its place.
    EXPECT_EQ(QVGenGuiUtils::getBetterContrastForColor(0x000000, 0xFFFFFF, 0x101010), 0xFFFFFFu);
    EXPECT_EQ(QVGenGuiUtils::getBetterContrastForColor(0x000000, 0x101010, 0xFFFFFF), 0xFFFFFFu);
    // Neither reaches 1 and both score the same: the first.
    EXPECT_EQ(QVGenGuiUtils::getBetterContrastForColor(0x808080, 0x818181, 0x828282), 0x818181u);
    // Half way to white, with fractions cut: 0x20 is 32, and 32 + 223 / 2 = 143.5 gives 143, or
    // 0x8F. With true the blend goes to black, halving each channel.
    EXPECT_EQ(QVGenGuiUtils::getGradientForColor(0x204060, 0.5f, false), 0x8F9FAFu);
    EXPECT_EQ(QVGenGuiUtils::getGradientForColor(0x204060, 0.5f, true), 0x102030u);
    const eng::Color4F c(0.2f, 0.4f, 0.6f, 0.3f);
    // Opacity is limited to 0..1 and blends the colour with white; the colour's own alpha of 0.3
    // plays no part. At -1 only white is left, and at 0.5 red becomes 0.2 * 0.5 + 0.5 = 0.6.
    EXPECT_EQ(QVGenGuiUtils::getColorWithOpacity(c, 1.5f), eng::Color4F(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(QVGenGuiUtils::getColorWithOpacity(c, -1), eng::Color4F(1, 1, 1, 1));
    const eng::Color4F half = QVGenGuiUtils::getColorWithOpacity(c, 0.5f);
    EXPECT_FLOAT_EQ(half.r, 0.6f);
    EXPECT_FLOAT_EQ(half.b, 0.8f);
}

TEST(GuiUtils, ZoomFactorIsComputedOncePerProcess) {
    eng::ScopedInProcessHost host;
    host.registerMethod("com/quovelle/generic/GenAppUtils", "isDeviceTablet", "()Z",
                        [](const eng::HostArgs&) { return eng::HostValue::ofBool(true); });
    // The host's answers and the zoom factor are both remembered for the process, so both are
    // forgotten here, and again at the end so that the tablet answer does not leak into other
    // tests.
    QVAppUtils::resetHostAnswers();
    QVGenGuiUtils::resetZoomFactorForTests();
    eng::Director* director = eng::Director::getInstance();
    director->reset();
    director->setWinSize(eng::Size(768, 1024));
    EXPECT_FLOAT_EQ(QVGenGuiUtils::getZoomFactor(), 1.0f);
    director->setWinSize(eng::Size(1024, 768));  // the device turns to landscape
    EXPECT_FLOAT_EQ(QVGenGuiUtils::getZoomFactor(), 1.0f);
    QVGenGuiUtils::resetZoomFactorForTests();
    director->setWinSize(eng::Size(2048, 1536));
    // After the reset the factor is computed afresh, from a window with both sides twice those of
    // 1024 x 768.
    EXPECT_FLOAT_EQ(QVGenGuiUtils::getZoomFactor(), 2.0f);
    director->reset();
    QVGenGuiUtils::resetZoomFactorForTests();
    QVAppUtils::resetHostAnswers();
}

TEST(GuiUtils, HitTestMarginIsInWorldUnits) {
    auto parent = eng::Node::create();
    auto node = eng::Node::create();
    parent->addChild(node.get());
    parent->setScale(2);
    node->setContentSize(eng::Size(10, 10));
    // The node covers world (0, 0) .. (20, 20).
    EXPECT_TRUE(QVGenGuiUtils::hitTestNodeWithWorldPos(node.get(), Point(1, 1), 0));
    // A margin of 2 shrinks the area to (2, 2) .. (18, 18). Measured in the node's own units it
    // would be 4 in the world, and (3, 3) on the next line would miss.
    EXPECT_FALSE(QVGenGuiUtils::hitTestNodeWithWorldPos(node.get(), Point(1, 1), 2));
    EXPECT_TRUE(QVGenGuiUtils::hitTestNodeWithWorldPos(node.get(), Point(3, 3), 2));
    // A negative margin widens the area: -4 makes it start at -4, so -3 hits and -5 does not.
    EXPECT_TRUE(QVGenGuiUtils::hitTestNodeWithWorldPos(node.get(), Point(-3, 10), -4));
    EXPECT_FALSE(QVGenGuiUtils::hitTestNodeWithWorldPos(node.get(), Point(-5, 10), -4));
}

// Callers pass points(...).get() straight into a call: the temporary reference lives until the end
// of that full expression, so the raw pointer stays valid for the call but must not be kept.
eng::RefPtr<eng::PointArray> points(std::vector<Point> list) { return eng::PointArray::create(std::move(list)); }

TEST(GuiPolygons, GroupOutlines) {
    // A cell is given by its lower-left corner, and its outline runs clockwise from the top-left.
    auto single = QVGenGuiUtils::getPolygonsOutlineFromGroup(points({{0, 0}}).get(), 10);
    ASSERT_EQ(single->count(), 1u);
    EXPECT_EQ(pointsOf(static_cast<eng::PointArray*>(single->objectAtIndex(0))),
              (std::vector<Point>{{0, 10}, {10, 10}, {10, 0}, {0, 0}}));
    // Two cells side by side: one outline of four corners.
    auto pair = QVGenGuiUtils::getPolygonOutlineFromBlock(points({{0, 0}, {10, 0}}).get(), 10);
    // The shared edge vanishes, and so do the points at x = 10, which lie on straight sides.
    EXPECT_EQ(pointsOf(pair.get()), (std::vector<Point>{{0, 10}, {20, 10}, {20, 0}, {0, 0}}));
    // An L of three cells: six corners, clockwise from the top-left.
    auto ell = QVGenGuiUtils::getPolygonOutlineFromBlock(points({{0, 0}, {10, 0}, {0, 10}}).get(), 10);
    EXPECT_EQ(pointsOf(ell.get()),
              (std::vector<Point>{{0, 20}, {10, 20}, {10, 10}, {20, 10}, {20, 0}, {0, 0}}));
    // Two groups apart: two outlines.
    auto apart = QVGenGuiUtils::getPolygonsOutlineFromGroup(points({{0, 0}, {30, 30}}).get(), 10);
    EXPECT_EQ(apart->count(), 2u);
    // Nothing in, nothing out.
    EXPECT_FALSE(QVGenGuiUtils::getPolygonOutlineFromBlock(points({}).get(), 10));
    // A null group gives an empty array, whereas the single-outline function gives null for an
    // empty block.
    EXPECT_EQ(QVGenGuiUtils::getPolygonsOutlineFromGroup(nullptr, 10)->count(), 0u);
}

TEST(GuiPolygons, StripAndOutlineOfAPath) {
    // Right along the bottom, then up: a left turn at (10, 0).
    auto path = points({{0, 0}, {10, 0}, {10, 10}});
    // Width 4 puts the edges 2 to either side, as pairs of left and right points. The ends are
    // lengthened by 2, to x = -2 and y = 12, and the turn at (10, 0) gives the inner corner (8, 2)
    // and the outer corner (12, -2).
    auto strip = QVGenGuiUtils::getPolygonStripFromPath(path.get(), 4);
    EXPECT_EQ(pointsOf(strip.get()),
              (std::vector<Point>{{-2, 2}, {-2, -2}, {8, 2}, {12, -2}, {8, 12}, {12, 12}}));
    // The same six points in another order: the left edge forwards, then the right edge backwards,
    // which makes a closed outline.
    auto outline = QVGenGuiUtils::getPolygonOutlineFromPath(path.get(), 4);
    EXPECT_EQ(pointsOf(outline.get()),
              (std::vector<Point>{{-2, 2}, {8, 2}, {8, 12}, {12, 12}, {12, -2}, {-2, -2}}));
    // Going straight on keeps both edges on the lines at +-2.
    auto straight = QVGenGuiUtils::getPolygonStripFromPath(points({{0, 0}, {10, 0}, {20, 0}}).get(), 4);
    for (const Point& p : pointsOf(straight.get())) EXPECT_TRUE(p.y == 2 || p.y == -2) << p.x << "," << p.y;
    // A one-point path counts as moving down.
    EXPECT_EQ(pointsOf(QVGenGuiUtils::getPolygonStripFromPath(points({{5, 5}}).get(), 2).get()),
              (std::vector<Point>{{6, 6}, {4, 6}}));
}

}  // namespace
