/*
 * Feeds host touch calls into the director's TouchInput and checks which TouchDelegates the
 * TouchDispatcher calls, in which order. Handlers log to one shared journal, so a test compares a
 * single list that shows the order between handlers as well as the calls of each. The director,
 * dispatcher and input are reached through one instance that outlives a test, so the fixture
 * resets them before and after each one. A touch begins once, is offered to handlers by priority,
 * and from then on concerns only those that claimed it; most tests clear the journal after the
 * begins to look at that second half alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/sched/Clock.h"

using namespace eng;

namespace {

std::vector<std::string> journal;

// A handler that logs every call as "<name> <phase> <touch id>".
class Recorder : public TouchDelegate {
public:
    // claims is the answer this handler gives to every touchBegan: true takes the touch, false
    // lets it go by. Both kinds log the begin, so a refusal still shows in the journal.
    explicit Recorder(std::string name, bool claims = true) : name_(std::move(name)), claims_(claims) {}
    bool touchBegan(Touch* t) override {
        note("began", t);
        // The hook runs inside the dispatch, after the call is logged and before the claim is
        // returned. A test can therefore change the handler list while the dispatcher is walking
        // it and does not yet know the answer.
        if (onBegan) onBegan(t);
        return claims_;
    }
    void touchMoved(Touch* t) override { note("moved", t); }
    void touchEnded(Touch* t) override { note("ended", t); }
    void touchCancelled(Touch* t) override { note("cancelled", t); }
    std::function<void(Touch*)> onBegan;

private:
    void note(const char* phase, Touch* t) {
        journal.push_back(name_ + " " + phase + " " + std::to_string(t->getId()));
    }
    std::string name_;
    bool claims_;
};

// A node that handles touches, to see that the dispatcher retains Ref handlers.
class TouchNode : public Node, public TouchDelegate {
public:
    // Nodes constructed and not yet destroyed. TearDown expects 0, so a node that some
    // registration still holds after the reset fails the test that left it.
    static int alive;
    TouchNode() { ++alive; }
    ~TouchNode() override { --alive; }
    bool touchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};
int TouchNode::alive = 0;

class TouchDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        d()->reset();
        // The height of 480 matters to the location test: a view y of 100 becomes 480 - 100 = 380
        // in GL coordinates.
        d()->setWinSize(Size(320, 480));
        journal.clear();
    }
    void TearDown() override {
        // The director outlives the test: a test that turned dispatching off must not leave
        // it so for the next (the director's reset keeps it).
        dispatcher()->setDispatchEvents(true);
        d()->reset();
        EXPECT_EQ(TouchNode::alive, 0);
    }
    static Director* d() { return Director::getInstance(); }
    static TouchDispatcher* dispatcher() { return d()->getTouchDispatcher(); }
    static TouchInput* input() { return d()->getTouchInput(); }
    // The host's move and cancel calls take parallel arrays and a count. These helpers pass the
    // addresses of their own parameters as arrays of one, which stay valid only for the call.
    static void move(int id, float x, float y) { input()->touchesMove(&id, &x, &y, 1); }
    static void cancel(int id, float x, float y) { input()->touchesCancel(&id, &x, &y, 1); }
};

}  // namespace

TEST_F(TouchDispatcherTest, HandlersAreAskedByPriorityThenRegistration) {
    Recorder late("late5"), early("early5"), first("minus1"), zero("zero");
    // No handler here swallows, so all four hear each begin. Lower numbers are asked first: -1, 0,
    // then the two at 5, where early5 precedes late5 because it was added before it.
    dispatcher()->addTargetedDelegate(&early, 5, false);
    dispatcher()->addTargetedDelegate(&first, -1, false);
    dispatcher()->addTargetedDelegate(&late, 5, false);
    dispatcher()->addTargetedDelegate(&zero, 0, false);
    input()->touchesBegin(1, 10, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"minus1 began 1", "zero began 1", "early5 began 1",
                                                 "late5 began 1"}));
    // A new priority moves a handler; among equals registration order still decides.
    dispatcher()->setPriority(5, &first);
    journal.clear();
    // minus1 was registered between early5 and late5, so at priority 5 it lands between them and
    // not behind both. A new id is used because beginning touch 1 again while it is live would
    // first cancel it.
    input()->touchesBegin(2, 10, 10);
    EXPECT_EQ(journal, (std::vector<std::string>{"zero began 2", "early5 began 2", "minus1 began 2",
                                                 "late5 began 2"}));
}

TEST_F(TouchDispatcherTest, SwallowingHidesAClaimedTouchFromLaterHandlers) {
    struct Case {
        const char* what;
        bool firstClaims;
        bool firstSwallows;
        std::vector<std::string> expected;
    };
    // Swallowing takes effect only together with a claim, so the middle and last cases both let b
    // hear the touch, for different reasons.
    const Case cases[] = {
        {"claimed and swallowed", true, true, {"a began 1"}},
        {"claimed, not swallowed", true, false, {"a began 1", "b began 1"}},
        {"a swallower that does not claim hides nothing", false, true, {"a began 1", "b began 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d()->reset();
        journal.clear();
        Recorder a("a", c.firstClaims), b("b");
        dispatcher()->addTargetedDelegate(&a, 0, c.firstSwallows);
        dispatcher()->addTargetedDelegate(&b, 1, true);
        input()->touchesBegin(1, 5, 5);
        EXPECT_EQ(journal, c.expected);
        // a and b are locals of the loop body, so they are unregistered while they still exist.
        dispatcher()->removeAllDelegates();
    }
}

TEST_F(TouchDispatcherTest, AClaimedTouchSendsItsMovesEndAndCancelToItsClaimersOnly) {
    Recorder a("a"), b("b"), refuser("r", false);
    // a claims and swallows both touches (changing its priority while claiming the second
    // does not lose the claim); b and r never hold one.
    a.onBegan = [&](Touch* t) {
        // At priority 10 a stands behind b, yet the dispatch in progress must go on as if it had
        // not moved: if b were asked, it would claim touch 2 and "b moved 2" would appear below.
        if (t->getId() == 2) dispatcher()->setPriority(10, &a);
    };
    dispatcher()->addTargetedDelegate(&refuser, -5, false);
    dispatcher()->addTargetedDelegate(&a, 0, true);
    dispatcher()->addTargetedDelegate(&b, 1, true);
    input()->touchesBegin(1, 10, 10);
    input()->touchesBegin(2, 20, 20);
    journal.clear();

    int ids[] = {1, 2};
    float xs[] = {11, 21}, ys[] = {12, 22};
    // One host call with two touches gives one handler call per touch, in the order of the arrays.
    input()->touchesMove(ids, xs, ys, 2);
    input()->touchesEnd(1, 13, 14);
    cancel(2, 23, 24);
    move(1, 0, 0);  // ended: nobody hears it any more
    EXPECT_EQ(journal, (std::vector<std::string>{"a moved 1", "a moved 2", "a ended 1", "a cancelled 2"}));
}

TEST_F(TouchDispatcherTest, EachTouchGoesToTheHandlerThatClaimedIt) {
    struct Picky : Recorder {
        Picky(std::string n, int id) : Recorder(std::move(n), true), id(id) {}
        // The base call comes first so that a refused begin is logged too; the id then decides the
        // claim.
        bool touchBegan(Touch* t) override { return Recorder::touchBegan(t) && t->getId() == id; }
        int id;
    };
    Picky first("first", 1), second("second", 2);
    // Both swallow at the same priority, and first is asked first. It refuses touch 2, so its
    // swallow flag hides nothing and second can claim it.
    dispatcher()->addTargetedDelegate(&first, 0, true);
    dispatcher()->addTargetedDelegate(&second, 0, true);
    input()->touchesBegin(1, 0, 0);
    input()->touchesBegin(2, 0, 0);
    journal.clear();
    // The ids are given in the reverse of the order they began in, to show that moves follow the
    // arrays and not the order of begins or of handlers.
    int ids[] = {2, 1};
    float xs[] = {1, 1}, ys[] = {1, 1};
    input()->touchesMove(ids, xs, ys, 2);
    input()->touchesEnd(2, 1, 1);
    input()->touchesEnd(1, 1, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"second moved 2", "first moved 1", "second ended 2",
                                                 "first ended 1"}));
}

TEST_F(TouchDispatcherTest, HandlersAddedOrRemovedDuringADispatchAreHandledSafely) {
    Recorder a("a", false), b("b"), c("c"), added("added");
    a.onBegan = [&](Touch* t) {
        if (t->getId() == 1) {
            dispatcher()->removeDelegate(&b);  // b's turn has not come yet
            // Priority -10 would come before a, a place this dispatch has already passed. added is
            // therefore not asked about touch 1 and first hears touch 2.
            dispatcher()->addTargetedDelegate(&added, -10, false);
        }
    };
    // c still returns true after removing itself; that answer must not record a claim for a
    // handler that is gone.
    c.onBegan = [&](Touch*) { dispatcher()->removeDelegate(&c); };  // removes itself while claiming
    dispatcher()->addTargetedDelegate(&a, 0, false);
    dispatcher()->addTargetedDelegate(&b, 1, false);
    dispatcher()->addTargetedDelegate(&c, 2, false);
    input()->touchesBegin(1, 0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"a began 1", "c began 1"}));
    journal.clear();
    move(1, 1, 1);  // c removed itself, so nobody holds touch 1
    input()->touchesBegin(2, 0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"added began 2", "a began 2"}));
    EXPECT_EQ(dispatcher()->delegateCount(), 2u);
    EXPECT_TRUE(dispatcher()->hasDelegate(&added));
    EXPECT_FALSE(dispatcher()->hasDelegate(&b));
}

TEST_F(TouchDispatcherTest, RefHandlersAreRetainedWhileRegistered) {
    {
        RefPtr<TouchNode> node = makeRef<TouchNode>();
        dispatcher()->addTargetedDelegate(node.get(), 0, true);
    }
    // The local reference ended with the block above, so only the dispatcher's own reference can
    // be keeping the node alive.
    EXPECT_EQ(TouchNode::alive, 1);
    input()->touchesBegin(1, 0, 0);
    input()->touchesEnd(1, 0, 0);
    dispatcher()->removeAllDelegates();
    EXPECT_EQ(TouchNode::alive, 0);
}

TEST_F(TouchDispatcherTest, TouchesKeepViewStartAndPreviousLocationsAndTimes) {
    ScopedManualClock clock(100.0);
    Recorder r("r");
    dispatcher()->addTargetedDelegate(&r, 0, true);
    d()->setContentScaleFactor(2.0f);  // the host reports pixels
    input()->touchesBegin(7, 100, 200);
    Touch* t = input()->getTouch(7);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getLocationInView(), Point(50, 100));
    EXPECT_EQ(t->getLocation(), Point(50, 380));  // y flipped in a 480-point window
    clock.advance(0.5);
    // In points the two moves are (60, 130) and (70, 150). The previous location is the one just
    // before the last, not the start.
    move(7, 120, 260);
    move(7, 140, 300);
    EXPECT_EQ(t->getStartLocationInView(), Point(50, 100));
    EXPECT_EQ(t->getPreviousLocationInView(), Point(60, 130));
    EXPECT_EQ(t->getLocationInView(), Point(70, 150));
    EXPECT_EQ(t->getStartLocation(), Point(50, 380));
    EXPECT_EQ(t->getPreviousLocation(), Point(60, 350));
    // Taken in GL space: x goes 60 to 70, y goes 350 to 330, so a finger moving down the screen
    // gives a negative y.
    EXPECT_EQ(t->getDelta(), Point(10, -20));
    EXPECT_DOUBLE_EQ(t->getStartTime(), 100.0);
    EXPECT_DOUBLE_EQ(t->getTime(), 100.5);
    // The input drops the touch when it ends; this reference keeps it readable, and its last
    // location is the one the end reported.
    RefPtr<Touch> kept(t);
    input()->touchesEnd(7, 160, 320);
    EXPECT_EQ(kept->getLocationInView(), Point(80, 160));
    EXPECT_EQ(input()->liveTouchCount(), 0u);

    // Converted into a node's space through its GL location.
    RefPtr<Node> n = Node::create();
    n->setPosition(Point(30, 300));
    n->setScale(2);
    // The touch ended at (80, 320) in GL space. Less the position that is (50, 20), and divided by
    // the scale of 2 it is (25, 10).
    EXPECT_EQ(n->convertTouchToNodeSpace(kept.get()), Point(25, 10));
}

TEST_F(TouchDispatcherTest, HostEntryIgnoresUnknownIdsAndCancelsAStaleTouch) {
    Recorder r("r");
    dispatcher()->addTargetedDelegate(&r, 0, true);
    move(3, 1, 1);
    input()->touchesEnd(3, 1, 1);
    cancel(3, 1, 1);
    EXPECT_TRUE(journal.empty());
    input()->touchesBegin(3, 1, 1);
    // A begin for an id that is still live cancels the old touch before starting the new one, so a
    // handler sees each begin closed before the next with the same id.
    input()->touchesBegin(3, 2, 2);  // the end of the first one was lost
    input()->touchesBegin(4, 2, 2);
    input()->cancelAllTouches();
    EXPECT_EQ(journal, (std::vector<std::string>{"r began 3", "r cancelled 3", "r began 3", "r began 4",
                                                 "r cancelled 3", "r cancelled 4"}));
    EXPECT_EQ(input()->liveTouchCount(), 0u);
}

TEST_F(TouchDispatcherTest, DispatchCanBeTurnedOffButClaimersStillHearTheEnd) {
    Recorder r("r");
    dispatcher()->addTargetedDelegate(&r, 0, true);
    input()->touchesBegin(1, 0, 0);
    dispatcher()->setDispatchEvents(false);
    // While dispatching is off a begin and a move are dropped, but the end of a touch claimed
    // earlier gets through, so its claimer is not left holding it.
    input()->touchesBegin(2, 0, 0);
    move(1, 1, 1);
    input()->touchesEnd(1, 1, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"r began 1", "r ended 1"}));
}

// A host that reports a point that is not finite (not a number, infinite) names no place:
// such a begin or move never reaches a handler, and an end or cancel ends the touch where it
// was last, so nothing above the engine computes with the value.
TEST_F(TouchDispatcherTest, PointsThatAreNotFiniteAreRefused) {
    Recorder a("a");
    dispatcher()->addTargetedDelegate(&a, 0, true);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    LogCapture log;
    // One bad coordinate is enough to refuse the point, even when the other is fine; the moves
    // below try x and y in turn.
    input()->touchesBegin(1, nan, 10);
    input()->touchesBegin(2, 10, -inf);
    EXPECT_EQ(input()->liveTouchCount(), 0u);
    input()->touchesBegin(3, 10, 10);
    move(3, inf, 20);
    move(3, 30, nan);
    move(3, 40, 50);
    RefPtr<Touch> held = input()->getTouch(3);
    const Point last = held->getLocationInView();
    input()->touchesEnd(3, nan, nan);
    EXPECT_EQ(journal, (std::vector<std::string>{"a began 3", "a moved 3", "a ended 3"}));
    EXPECT_EQ(held->getLocationInView(), last);
    input()->touchesBegin(4, 10, 10);
    cancel(4, nan, 0);
    // back() on an empty vector is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "a cancelled 4");
    EXPECT_TRUE(log.contains(LOG_WARN, "engine", "touch at a point that is not finite refused"));
}
