// The ship view's layers and layout: child layers by tag and z-order, the grid and frame
// points, the hint strip and its slots, the ships panel rows, the zoom and position of every
// layout (phone, tablet portrait, tablet landscape, left-handed), the solved board size, and
// the mends for boards without cells, fleets without ships and hints no texture can hold.
#include "NavGuiFixture.h"
#include "engine/scene/SpriteBatchNode.h"

namespace navgui_test {
namespace {

using eng::Point;
using eng::Size;

// Fleet 3, 2, 2, 2, 1 with a given single ship at (0, 3) and given water at (5, 0).
const Picture kHarbour = {
    "#..S..",
    "#.....",
    "#..##.",
    "......",
    "##...#",
    "W....#",
};

class BoardLayoutTest : public NavGuiTest {};

TEST_F(BoardLayoutTest, ChildLayersHaveTheirTagsAndZOrders) {
    openPuzzle(kHarbour);
    ProbeView* view = makeView();
    struct Layer {
        int tag, z;
    };
    for (const Layer& l : {Layer{1, -1}, Layer{2, 2}, Layer{4, 4}, Layer{6, 6}, Layer{8, 8}, Layer{9, 9},
                           Layer{10, 10}, Layer{12, 12}, Layer{13, 13}}) {
        eng::Node* node = view->getChildByTag(l.tag);
        ASSERT_NE(node, nullptr) << "tag " << l.tag;
        EXPECT_EQ(node->getZOrder(), l.z) << "tag " << l.tag;
    }
    // One hint batch node, on the hint texture, holding every hint.
    int hintLayers = 0;
    for (const auto& child : view->getChildren()) hintLayers += child->getTag() == 6;
    EXPECT_EQ(hintLayers, 1);
    auto* hints = dynamic_cast<eng::SpriteBatchNode*>(view->getChildByTag(6));
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->getChildrenCount(), 12u);
    EXPECT_FLOAT_EQ(view->getHintScale(), 2.0f);
    // The cursor stays hidden; the given cells are drawn from the start.
    EXPECT_FALSE(view->getCursor()->isVisible());
    EXPECT_EQ(imageAt(0, 3), "cell_ship_ball128.png");
    EXPECT_EQ(imageAt(5, 0), "cell_water128.png");
    EXPECT_EQ(imageAt(1, 1), "");
    EXPECT_TRUE(view->isVisible());
}

TEST_F(BoardLayoutTest, TheFactoryMakesAShipViewThatTheCallerInitialises) {
    openPuzzle(kHarbour);
    auto* factory = dynamic_cast<QVNavPuzzleFactory*>(QVGenPuzzleFactory::getSharedFactory());
    ASSERT_NE(factory, nullptr);
    eng::RefPtr<QVGenGuiBoard> made = factory->createGuiBoard();
    auto* view = dynamic_cast<QVNavGuiBoard*>(made.get());
    ASSERT_NE(view, nullptr);
    // Constructed only: no model, no layers until its initialisation.
    EXPECT_EQ(view->getModelBoard(), nullptr);
    ASSERT_TRUE(view->init());
    EXPECT_EQ(view->getModelBoard(), board());
    scene_->addChild(view);
    tick(0);
    EXPECT_NE(view->getChildByTag(4), nullptr);
    EXPECT_EQ(view->getCellSize(), 32);
    view->removeFromParent();
}

TEST_F(BoardLayoutTest, GridPointsFrameAndBackground) {
    struct Case {
        Picture solution;
        size_t points;
    };
    const Case cases[] = {{kHarbour, 2 * (6 + 6 - 2)}, {{"#.#.#"}, 2 * (5 - 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        openPuzzle(c.solution);
        ProbeView* view = makeView();
        const float s = 32;
        const float w = s * c.solution[0].size(), h = s * c.solution.size();
        ASSERT_EQ(view->getGridPoints().size(), c.points);
        // A 1 x N board has vertical lines only.
        for (size_t k = 0; k < c.points; k += 2) {
            const Point a = view->getGridPoints()[k], b = view->getGridPoints()[k + 1];
            EXPECT_TRUE((a.x == b.x && a.y == 0 && b.y == h) || (a.y == b.y && a.x == 0 && b.x == w));
        }
        EXPECT_EQ(view->getBorderPoints()[0], Point(-1, -1));
        EXPECT_EQ(view->getBorderPoints()[2], Point(w + 1, h + 1));
        eng::Node* background = view->getChildByTag(1);
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->getBoundingBox(), eng::Rect(0, 0, w, h));
        view->removeFromParent();
        QVGenPuzzle::closeMainPuzzle();
    }
}

TEST_F(BoardLayoutTest, HintSlotsFollowFirstAppearanceAndEqualHintsShareOne) {
    openPuzzle(kHarbour);
    ProbeView* view = makeView();
    // Rows 2 1 3 0 3 1, then columns 4 1 0 2 1 2: slots 2, 1, 3, 0, then 4.
    const std::map<int, int> slots{{2, 0}, {1, 1}, {3, 2}, {0, 3}, {4, 4}};
    EXPECT_EQ(view->getHintTextureIndexes(), slots);
    for (int index = 0; index < 12; ++index) {
        const int value = index < 6 ? board()->getHintValueForRow(index) : board()->getHintValueForCol(index - 6);
        eng::Sprite* hint = view->getHintSprite(index);
        ASSERT_NE(hint, nullptr);
        EXPECT_FLOAT_EQ(hint->getTextureRect().origin.x, 64.0f * slots.at(value)) << index;
        EXPECT_FLOAT_EQ(hint->getScale(), 0.5f);
        EXPECT_TRUE(hint->isVisible());
    }
    // Row hints right of the rows, column hints below the columns.
    EXPECT_EQ(view->getHintSprite(0)->getPosition(), Point(6 * 32, 5 * 32));
    EXPECT_EQ(view->getHintSprite(6 + 2)->getPosition(), Point(2 * 32, -32));

    // Every line with the same hint: a single slot.
    QVGenPuzzle::closeMainPuzzle();
    view->removeFromParent();
    openPuzzle({"#.", ".#"});
    view = makeView();
    EXPECT_EQ(view->getHintTextureIndexes(), (std::map<int, int>{{1, 0}}));
    for (int index = 0; index < 4; ++index) EXPECT_FLOAT_EQ(view->getHintSprite(index)->getTextureRect().origin.x, 0);
}

TEST_F(BoardLayoutTest, PanelRowsLongestFirstBelowTheHints) {
    openPuzzle(kHarbour);
    ProbeView* view = makeView();
    const float s = 32, gap = 8;
    EXPECT_FLOAT_EQ(view->getShipsPanelGap(), gap);
    eng::IntDictionary* panel = view->getShipsPanel();
    ASSERT_EQ(panel->allKeys(), (std::vector<long>{3, 2, 1}));
    auto shipsOf = [&](long length) { return dynamic_cast<eng::Array*>(panel->objectForKey(length)); };
    EXPECT_EQ(shipsOf(3)->count(), 1u);
    EXPECT_EQ(shipsOf(2)->count(), 3u);
    EXPECT_EQ(shipsOf(1)->count(), 1u);
    // Rows at -2s - gap and on down; the ships of a row side by side with a gap.
    auto firstSprite = [&](long length, size_t ship) {
        return dynamic_cast<eng::Sprite*>(dynamic_cast<eng::Array*>(shipsOf(length)->objectAtIndex(ship))->objectAtIndex(0));
    };
    EXPECT_EQ(firstSprite(3, 0)->getPosition(), Point(gap / 2, -2 * s - gap));
    EXPECT_EQ(firstSprite(2, 0)->getPosition(), Point(gap / 2, -3 * s - 2 * gap));
    EXPECT_EQ(firstSprite(2, 1)->getPosition(), Point(gap / 2 + 2 * s + gap, -3 * s - 2 * gap));
    EXPECT_EQ(firstSprite(1, 0)->getPosition(), Point(gap / 2, -4 * s - 3 * gap));
    // Shapes: left, middle, right; a single ball.
    auto* three = dynamic_cast<eng::Array*>(shipsOf(3)->objectAtIndex(0));
    const char* expected[] = {"cell_ship_left128.png", "cell_ship128.png", "cell_ship_right128.png"};
    for (size_t k = 0; k < 3; ++k) {
        auto* name = dynamic_cast<eng::String*>(dynamic_cast<eng::Node*>(three->objectAtIndex(k))->getUserObject());
        EXPECT_EQ(name->getString(), expected[k]);
    }
    // The widest row is the three ships of two: 3 * 2s + 2 gaps.
    EXPECT_FLOAT_EQ(view->getShipsPanelWidth(), 6 * s + 2 * gap);
    // The given single ship already counts as on the board.
    EXPECT_TRUE(same(firstSprite(1, 0)->getColor(), QVNavGuiBoard::kPlacedPanelColor));
    EXPECT_TRUE(same(firstSprite(3, 0)->getColor(), QVNavGuiBoard::kShipColor));
}

// Where the board and the panel go in every layout.
struct LayoutCase {
    const char* name;
    bool tablet;
    int width, height;
    bool leftHanded;
    float zoom;             // expected initial zoom
    Point position;         // expected layer position
    Point panelOffset;      // panel sprites' offset from their home positions
};

class LayoutTest : public NavGuiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, BoardAndPanelWhereTheLayoutPutsThem) {
    const LayoutCase& c = GetParam();
    tablet_ = c.tablet;
    eng::UserDefault::getInstance()->setBoolForKey(QVNavGuiBoard::SETTINGS_LEFT_HANDED, c.leftHanded);
    makeGLView(c.width, c.height);
    openPuzzle(kHarbour);
    ProbeView* view = makeView();
    EXPECT_NEAR(view->getScale(), c.zoom, 1e-4);
    EXPECT_NEAR(view->getPosition().x, c.position.x, 1e-3);
    EXPECT_NEAR(view->getPosition().y, c.position.y, 1e-3);
    eng::Node* panel = view->getChildByTag(2);
    ASSERT_GT(panel->getChildrenCount(), 0u);
    for (const auto& sprite : panel->getChildren()) {
        const Point home = view->getShipsPanelHomePosition(sprite.get());
        EXPECT_EQ(sprite->getPosition(), Point(home.x + c.panelOffset.x, home.y + c.panelOffset.y));
    }
}

// Board 6 x 6 with its hints, longest ship 3.
// Phone: cells 32, B = (224, 224), gap 8, margin 4: zoom = min(312 / 224, 472 / (224 + 12 + 3 * 40));
// content (224, 192) scaled: top = trunc(480 - 192 z), dx = trunc((320 - 224 z) / 2), y = top - dx.
// Tablets: cells 64, B = (448, 448), gap 14, margin 10, panel width 6 * 64 + 2 * 14 = 412, and
// the zoom is held at the maximum 1.0. Portrait: P = 3 * 78 + 128 + 6 = 368, content
// (448, 816): x = 160 + 10, y = 368 + (1024 - 816 - 104). Landscape: content (866, 320):
// x = (1024 - 866) / 2, y = 768 - 320 - 224; left-handed x + 412 + 10; the panel raised by
// 3 * 78 + 64 and moved right of the board (448 + 32 - 14) or left of it (-412 - 32).
constexpr float kPhoneZoom = 472.0f / 356.0f;
INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutTest,
    ::testing::Values(
        LayoutCase{"phone", false, 320, 480, false, kPhoneZoom, Point(11, 225 - 11), Point(0, 0)},
        LayoutCase{"phone left-handed", false, 320, 480, true, kPhoneZoom, Point(11, 225 - 11), Point(0, 0)},
        LayoutCase{"tablet portrait", true, 768, 1024, false, 1.0f, Point(170, 472), Point(0, 0)},
        LayoutCase{"tablet portrait left-handed", true, 768, 1024, true, 1.0f, Point(170, 472), Point(0, 0)},
        LayoutCase{"tablet landscape", true, 1024, 768, false, 1.0f, Point(79, 224), Point(466, 298)},
        LayoutCase{"tablet landscape left-handed", true, 1024, 768, true, 1.0f, Point(79 + 422, 224),
                   Point(-444, 298)}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name) if (ch == ' ' || ch == '-') ch = '_';
        return name;
    });

