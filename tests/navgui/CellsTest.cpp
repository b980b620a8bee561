// Cell rendering: the image of each value and segment shape (named in the sprite's user
// object), the small grey square of an undetermined ship cell, given shapes, conflicts that
// turn red 0.6 s after the finger lifts but at once when history brings them back, pencil
// marks in the upper-left quarter, error crosses of both device classes, and the solved
// animation by play and by the host.
#include <string>
#include <utility>

#include "NavGuiFixture.h"

namespace navgui_test {
namespace {

using eng::Point;

// Ships: (0,0)-(1,0), (0,2)-(0,3), (3,2)-(3,4), (5,0), (5,5).
const Picture kOpen = {
    "#.##..",
    "#.....",
    "......",
    "..###.",
    "......",
    "#....#",
};

class CellsTest : public NavGuiTest {
protected:
    void openPlayed(const Picture& current, std::vector<int> marks = {}) {
        ship_test::SaveState state;
        state.current = current;
        state.marks = std::move(marks);
        openPuzzle(kOpen, state);
        makeView();
    }
};

TEST_F(CellsTest, EachShipShapeShowsItsImage) {
    struct Case {
        const char* name;
        Picture current;
        int row, col;
        const char* image;
    };
    const Case cases[] = {
        {"upper end of a vertical ship", {"#~....", "#~....", "~~...."}, 0, 0, "cell_ship_up128.png"},
        {"lower end of a vertical ship", {"#~....", "#~....", "~~...."}, 1, 0, "cell_ship_down128.png"},
        {"left end of a horizontal ship", {".~##~.", ".~~~~."}, 0, 2, "cell_ship_left128.png"},
        {"right end of a horizontal ship", {".~##~.", ".~~~~."}, 0, 3, "cell_ship_right128.png"},
        {"middle", {"......", "......", ".~~~~~", ".~###~", ".~~~~~"}, 3, 3, "cell_ship128.png"},
        {"one-cell ship", {"......", "......", "......", "......", "~~....", "#~...."}, 5, 0,
         "cell_ship_ball128.png"},
        {"water", {"~....."}, 0, 0, "cell_water128.png"},
        {"empty", {"......"}, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture current = c.current;
        while (current.size() < 6) current.push_back("......");
        openPlayed(current);
        EXPECT_EQ(imageAt(c.row, c.col), c.image);
        if (eng::Sprite* sprite = cellSprite(cell(c.row, c.col))) {
            EXPECT_FLOAT_EQ(sprite->getScale() * sprite->getContentSize().width, 32);
            EXPECT_EQ(sprite->getPosition(), Point(32.0f * c.col, 32.0f * (5 - c.row)));
        }
        view_->removeFromParent();
        QVGenPuzzle::closeMainPuzzle();
    }
}

TEST_F(CellsTest, AShipCellThatBendsIsTheSmallGreySquareUntilItsConflictShows) {
    openPuzzle(kOpen);
    makeView();
    // (1,2) above and (2,3) right of (2,2): a corner, which no ship can make.
    for (auto rc : {std::make_pair(1, 2), std::make_pair(2, 3), std::make_pair(2, 2)}) {
        tapCell(rc.first, rc.second);
        tapCell(rc.first, rc.second);
    }
    const int corner = cell(2, 2);
    eng::Sprite* sprite = cellSprite(corner);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(imageAt(corner), "cell_ship128.png");
    EXPECT_TRUE(same(sprite->getColor(), QVNavGuiBoard::kUndeterminedColor));
    EXPECT_FLOAT_EQ(sprite->getScale() * sprite->getContentSize().width, 32 * 0.75f);
    EXPECT_EQ(sprite->getPosition(), Point(64 + 4, 96 + 4));
    settle();
    EXPECT_TRUE(cellIsRed(corner));
    EXPECT_FLOAT_EQ(cellSprite(corner)->getScale() * cellSprite(corner)->getContentSize().width, 24);
}

TEST_F(CellsTest, AGivenShipAlwaysShowsItsGivenShape) {
    const Picture solution = {"S#....", "......", "......", "......", "......", "......"};
    ship_test::SaveState state;
    state.current = {"S#....", "#.....", "......", "......", "......", "......"};
    openPuzzle(solution, state);
    makeView();
    // The given part is the left end of a two-cell ship, whatever lies below it.
    EXPECT_EQ(imageAt(0, 0), "cell_ship_left128.png");
}

// A given part with water on one side (the upper end of a vertical ship): a ship cell
// placed there breaks its shape, and every ship cell side by side with the part conflicts
// with it, so the cell two steps past the part shows the small square. Taking the breaking
// cell away again must redraw that cell as a segment even though it stays in a conflict
// (a diagonal contact), so no change of the conflict set names it. The same in each of the
// four directions (the pictures turned a quarter at a time).
TEST_F(CellsTest, TheCellTwoStepsPastAGivenPartFollowsTheChangeThatBreaksThePart) {
    // Ship (2,2)-(4,2), its upper end given. Played: the cell two steps past the part (3,2)
    // between ship cells, and (4,1) touching it diagonally; the breaking cell (1,2) comes
    // by touch.
    const Picture solution = {"......", "......", "..S...", "..#...", "..#...", "......"};
    const Picture played = {"......", "......", "..S...", "..#...", ".##...", "......"};
    auto turned = [](const Picture& picture) {
        Picture out(picture.size(), std::string(picture.size(), '.'));
        const int n = static_cast<int>(picture.size());
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) out[static_cast<size_t>(c)][static_cast<size_t>(n - 1 - r)] = picture[r][c];
        return out;
    };
    // The look of a cell's node: image, tint, scale and place.
    auto lookOf = [&](int i) {
        eng::Sprite* sprite = cellSprite(i);
        if (!sprite) return std::string("-");
        const eng::Color3B c = sprite->getColor();
        return imageAt(i) + "/" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "/" +
               std::to_string(sprite->getScale() * sprite->getContentSize().width) + "/" +
               std::to_string(sprite->getPosition().x) + "," + std::to_string(sprite->getPosition().y);
    };
    Picture s = solution, p = played;
    int changeRow = 1, changeCol = 2, pastRow = 3, pastCol = 2;
    const char* directions[] = {"change above the part", "change right of it", "change below it",
                                "change left of it"};
    for (const char* direction : directions) {
        SCOPED_TRACE(direction);
        ship_test::SaveState state;
        state.current = p;
        openPuzzle(s, state);
        makeView();
        // Without auto-fill the press changes that one cell (water added around it would
        // make the view draw every ship cell again).
        setSetting(QVNavGuiBoard::SETTINGS_AUTOFILL, false);
        // The player places the breaking cell (empty, water, ship).
        tapCell(changeRow, changeCol);
        tapCell(changeRow, changeCol);
        settle();
        const int change = cell(changeRow, changeCol), past = cell(pastRow, pastCol);
        ASSERT_EQ(board()->getCellCurrent(change), QVNavCellValue::Ship);
        ASSERT_TRUE(board()->getIsCellWithCrossConflict(past));
        ASSERT_NE(cellSprite(past), nullptr);
        EXPECT_FLOAT_EQ(cellSprite(past)->getScale() * cellSprite(past)->getContentSize().width, 24);
        EXPECT_TRUE(cellIsRed(past));
        // A long press turns the breaking cell into water: the part's shape holds again.
        // The cell must follow at once, before the end of the gesture repaints the conflicts.
        press(centreOf(changeRow, changeCol));
        ASSERT_EQ(board()->getCellCurrent(change), QVNavCellValue::Water);
        ASSERT_FALSE(board()->getIsCellWithCrossConflict(past));
        ASSERT_TRUE(board()->getConflicts()->containsValue(past));
        // A middle segment, full size, exactly as a fresh drawing of the cell shows it.
        EXPECT_EQ(imageAt(past), "cell_ship128.png");
        ASSERT_NE(cellSprite(past), nullptr);
        EXPECT_FLOAT_EQ(cellSprite(past)->getScale() * cellSprite(past)->getContentSize().width, 32);
        const std::string shown = lookOf(past);
        view_->updateCell(past);
        EXPECT_EQ(shown, lookOf(past));
        // Then red, as its conflict (the diagonal contact) asks.
        settle();
        EXPECT_TRUE(cellIsRed(past));
        EXPECT_FLOAT_EQ(cellSprite(past)->getScale() * cellSprite(past)->getContentSize().width, 32);
        view_->removeFromParent();
        QVGenPuzzle::closeMainPuzzle();
        // A quarter turn clockwise: (r, c) goes to (c, 5 - r).
        s = turned(s);
        p = turned(p);
        changeRow = std::exchange(changeCol, 5 - changeRow);
        pastRow = std::exchange(pastCol, 5 - pastRow);
    }
}

// At opening (1,0) is red only because it is joined to (1,1), which touches (2,2) at a corner.
// The first change takes (2,2) away, two cells from (1,0): outside the cells the view redraws
// around a change, so only the conflicts remembered from the opening drawing tell the view
// that (1,0) left the set.
TEST_F(CellsTest, AConflictShownAtOpeningGoesWhenTheFirstChangeRemovesItFromAfar) {
    const Picture solution = {"......", "##....", "......", "......", "....##", "......"};
    ship_test::SaveState state;
    state.current = {"......", "##....", "..#...", "......", "......", "......"};
    openPuzzle(solution, state);
    makeView();
    setSetting(QVNavGuiBoard::SETTINGS_AUTOFILL, false);
    const int far = cell(1, 0);
    ASSERT_TRUE(board()->getConflicts()->containsValue(far));
    ASSERT_TRUE(cellIsRed(far));
    tapCell(2, 2);
    settle();
    ASSERT_NE(board()->getCellCurrent(cell(2, 2)), QVNavCellValue::Ship);
    ASSERT_FALSE(board()->getConflicts()->containsValue(far));
    EXPECT_FALSE(cellIsRed(far));
}

TEST_F(CellsTest, ConflictsTurnRedAfterTheFingerLiftsAndAtOnceWhenHistoryBringsThemBack) {
    openPuzzle(kOpen);
    makeView();
    const int a = cell(2, 2), b = cell(3, 3);
    tapCell(2, 2);
    tapCell(2, 2);
    tapCell(3, 3);
    tapCell(3, 3);
    // Diagonal neighbours: a conflict, still blue while it is pending.
    ASSERT_TRUE(board()->getConflicts()->containsValue(a));
    EXPECT_FALSE(cellIsRed(a));
    EXPECT_FALSE(cellIsRed(b));
    tick(0.5f);
    EXPECT_FALSE(cellIsRed(b));
    tick(0.2f);
    EXPECT_TRUE(cellIsRed(a));
    EXPECT_TRUE(cellIsRed(b));
    // A long press turns (3,3) into water: the conflict is resolved, (2,2) blue again.
    press(centreOf(3, 3));
    EXPECT_EQ(board()->getCellCurrent(b), QVNavCellValue::Water);
    EXPECT_FALSE(cellIsRed(a));
    EXPECT_TRUE(same(cellSprite(a)->getColor(), QVNavGuiBoard::kUndeterminedColor) ||
                same(cellSprite(a)->getColor(), QVNavGuiBoard::kShipColor));
    settle();
    // Undo brings the conflict back, red at once.
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_UNDO);
    EXPECT_EQ(board()->getCellCurrent(b), QVNavCellValue::Ship);
    EXPECT_TRUE(cellIsRed(a));
    EXPECT_TRUE(cellIsRed(b));
    // And redo takes it away again at once.
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_REDO);
    EXPECT_FALSE(cellIsRed(a));
    // The pixels: the conflicting cells are red on screen.
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_UNDO);
    auto frame = render();
    const Point p = viewOf(centreOf(3, 3));
    const eng::Color4B red = frame->getPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(red.r, red.g + 60) << int(red.r) << "," << int(red.g) << "," << int(red.b);
}

