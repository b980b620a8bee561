// The standalone gesture recogniser: explicit states per gesture type and every change
// reported to the delegate. Touches are fed to it directly; time is a manual clock and the
// press timer runs on the director's scheduler.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/input/Touch.h"
#include "engine/platform/JavaBridge.h"
#include "engine/sched/Clock.h"
#include "generic/app/QVAppUtils.h"
#include "generic/gui/QVGenGuiGesturesManager.h"

namespace {

using eng::Point;

// Indexed directly by the gesture's numeric type and state, so the order here must match the
// enums: drag is 2 and disabled is 5. The expected report strings depend on it.
const char* const kTypes[] = {"tap", "press", "drag", "pan", "zoom"};
const char* const kStates[] = {"idle", "began", "changed", "ended", "cancelled", "disabled"};

class Recorder : public QVGenGuiGesturesDelegate {
public:
    void onGesture(const QVGenGuiGesture& g) override {
        char text[128];
        // Adding 0.0 turns a negative zero into a plain zero, which "%g" would otherwise print as
        // "-0" and so break the string comparison.
        std::snprintf(text, sizeof text, "%s %s %g,%g", kTypes[g.type], kStates[g.state], g.location.x + 0.0,
                      g.location.y + 0.0);
        reports.push_back(text);
        // Pushed in step with the text, so gestures[i] is the full record behind reports[i]. Tests
        // use it for the translation and scale, which the text leaves out.
        gestures.push_back(g);
    }
    std::vector<std::string> reports;
    std::vector<QVGenGuiGesture> gestures;
};

class GesturesManagerTest : public ::testing::Test {
protected:
    // The density answer is registered before the manager is created. With a density of 1 the drag
    // threshold is expected to be 10 points. The window height of 480 must agree with the y flip
    // in touch() and moveTouch().
    void SetUp() override {
        host_.registerMethod("com/quovelle/generic/GenAppUtils", "getDeviceDensity", "()F",
                             [](const eng::HostArgs&) { return eng::HostValue::ofFloat(1.0f); });
        QVAppUtils::resetHostAnswers();
        eng::Director::getInstance()->reset();
        eng::Director::getInstance()->setWinSize(eng::Size(320, 480));
        manager_ = QVGenGuiGesturesManager::create(&recorder_);
    }
    void TearDown() override {
        manager_ = nullptr;
        eng::Director::getInstance()->reset();
        QVAppUtils::resetHostAnswers();
    }
    void enableAll() {
        for (int type = 0; type <= 4; ++type) manager_->enableGesture(type, true);
    }
    // Locations are given in GL points (y up) and turned into view points for the touch.
    eng::RefPtr<eng::Touch> touch(int id, Point gl) { return eng::Touch::create(id, Point(gl.x, 480 - gl.y)); }
    // The touch is moved first because the manager reads positions from the touch object. GL y 100
    // becomes view y 380.
    void moveTouch(eng::Touch* t, Point gl) {
        t->moveTo(Point(gl.x, 480 - gl.y));
        manager_->touchMoved(t);
    }
    // The clock goes first, so a timer fired by the director's tick already sees the new time.
    void tick(float seconds) {
        clock_.advance(seconds);
        eng::Director::getInstance()->tick(seconds);
    }

