// Pictures of the ship view for a person to look at, written to build/renders/: a phone board
// mid-game (water, ships of every shape, a conflict, pencil marks, completed lines), the same
// after a check, a left-handed landscape tablet while placing (veil and highlight), and a
// solved board. Each also states the few pixels that must hold, and the draw calls per frame.
#include "NavGuiFixture.h"
#include "engine/render/Image.h"

namespace navgui_test {
namespace {

using eng::Color4B;
using eng::Point;

// Fleet 4, 3, 3, 2, 2, 2, 1, 1, 1, 1; a given middle part at (2,3) and given water at (9,0).
const Picture kFleet = {
    "####...#..",
    ".......#..",
    "#.#S#....#",
    ".........#",
    "..#.......",
    "..#...##..",
    "..#.......",
    "#........#",
    "....#.....",
    "W.........",
};

// Mid-game: the four and the vertical two complete, a single, a lone cell of unknown shape at
// (7,4), a wrong ship at (4,5) touching (5,6) diagonally, a full row of water.
const Picture kMidGame = {
    "####~~~#~~",
    "~~~~~~~#~~",
    "#~.S......",
    "~~........",
    ".....#....",
    "......#...",
    "..........",
    "....#...~.",
    "..........",
    "W~~~~~~~~~",
};

class RendersTest : public NavGuiTest {
protected:
    void SetUp() override {
        NavGuiTest::SetUp();
        eng::FileUtils::getInstance()->createDirectory(renderDir());
    }
    static std::string renderDir() { return std::string(NAVORA_BINARY_DIR) + "/renders"; }

    void openMidGame() {
        ship_test::SaveState state;
        state.current = kMidGame;
        state.marks.assign(100, 0);
        state.marks[61] = 2;
        state.marks[63] = 1;
        state.marks[88] = 2;
        eng::UserDefault::getInstance()->setBoolForKey(QVNavGuiBoard::SETTINGS_COMPLETED_LINES, true);
        openPuzzle(kFleet, state);
        makeView();
    }

