/*
 * Tests the director's scene stack, frame timing, settings and reset. Scenes that log their enter,
 * exit and cleanup calls are pushed, popped and replaced, and the journal is compared with the
 * expected order. Time comes either from tick(dt) directly or from mainLoop with a manual clock.
 * The director is a singleton, so the fixture resets it before and after a test and then expects
 * no scene to be left alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/ActionManager.h"
#include "engine/sched/CallFunc.h"
#include "engine/sched/Clock.h"
#include "engine/sched/DelayTime.h"
#include "engine/sched/MoveTo.h"
#include "engine/sched/Scheduler.h"
#include "engine/sched/Sequence.h"

using namespace eng;

namespace {

std::vector<std::string> journal;

// Scene that logs its lifecycle calls under its name and counts living instances. The overrides
// must call the Scene versions, or the node would miss its own entering, leaving and cleanup.
class NamedScene : public Scene {
public:
    static int alive;
    explicit NamedScene(std::string name) : name_(std::move(name)) { ++alive; }
    ~NamedScene() override { --alive; }
    void onEnter() override {
        Scene::onEnter();
        journal.push_back("enter " + name_);
    }
    void onExit() override {
        journal.push_back("exit " + name_);
        Scene::onExit();
    }
    void cleanup() override {
        journal.push_back("cleanup " + name_);
        Scene::cleanup();
    }
    void tock(float) { journal.push_back("tock " + name_); }

private:
    std::string name_;
};
int NamedScene::alive = 0;

RefPtr<NamedScene> scene(const std::string& name) { return makeRef<NamedScene>(name); }

class DirectorTest : public ::testing::Test {
protected:
    void SetUp() override {
        d()->reset();
        journal.clear();
    }
    void TearDown() override {
        d()->reset();
        EXPECT_EQ(NamedScene::alive, 0);
    }
    static Director* d() { return Director::getInstance(); }
};

}  // namespace

// A scene covered by a push only exits, since it will be entered again; one that leaves the stack
// by a pop or a replacement is cleaned up as well. The steps build on each other, so their order
// matters.
TEST_F(DirectorTest, SceneStackEntersAndExitsScenesInOrder) {
    RefPtr<NamedScene> a = scene("a"), b = scene("b"), c = scene("c"), e = scene("e");
    struct Step {
        const char* what;
        std::function<void()> run;
        std::vector<std::string> journal;
        NamedScene* running;
        size_t count;
    };
    const Step steps[] = {
        {"run a", [&] { d()->runWithScene(a.get()); }, {"enter a"}, a.get(), 1},
        {"push b", [&] { d()->pushScene(b.get()); }, {"exit a", "enter b"}, b.get(), 2},
        {"push c", [&] { d()->pushScene(c.get()); }, {"exit b", "enter c"}, c.get(), 3},
        {"replace c by e", [&] { d()->replaceScene(e.get()); }, {"exit c", "cleanup c", "enter e"}, e.get(), 3},
        {"pop e", [&] { d()->popScene(); }, {"exit e", "cleanup e", "enter b"}, b.get(), 2},
        {"push c again", [&] { d()->pushScene(c.get()); }, {"exit b", "enter c"}, c.get(), 3},
        {"pop to root", [&] { d()->popToRootScene(); }, {"exit c", "cleanup c", "cleanup b", "enter a"}, a.get(), 1},
        {"pop the last", [&] { d()->popScene(); }, {"exit a", "cleanup a"}, nullptr, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        journal.clear();
        s.run();
        EXPECT_EQ(journal, s.journal);
        EXPECT_EQ(d()->getRunningScene(), s.running);
        EXPECT_EQ(d()->getSceneCount(), s.count);
    }
}

TEST_F(DirectorTest, ASceneIsMadeWithTheWindowSize) {
    d()->setWinSize(Size(480, 800));
    RefPtr<Scene> s = Scene::create();
    EXPECT_EQ(s->getContentSize(), Size(480, 800));
    EXPECT_EQ(s->getBoundingBox(), Rect(0, 0, 480, 800));
    d()->setWinSize(Size(800, 480));
    EXPECT_EQ(s->getContentSize(), Size(480, 800));  // made earlier, unchanged
}

// The middle tick falls while b covers a and leaves no "tock a" in the journal. The call scheduled
// on a survives the push and fires again on the first tick after the pop, without being scheduled
// anew.
TEST_F(DirectorTest, CoveredScenesArePausedAndResumeWhenUncovered) {
    RefPtr<NamedScene> a = scene("a"), b = scene("b");
    d()->runWithScene(a.get());
    a->schedule(&NamedScene::tock, 0.0f);
    // Drops the "enter a" logged by runWithScene.
    journal.clear();
    d()->tick(0.1f);
    d()->pushScene(b.get());
    d()->tick(0.1f);
    d()->popScene();
    d()->tick(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"tock a", "exit a", "enter b", "exit b", "cleanup b",
                                                 "enter a", "tock a"}));
}

TEST_F(DirectorTest, APoppedSceneLivesUntilTheEndOfTheFrame) {
    RefPtr<NamedScene> root = scene("root");
    d()->runWithScene(root.get());
    {
        // This handle ends with the block, so the test itself does not keep the popped scene
        // alive.
        RefPtr<NamedScene> top = scene("top");
        d()->pushScene(top.get());
        // The top scene pops itself from one of its own calls, then keeps using itself.
        top->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([raw = top.get()] {
                                             Director::getInstance()->popScene();
                                             raw->tock(0);
                                         })}));
    }
    EXPECT_EQ(NamedScene::alive, 2);
    d()->tick(0.1f);
    EXPECT_EQ(NamedScene::alive, 1);
    EXPECT_EQ(d()->getRunningScene(), root.get());
    EXPECT_EQ(journal.back(), "tock top");
}

// The move covers 100 units in 1 s, so a counted quarter second adds 25. The 0.25 s and the 10 s
// that pass during the pause add nothing, also not to the first frame after resuming, and x goes
// from 25 to 50 only with the last advance.
TEST_F(DirectorTest, MainLoopAdvancesByTheClockAndPausingStopsTime) {
    ScopedManualClock clock(5000.0);
    RefPtr<NamedScene> a = scene("a");
    d()->runWithScene(a.get());
    RefPtr<Node> n = Node::create();
    a->addChild(n.get());
    n->runAction(MoveTo::create(1.0f, Point(100, 0)));
    d()->mainLoop();  // the first frame counts no time
    EXPECT_EQ(d()->getDeltaTime(), 0.0f);
    clock.advance(0.25);
    d()->mainLoop();
    EXPECT_NEAR(d()->getDeltaTime(), 0.25f, 1e-6f);
    EXPECT_NEAR(n->getPosition().x, 25, 1e-3f);
    d()->pause();
    clock.advance(0.25);
    d()->mainLoop();
    EXPECT_NEAR(n->getPosition().x, 25, 1e-3f);
    clock.advance(10.0);
    d()->resume();
    d()->mainLoop();  // the time spent paused is not counted
    EXPECT_NEAR(n->getPosition().x, 25, 1e-3f);
    clock.advance(0.25);
    d()->mainLoop();
    EXPECT_NEAR(n->getPosition().x, 50, 1e-3f);
    // Five calls of mainLoop were made, and the one during the pause counts as a frame too.
    EXPECT_EQ(d()->getTotalFrames(), 5u);
}

// Conversion between UI and GL coordinates mirrors y at the window height, 480 - 30 = 450, and
// doing it twice gives the start value back. Frame pixels are only divided by the scale factor of
// 2, with no mirroring.
TEST_F(DirectorTest, SettingsAndConversions) {
    d()->setWinSize(Size(320, 480));
    d()->setContentScaleFactor(2.0f);
    d()->setAnimationInterval(0.025);
    d()->setDisplayStats(true);
    EXPECT_EQ(d()->getWinSizeInPixels(), Size(640, 960));
    EXPECT_DOUBLE_EQ(d()->getAnimationInterval(), 0.025);
    EXPECT_TRUE(d()->isDisplayStats());
    EXPECT_EQ(d()->convertToGL(Point(10, 30)), Point(10, 450));
    EXPECT_EQ(d()->convertToUI(Point(10, 450)), Point(10, 30));
    EXPECT_EQ(d()->convertFramePixelsToView(Point(100, 60)), Point(50, 30));
    // The changed settings must not leak into later tests through the singleton.
    d()->reset();
    EXPECT_EQ(d()->getContentScaleFactor(), 1.0f);
    EXPECT_FALSE(d()->isDisplayStats());
    EXPECT_EQ(d()->getWinSize(), Size(0, 0));
}

// The loose node is in no scene, so dropping the scenes alone would not reach its action; the
// reset has to empty the action manager as well. A count of 1 on both objects means that only the
// handles of this test are left.
TEST_F(DirectorTest, ResetDropsScenesCallsAndActions) {
    RefPtr<NamedScene> a = scene("a");
    d()->runWithScene(a.get());
    a->schedule(&NamedScene::tock, 0.0f);
    RefPtr<Node> loose = Node::create();
    loose->runAction(MoveTo::create(1.0f, Point(1, 1)));
    journal.clear();
    d()->reset();
    EXPECT_EQ(d()->getRunningScene(), nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"exit a", "cleanup a"}));
    EXPECT_EQ(loose->numberOfRunningActions(), 0u);
    EXPECT_FALSE(a->isScheduled(&NamedScene::tock));
    EXPECT_EQ(a->getReferenceCount(), 1);
    EXPECT_EQ(loose->getReferenceCount(), 1);
}
