// The board's touch recogniser, driven through the engine's touch input and dispatcher with a
// manual clock. Each script is a list of touch steps in board coordinates (the view sits at
// scale 1 at (20, 140), so the limits are those of a density-1 phone: tap limit
// min(20, 16) = 16 and stillness limit min(10, 22.4) = 10, both less the first-move drift)
// and the handler calls it must produce, with their points.
#include <string>
#include <vector>

#include "GuiFixture.h"
#include "engine/scene/MenuItem.h"
#include "engine/sched/DelayTime.h"
#include "generic/gui/QVGenGuiBoardMenu.h"

namespace gui_test {
namespace {

using eng::Point;

enum class Op { Down, Move, Up, Cancel, Wait };

struct Step {
    Op op;
    int id;
    Point at;  // board point (Down, Move, Up, Cancel)
    float seconds;  // Wait
};

Step downAt(int id, Point p) { return {Op::Down, id, p, 0}; }
Step moveTo(int id, Point p) { return {Op::Move, id, p, 0}; }
Step upAt(int id, Point p) { return {Op::Up, id, p, 0}; }
Step cancelAt(int id, Point p) { return {Op::Cancel, id, p, 0}; }
Step wait(float seconds) { return {Op::Wait, 0, Point(), seconds}; }

struct Script {
    const char* name;
    ViewConfig config;
    std::vector<Step> steps;
    std::vector<std::string> calls;
    bool beginResult = true;
};

void PrintTo(const Script& script, std::ostream* os) { *os << script.name; }

// Cell (2, 3) and its centre; the cursor starts in the middle cell (4, 4) at (144, 176).
const Point C(112, 240);
Point plus(Point p, float dx, float dy = 0) { return Point(p.x + dx, p.y + dy); }

ViewConfig cellTapWithZoom() {
    ViewConfig c;
    c.cellTapMode = true;
    return c;
}

ViewConfig cursorMode() { return ViewConfig(); }

std::vector<Script> scripts() {
    std::vector<Script> all;
    // --- the ship view's configuration: cell taps, no zoom, presses after 0.54 s ---------
    all.push_back({"ShipTap", shipConfig(), {downAt(1, C), wait(0.1f), upAt(1, C)},
                   {"begin 112,240", "detectedTap 112,240", "tap 112,240", "end 112,240"}});
    all.push_back({"ShipTapAwayFromTheCentreReportsTheTouchedPoint", shipConfig(),
                   {downAt(1, Point(100, 230)), upAt(1, Point(100, 230))},
                   {"begin 100,230", "detectedTap 100,230", "tap 100,230", "end 112,240"}});
    all.push_back({"ShipPressAfterTheDelay", shipConfig(), {downAt(1, C), wait(0.54f), upAt(1, C)},
                   {"begin 112,240", "detectedPress 112,240", "press 112,240", "end 112,240"}});
    all.push_back({"ShipNoPressBeforeTheDelay", shipConfig(), {downAt(1, C), wait(0.53f), upAt(1, C)},
                   {"begin 112,240", "end 144,176"}});
    all.push_back({"ShipReleasedAfterTapDurationIsNoTap", shipConfig(), {downAt(1, C), wait(0.31f), upAt(1, C)},
                   {"begin 112,240", "end 144,176"}});
    all.push_back({"ShipTouchBeginningOffTheBoardIsNotClaimed", shipConfig(),
                   {downAt(1, Point(-10, 100)), wait(0.6f), upAt(1, Point(-10, 100))}, {}});
    // The first movement is drift: limits are measured from where the finger settled.
    all.push_back({"ShipDragWithDriftCorrection", shipConfig(),
                   {downAt(1, C), moveTo(1, plus(C, 3)), moveTo(1, plus(C, 43)), upAt(1, plus(C, 43))},
                   {"begin 112,240", "detectedDrag 147,176", "detectedDrag 187,176", "drag 187,176",
                    "end 187,176"}});
    all.push_back({"ShipDragOfAGestureTheViewRefused", shipConfig(),
                   {downAt(1, C), moveTo(1, plus(C, 3)), moveTo(1, plus(C, 43)), upAt(1, plus(C, 43))},
                   {"begin 112,240", "end 187,176"},
                   /*beginResult=*/false});
    all.push_back({"ShipTapWithinTheLimitLessDrift", shipConfig(),
                   {downAt(1, C), moveTo(1, plus(C, 3)), moveTo(1, plus(C, 15)), upAt(1, plus(C, 15))},
                   {"begin 112,240", "detectedDrag 147,176", "detectedDrag 159,176", "drag 159,176",
                    "detectedTap 112,240", "tap 112,240", "end 112,240"}});
    all.push_back({"ShipNoTapBeyondTheLimitLessDrift", shipConfig(),
                   {downAt(1, C), moveTo(1, plus(C, 3)), moveTo(1, plus(C, 17)), upAt(1, plus(C, 17))},
                   {"begin 112,240", "detectedDrag 147,176", "detectedDrag 161,176", "drag 161,176",
                    "end 161,176"}});
    // The lift reports a point beyond the last move: the drag's last step comes before the end.
    all.push_back({"ShipLiftBeyondTheLastMoveDragsThereFirst", shipConfig(),
                   {downAt(1, C), moveTo(1, plus(C, 1)), moveTo(1, plus(C, 30)), upAt(1, plus(C, 70))},
                   {"begin 112,240", "detectedDrag 145,176", "detectedDrag 174,176", "drag 174,176",
                    "detectedDrag 214,176", "drag 214,176", "end 214,176"}});
    all.push_back({"ShipMovingBeyondPanStartCancelsThePress", shipConfig(),
                   {downAt(1, C), moveTo(1, plus(C, 1)), moveTo(1, plus(C, 12)), wait(0.6f), upAt(1, plus(C, 12))},
                   {"begin 112,240", "detectedDrag 145,176", "detectedDrag 156,176", "drag 156,176",
                    "end 156,176"}});
    all.push_back({"ShipSecondFingerEndsTheGesture", shipConfig(),
                   {downAt(1, C), downAt(2, Point(200, 100)), wait(0.6f), upAt(2, Point(200, 100)), upAt(1, C)},
                   {"begin 112,240", "multiBegin 144,176", "end 144,176", "multiEnd 144,176", "end 144,176"}});
    all.push_back({"ShipThirdFingerIsRefused", shipConfig(),
                   {downAt(1, C), downAt(2, Point(200, 100)), downAt(3, Point(40, 40)), upAt(3, Point(40, 40)),
                    upAt(1, C), upAt(2, Point(200, 100))},
                   {"begin 112,240", "multiBegin 144,176", "end 144,176", "multiEnd 144,176", "end 144,176"}});
    // The system took the finger away: the gesture ends, but nothing was tapped.
    all.push_back({"ShipCancelledTouchEndsWithoutATap", shipConfig(), {downAt(1, C), cancelAt(1, C)},
                   {"begin 112,240", "end 144,176"}});

    // --- cell taps with zooming: a touch off the board is claimed, but taps nothing -----
    all.push_back({"CellTapEndingOffTheBoard", cellTapWithZoom(),
                   {downAt(1, Point(-10, 100)), upAt(1, Point(-10, 100))},
                   {"begin -10,100", "detectedTap -10,100", "end 144,176"}});
    all.push_back({"CellPressOffTheBoardPressesNothing", cellTapWithZoom(),
                   {downAt(1, Point(-10, 100)), wait(0.4f), upAt(1, Point(-10, 100))},
                   {"begin -10,100", "detectedPress -10,100", "end 144,176"}});

    // --- the default configuration: the cursor's own gestures, presses after 0.35 s ----
    all.push_back({"CursorTap", cursorMode(), {downAt(1, C), upAt(1, C)},
                   {"begin 144,176", "detectedTap 144,176", "tap 144,176", "end 144,176"}});
    all.push_back({"CursorPress", cursorMode(), {downAt(1, C), wait(0.35f), upAt(1, C)},
                   {"begin 144,176", "detectedPress 144,176", "press 144,176", "end 144,176"}});
    // Without a press the cursor moves but no drag is reported.
    all.push_back({"CursorMoveWithoutPress", cursorMode(),
                   {downAt(1, C), moveTo(1, plus(C, 2)), moveTo(1, plus(C, 34)), upAt(1, plus(C, 34))},
                   {"begin 144,176", "end 176,176"}});
    // The drift move moves nothing in cursor mode.
    all.push_back({"CursorDragAfterPress", cursorMode(),
                   {downAt(1, C), wait(0.35f), moveTo(1, plus(C, 2)), moveTo(1, plus(C, 34)), upAt(1, plus(C, 34))},
                   {"begin 144,176", "detectedPress 144,176", "press 144,176", "detectedDrag 176,176",
                    "drag 176,176", "end 176,176"}});
    all.push_back({"CursorTapWithinTheLimitLessDrift", cursorMode(),
                   {downAt(1, C), moveTo(1, plus(C, 3)), moveTo(1, plus(C, 15)), upAt(1, plus(C, 15))},
                   {"begin 144,176", "detectedTap 144,176", "tap 144,176", "end 156,176"}});
    all.push_back({"CursorNoTapBeyondTheLimitLessDrift", cursorMode(),
                   {downAt(1, C), moveTo(1, plus(C, 3)), moveTo(1, plus(C, 17)), upAt(1, plus(C, 17))},
                   {"begin 144,176", "end 158,176"}});
    // A pending press in cursor mode only survives a short, near touch.
    all.push_back({"CursorPressNeedsAShortNearTouch", cursorMode(),
                   {downAt(1, C), moveTo(1, plus(C, 1)), moveTo(1, plus(C, 6)), wait(0.35f), upAt(1, plus(C, 6))},
                   {"begin 144,176", "detectedPress 144,176", "press 144,176", "end 149,176"}});
    all.push_back({"CursorTouchOffTheBoardStillWorksTheCursor", cursorMode(),
                   {downAt(1, Point(-10, 100)), upAt(1, Point(-10, 100))},
                   {"begin 144,176", "detectedTap 144,176", "tap 144,176", "end 144,176"}});
    return all;
}

class BoardGestureScripts : public BoardFixture, public ::testing::WithParamInterface<Script> {};

TEST_P(BoardGestureScripts, ProduceTheirHandlerCalls) {
    const Script& script = GetParam();
    TestGameView* view = makeGestureView(script.config);
    ASSERT_EQ(view->getScale(), 1.0f);
    ASSERT_EQ(view->getPosition(), Point(20, 140));
    view->beginResult = script.beginResult;
    for (const Step& step : script.steps) {
        const Point at = viewOf(step.at);
        switch (step.op) {
            case Op::Down: down(step.id, at); break;
            case Op::Move: move(step.id, at); break;
            case Op::Up: up(step.id, at); break;
            case Op::Cancel: cancel(step.id, at); break;
            case Op::Wait: tick(step.seconds); break;
        }
    }
    EXPECT_EQ(view->calls, script.calls);
    EXPECT_FALSE(view->first());
    EXPECT_FALSE(view->pressPending());
}

INSTANTIATE_TEST_SUITE_P(Scripts, BoardGestureScripts, ::testing::ValuesIn(scripts()),
                         [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

class BoardGestureTest : public BoardFixture {
protected:
    // Both fingers moved in one report, in view points.
    void moveFingers(const Point& a, const Point& b) { moveBoth(a, b); }
};

TEST_F(BoardGestureTest, TheDocumentedLimitsAtScaleOne) {
    TestGameView* view = makeGestureView(shipConfig());
    EXPECT_FLOAT_EQ(view->tapLimitForTest(), 16.0f);
    EXPECT_FLOAT_EQ(view->stillnessLimitForTest(), 10.0f);
}

TEST_F(BoardGestureTest, SecondFingerClearsTheGestureOnlyWhenTheViewEndsIt) {
    for (bool ends : {true, false}) {
        SCOPED_TRACE(ends);
        TestGameView* view = makeGestureView(shipConfig());
        view->endResult = ends;
        down(1, viewOf(C));
        ASSERT_TRUE(view->gestureActive());
        down(2, viewOf(Point(200, 100)));
        EXPECT_EQ(view->gestureActive(), !ends);
        EXPECT_FALSE(view->pressPending());
        up(2, viewOf(Point(200, 100)));
        up(1, viewOf(C));
        view->removeFromParent();
        QVGenPuzzle::closeMainPuzzle();
    }
}

TEST_F(BoardGestureTest, SolvedBoardClaimsTouchesWithoutGestures) {
    TestGameView* view = makeGestureView(shipConfig());
    model()->solve();
    down(1, viewOf(C));
    EXPECT_EQ(input()->liveTouchCount(), 1u);
    tick(0.6f);
    move(1, viewOf(plus(C, 40)));
    up(1, viewOf(plus(C, 40)));
    EXPECT_TRUE(view->calls.empty());
}

TEST_F(BoardGestureTest, TouchesDuringAnAnimationAreRefused) {
    TestGameView* view = makeGestureView(shipConfig());
    view->runAction(eng::DelayTime::create(1.0f));
    down(1, viewOf(C));
    up(1, viewOf(C));
    EXPECT_TRUE(view->calls.empty());
    tick(1.1f);
    down(1, viewOf(C));
    up(1, viewOf(C));
    EXPECT_FALSE(view->calls.empty());
}

TEST_F(BoardGestureTest, TwoFingersPanAtOnceWithPanWithZoom) {
    TestGameView* view = makeGestureView(cursorMode());
    const Point a = viewOf(Point(80, 150));
    const Point b = viewOf(Point(200, 150));
    down(1, a);
    down(2, b);
    moveFingers(plus(a, -10), plus(b, -10));
    EXPECT_TRUE(view->panning());
    EXPECT_EQ(view->calls, (std::vector<std::string>{"begin 144,176", "multiBegin 144,176", "end 144,176", "pan -10,0"}));
    EXPECT_EQ(view->getPosition(), Point(10, 140));
    // Lifting the first finger leaves the second as the first, still panning.
    up(1, plus(a, -10));
    EXPECT_TRUE(view->panning());
    ASSERT_TRUE(view->first());
    view->calls.clear();
    // Its first lone movement is taken as drift (in cursor mode it moves nothing); the
    // next one goes on panning.
    move(2, plus(b, -20));
    EXPECT_TRUE(view->calls.empty());
    move(2, plus(b, -30));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"pan -10,0"}));
    EXPECT_EQ(view->getPosition(), Point(0, 140));
    up(2, plus(b, -30));
    EXPECT_FALSE(view->panning());
}

TEST_F(BoardGestureTest, TwoFingerPanStartRuleWithoutPanWithZoom) {
    TestGameView* view = makeGestureView(cursorMode());
    view->setPanWithZoom(false);
    const Point a = viewOf(Point(80, 150));
    const Point b = viewOf(Point(200, 150));
    down(1, a);
    down(2, b);
    // Parallel, but not yet more than 20 from the start.
    moveFingers(plus(a, -1), plus(b, -1));
    moveFingers(plus(a, -15), plus(b, -15));
    EXPECT_FALSE(view->panning());
    // Beyond 20: the pan starts, and that step moves the board.
    moveFingers(plus(a, -25), plus(b, -25));
    EXPECT_TRUE(view->panning());
    EXPECT_EQ(view->calls.back(), "pan -10,0");
    up(1, plus(a, -25));
    up(2, plus(b, -25));

    // Fingers whose distance changes by 25 or more do not pan.
    view->calls.clear();
    down(1, a);
    down(2, b);
    moveFingers(plus(a, -1), plus(b, -1));
    moveFingers(plus(a, -30), plus(b, 0));
    EXPECT_FALSE(view->panning());
}

TEST_F(BoardGestureTest, PinchPivotsOnTheBoardCentreUpToTheInitialZoom) {
    eng::UserDefault::getInstance()->setBoolForKey(QVGenGuiBoard::CURSOR_TIP_WAS_SHOWN_KEY, true);
    openPuzzle(10, 10);
    TestGameView* view = makeView();
    view->setPanWithZoom(false);
    ASSERT_FLOAT_EQ(view->getScale(), 0.875f);
    const Point a(100, 240), b(220, 240);  // view points, 120 apart
    down(1, a);
    down(2, b);
    moveFingers(plus(a, -10), plus(b, 10));
    ASSERT_TRUE(view->zooming());
    ASSERT_FALSE(view->pivots.empty());
    EXPECT_EQ(view->pivots.front(), Point(160, 160));
    // The base distance moved by the threshold towards 140: 128, so the scale grows by
    // 140 / 128 rather than jumping by the threshold.
    EXPECT_FLOAT_EQ(view->zoomFactors.front(), 140.0f / 128.0f);
    EXPECT_FLOAT_EQ(view->getScale(), 0.875f * 140.0f / 128.0f);
    EXPECT_FLOAT_EQ(view->lastZoom(), view->getScale());
    up(1, plus(a, -10));
    up(2, plus(b, 10));
}

TEST_F(BoardGestureTest, PinchPivotsOnTheFingersBeyondTheInitialZoom) {
    TestGameView* view = makeGestureView(cursorMode());
    view->setPanWithZoom(false);
    const Point fa(60, 200), fb(180, 200);  // board points 120 apart
    const Point a = viewOf(fa), b = viewOf(fb);
    down(1, a);
    down(2, b);
    moveFingers(plus(a, -10), plus(b, 10));
    ASSERT_FALSE(view->pivots.empty());
    EXPECT_EQ(view->pivots.front(), Point(120, 200));
    up(1, plus(a, -10));
    up(2, plus(b, 10));
}

TEST_F(BoardGestureTest, WithoutZoomNoPinchButTwoFingerPansStillReachTheView) {
    TestGameView* view = makeGestureView(shipConfig());
    const Point a = viewOf(Point(80, 150));
    const Point b = viewOf(Point(200, 150));
    down(1, a);
    down(2, b);
    moveFingers(plus(a, -20), plus(b, 20));
    moveFingers(plus(a, -40), plus(b, 40));
    EXPECT_FALSE(view->zooming());
    EXPECT_TRUE(view->zoomFactors.empty());
    moveFingers(plus(a, -50), plus(b, 30));
    EXPECT_EQ(view->calls.back(), "pan -10,0");
    up(1, plus(a, -50));
    up(2, plus(b, 30));
}

TEST_F(BoardGestureTest, TwoFingerTapArmsTheDoubleTapZoom) {
    TestGameView* view = makeGestureView(cursorMode());
    view->setTapZoom(true);
    const Point a = viewOf(Point(100, 200));
    const Point b = viewOf(Point(140, 200));
    down(1, a);
    down(2, b);
    up(2, b);
    // The second finger's tap armed it; the first finger's tap zooms towards the maximum.
    up(1, a);
    EXPECT_GT(view->numberOfRunningActions(), 0u);
    // Touches are refused while it runs.
    view->calls.clear();
    down(3, viewOf(C));
    up(3, viewOf(C));
    EXPECT_TRUE(view->calls.empty());
    for (int i = 0; i < 10; ++i) tick(0.05f);
    EXPECT_FLOAT_EQ(view->getScale(), 2.4f);
    EXPECT_EQ(view->numberOfRunningActions(), 0u);
}

TEST_F(BoardGestureTest, DoubleTapZoomTargets) {
    // Initial zoom 0.875, maximum 2.4 on this window.
    struct Case {
        float scale, last, target;
    };
    const Case cases[] = {
        {2.3f, 1.5f, 0.875f},  // near the maximum: back to the smaller of initial and last
        {2.3f, 0.6f, 0.6f},
        {0.6f, 0.6f, 0.875f},  // at the last pinch, well below the initial zoom: to the initial
        {1.0f, 1.0f, 2.4f},    // at the last pinch otherwise: to the maximum
        {1.0f, 1.5f, 1.5f},    // below a last pinch that was well zoomed in: back to it
        {0.8f, 0.9f, 2.4f},    // below a last pinch near the initial zoom: to the maximum
        {1.2f, 1.0f, 2.4f},    // above the last pinch: to the maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " after " << c.last);
        TestGameView* view = makeGestureView(cursorMode());
        view->setTapZoom(true);
        view->zoom(c.scale, Point(0, 0));
        ASSERT_FLOAT_EQ(view->getScale(), c.scale);
        view->setLastZoom(c.last);
        const Point a(150, 240), b(170, 240);  // view points
        down(1, a);
        down(2, b);
        up(2, b);
        up(1, a);
        for (int i = 0; i < 12; ++i) tick(0.05f);
        EXPECT_FLOAT_EQ(view->getScale(), c.target);
        view->removeFromParent();
        QVGenPuzzle::closeMainPuzzle();
    }
}

TEST_F(BoardGestureTest, CursorTipIsShownOnceForATouchOnTheCursor) {
    openPuzzle(10, 10);
    TestGameView* view = makeView();
    ASSERT_TRUE(view->cursorTipPending());
    down(1, viewOf(Point(144, 176)));
    up(1, viewOf(Point(144, 176)));
    EXPECT_EQ(cursorTips_, 1);
    EXPECT_TRUE(view->calls.empty());
    EXPECT_FALSE(view->cursorTipPending());
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey(QVGenGuiBoard::CURSOR_TIP_WAS_SHOWN_KEY, false));
    down(1, viewOf(Point(144, 176)));
    up(1, viewOf(Point(144, 176)));
    EXPECT_EQ(cursorTips_, 1);
    EXPECT_FALSE(view->calls.empty());
}