TEST_F(CellsTest, PencilMarksFillTheUpperLeftQuarter) {
    openPlayed({"......"}, std::vector<int>(36, 0));
    ASSERT_NE(layer(10), nullptr);
    board()->setCellPencilmark(cell(2, 1), 2, true);
    eng::Node* mark = layer(10)->getChildByTag(cell(2, 1));
    ASSERT_NE(mark, nullptr);
    auto* sprite = dynamic_cast<eng::Sprite*>(mark);
    EXPECT_EQ(sprite->getTexture()->getFilePath(), "cell_ship64.png");
    EXPECT_EQ(sprite->getPosition(), Point(32 + 1, 3 * 32 + 16 - 1));
    EXPECT_FLOAT_EQ(sprite->getScale() * sprite->getContentSize().width, 16);
    board()->setCellPencilmark(cell(2, 1), 1, true);
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(layer(10)->getChildByTag(cell(2, 1)))->getTexture()->getFilePath(),
              "cell_water64.png");
    board()->setCellPencilmark(cell(2, 1), 0, true);
    EXPECT_EQ(layer(10)->getChildByTag(cell(2, 1)), nullptr);
}

TEST_F(CellsTest, MarksOfTheSaveAreShownAtTheStart) {
    std::vector<int> marks(36, 0);
    marks[7] = 1;
    marks[20] = 2;
    openPlayed({"......"}, marks);
    EXPECT_EQ(layer(10)->getChildrenCount(), 2u);
    EXPECT_NE(layer(10)->getChildByTag(7), nullptr);
    EXPECT_NE(layer(10)->getChildByTag(20), nullptr);
}

