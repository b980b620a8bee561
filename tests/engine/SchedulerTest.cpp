/*
 * Drives a Scheduler by hand with chosen frame times and checks on which updates its timers fire,
 * what time they pass on and how long they hold on to their targets. Target counts its runs and
 * its live instances, and its hook lets a test change the schedule from inside a running update.
 * The fixture then expects no Target to be left, so a missed release fails the test. The last test
 * takes the longer path through Director, a running scene and a node, and resets the Director
 * before and after because that instance is shared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"

using namespace eng;

namespace {

class Target : public Ref {
public:
    static int alive;
    Target() { ++alive; }
    ~Target() override { --alive; }
    void onTick(float dt) {
        ++runs;
        lastDt = dt;
        // The hook comes after the counters, so it already sees the current run: in the first run
        // `me->runs` is 1.
        if (onRun) onRun(this);
    }
    void other(float) { ++otherRuns; }
    int runs = 0;
    int otherRuns = 0;
    float lastDt = 0;
    std::function<void(Target*)> onRun;
};
int Target::alive = 0;

// The ticks (1-based) on which the handler ran.
std::vector<int> runTicks(Scheduler& s, Target& t, int ticks, float dt) {
    std::vector<int> at;
    for (int i = 1; i <= ticks; ++i) {
        int before = t.runs;
        s.update(dt);
        // A tick is listed once even if the handler ran several times in it.
        if (t.runs != before) at.push_back(i);
    }
    return at;
}

class SchedulerTest : public ::testing::Test {
protected:
    // Runs after the test body's locals are gone, so a Target still alive here is held by a
    // reference that was not released.
    void TearDown() override { EXPECT_EQ(Target::alive, 0); }
};

}  // namespace

TEST_F(SchedulerTest, IntervalsRepeatsAndDelaysRunOnTheRightTicks) {
    struct Case {
        const char* what;
        float interval;
        unsigned int repeat;
        float delay;
        float dt;
        int ticks;
        std::vector<int> expected;
    };
    // The repeat count is the number of runs after the first: with repeat 2, delay 0.5 and
    // interval 0.2 at 0.1 per tick, the runs fall on ticks 5, 7 and 9. Sums of 0.1f or 0.025f need
    // not hit the interval exactly, so the rows also check that rounding does not move a run to a
    // neighbouring tick.
    const Case cases[] = {
        {"every frame", 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, 0.1f, 4, {1, 2, 3, 4}},
        {"every 0.5 s", 0.5f, Scheduler::REPEAT_FOREVER, 0.0f, 0.1f, 12, {5, 10}},
        {"every 0.3 s at 40 fps", 0.3f, Scheduler::REPEAT_FOREVER, 0.0f, 0.025f, 36, {12, 24, 36}},
        {"once after 0.6 s", 0.0f, 0, 0.6f, 0.1f, 12, {6}},
        {"once after 0.6 s at 40 fps", 0.0f, 0, 0.6f, 0.025f, 48, {24}},
        {"once at the next update", 0.0f, 0, 0.0f, 0.1f, 3, {1}},
        {"three times, 0.2 apart after 0.5", 0.2f, 2, 0.5f, 0.1f, 12, {5, 7, 9}},
        {"a frame longer than the interval runs once", 0.1f, Scheduler::REPEAT_FOREVER, 0.0f, 0.35f, 3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scheduler s;
        RefPtr<Target> t = makeRef<Target>();
        s.schedule(&Target::onTick, t.get(), c.interval, c.repeat, c.delay, false);
        EXPECT_EQ(runTicks(s, *t, c.ticks, c.dt), c.expected);
    }
}

TEST_F(SchedulerTest, HandlerReceivesTheTimeSinceItsLastRun) {
    Scheduler s;
    RefPtr<Target> t = makeRef<Target>();
    s.schedule(&Target::onTick, t.get(), 0.25f, false);
    s.update(0.1f);
    s.update(0.1f);
    s.update(0.1f);
    // Two updates give 0.2, short of 0.25; the third gives 0.3 and fires. The handler gets that
    // whole 0.3, not the interval and not the last frame's 0.1.
    EXPECT_EQ(t->runs, 1);
    EXPECT_NEAR(t->lastDt, 0.3f, 1e-5f);
}

TEST_F(SchedulerTest, TargetIsRetainedWhileScheduledAndReleasedAfterwards) {
    Scheduler s;
    Target* raw = nullptr;
    {
        RefPtr<Target> t = makeRef<Target>();
        raw = t.get();
        s.scheduleOnce(&Target::onTick, t.get(), 0.5f);
        s.schedule(&Target::other, t.get(), 0.0f, false);
    }
    EXPECT_EQ(Target::alive, 1);  // kept by its timers
    s.update(0.5f);
    // The one-shot timer is finished, but the timer for `other` still retains the target, which is
    // why `raw` may be read here.
    EXPECT_EQ(raw->runs, 1);
    EXPECT_EQ(s.timerCount(raw), 1u);
    // Removes the last timer and with it the last reference, so `raw` must not be followed after
    // this line.
    s.unschedule(&Target::other, raw);
    EXPECT_EQ(Target::alive, 0);
}

TEST_F(SchedulerTest, HandlerMayUnscheduleItselfAndOthersDuringAnUpdate) {
    Scheduler s;
    RefPtr<Target> self = makeRef<Target>();
    RefPtr<Target> victim = makeRef<Target>();
    self->onRun = [&](Target* me) {
        s.unschedule(&Target::onTick, me);
        s.unscheduleAllForTarget(victim.get());
    };
    s.schedule(&Target::onTick, self.get(), 0.0f, false);
    s.schedule(&Target::onTick, victim.get(), 0.0f, false);  // after self in this update
    s.update(0.1f);
    s.update(0.1f);
    EXPECT_EQ(self->runs, 1);
    EXPECT_EQ(victim->runs, 0);
    EXPECT_FALSE(s.isScheduled(&Target::onTick, self.get()));
    // One reference is the test's own RefPtr; removing timers in the middle of an update must
    // still give back the scheduler's.
    EXPECT_EQ(self->getReferenceCount(), 1);
    EXPECT_EQ(victim->getReferenceCount(), 1);
}

TEST_F(SchedulerTest, TimersScheduledDuringAnUpdateFirstRunAtTheNextOne) {
    Scheduler s;
    RefPtr<Target> first = makeRef<Target>();
    RefPtr<Target> later = makeRef<Target>();
    first->onRun = [&](Target* me) {
        // Without this guard each run would schedule both timers again.
        if (me->runs == 1) {
            s.schedule(&Target::other, me, 0.0f, false);          // same target
            s.schedule(&Target::onTick, later.get(), 0.0f, false);  // a new target
        }
    };
    s.schedule(&Target::onTick, first.get(), 0.0f, false);
    // A target that comes after `first` in the update and gets a timer from it.
    s.schedule(&Target::other, later.get(), 0.0f, false);
    s.update(0.1f);
    EXPECT_EQ(first->otherRuns, 0);
    EXPECT_EQ(later->runs, 0);
    // `later` has its turn after `first`, so its older timer runs in this update while the one
    // just added to it waits.
    EXPECT_EQ(later->otherRuns, 1);
    s.update(0.1f);
    EXPECT_EQ(first->otherRuns, 1);
    EXPECT_EQ(later->runs, 1);
}

TEST_F(SchedulerTest, AHandlerThatSchedulesItselfAgainGetsAFreshTimer) {
    Scheduler s;
    RefPtr<Target> t = makeRef<Target>();
    t->onRun = [&](Target* me) {
        // Runs 1 and 2 schedule again and run 3 does not, giving ticks 2, 4 and 6. The new timer
        // must survive the removal of the expired one that is still calling this hook.
        if (me->runs < 3) s.scheduleOnce(&Target::onTick, me, 0.2f);
    };
    s.scheduleOnce(&Target::onTick, t.get(), 0.2f);
    EXPECT_EQ(runTicks(s, *t, 10, 0.1f), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(s.timerCount(t.get()), 0u);
}

TEST_F(SchedulerTest, SchedulingAgainChangesTheTimerAndRestartsItsTime) {
    Scheduler s;
    RefPtr<Target> t = makeRef<Target>();
    s.schedule(&Target::onTick, t.get(), 1.0f, false);
    s.update(0.8f);
    s.schedule(&Target::onTick, t.get(), 0.5f, false);
    EXPECT_EQ(s.timerCount(t.get()), 1u);
    // Had the 0.8 already passed been kept, 1.2 would exceed the new 0.5 and fire here. Counting
    // from zero, 0.4 is too early and the next 0.1 completes it.
    s.update(0.4f);
    EXPECT_EQ(t->runs, 0);
    s.update(0.1f);
    EXPECT_EQ(t->runs, 1);
}

TEST_F(SchedulerTest, PausedTargetsKeepTheirTimeUntilResumed) {
    Scheduler s;
    RefPtr<Target> t = makeRef<Target>();
    RefPtr<Target> other = makeRef<Target>();
    s.scheduleOnce(&Target::onTick, t.get(), 0.5f);
    s.schedule(&Target::onTick, other.get(), 0.0f, false);
    s.update(0.3f);
    s.pauseTarget(t.get());
    EXPECT_TRUE(s.isTargetPaused(t.get()));
    // None of these 5 seconds count for the paused target. It resumes at 0.3, reaches 0.4 without
    // running and fires at 0.5.
    s.update(5.0f);
    EXPECT_EQ(t->runs, 0);
    EXPECT_EQ(other->runs, 2);  // others go on
    s.resumeTarget(t.get());
    s.update(0.1f);
    EXPECT_EQ(t->runs, 0);
    s.update(0.1f);
    EXPECT_EQ(t->runs, 1);
}

TEST_F(SchedulerTest, AHandlerThatPausesItsTargetStopsItsOtherTimers) {
    Scheduler s;
    RefPtr<Target> t = makeRef<Target>();
    t->onRun = [&](Target* me) { s.pauseTarget(me); };
    s.schedule(&Target::onTick, t.get(), 0.0f, false);
    s.schedule(&Target::other, t.get(), 0.0f, false);
    s.update(0.1f);
    EXPECT_EQ(t->runs, 1);
    // Both timers belong to one target and `onTick` was scheduled first, so its pause takes effect
    // before `other` gets its turn in the same update.
    EXPECT_EQ(t->otherRuns, 0);
}

TEST_F(SchedulerTest, NamedFunctionTimersAreUnscheduledByName) {
    Scheduler s;
    RefPtr<Target> t = makeRef<Target>();
    int a = 0, b = 0;
    // A lambda has no method pointer to be found by, so the name together with the target
    // identifies the timer.
    s.schedule("a", [&](float) { ++a; }, t.get(), 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, false);
    s.schedule("b", [&](float) { ++b; }, t.get(), 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, false);
    s.update(0.1f);
    s.unschedule("a", t.get());
    s.update(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(s.isScheduled("b", t.get()));
    EXPECT_FALSE(s.isScheduled("a", t.get()));
    s.unscheduleAll();
    EXPECT_EQ(t->getReferenceCount(), 1);
}

namespace {
class Ticker : public Node {
public:
    void update(float dt) override {
        ++updates;
        total += dt;
    }
    void once(float) { ++onces; }
    int updates = 0;
    int onces = 0;
    float total = 0;
};
}  // namespace

TEST_F(SchedulerTest, NodesScheduleThroughTheDirectorAndRunInTheRunningScene) {
    Director* director = Director::getInstance();
    director->reset();
    RefPtr<Scene> scene = Scene::create();
    director->runWithScene(scene.get());
    RefPtr<Ticker> node = makeRef<Ticker>();
    scene->addChild(node.get());
    node->scheduleUpdate();
    node->scheduleOnce(&Ticker::once, 0.6f);
    // Five ticks reach 0.5, short of the 0.6 delay; the sixth fires the one-shot, while `update`
    // has run on each of the six.
    for (int i = 0; i < 5; ++i) director->tick(0.1f);
    EXPECT_EQ(node->onces, 0);
    director->tick(0.1f);
    EXPECT_EQ(node->onces, 1);
    EXPECT_EQ(node->updates, 6);
    EXPECT_NEAR(node->total, 0.6f, 1e-5f);
    node->unscheduleUpdate();
    director->tick(0.1f);
    EXPECT_EQ(node->updates, 6);
    director->reset();
}