TEST_F(BoardGestureTest, ClosingCancelsTheTrackedTouches) {
    TestGameView* view = makeGestureView(shipConfig());
    down(1, viewOf(C));
    down(2, viewOf(Point(200, 100)));
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_FALSE(view->first());
    EXPECT_FALSE(view->second());
    EXPECT_EQ(view->calls.back(), "end 144,176");
}

TEST_F(BoardGestureTest, ClosingDuringAnAnimationLeavesTheMinimumZoom) {
    TestGameView* view = makeGestureView(cursorMode());
    view->setTapZoom(true);
    const Point a(150, 240), b(170, 240);
    down(1, a);
    down(2, b);
    up(2, b);
    up(1, a);
    tick(0.05f);
    ASSERT_GT(view->numberOfRunningActions(), 0u);
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_APP_CLOSING);
    EXPECT_EQ(view->numberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(view->getScale(), 0.53125f);
    EXPECT_NE(eng_test::readFile(guiPath()).find("<Scale value=\"0.53125\" />"), std::string::npos);
}

TEST_F(BoardGestureTest, OneFingerPanMovesTheBoardInsteadOfTheCursor) {
    TestGameView* view = makeGestureView(cursorMode());
    view->setOneFingerPan(true);
    down(1, viewOf(C));
    move(1, viewOf(plus(C, -2)));   // drift
    move(1, viewOf(plus(C, -12)));  // 10 from the start: not yet
    move(1, viewOf(plus(C, -32)));  // beyond 20
    EXPECT_EQ(view->calls, (std::vector<std::string>{"begin 144,176", "pan -20,0"}));
    EXPECT_EQ(view->getCursor()->getPosition(), Point(144, 176));
    up(1, viewOf(plus(C, -32)));
}