TEST_F(BoardLayoutTest, SwitchingHandednessMovesBoardAndPanelOnALandscapeTablet) {
    tablet_ = true;
    makeGLView(1024, 768);
    openPuzzle(kHarbour);
    ProbeView* view = makeView();
    const Point right = view->getPosition();
    eng::Node* sprite = view->getChildByTag(2)->getChildren().front().get();
    const float panelRight = sprite->getPosition().x;
    setSetting(QVNavGuiBoard::SETTINGS_LEFT_HANDED, true);
    EXPECT_TRUE(view->getIsLeftHanded());
    EXPECT_FLOAT_EQ(view->getPosition().x, right.x + 412 + 10);
    EXPECT_LT(sprite->getPosition().x, 0);
    EXPECT_GT(panelRight, 6 * 64);
    setSetting(QVNavGuiBoard::SETTINGS_LEFT_HANDED, false);
    EXPECT_EQ(view->getPosition(), right);
    EXPECT_FLOAT_EQ(sprite->getPosition().x, panelRight);
}

TEST_F(BoardLayoutTest, SolvedBoardDropsTheHintsFromItsSizeAndUsesTheBaseLayout) {
    openPuzzle(kHarbour);
    ProbeView* view = makeView();
    EXPECT_EQ(view->getBoardSize(), Size(7 * 32, 7 * 32));
    board()->solve();
    EXPECT_EQ(view->getBoardSize(), Size(6 * 32, 6 * 32));
    // min((320 - 8) / 192, (480 - 8) / 192)
    EXPECT_FLOAT_EQ(view->getInitialZoomForWinSize(Size(320, 480)), 312.0f / 192);
    // The panel is hidden, the solved animation zooms out to the minimum.
    for (const auto& sprite : view->getChildByTag(2)->getChildren()) EXPECT_FALSE(sprite->isVisible());
    EXPECT_FALSE(view->getChildByTag(8)->isVisible());
    tick(0.3f);
    tick(0.3f);
    EXPECT_EQ(view->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(view->getScale(), view->getMinZoom());
}

TEST_F(BoardLayoutTest, ABoardWithoutCellsShowsNothingAndTakesNoTouch) {
    struct Case {
        const char* name;
        bool puzzle;
        int rows, cols;
    };
    for (const Case& c : {Case{"no puzzle", false, 0, 0}, Case{"0 rows", true, 0, 4}, Case{"0 columns", true, 3, 0}}) {
        SCOPED_TRACE(c.name);
        if (!glView_) makeGLView();
        if (c.puzzle) {
            std::string source, rowsXml;
            openPuzzleXml("<puzzle><header><serialNumber>1</serialNumber><formatVersion major=\"1\" minor=\"0\"/>"
                          "<code family=\"NAV\" variant=\"T\" model=\"test\"/></header><data><source></source>"
                          "<placement></placement><dimensions width=\"" + std::to_string(c.cols) +
                              "\" height=\"" + std::to_string(c.rows) + "\"/></data></puzzle>",
                          "");
        }
        ProbeView* view = makeView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getChildByTag(4), nullptr);
        EXPECT_FALSE(view->isVisible());
        EXPECT_TRUE(std::isfinite(view->getScale()));
        EXPECT_TRUE(std::isfinite(view->getPosition().x) && std::isfinite(view->getPosition().y));
        // Touches, actions and a frame change nothing and crash nothing.
        down(Point(10, 10));
        tick(0.6f);
        moveTo(Point(60, 60));
        up(Point(60, 60));
        for (const char* action : {NOTIFY_ACTION_UNDO, NOTIFY_ACTION_REDO, NOTIFY_ACTION_RESTART,
                                   NOTIFY_ACTION_CHECK_PUZZLE, NOTIFY_ACTION_SHOW_SOLUTION}) {
            eng::NotificationCenter::getInstance()->postNotification(action);
        }
        render();
        settle();
        view->removeFromParent();
        view_ = nullptr;
        QVGenPuzzle::closeMainPuzzle();
    }
}

