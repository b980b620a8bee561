/*
 * Checks the scene graph: transforms, child ordering and tag lookup, ownership, life-cycle events,
 * drawing, and how scheduled calls and actions follow a node in and out of the running scene.
 * Probe nodes write what happens to them into one static journal and count their live instances,
 * so tests can compare event order and lifetimes. Time passes only through explicit Director
 * ticks, which makes action positions and call counts exact. The fixture resets the shared
 * Director before and after each of its tests; the second reset must precede the check that no
 * probe is left alive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Value.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/sched/ActionManager.h"
#include "engine/sched/MoveTo.h"
#include "engine/sched/Scheduler.h"

using namespace eng;

namespace {

// Records life-cycle events and drawing into a shared journal.
struct Journal {
    // Static, so probes anywhere in a tree append to one list and their relative order is visible;
    // SetUp empties it.
    static std::vector<std::string> lines;
};
std::vector<std::string> Journal::lines;

class Probe : public Node {
public:
    // Goes up in the constructor and down in the destructor, which makes a leaked or prematurely
    // destroyed node show up as a wrong count.
    static int alive;
    explicit Probe(std::string name) : name_(std::move(name)) { ++alive; }
    ~Probe() override { --alive; }
    void onEnter() override {
        // The base call comes first and enters the children, so a parent's line follows theirs:
        // "enter inner", then "enter outer". onExit logs before its base call, which gives the
        // reverse order.
        Node::onEnter();
        Journal::lines.push_back("enter " + name_);
    }
    void onExit() override {
        Journal::lines.push_back("exit " + name_);
        Node::onExit();
    }
    void draw() override { Journal::lines.push_back("draw " + name_); }
    // Has the signature the scheduler calls; the elapsed time is ignored because only the number
    // of calls matters.
    void tock(float) { ++tocks; }
    const std::string& name() const { return name_; }
    int tocks = 0;

private:
    std::string name_;
};
int Probe::alive = 0;

RefPtr<Probe> probe(const std::string& name) { return makeRef<Probe>(name); }

std::vector<std::string> childNames(const Node* parent) {
    std::vector<std::string> names;
    // The cast is unchecked, so the parent must hold nothing but Probe children.
    for (const auto& c : parent->getChildren()) names.push_back(static_cast<Probe*>(c.get())->name());
    return names;
}

void expectPointNear(const Point& actual, const Point& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class NodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director::getInstance()->reset();
        Director::getInstance()->setWinSize(Size(320, 480));
        Journal::lines.clear();
    }
    void TearDown() override {
        // Lets go of the running scene and whatever it holds. The test body's own references have
        // ended by now, so a count above zero afterwards means something still retains a probe.
        Director::getInstance()->reset();
        EXPECT_EQ(Probe::alive, 0);
    }
};

}  // namespace

TEST(AffineTransformTest, ConcatAppliesTheFirstTransformFirst) {
    AffineTransform scaleThenMove =
        AffineTransform::scaling(2, 3).concat(AffineTransform::translation(10, 20));
    // (1, 1) scales to (2, 3), then moves to (12, 23).
    expectPointNear(scaleThenMove.apply(Point(1, 1)), Point(12, 23));
    AffineTransform moveThenScale =
        AffineTransform::translation(10, 20).concat(AffineTransform::scaling(2, 3));
    // In the other order (1, 1) moves to (11, 21), then scales to (22, 63).
    expectPointNear(moveThenScale.apply(Point(1, 1)), Point(22, 63));
    // A quarter turn counter-clockwise takes +x to +y.
    expectPointNear(AffineTransform::rotation(3.14159265f / 2).apply(Point(1, 0)), Point(0, 1));
}

TEST(AffineTransformTest, InverseUndoesTheTransformAndSingularGivesIdentity) {
    // Both scale factors are non-zero, so the product can be inverted; the translation and
    // rotation do not affect that.
    AffineTransform t = AffineTransform::scaling(0.5f, 4)
                            .concat(AffineTransform::rotation(0.7f))
                            .concat(AffineTransform::translation(-13, 7.5f));
    for (Point p : {Point(0, 0), Point(3, -8), Point(120.5f, 44)})
        expectPointNear(t.inverted().apply(t.apply(p)), p);
    // A zero x scale flattens the plane onto a line, which has no inverse; the result is the
    // identity, not infinities.
    EXPECT_TRUE(AffineTransform::scaling(0, 1).inverted().isIdentity());
    // The result is the upright box around the turned corners. The 2 by 2 square turned by 45
    // degrees reaches from x = -1.414 to 1.414, hence a width of 2.828.
    Rect box = AffineTransform::rotation(3.14159265f / 4).applyToRect(Rect(0, 0, 2, 2));
    EXPECT_NEAR(box.size.width, 2.8284271f, 1e-4f);
    EXPECT_NEAR(box.getMinX(), -1.4142135f, 1e-4f);
}

TEST_F(NodeTest, ChildrenAreOrderedByZOrderThenArrival) {
    RefPtr<Node> parent = Node::create();
    struct Add {
        const char* name;
        int z;
    };
    const Add adds[] = {{"a", 0}, {"b", -1}, {"c", 0}, {"d", 2}, {"e", -1}, {"f", 0}};
    std::vector<RefPtr<Probe>> kids;
    for (const Add& add : adds) {
        kids.push_back(probe(add.name));
        parent->addChild(kids.back().get(), add.z);
    }
    // z -1 holds b and e, z 0 holds a, c and f, and z 2 holds d; within one z-order the order of
    // adding decides.
    EXPECT_EQ(childNames(parent.get()), (std::vector<std::string>{"b", "e", "a", "c", "f", "d"}));
    EXPECT_EQ(kids[2]->getZOrder(), 0);

    // A reordered child goes after those that already have its new z-order.
    parent->reorderChild(kids[2].get(), -1);
    EXPECT_EQ(childNames(parent.get()), (std::vector<std::string>{"b", "e", "c", "a", "f", "d"}));
    // Setting the z-order on the child itself also re-sorts it in its parent: d goes from last to
    // first.
    kids[3]->setZOrder(-5);
    EXPECT_EQ(childNames(parent.get()), (std::vector<std::string>{"d", "b", "e", "c", "a", "f"}));
    // b already was a child before a, c and f, yet it lands behind all that have z 0 now:
    // reordering counts as a new arrival.
    parent->reorderChild(kids[1].get(), 0);
    EXPECT_EQ(childNames(parent.get()), (std::vector<std::string>{"d", "e", "c", "a", "f", "b"}));
    EXPECT_EQ(kids[1]->getZOrder(), 0);
}

TEST_F(NodeTest, TagsFindTheFirstChildWithTheTag) {
    RefPtr<Node> parent = Node::create();
    RefPtr<Probe> x = probe("x"), y = probe("y"), z = probe("z");
    parent->addChild(x.get(), 0, 7);
    parent->addChild(y.get(), -3, 7);
    parent->addChild(z.get(), 1, 8);
    EXPECT_EQ(parent->getChildByTag(7), y.get());  // y comes first by z-order
    EXPECT_EQ(parent->getChildByTag(8), z.get());
    EXPECT_EQ(parent->getChildByTag(9), nullptr);
    // Takes away just the first match, y, so the same tag then finds x.
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), x.get());
    EXPECT_EQ(y->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

// Many children: lookups by tag agree with a walk over the children in drawing order after
// every kind of change (duplicates, a tag changed while attached, removal, reordering).
TEST_F(NodeTest, TagsFindTheFirstChildWithTheTagAmongManyChildren) {
    RefPtr<Node> parent = Node::create();
    std::vector<RefPtr<Node>> kids;
    for (int i = 0; i < 100; ++i) {
        kids.push_back(Node::create());
        // The z-orders cycle through -1, 0 and 1 while the tags 0 to 99 start out distinct, so
        // drawing order differs from the order of adding.
        parent->addChild(kids.back().get(), i % 3 - 1, i);
    }
    // The plain walk serves as the reference: getChildByTag must give the same node however it
    // finds it.
    auto firstWithTag = [&](int tag) -> Node* {
        for (const auto& child : parent->getChildren())
            if (child->getTag() == tag) return child.get();
        return nullptr;
    };
    auto expectAgreement = [&](const char* after) {
        // The range reaches past both ends of the tags in use, so misses are compared too, as is
        // the later tag 105. A failed ASSERT leaves only this lambda, not the test.
        for (int tag = -2; tag < 110; ++tag)
            ASSERT_EQ(parent->getChildByTag(tag), firstWithTag(tag)) << "tag " << tag << " after " << after;
    };
    expectAgreement("adding");
    kids[10]->setTag(20);  // two children with tag 20; none with 10
    kids[90]->setTag(105);
    expectAgreement("retagging");
    // Before this, kids[10] at z 0 came ahead of kids[20] at z 1. Moving to z -5 swaps which
    // duplicate is first, though neither tag changes.
    parent->reorderChild(kids[20].get(), -5);  // the older tag-20 child now comes first
    EXPECT_EQ(parent->getChildByTag(20), kids[20].get());
    expectAgreement("reordering");
    // A child with a tag of its own, reordered and then removed, leaves nothing behind.
    parent->reorderChild(kids[30].get(), 4);
    expectAgreement("reordering a child with its own tag");
    // The tag had a single holder, so after the removal the lookup must give null and not the
    // detached node.
    parent->removeChild(kids[30].get(), true);
    ASSERT_EQ(parent->getChildByTag(30), nullptr);
    // Removes kids[20], the first of the two, and the lookup has to fall back to the remaining
    // duplicate.
    parent->removeChildByTag(20);
    EXPECT_EQ(parent->getChildByTag(20), kids[10].get());
    parent->removeChild(kids[50].get(), true);
    // The parent still has kids[51] under tag 51, and that one must stay the answer.
    kids[50]->setTag(51);  // detached: its tag no longer concerns the parent
    expectAgreement("removing");
    // The tag given here replaces 51 and duplicates that of kids[7]. Both sit at z 0, so the
    // earlier arrival, kids[7], stays first.
    parent->addChild(kids[50].get(), 0, 7);
    expectAgreement("adding again");
    parent->removeAllChildren();
    expectAgreement("removing all");
    // The new tags 1000 to 1039 lie outside the compared range, so the next check shows that no
    // old tag survived the emptying; the last line then looks up a new one.
    for (int i = 0; i < 40; ++i) parent->addChild(kids[static_cast<size_t>(i)].get(), 0, 1000 + i);
    expectAgreement("refilling");
    EXPECT_EQ(parent->getChildByTag(1039), kids[39].get());
}

TEST_F(NodeTest, AddChildRefusesAChildThatHasAParentOrIsAnAncestor) {
    RefPtr<Node> a = Node::create(), b = Node::create(), c = Node::create();
    a->addChild(b.get());
    b->addChild(c.get());
    LogCapture log;
    // The chain is a, b, c from the top. Since a has no parent, only the ancestor check can refuse
    // this call.
    c->addChild(a.get());  // would make a cycle
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    a->addChild(c.get());  // c belongs to b already
    EXPECT_EQ(c->getParent(), b.get());
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_TRUE(log.contains(LOG_WARN, "engine", "Node::addChild: a node cannot hold its own ancestor"));
    EXPECT_TRUE(log.contains(LOG_WARN, "engine", "Node::addChild: the child already has a parent"));
}

TEST_F(NodeTest, ParentRetainsChildrenAndDetachesThemWhenItGoes) {
    RefPtr<Probe> kept = probe("kept");
    {
        RefPtr<Node> parent = Node::create();
        // The temporary reference ends with this statement, leaving the parent as the only owner.
        parent->addChild(probe("owned").get());
        parent->addChild(kept.get());
        EXPECT_EQ(Probe::alive, 2);  // the parent keeps "owned" alive
        EXPECT_EQ(kept->getParent(), parent.get());
    }
    // "owned" died with its parent, while "kept" lives on through the local reference. Its parent
    // pointer must be cleared, or it would point to a destroyed node.
    EXPECT_EQ(Probe::alive, 1);
    EXPECT_EQ(kept->getParent(), nullptr);
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Probe> outer = probe("outer");
    RefPtr<Probe> inner = probe("inner");
    outer->addChild(inner.get());
    // Joining a parent that is not running triggers no enter event.
    EXPECT_TRUE(Journal::lines.empty());
    Director::getInstance()->runWithScene(scene.get());
    // The scene already runs, so adding the subtree enters all of it at once, without a tick.
    scene->addChild(outer.get());
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"enter inner", "enter outer"}));
    EXPECT_TRUE(inner->isRunning());
    Journal::lines.clear();
    outer->removeFromParent();
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"exit outer", "exit inner"}));
    EXPECT_FALSE(inner->isRunning());
}

TEST_F(NodeTest, RemovalWithCleanupStopsActionsAndScheduledCalls) {
    RefPtr<Scene> scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    RefPtr<Probe> parent = probe("parent");
    RefPtr<Probe> child = probe("child");
    parent->addChild(child.get());
    scene->addChild(parent.get());
    for (Probe* p : {parent.get(), child.get()}) {
        p->runAction(MoveTo::create(1.0f, Point(100, 0)));
        // An interval of 0 means a call on every tick, so one tick gives one tock.
        p->schedule(&Probe::tock, 0.0f);
    }
    Director::getInstance()->tick(0.1f);
    EXPECT_EQ(child->tocks, 1);
    EXPECT_EQ(child->numberOfRunningActions(), 1u);

    // Only the parent is named, but the cleanup has to reach down to the child, which stays
    // attached to it.
    scene->removeChild(parent.get(), true);
    for (Probe* p : {parent.get(), child.get()}) {
        EXPECT_EQ(p->numberOfRunningActions(), 0u);
        EXPECT_FALSE(p->isScheduled(&Probe::tock));
    }
    // Taken after the removal; the next tick would change it if the move were still running.
    Point where = child->getPosition();
    Director::getInstance()->tick(0.1f);
    EXPECT_EQ(child->tocks, 1);
    EXPECT_EQ(child->getPosition(), where);
    // The scheduler and the action manager let go of them.
    EXPECT_EQ(child->getReferenceCount(), 2);  // `child` and its parent
}

TEST_F(NodeTest, RemovalWithoutCleanupPausesUntilTheNodeEntersAgain) {
    RefPtr<Scene> scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    RefPtr<Probe> node = probe("n");
    scene->addChild(node.get());
    node->runAction(MoveTo::create(1.0f, Point(100, 0)));
    node->schedule(&Probe::tock, 0.0f);
    Director::getInstance()->tick(0.25f);
    // A quarter of the one-second move to x = 100 is done.
    EXPECT_FLOAT_EQ(node->getPosition().x, 25.0f);

    // Without cleanup the action and the scheduled call stay registered but paused, which is why
    // the action still counts as running below.
    node->removeFromParent(false);
    Director::getInstance()->tick(0.25f);
    EXPECT_FLOAT_EQ(node->getPosition().x, 25.0f);
    EXPECT_EQ(node->tocks, 1);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);

    scene->addChild(node.get());
    Director::getInstance()->tick(0.25f);
    // The move goes on from 25 to 50. Had the time spent outside the scene counted, it would be at
    // 75.
    EXPECT_FLOAT_EQ(node->getPosition().x, 50.0f);
    EXPECT_EQ(node->tocks, 2);
}

TEST_F(NodeTest, RemoveAllChildrenDetachesEveryChild) {
    RefPtr<Scene> scene = Scene::create();
    Director::getInstance()->runWithScene(scene.get());
    RefPtr<Probe> a = probe("a"), b = probe("b");
    scene->addChild(a.get(), 1);
    scene->addChild(b.get(), 0);
    a->schedule(&Probe::tock, 0.0f);
    // Drops the enter lines, leaving only what the removal causes.
    Journal::lines.clear();
    scene->removeAllChildren(true);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_FALSE(a->isScheduled(&Probe::tock));
    // The children exit in drawing order, b at z 0 before a at z 1, not in the order they were
    // added.
    EXPECT_EQ(Journal::lines, (std::vector<std::string>{"exit b", "exit a"}));
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndPosition) {
    struct Case {
        Point position;
        Point anchor;
        float scaleX, scaleY;
        // When true, the position places the unscaled lower-left corner instead of the anchor
        // point.
        bool ignoreAnchor;
        Rect expected;
    };
    // The lower-left corner is position - anchor * size * scale. In the fourth row x = 100 - 0.5 *
    // 40 * 2 = 60 and y = 50 - 0.5 * 20 * 0.5 = 45. In the last row the anchor sits at (120, 60),
    // so doubling the size gives (120 - 40, 60 - 20) = (80, 40).
    const Case cases[] = {
        {{0, 0}, {0, 0}, 1, 1, false, {0, 0, 40, 20}},
        {{100, 50}, {0, 0}, 1, 1, false, {100, 50, 40, 20}},
        {{100, 50}, {0.5f, 0.5f}, 1, 1, false, {80, 40, 40, 20}},
        {{100, 50}, {0.5f, 0.5f}, 2, 0.5f, false, {60, 45, 80, 10}},
        {{100, 50}, {1, 1}, 0.5f, 3, false, {80, -10, 20, 60}},
        // The position names the lower-left corner; scaling still centres on the anchor.
        {{100, 50}, {0.5f, 0.5f}, 1, 1, true, {100, 50, 40, 20}},
        {{100, 50}, {0.5f, 0.5f}, 2, 2, true, {80, 40, 80, 40}},
    };
    for (const Case& c : cases) {
        RefPtr<Node> n = Node::create();
        n->setContentSize(Size(40, 20));
        n->setPosition(c.position);
        n->setAnchorPoint(c.anchor);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        Rect box = n->getBoundingBox();
        EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-4f);
        EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-4f);
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-4f);
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-4f);
    }
}

TEST_F(NodeTest, RotationTurnsClockwiseAboutTheAnchor) {
    RefPtr<Node> n = Node::create();
    n->setContentSize(Size(10, 10));
    n->setAnchorPoint(Point(0.5f, 0.5f));
    n->setPosition(Point(50, 50));
    // Node rotation is in degrees and clockwise, whereas AffineTransform::rotation takes radians
    // and turns counter-clockwise.
    n->setRotation(90);
    // The node's right edge midpoint (10, 5) turns clockwise to below the centre.
    expectPointNear(n->convertToWorldSpace(Point(10, 5)), Point(50, 45));
    // A quarter turn maps the square onto itself, so the box still spans 45 to 55.
    Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 45, 1e-4f);
    EXPECT_NEAR(box.size.width, 10, 1e-4f);
}

TEST_F(NodeTest, PointConversionsRoundTripThroughNestedScaledMovedNodes) {
    RefPtr<Node> root = Node::create();
    root->setPosition(Point(10, 20));
    root->setScale(2);
    RefPtr<Node> mid = Node::create();
    mid->setContentSize(Size(100, 60));
    mid->setAnchorPoint(Point(0.5f, 0.5f));
    mid->setPosition(Point(30, 40));
    mid->setScaleX(0.5f);
    mid->setScaleY(4);
    RefPtr<Node> leaf = Node::create();
    leaf->setContentSize(Size(8, 8));
    leaf->setAnchorPoint(Point(1, 0));
    leaf->setPosition(Point(5, -3));
    leaf->setScale(3);
    // The world conversions go through the parents, so the chain has to be linked before they are
    // called.
    root->addChild(mid.get());
    mid->addChild(leaf.get());

    // By hand: leaf (0, 0) -> mid ((0 - 8) * 3 + 5, 0 * 3 - 3) = (-19, -3)
    // -> root ((-19 - 50) * 0.5 + 30, (-3 - 30) * 4 + 40) = (-4.5, -92)
    // -> world (-4.5 * 2 + 10, -92 * 2 + 20) = (1, -164).
    expectPointNear(leaf->convertToWorldSpace(Point(0, 0)), Point(1, -164));
    expectPointNear(leaf->convertToNodeSpace(Point(1, -164)), Point(0, 0));
    for (Point world : {Point(0, 0), Point(160, 240), Point(-33.25f, 1000), Point(7, -7)}) {
        // The tolerance is wider because single-precision rounding grows with the coordinates,
        // here up to 1000, and both directions add to it.
        expectPointNear(leaf->convertToWorldSpace(leaf->convertToNodeSpace(world)), world, 1e-2f);
        expectPointNear(mid->convertToWorldSpace(mid->convertToNodeSpace(world)), world, 1e-2f);
    }
    // Measured from the anchor point: leaf's anchor is its lower-right corner (8, 0).
    expectPointNear(leaf->convertToWorldSpaceAR(Point(-8, 0)), Point(1, -164));
    expectPointNear(leaf->convertToNodeSpaceAR(Point(1, -164)), Point(-8, 0));
    // These two transforms cover one level only: the result is in mid's space, before the scale of
    // mid or root applies.
    expectPointNear(leaf->nodeToParentTransform().apply(Point(0, 0)), Point(-19, -3));
    expectPointNear(leaf->parentToNodeTransform().apply(Point(-19, -3)), Point(0, 0));
}

TEST_F(NodeTest, VisitDrawsNegativeZChildrenFirstAndSkipsHiddenSubtrees) {
    RefPtr<Probe> root = probe("root");
    RefPtr<Probe> back = probe("back"), front = probe("front"), mid = probe("mid"),
                  hidden = probe("hidden"), under = probe("under");
    root->addChild(front.get(), 1);
    root->addChild(back.get(), -1);
    root->addChild(mid.get(), 0);
    root->addChild(hidden.get(), 0);
    // under is visible itself; it stays undrawn only because its parent is hidden.
    hidden->addChild(under.get());
    hidden->setVisible(false);
    root->visit();
    // Children below zero are drawn before the node itself, those at zero and above after it, in
    // z-order.
    EXPECT_EQ(Journal::lines,
              (std::vector<std::string>{"draw back", "draw root", "draw mid", "draw front"}));
}

TEST_F(NodeTest, UserObjectIsRetainedAndReleasedWhenReplaced) {
    RefPtr<Node> n = Node::create();
    RefPtr<String> first = String::create("first");
    n->setUserObject(first.get());
    // One reference is the local one, the other the node's.
    EXPECT_EQ(first->getReferenceCount(), 2);
    EXPECT_EQ(n->getUserObject(), first.get());
    n->setUserObject(String::create("second").get());
    EXPECT_EQ(first->getReferenceCount(), 1);
    // The two strings are separate objects, so their contents are compared, not their addresses.
    EXPECT_TRUE(static_cast<String*>(n->getUserObject())->isEqual(String::create("second").get()));
}

TEST_F(NodeTest, ANodeOutsideTheRunningSceneHasItsCallsAndActionsPaused) {
    RefPtr<Probe> loose = probe("loose");
    loose->scheduleOnce(&Probe::tock, 0.1f);
    loose->runAction(MoveTo::create(0.5f, Point(10, 10)));
    // Longer than both the 0.1 delay and the 0.5 move, so either would have finished had it not
    // been paused.
    Director::getInstance()->tick(1.0f);
    EXPECT_EQ(loose->tocks, 0);
    EXPECT_EQ(loose->getPosition(), Point(0, 0));
    // Resuming the target by hand lets both run although the node is not in a scene.
    loose->resumeSchedulerAndActions();
    // Paused time did not count: the move needs its full 0.5 from here, and the one-shot call
    // fires once.
    Director::getInstance()->tick(0.5f);
    EXPECT_EQ(loose->tocks, 1);
    EXPECT_EQ(loose->getPosition(), Point(10, 10));
}