TEST_F(BoardGestureTest, OverlayMenuSeesEachNewTouchFirst) {
    TestGameView* view = makeGestureView(cursorMode());
    int activations = 0;
    auto item = eng::MenuItem::create([&](eng::MenuItem*) { ++activations; });
    item->setContentSize(eng::Size(40, 40));
    auto menu = QVGenGuiBoardMenu::createWithItems({item.get()});
    // The board hands it the touches; it takes none from the dispatcher itself.
    menu->setTouchEnabled(false);
    scene_->addChild(menu.get());
    view->setBoardMenu(menu.get());
    const Point onItem(160, 240);  // the window's centre, in view points

    // A tap on the item activates it; for the board it is no tap.
    down(1, onItem);
    up(1, onItem);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(view->calls, (std::vector<std::string>{"begin 144,176", "end 144,176"}));

    // Moving beyond the tap limit takes the touch away from the menu.
    view->calls.clear();
    down(1, onItem);
    move(1, plus(onItem, 2));
    move(1, plus(onItem, 19));
    up(1, plus(onItem, 19));
    EXPECT_EQ(activations, 1);
    // Held too long, likewise.
    down(1, onItem);
    tick(0.31f);
    move(1, plus(onItem, 1));
    up(1, plus(onItem, 1));
    EXPECT_EQ(activations, 1);
    // A touch away from the item is the board's alone (the cursor was dragged 17 right).
    view->calls.clear();
    down(1, viewOf(C));
    up(1, viewOf(C));
    EXPECT_EQ(view->calls, (std::vector<std::string>{"begin 161,176", "detectedTap 161,176", "tap 161,176",
                                                     "end 161,176"}));
}

}  // namespace
}  // namespace gui_test