TEST_F(CellsTest, ErrorCrossInsetAndBarWidthPerDevice) {
    struct Case {
        bool tablet;
        float inset, halfBar, cellSize;
    };
    for (const Case& c : {Case{false, 2, 0.75f, 32}, Case{true, 4, 1.0f, 64}}) {
        SCOPED_TRACE(c.tablet);
        tablet_ = c.tablet;
        QVAppUtils::resetHostAnswers();
        auto cross = QVNavErrorNode::create(eng::Rect(0, 0, c.cellSize, c.cellSize), QVNavGuiBoard::kBlack);
        ASSERT_TRUE(cross);
        const Point* corners = cross->getInsetCorners();
        EXPECT_EQ(corners[0], Point(c.inset, c.inset));
        EXPECT_EQ(corners[1], Point(c.cellSize - c.inset, c.cellSize - c.inset));
        EXPECT_EQ(corners[2], Point(c.inset, c.cellSize - c.inset));
        EXPECT_EQ(corners[3], Point(c.cellSize - c.inset, c.inset));
        const Point* bars = cross->getCrossBars();
        EXPECT_EQ(bars[0], Point(c.inset - c.halfBar, c.inset + c.halfBar));
        EXPECT_EQ(bars[2], Point(c.cellSize - c.inset + c.halfBar, c.cellSize - c.inset - c.halfBar));
        EXPECT_EQ(bars[4], Point(c.inset - c.halfBar, c.cellSize - c.inset - c.halfBar));
        EXPECT_EQ(bars[6], Point(c.cellSize - c.inset + c.halfBar, c.inset + c.halfBar));
        EXPECT_EQ(cross->getFrame(), eng::Rect(0, 0, c.cellSize, c.cellSize));
    }
}