    eng::ScopedManualClock clock_{500.0};
    eng::ScopedInProcessHost host_;
    Recorder recorder_;
    // Declared after recorder_, to which it was given a plain pointer, so the recorder outlives
    // it.
    eng::RefPtr<QVGenGuiGesturesManager> manager_;
};

TEST_F(GesturesManagerTest, DisabledGesturesTakeTouchesButReportNothing) {
    auto t = touch(1, Point(100, 100));
    EXPECT_TRUE(manager_->touchBegan(t.get()));
    tick(0.5f);
    // A 50 point move is far beyond the threshold, so the silence comes from the gestures being
    // disabled until enableGesture() is called.
    moveTouch(t.get(), Point(150, 100));
    manager_->touchEnded(t.get());
    EXPECT_TRUE(recorder_.reports.empty());
    EXPECT_EQ(manager_->getState(QVGenGuiGestureTypeDrag), QVGenGuiGestureStateDisabled);
    EXPECT_FLOAT_EQ(manager_->getDragThreshold(), 10.0f);
}

TEST_F(GesturesManagerTest, TapWhenShortAndNear) {
    enableAll();
    auto t = touch(1, Point(100, 100));
    manager_->touchBegan(t.get());
    tick(0.1f);
    // Five points stay within the 10 point threshold. The tap is still reported where the finger
    // went down, not at 105.
    moveTouch(t.get(), Point(105, 100));
    manager_->touchEnded(t.get());
    EXPECT_EQ(recorder_.reports, (std::vector<std::string>{"tap ended 100,100"}));
    EXPECT_EQ(manager_->getState(QVGenGuiGestureTypeTap), QVGenGuiGestureStateIdle);
}

TEST_F(GesturesManagerTest, HeldTouchPressesOnceAndEndsThePressWhenLifted) {
    enableAll();
    auto t = touch(1, Point(100, 100));
    manager_->touchBegan(t.get());
    // This step is long enough to fire the press. The next one would expose a repeated report.
    tick(0.35f);
    tick(0.5f);
    manager_->touchEnded(t.get());
    EXPECT_EQ(recorder_.reports, (std::vector<std::string>{"press changed 100,100", "press ended 100,100"}));
}

TEST_F(GesturesManagerTest, DragCancelsThePendingPressSilently) {
    enableAll();
    auto t = touch(1, Point(100, 100));
    manager_->touchBegan(t.get());
    moveTouch(t.get(), Point(105, 100));
    // Now 15 points from the start, so this single move yields two reports: began at the previous
    // position, 105, and changed at 115.
    moveTouch(t.get(), Point(115, 100));
    tick(0.5f);  // the press timer was stopped
    moveTouch(t.get(), Point(130, 100));
    manager_->touchEnded(t.get());
    EXPECT_EQ(recorder_.reports, (std::vector<std::string>{"drag began 105,100", "drag changed 115,100",
                                                           "drag changed 130,100", "drag ended 130,100"}));
    // Translation is the step since the last report: 130 - 115 = 15, not the 30 points from the
    // start.
    EXPECT_EQ(recorder_.gestures[2].translation, Point(15, 0));
    // Lifted: idle again.
    EXPECT_EQ(manager_->getState(QVGenGuiGestureTypePress), QVGenGuiGestureStateIdle);
}

TEST_F(GesturesManagerTest, SecondFingerIsNotTakenDuringADrag) {
    enableAll();
    auto t = touch(1, Point(100, 100));
    manager_->touchBegan(t.get());
    moveTouch(t.get(), Point(120, 100));
    moveTouch(t.get(), Point(130, 100));
    ASSERT_EQ(manager_->getState(QVGenGuiGestureTypeDrag), QVGenGuiGestureStateChanged);
    // The pinch test's second finger is accepted because it lands before any movement.
    auto second = touch(2, Point(200, 200));
    EXPECT_FALSE(manager_->touchBegan(second.get()));
}

TEST_F(GesturesManagerTest, PinchBeginsBeyondEightPointsAndItsStepsMultiplyToTheScale) {
    enableAll();
    auto a = touch(1, Point(100, 200));
    auto b = touch(2, Point(200, 200));
    manager_->touchBegan(a.get());
    EXPECT_TRUE(manager_->touchBegan(b.get()));
    float product = 1;
    for (int step = 1; step <= 6; ++step) {
        // These are view points: 280 is GL y 200. The spread grows by 6 a step from 100, so the
        // first step stays under eight points and the second, at 12, passes it. The midpoint stays
        // at 150, so no pan is reported first.
        a->moveTo(Point(100 - 3.0f * step, 280));
        b->moveTo(Point(200 + 3.0f * step, 280));
        // Both touches have moved by now, so reporting one is enough.
        manager_->touchMoved(a.get());
    }
    ASSERT_FALSE(recorder_.reports.empty());
    EXPECT_EQ(recorder_.reports.front(), "zoom began 150,200");
    // Each changed report carries only the factor since the one before, so their product must
    // equal the accumulated pinch scale, apart from float rounding.
    for (const auto& g : recorder_.gestures)
        if (g.type == QVGenGuiGestureTypeZoom && g.state == QVGenGuiGestureStateChanged) product *= g.scale;
    EXPECT_NEAR(product, manager_->getPinchScale(), 1e-5);
    EXPECT_GT(manager_->getPinchScale(), 1.0f);
    manager_->touchEnded(b.get());
    manager_->touchEnded(a.get());
    EXPECT_EQ(recorder_.reports.back(), "zoom ended 150,200");
}

TEST_F(GesturesManagerTest, TwoFingerPanReportsTheMidpointMovement) {
    enableAll();
    auto a = touch(1, Point(100, 200));
    auto b = touch(2, Point(200, 200));
    manager_->touchBegan(a.get());
    manager_->touchBegan(b.get());
    // Both fingers shift by 10, so the spread stays 100 and no zoom starts, while the midpoint
    // goes from 150 to 160.
    a->moveTo(Point(110, 280));
    b->moveTo(Point(210, 280));
    manager_->touchMoved(a.get());
    EXPECT_EQ(recorder_.reports, (std::vector<std::string>{"pan began 150,200", "pan changed 160,200"}));
    EXPECT_EQ(recorder_.gestures[1].translation, Point(10, 0));
}

TEST_F(GesturesManagerTest, DisablingARunningGestureCancelsIt) {
    enableAll();
    auto t = touch(1, Point(100, 100));
    manager_->touchBegan(t.get());
    moveTouch(t.get(), Point(120, 100));
    manager_->enableGesture(QVGenGuiGestureTypeDrag, false);
    EXPECT_EQ(recorder_.reports.back(), "drag cancelled 120,100");
    EXPECT_EQ(manager_->getState(QVGenGuiGestureTypeDrag), QVGenGuiGestureStateDisabled);
    manager_->enableGesture(9, true);  // ignored
    manager_->touchEnded(t.get());
    // Lifting the finger returns an enabled gesture to idle, but must not revive a disabled one.
    EXPECT_EQ(manager_->getState(QVGenGuiGestureTypeDrag), QVGenGuiGestureStateDisabled);
}

}  // namespace