    eng::RefPtr<eng::Image> save(const std::string& name) {
        auto frame = render();
        EXPECT_TRUE(frame);
        if (frame) {
            EXPECT_TRUE(frame->saveToPNG(renderDir() + "/" + name, true)) << name;
        }
        return frame;
    }
    Color4B pixelAtBoard(const eng::Image& frame, const Point& boardPoint) const {
        const Point p = viewOf(boardPoint);
        return frame.getPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static bool reddish(const Color4B& c) { return c.r > c.g + 60 && c.r > c.b + 60; }
    static bool whitish(const Color4B& c) { return c.r > 200 && c.g > 200 && c.b > 200; }
};

TEST_F(RendersTest, PhoneMidGameAndAfterACheck) {
    openMidGame();
    auto frame = save("phone-mid-game.png");
    ASSERT_TRUE(frame);
    EXPECT_LE(eng::Director::getInstance()->getDrawCallsLastFrame(), 12u);
    // The conflict is red from the start; an empty cell shows the white background; the
    // board background is white where water is drawn in white too.
    EXPECT_TRUE(reddish(pixelAtBoard(*frame, centreOf(4, 5))));
    EXPECT_TRUE(whitish(pixelAtBoard(*frame, Point(centreOf(6, 6).x + 10, centreOf(6, 6).y - 10))));
    // A ship part is dark blue at its centre.
    const Color4B ship = pixelAtBoard(*frame, centreOf(0, 1));
    EXPECT_LT(ship.r, 90);
    EXPECT_GT(ship.b, ship.r);

    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_CHECK_PUZZLE);
    ASSERT_NE(crossAt(cell(4, 5)), nullptr);
    ASSERT_NE(crossAt(cell(7, 4)), nullptr);
    frame = save("phone-after-check.png");
    EXPECT_LE(eng::Director::getInstance()->getDrawCallsLastFrame(), 12u);
    // The red cross over the lone wrong cell runs through its centre.
    EXPECT_TRUE(reddish(pixelAtBoard(*frame, centreOf(7, 4))));
}

TEST_F(RendersTest, LeftHandedLandscapeTabletWhilePlacing) {
    tablet_ = true;
    eng::UserDefault::getInstance()->setBoolForKey(QVNavGuiBoard::SETTINGS_LEFT_HANDED, true);
    makeGLView(1024, 768);
    openMidGame();
    tap(panelShipPoint(3));
    ASSERT_EQ(view_->getPlacingShipLength(), 3);
    auto frame = save("tablet-landscape-left-handed-placing.png");
    ASSERT_TRUE(frame);
    EXPECT_LE(eng::Director::getInstance()->getDrawCallsLastFrame(), 12u);
    // The panel stands left of the board.
    const Point panel = viewOf(panelShipPoint(3));
    const Point boardLeft = viewOf(Point(0, 0));
    EXPECT_LT(panel.x, boardLeft.x);
    // A veiled empty cell is greyed, a free one stays white.
    int veiled = -1, free = -1;
    for (int c = 0; c < 100; ++c) {
        if (board()->getCellCurrent(c) != QVNavCellValue::Empty || board()->getCellPencilmark(c) != QVNavCellValue::Empty) continue;
        if (view_->getPlacingCells()->containsValue(c)) free = c;
        else veiled = c;
    }
    ASSERT_GE(veiled, 0);
    ASSERT_GE(free, 0);
    const Color4B grey = pixelAtBoard(*frame, centreOf(veiled));
    const Color4B white = pixelAtBoard(*frame, centreOf(free));
    EXPECT_TRUE(whitish(white));
    EXPECT_LT(grey.r, white.r);
}

TEST_F(RendersTest, SolvedBoard) {
    openMidGame();
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_SHOW_SOLUTION);
    for (int k = 0; k < 6; ++k) tick(0.1f);
    EXPECT_EQ(view_->numberOfRunningActions(), 0u);
    auto frame = save("phone-solved.png");
    ASSERT_TRUE(frame);
    EXPECT_LE(eng::Director::getInstance()->getDrawCallsLastFrame(), 12u);
    EXPECT_EQ(layer(10)->getChildrenCount(), 0u);
    const Color4B ship = pixelAtBoard(*frame, centreOf(5, 2));
    EXPECT_LT(ship.r, 90);
}

// Every layout, each with the last panel ship of the widest row and the farthest grid corner
// drawn on the surface (not the scene's background).
TEST_F(RendersTest, EveryLayout) {
    struct Case {
        const char* file;
        bool tablet;
        int width, height, side;
    };
    const Case cases[] = {
        {"layout-phone-portrait.png", false, 320, 480, 10},  {"layout-phone-landscape.png", false, 480, 320, 10},
        {"layout-tablet-portrait.png", true, 768, 1024, 10}, {"layout-tablet-landscape.png", true, 1024, 768, 10},
        {"layout-desktop-wide.png", false, 1600, 700, 10},   {"layout-phone-30x30.png", false, 320, 480, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        tablet_ = c.tablet;
        QVAppUtils::resetHostAnswers();
        makeGLView(c.width, c.height);
        if (c.side == 10) {
            openMidGame();
        } else {
            openPuzzle(ship_test::randomSolution(30, 30, {5, 4, 4, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1}, 37u, 40));
            makeView();
        }
        auto frame = save(c.file);
        ASSERT_TRUE(frame);
        const Color4B sky(176, 218, 242, 255);
        auto isSky = [&](const Color4B& p) { return p.r == sky.r && p.g == sky.g && p.b == sky.b; };
        // The far corner of the grid, just inside the frame, is board.
        const float s = static_cast<float>(view_->getCellSize());
        const int n = board()->getColsCount();
        const Point corner = viewOf(Point(n * s - 3, 3));
        ASSERT_TRUE(corner.x >= 0 && corner.x < c.width && corner.y >= 0 && corner.y < c.height);
        EXPECT_FALSE(isSky(frame->getPixel(static_cast<int>(corner.x), static_cast<int>(corner.y))));
        // The last ship of every panel row is drawn where the surface shows it.
        for (long length : view_->getShipsPanel()->allKeys()) {
            auto* ships = dynamic_cast<eng::Array*>(view_->getShipsPanel()->objectForKey(length));
            auto* ship = dynamic_cast<eng::Array*>(ships->objectAtIndex(ships->count() - 1));
            auto* part = dynamic_cast<eng::Node*>(ship->objectAtIndex(ship->count() - 1));
            const eng::Rect box = part->getBoundingBox();
            const Point middle = viewOf(Point(box.getMidX(), box.getMidY()));
            ASSERT_TRUE(middle.x >= 0 && middle.x < c.width && middle.y >= 0 && middle.y < c.height) << length;
            EXPECT_FALSE(isSky(frame->getPixel(static_cast<int>(middle.x), static_cast<int>(middle.y)))) << length;
        }
        view_->removeFromParent();
        view_ = nullptr;
        QVGenPuzzle::closeMainPuzzle();
        eng::Director::getInstance()->reset();
        eng::TextureCache::getInstance()->removeAllTextures();
        glView_->destroyContext();
        glView_ = nullptr;
    }
}

// With the conflict marks on, a grayscale picture still tells the conflicting parts from
// sound ones by shape: a light diamond in their middle, where a sound part is dark; and the
// given cells carry their pin. Without the setting the look is the plain tint.
TEST_F(RendersTest, ConflictMarksInGrayscale) {
    for (bool marks : {false, true}) {
        SCOPED_TRACE(marks);
        eng::UserDefault::getInstance()->setBoolForKey(QVNavGuiBoard::SETTINGS_CONFLICT_MARKS, marks);
        openMidGame();
        EXPECT_EQ(view_->getIsConflictMarksOn(), marks);
        auto frame = render();
        ASSERT_TRUE(frame);
        eng::RefPtr<eng::Image> grey = eng::Image::create(frame->getWidth(), frame->getHeight());
        auto luma = [](const Color4B& c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; };
        for (int y = 0; y < frame->getHeight(); ++y) {
            for (int x = 0; x < frame->getWidth(); ++x) {
                const uint8_t l = static_cast<uint8_t>(luma(frame->getPixel(x, y)));
                grey->setPixel(x, y, Color4B(l, l, l, 255));
            }
        }
        if (marks) {
            EXPECT_TRUE(grey->saveToPNG(renderDir() + "/conflict-marks-grayscale.png", true));
        }
        auto lumaAt = [&](const Point& boardPoint) {
            const Point p = viewOf(boardPoint);
            return grey->getPixel(static_cast<int>(p.x), static_cast<int>(p.y)).r;
        };
        // (4, 5) conflicts with (5, 6); (0, 1) is a sound part of the four.
        const int conflictMiddle = lumaAt(centreOf(4, 5));
        const int soundMiddle = lumaAt(centreOf(0, 1));
        EXPECT_LT(soundMiddle, 90);
        if (marks) {
            EXPECT_GT(conflictMiddle, 200);
            EXPECT_GT(conflictMiddle - soundMiddle, 120);
            // The given middle part (2, 3) carries its pin near its upper-left corner.
            const float s = static_cast<float>(view_->getCellSize());
            const Point corner = view_->getCellAnchorByIndex(cell(2, 3));
            const int pin = lumaAt(Point(corner.x + s * 0.18f, corner.y + s * 0.82f));
            EXPECT_GT(pin, 110);
            EXPECT_LT(pin, 190);
            EXPECT_GT(pin - lumaAt(Point(corner.x + s * 0.5f, corner.y + s * 0.3f)), 50);
        } else {
            EXPECT_LT(conflictMiddle, 110);
        }
        ASSERT_NE(cellSprite(cell(4, 5)), nullptr);
        EXPECT_EQ(cellSprite(cell(4, 5))->getChildByTag(QVNavGuiBoard::kTagConflictMark) != nullptr, marks);
        EXPECT_EQ(cellSprite(cell(2, 3))->getChildByTag(QVNavGuiBoard::kTagGivenMark) != nullptr, marks);
        EXPECT_EQ(cellSprite(cell(0, 1))->getChildByTag(QVNavGuiBoard::kTagConflictMark), nullptr);
        view_->removeFromParent();
        view_ = nullptr;
        QVGenPuzzle::closeMainPuzzle();
    }
}

TEST_F(RendersTest, SwitchingConflictMarksRedrawsTheCellsAtOnce) {
    openMidGame();
    ASSERT_EQ(cellSprite(cell(4, 5))->getChildByTag(QVNavGuiBoard::kTagConflictMark), nullptr);
    setSetting(QVNavGuiBoard::SETTINGS_CONFLICT_MARKS, true);
    EXPECT_NE(cellSprite(cell(4, 5))->getChildByTag(QVNavGuiBoard::kTagConflictMark), nullptr);
    EXPECT_NE(cellSprite(cell(9, 0))->getChildByTag(QVNavGuiBoard::kTagGivenMark), nullptr);
    setSetting(QVNavGuiBoard::SETTINGS_CONFLICT_MARKS, false);
    EXPECT_EQ(cellSprite(cell(4, 5))->getChildByTag(QVNavGuiBoard::kTagConflictMark), nullptr);
    EXPECT_EQ(cellSprite(cell(9, 0))->getChildByTag(QVNavGuiBoard::kTagGivenMark), nullptr);
}

}  // namespace
}  // namespace navgui_test