TEST_F(CellsTest, SolvedByPlayRunsTheAnimationOnce) {
    // Everything but (5,5) placed right.
    ship_test::SaveState state;
    state.current = {"#~##~~", "#~~~~~", "~~~~~~", "~~###~", "~~~~~~", "#~~~~."};
    openPuzzle(kOpen, state);
    ProbeView* view = makeView();
    const float before = view->getScale();
    tapCell(5, 5);
    tapCell(5, 5);
    ASSERT_TRUE(board()->getIsSolved());
    EXPECT_EQ(view->numberOfRunningActions(), 1u);
    // A further solved notification while it runs starts nothing.
    view->onDataUpdated(nullptr);
    EXPECT_EQ(view->numberOfRunningActions(), 1u);
    tick(0.3f);
    tick(0.3f);
    EXPECT_EQ(view->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(view->getScale(), view->getMinZoom());
    EXPECT_LT(view->getScale(), before);
    // The hints no longer count, the panel and the crosses are hidden, touches do nothing.
    EXPECT_EQ(view->getBoardSize(), eng::Size(192, 192));
    for (const auto& sprite : layer(2)->getChildren()) EXPECT_FALSE(sprite->isVisible());
    tapCell(2, 2);
    EXPECT_EQ(board()->getCellCurrent(cell(2, 2)), QVNavCellValue::Water);
}

TEST_F(CellsTest, ShowSolutionFromTheHostSolvesAndClearsMarksAndVeil) {
    std::vector<int> marks(36, 0);
    marks[8] = 2;
    openPlayed({"~....."}, marks);
    tap(panelShipPoint(3));
    ASSERT_EQ(view_->getPlacingShipLength(), 3);
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_SHOW_SOLUTION);
    EXPECT_TRUE(board()->getIsSolved());
    EXPECT_EQ(view_->getPlacingShipLength(), 0);
    EXPECT_EQ(layer(9)->getChildrenCount(), 0u);
    EXPECT_EQ(layer(10)->getChildrenCount(), 0u);
    EXPECT_EQ(imageAt(3, 3), "cell_ship128.png");
    EXPECT_EQ(imageAt(0, 1), "cell_water128.png");
    EXPECT_EQ(view_->numberOfRunningActions(), 1u);
}

}  // namespace
}  // namespace navgui_test