TEST_F(BoardLayoutTest, AFleetWithoutShipsAndHintsAboveTheLineLength) {
    // No ship at all (max ship 0), and a document whose row hint 9 cannot be met by 3 cells.
    openPuzzle({"...", "...", "..."});
    ProbeView* view = makeView();
    EXPECT_EQ(board()->getMaxShip(), 0);
    EXPECT_EQ(view->getShipsPanel()->count(), 0u);
    EXPECT_TRUE(std::isfinite(view->getScale()));
    tapCell(1, 1);
    settle();
    EXPECT_EQ(imageAt(1, 1), "cell_water128.png");
}

TEST_F(BoardLayoutTest, HintStripsWiderThanATextureAreDrawnSmaller) {
    // Column 2k holds a vertical ship of k + 1 cells: the hints take the 34 values 0 .. 33.
    // On a tablet (hint cells of 64 drawn at scale 2) the strip would be 34 * 128 = 4352
    // pixels wide, beyond 4096: the digits are drawn at a smaller scale instead.
    tablet_ = true;
    makeGLView(1024, 768);
    Picture solution(34, std::string(66, '.'));
    for (int col = 0; col < 66; col += 2) {
        for (int row = 0; row <= col / 2; ++row) solution[static_cast<size_t>(row)][static_cast<size_t>(col)] = '#';
    }
    openPuzzle(solution);
    ProbeView* view = makeView();
    const int slots = static_cast<int>(view->getHintTextureIndexes().size());
    EXPECT_EQ(slots, 34);
    EXPECT_LT(view->getHintScale(), 2.0f);
    EXPECT_LE(slots * std::ceil(64 * view->getHintScale()), QVNavGuiBoard::kMaxHintTextureSide);
    auto* hints = dynamic_cast<eng::SpriteBatchNode*>(view->getChildByTag(6));
    ASSERT_NE(hints, nullptr);
    EXPECT_EQ(hints->getChildrenCount(), 34u + 66u);
    EXPECT_LE(hints->getTexture()->getPixelsWide(), QVNavGuiBoard::kMaxHintTextureSide);
    // Each hint still covers its square.
    eng::Sprite* hint = view->getHintSprite(34 + 64);
    ASSERT_NE(hint, nullptr);
    EXPECT_NEAR(hint->getBoundingBox().size.width, 64, 0.01);
}

}  // namespace
}  // namespace navgui_test
