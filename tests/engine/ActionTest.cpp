/*
 * Checks how actions change nodes over time by stepping the director by hand with tick(dt) and
 * comparing positions, scales, action counts and reference counts with worked values. The fixture
 * resets the director singleton, puts a fresh scene on it and empties the shared journal; tests
 * then add actors to that scene, start actions on them and tick. Callbacks append words to the
 * journal, so its contents show whether calls ran and in what order. Once a test body has dropped
 * its handles, teardown resets the director and expects no living actor, which turns a leftover
 * reference into a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/sched/ActionManager.h"
#include "engine/sched/CallFunc.h"
#include "engine/sched/DelayTime.h"
#include "engine/sched/MoveBy.h"
#include "engine/sched/MoveTo.h"
#include "engine/sched/ScaleTo.h"
#include "engine/sched/Scheduler.h"
#include "engine/sched/Sequence.h"
#include "engine/sched/Spawn.h"

using namespace eng;

namespace {

// Lives at namespace scope so that Actor methods and captureless lambdas can both write to it. It
// outlives a single test, hence the clearing in SetUp.
std::vector<std::string> journal;

// Node that counts its living instances and logs its calls, so a test can tell the moment of
// destruction as well as the callbacks received.
class Actor : public Node {
public:
    static int alive;
    Actor() { ++alive; }
    ~Actor() override { --alive; }
    void ping() { journal.push_back("ping"); }
    void take(String* s) { journal.push_back("take " + s->getString()); }
    void fire(float) { journal.push_back("fire"); }
};
int Actor::alive = 0;

class ActionTest : public ::testing::Test {
protected:
    // The window size must be set after reset, which returns it to zero, and before Scene::create,
    // which copies it into the scene.
    void SetUp() override {
        director()->reset();
        director()->setWinSize(Size(320, 480));
        scene = Scene::create();
        director()->runWithScene(scene.get());
        journal.clear();
    }
    // The fixture's own scene handle goes first, so that reset can release the last references to
    // the scene and the actors below it before the count is checked.
    void TearDown() override {
        scene = nullptr;
        director()->reset();
        EXPECT_EQ(Actor::alive, 0);
    }
    static Director* director() { return Director::getInstance(); }
    // The actor has two owners afterwards, the scene and the returned handle, so it stays alive
    // when a test lets its handle go out of scope.
    RefPtr<Actor> addActor() {
        RefPtr<Actor> a = makeRef<Actor>();
        scene->addChild(a.get());
        return a;
    }
    RefPtr<Scene> scene;
};

}  // namespace

// Values are interpolated from the state at the start of the action. After 0.25 s, a is a quarter
// of the way from (10, 20) to (110, -20), at (35, 10); b is halfway from scale 2 to (1, 3), at
// (1.5, 2.5); c has moved by half of (-10, 40), to (0, 25). The two shorter actions end on the
// second tick and their nodes must then hold still.
TEST_F(ActionTest, MoveToScaleToAndMoveByHaveTheirValuesAtEachTick) {
    RefPtr<Actor> a = addActor();
    a->setPosition(Point(10, 20));
    a->runAction(MoveTo::create(1.0f, Point(110, -20)));
    RefPtr<Actor> b = addActor();
    b->setScale(2);
    b->runAction(ScaleTo::create(0.5f, 1.0f, 3.0f));
    RefPtr<Actor> c = addActor();
    c->setPosition(Point(5, 5));
    c->runAction(MoveBy::create(0.5f, Point(-10, 40)));

    struct Expect {
        Point a;
        float bx, by;
        Point c;
    };
    const Expect expected[] = {
        {{35, 10}, 1.5f, 2.5f, {0, 25}},
        {{60, 0}, 1.0f, 3.0f, {-5, 45}},
        {{85, -10}, 1.0f, 3.0f, {-5, 45}},
        {{110, -20}, 1.0f, 3.0f, {-5, 45}},
    };
    for (const Expect& e : expected) {
        director()->tick(0.25f);
        EXPECT_NEAR(a->getPosition().x, e.a.x, 1e-4f);
        EXPECT_NEAR(a->getPosition().y, e.a.y, 1e-4f);
        EXPECT_NEAR(b->getScaleX(), e.bx, 1e-5f);
        EXPECT_NEAR(b->getScaleY(), e.by, 1e-5f);
        EXPECT_NEAR(c->getPosition().x, e.c.x, 1e-4f);
        EXPECT_NEAR(c->getPosition().y, e.c.y, 1e-4f);
    }
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    EXPECT_EQ(b->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, MoveToAndScaleToEndExactlyOnTheirTargets) {
    // Values that a start + delta * 1 computation would miss by a rounding step.
    RefPtr<Actor> a = addActor();
    a->setPosition(Point(0.1f, 0.7f));
    a->setScale(0.3f);
    const Point end(333.33f, -17.71f);
    a->runAction(MoveTo::create(0.3f, end));
    a->runAction(ScaleTo::create(0.3f, 1.7f));
    // Three ticks of 0.1 s add up to the 0.3 s duration. The comparisons below are exact on
    // purpose: a tolerance would hide a final step that lands just beside the target.
    for (int i = 0; i < 3; ++i) director()->tick(0.1f);
    EXPECT_EQ(a->getPosition(), end);
    EXPECT_EQ(a->getScaleX(), 1.7f);
    EXPECT_EQ(a->getScaleY(), 1.7f);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
}

// The call runs on the first tick whose summed time reaches 0.6 s: six ticks of 0.1, 24 of 0.025,
// three of 0.25 (0.75 s) or a single one of 1.0. For the small steps, rounding in the sum must not
// push the call one tick later.
TEST_F(ActionTest, DelayThenCallRunsOnTheTickThatCrossesTheDelay) {
    struct Case {
        float dt;
        int expectedTick;
    };
    for (const Case& c : {Case{0.1f, 6}, Case{0.025f, 24}, Case{0.25f, 3}, Case{1.0f, 1}}) {
        SCOPED_TRACE(c.dt);
        journal.clear();
        RefPtr<Actor> a = addActor();
        a->runAction(Sequence::create({DelayTime::create(0.6f), CallFunc::create(a.get(), &Actor::ping)}));
        int ranAt = 0;
        // The limit of 40 ticks ends the loop if the call never comes; ranAt then stays 0 and the
        // comparison fails instead of hanging.
        for (int tick = 1; tick <= 40 && !ranAt; ++tick) {
            director()->tick(c.dt);
            if (!journal.empty()) ranAt = tick;
        }
        EXPECT_EQ(ranAt, c.expectedTick);
        EXPECT_EQ(journal.size(), 1u);
        // Without this the scene would go on owning the actor of a finished case while the next
        // case runs.
        a->removeFromParent();
    }
}

// A tick longer than what remains of one step must not lose the rest. With 0.1 s left over, the
// MoveBy covers a quarter of its 0.4 s in the same tick, giving y = 10, and the call between the
// two moves takes no time. The last 0.3 s completes it at y = 40.
TEST_F(ActionTest, SequenceHandsLeftoverTimeToTheNextAction) {
    RefPtr<Actor> a = addActor();
    a->runAction(Sequence::create({MoveTo::create(0.2f, Point(20, 0)),
                                   CallFunc::create(a.get(), &Actor::ping),
                                   MoveBy::create(0.4f, Point(0, 40))}));
    director()->tick(0.1f);
    EXPECT_NEAR(a->getPosition().x, 10, 1e-4f);
    EXPECT_TRUE(journal.empty());
    director()->tick(0.2f);  // 0.1 s finishes the move, 0.1 s goes into the MoveBy
    EXPECT_EQ(journal, (std::vector<std::string>{"ping"}));
    EXPECT_NEAR(a->getPosition().x, 20, 1e-4f);
    EXPECT_NEAR(a->getPosition().y, 10, 1e-4f);
    director()->tick(0.3f);
    EXPECT_NEAR(a->getPosition().y, 40, 1e-4f);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
}

// The spawn lasts as long as its longest member, max(0.4, 0.2) = 0.4 s, so the call after it has
// to wait for the move although the scaling is done at 0.2 s. Halfway through the scaling from 1
// to 3 the scale is 2.
TEST_F(ActionTest, SpawnRunsItsActionsTogetherAndEndsWithTheLongest) {
    RefPtr<Actor> a = addActor();
    RefPtr<Array> list = Array::create();
    list->addObject(MoveTo::create(0.4f, Point(40, 0)).get());
    list->addObject(ScaleTo::create(0.2f, 3.0f).get());
    RefPtr<Spawn> spawn = Spawn::createWithArray(list.get());
    EXPECT_FLOAT_EQ(spawn->getDuration(), 0.4f);
    a->runAction(Sequence::create({spawn, CallFunc::create(a.get(), &Actor::ping)}));
    director()->tick(0.1f);
    EXPECT_NEAR(a->getPosition().x, 10, 1e-4f);
    EXPECT_NEAR(a->getScale(), 2.0f, 1e-5f);
    director()->tick(0.1f);
    EXPECT_NEAR(a->getPosition().x, 20, 1e-4f);
    EXPECT_EQ(a->getScale(), 3.0f);
    director()->tick(0.1f);
    EXPECT_TRUE(journal.empty());
    director()->tick(0.1f);
    EXPECT_EQ(a->getPosition(), Point(40, 0));
    EXPECT_EQ(journal, (std::vector<std::string>{"ping"}));
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
}

// The target is never added to the scene and its handle ends with the inner block, so the pending
// call is its only owner. The string has two references meanwhile, the test's handle and the call.
TEST_F(ActionTest, CallFuncKeepsItsTargetAndObjectAliveUntilItRuns) {
    RefPtr<Actor> holder = addActor();
    RefPtr<String> text = String::create("hello");
    {
        RefPtr<Actor> target = makeRef<Actor>();
        holder->runAction(Sequence::create(
            {DelayTime::create(0.5f), CallFunc::create(target.get(), &Actor::take, text.get())}));
    }
    EXPECT_EQ(Actor::alive, 2);  // the call keeps the target
    EXPECT_EQ(text->getReferenceCount(), 2);
    director()->tick(0.4f);
    EXPECT_EQ(Actor::alive, 2);
    // Total time reaches 0.5 s here. The finished sequence is let go within the same tick, and
    // with it the target and the extra string reference.
    director()->tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"take hello"}));
    EXPECT_EQ(Actor::alive, 1);  // released once it ran
    EXPECT_EQ(text->getReferenceCount(), 1);
}

// Stopping the action must free the target and the string at once, without waiting for a tick. The
// local sequence handle is confined to the block, since it would otherwise keep the call and its
// references alive.
TEST_F(ActionTest, ACancelledCallReleasesWhatItKeptWithoutRunning) {
    RefPtr<Actor> holder = addActor();
    RefPtr<String> text = String::create("never");
    {
        RefPtr<Actor> target = makeRef<Actor>();
        RefPtr<Sequence> call = Sequence::create(
            {DelayTime::create(0.5f), CallFunc::create(target.get(), &Actor::take, text.get())});
        call->setTag(1001);
        holder->runAction(call.get());
    }
    director()->tick(0.2f);
    holder->stopActionByTag(1001);
    EXPECT_EQ(Actor::alive, 1);
    EXPECT_EQ(text->getReferenceCount(), 1);
    // Goes well past the 0.5 s delay, to show that the stopped call does not fire late.
    director()->tick(1.0f);
    EXPECT_TRUE(journal.empty());
}

// Two actions share tag 5, and lookup and stopping both go by the order of runAction. Stopping
// removes one match only, so the second one becomes the result of the next lookup, and the
// remaining actions still run in their order of addition.
TEST_F(ActionTest, GetAndStopByTagTakeTheFirstActionWithTheTag) {
    RefPtr<Actor> a = addActor();
    RefPtr<Sequence> first = Sequence::create({DelayTime::create(0.3f), CallFunc::create([] { journal.push_back("first"); })});
    RefPtr<Sequence> second = Sequence::create({DelayTime::create(0.3f), CallFunc::create([] { journal.push_back("second"); })});
    RefPtr<Sequence> untagged = Sequence::create({DelayTime::create(0.3f), CallFunc::create([] { journal.push_back("untagged"); })});
    first->setTag(5);
    second->setTag(5);
    a->runAction(first.get());
    a->runAction(untagged.get());
    a->runAction(second.get());
    EXPECT_EQ(a->numberOfRunningActions(), 3u);
    EXPECT_EQ(a->getActionByTag(5), first.get());
    EXPECT_EQ(a->getActionByTag(6), nullptr);
    a->stopActionByTag(5);
    EXPECT_EQ(a->getActionByTag(5), second.get());
    EXPECT_EQ(a->numberOfRunningActions(), 2u);
    director()->tick(0.3f);
    EXPECT_EQ(journal, (std::vector<std::string>{"untagged", "second"}));
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
}

// The sequence is stopped from inside its own step, while the manager is still updating it. The
// call behind it must not run although it is due in the same tick, and the separate MoveTo on the
// node ends too.
TEST_F(ActionTest, ACallThatStopsAllActionsOfItsNodeEndsThemAll) {
    RefPtr<Actor> a = addActor();
    a->runAction(Sequence::create({DelayTime::create(0.1f),
                                   CallFunc::create(a.get(), [raw = a.get()] { raw->stopAllActions(); }),
                                   CallFunc::create(a.get(), &Actor::ping)}));
    a->runAction(MoveTo::create(1.0f, Point(100, 0)));
    director()->tick(0.1f);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    director()->tick(0.1f);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(a->getReferenceCount(), 2);  // `a` and the scene: the manager let go
}

// Actions added in the middle of an update get no share of the current tick, neither on the node
// being updated nor on one that is due later. They have 0.1 of 0.2 s behind them after the next
// tick, hence 10 of 20 units.
TEST_F(ActionTest, ACallThatAddsActionsStartsThemAtTheNextFrame) {
    RefPtr<Actor> a = addActor();
    RefPtr<Actor> b = addActor();
    a->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create(a.get(), [&] {
                                       a->runAction(MoveBy::create(0.2f, Point(20, 0)));
                                       b->runAction(MoveBy::create(0.2f, Point(0, 20)));
                                   })}));
    director()->tick(0.1f);
    EXPECT_EQ(a->getPosition(), Point(0, 0));
    EXPECT_EQ(b->getPosition(), Point(0, 0));  // b comes later in the same update
    director()->tick(0.1f);
    EXPECT_NEAR(a->getPosition().x, 10, 1e-4f);
    EXPECT_NEAR(b->getPosition().y, 10, 1e-4f);
}

// Only the scene owns the node by the time it is ticked, apart from what its running actions hold.
// The node removes itself during its own update, so it has to survive until that update is
// finished.
TEST_F(ActionTest, ACallThatDropsTheLastOtherOwnerOfItsNodeIsSafe) {
    Actor* raw = nullptr;
    {
        RefPtr<Actor> a = addActor();
        raw = a.get();
        a->runAction(Sequence::create({DelayTime::create(0.1f),
                                       CallFunc::create([raw] { raw->removeFromParent(true); }),
                                       CallFunc::create([] { journal.push_back("after"); })}));
        a->runAction(MoveTo::create(1.0f, Point(50, 50)));
    }
    EXPECT_EQ(Actor::alive, 1);
    director()->tick(0.1f);  // removal with cleanup stops both; the node goes after the frame
    EXPECT_EQ(Actor::alive, 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// The scheduled call starts the move during the first tick, but that tick's time does not count
// for it: x is 0 after the first tick and 40 * 0.1 / 0.4 = 10 after the second.
TEST_F(ActionTest, ActionsStartedByAScheduledCallFirstMoveAtTheNextFrame) {
    RefPtr<Actor> a = addActor();
    a->schedule(&Actor::fire, 0.0f, 0u, 0.0f);
    director()->getScheduler()->schedule("start", [&](float) { a->runAction(MoveTo::create(0.4f, Point(40, 0))); },
                                         a.get(), 0.0f, 0u, 0.0f, false);
    director()->tick(0.1f);
    EXPECT_EQ(a->getPosition(), Point(0, 0));
    director()->tick(0.1f);
    EXPECT_NEAR(a->getPosition().x, 10, 1e-4f);
}

// Time passing during a pause is lost to the action rather than caught up. It stands at x = 10
// before and during the pause and reaches 20, not 30, one tick after resuming, and it still counts
// as running meanwhile.
TEST_F(ActionTest, PausedTargetsHoldTheirActions) {
    RefPtr<Actor> a = addActor();
    a->runAction(MoveTo::create(0.4f, Point(40, 0)));
    director()->tick(0.1f);
    director()->getActionManager()->pauseTarget(a.get());
    EXPECT_TRUE(director()->getActionManager()->isTargetPaused(a.get()));
    director()->tick(0.1f);
    EXPECT_NEAR(a->getPosition().x, 10, 1e-4f);
    EXPECT_EQ(a->numberOfRunningActions(), 1u);
    director()->getActionManager()->resumeTarget(a.get());
    director()->tick(0.1f);
    EXPECT_NEAR(a->getPosition().x, 20, 1e-4f);
}

// A node that has not entered a running scene has its actions held, so even 0.5 s does not use up
// the 0.2 s delay. Once resumed by hand, the delay starts from zero and needs two ticks of 0.1 s.
TEST_F(ActionTest, DelayedCallsOnANodeOutsideTheSceneRunOnceItsTargetIsResumed) {
    // The pattern of an off-scene helper node that carries delayed calls.
    RefPtr<Node> carrier = Node::create();
    carrier->runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([] { journal.push_back("late"); })}));
    director()->tick(0.5f);
    EXPECT_TRUE(journal.empty());
    director()->getActionManager()->resumeTarget(carrier.get());
    director()->tick(0.1f);
    director()->tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
}

TEST_F(ActionTest, AnActionRunsOnOneNodeAtATime) {
    RefPtr<Actor> a = addActor();
    RefPtr<Actor> b = addActor();
    RefPtr<MoveTo> move = MoveTo::create(1.0f, Point(10, 0));
    a->runAction(move.get());
    // Capturing has to start before the second runAction, which is the call that logs the warning.
    // The refused action keeps its first target and b gets nothing.
    LogCapture log;
    b->runAction(move.get());
    EXPECT_TRUE(log.contains(LOG_WARN, "engine", "ActionManager: action is already running on another node"));
    EXPECT_EQ(b->numberOfRunningActions(), 0u);
    EXPECT_EQ(move->getTarget(), a.get());
}

// With no duration to divide by, such actions must still finish and apply their end state. A tick
// of 0 s is enough: the move lands on (7, 7) and the call behind it runs in the same step.
TEST_F(ActionTest, EmptyAndZeroLengthCompositesEndAtTheirFirstStep) {
    RefPtr<Actor> a = addActor();
    a->runAction(Sequence::create({}));
    a->runAction(Spawn::create({}));
    a->runAction(Sequence::create({MoveTo::create(0.0f, Point(7, 7)), CallFunc::create(a.get(), &Actor::ping)}));
    director()->tick(0.0f);
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    EXPECT_EQ(a->getPosition(), Point(7, 7));
    EXPECT_EQ(journal, (std::vector<std::string>{"ping"}));
}
