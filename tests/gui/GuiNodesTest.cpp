// The framework's nodes on a real GL context: the drawing functions (pixels and draw-call
// counts), the masking node's scissor box read back from the frame, the bounded cursor and
// the long-press board menu.
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/input/TouchInput.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/Renderer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItem.h"
#include "generic/gui/QVGenGuiBoardMenu.h"
#include "generic/gui/QVGenGuiCursor.h"
#include "generic/gui/QVGenGuiDrawing.h"
#include "generic/gui/QVGenGuiMaskingNode.h"
#include "tests/render/SceneFixture.h"

namespace {

using eng::Color4B;
using eng::Point;
using eng::Rect;
using eng::Size;
using render_test::GLTest;
using render_test::near;
using render_test::pixelAt;
using render_test::SceneTest;

const Color4B kBlack(0, 0, 0, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

class GuiDrawingTest : public GLTest {};

TEST_F(GuiDrawingTest, EachDotIsOneCountedFillOfItsOctagon) {
    const Point centres[3] = {Point(10, 10), Point(30, 10), Point(50, 30)};
    // The engine batches consecutive fills into one call; with its merging off each fill is
    // a call of its own, which shows one fill per dot.
    eng::Renderer::getInstance()->setMergingEnabled(false);
    eng::Renderer::getInstance()->resetDrawCalls();
    drawOctoPoints(centres, 3, 8, eng::Color4F(1, 0, 0, 1));
    EXPECT_EQ(eng::Renderer::getInstance()->getDrawCalls(), 3u);
    eng::Renderer::getInstance()->setMergingEnabled(true);
    auto image = frame();
    EXPECT_TRUE(near(pixelAt(*image, 10, 10), kRed));
    EXPECT_TRUE(near(pixelAt(*image, 50, 30), kRed));
    // The octagon's corner is cut: (10 - 4, 10 - 4) stays empty.
    EXPECT_TRUE(near(pixelAt(*image, 6, 6), kBlack));
    EXPECT_TRUE(near(pixelAt(*image, 20, 10), kBlack));
}

TEST_F(GuiDrawingTest, LinesStripsAndCircles) {
    // One call each with the engine's merging off (merged, they share one).
    eng::Renderer::getInstance()->setMergingEnabled(false);
    eng::Renderer::getInstance()->resetDrawCalls();
    const Point line[2] = {Point(2, 40.5f), Point(60, 40.5f)};
    drawLines(line, 2, eng::Color4F(0, 1, 0, 1));
    const Point strip[4] = {Point(2, 2), Point(2, 12), Point(12, 2), Point(12, 12)};
    drawStripPoly(strip, 4, eng::Color4F(0, 0, 1, 1));
    drawSolidCircle(Point(40, 20), 6, 16, eng::Color4F(1, 0, 0, 1));
    EXPECT_EQ(eng::Renderer::getInstance()->getDrawCalls(), 3u);
    eng::Renderer::getInstance()->setMergingEnabled(true);
    auto image = frame();
    EXPECT_TRUE(near(pixelAt(*image, 30, 40), kGreen));
    EXPECT_TRUE(near(pixelAt(*image, 11, 3), kBlue));
    EXPECT_TRUE(near(pixelAt(*image, 40, 20), kRed));
    EXPECT_TRUE(near(pixelAt(*image, 40, 28), kBlack));
    // drawLines leaves the engine's drawing colour as it was.
    eng::setDrawColor4F(0.5f, 0.5f, 0.5f, 1);
    drawLines(line, 2, eng::Color4F(0, 1, 0, 1));
    EXPECT_EQ(eng::getDrawColor(), eng::Color4F(0.5f, 0.5f, 0.5f, 1));
}

// A full-window colour layer inside a masking node.
class MaskingNodeTest : public SceneTest {
protected:
    eng::RefPtr<QVGenGuiMaskingNode> mask(const Rect& region, const Color4B& color) {
        auto node = QVGenGuiMaskingNode::create();
        node->setClippingRegion(region);
        node->addChild(eng::LayerColor::create(color).get());
        return node;
    }
};

TEST_F(MaskingNodeTest, ClipsItsChildrenToTheRegion) {
    auto node = mask(Rect(10, 8, 20, 16), kRed);
    scene_->addChild(node.get());
    auto image = render();
    EXPECT_TRUE(near(pixelAt(*image, 10, 8), kRed));
    EXPECT_TRUE(near(pixelAt(*image, 29, 23), kRed));
    EXPECT_TRUE(near(pixelAt(*image, 9, 8), kBlack));
    EXPECT_TRUE(near(pixelAt(*image, 30, 10), kBlack));
    EXPECT_TRUE(near(pixelAt(*image, 15, 24), kBlack));
    EXPECT_EQ(node->getWorldClippingRegion(), Rect(10, 8, 20, 16));
    EXPECT_FALSE(eng::GLStateCache::isScissorEnabled());
}

TEST_F(MaskingNodeTest, RegionFollowsTheNodeTransform) {
    auto node = mask(Rect(0, 0, 10, 10), kRed);
    node->setPosition(Point(20, 10));
    node->setScale(2);
    scene_->addChild(node.get());
    auto image = render();
    EXPECT_EQ(node->getWorldClippingRegion(), Rect(20, 10, 20, 20));
    EXPECT_TRUE(near(pixelAt(*image, 39, 29), kRed));
    EXPECT_TRUE(near(pixelAt(*image, 41, 20), kBlack));
}

TEST_F(MaskingNodeTest, DisabledNodeDrawsUnclipped) {
    auto node = mask(Rect(10, 8, 20, 16), kRed);
    node->setIsEnabled(false);
    scene_->addChild(node.get());
    auto image = render();
    EXPECT_TRUE(near(pixelAt(*image, 2, 2), kRed));
    EXPECT_TRUE(near(pixelAt(*image, 60, 40), kRed));
}

TEST_F(MaskingNodeTest, NestedNodeReplacesTheBoxAndEndsClipping) {
    // Outer clips to the left half; inner (drawn inside it) to a box across the middle, which
    // reaches out of the outer box: the inner box wins. After the inner visit the test is off,
    // so the outer node's later child draws unclipped.
    auto outer = QVGenGuiMaskingNode::create();
    outer->setClippingRegion(Rect(0, 0, 32, 48));
    auto inner = mask(Rect(20, 20, 30, 8), kGreen);
    outer->addChild(inner.get(), 0);
    auto later = eng::LayerColor::create(kBlue, 8, 8);
    later->setPosition(Point(50, 2));
    outer->addChild(later.get(), 1);
    scene_->addChild(outer.get());
    auto image = render();
    EXPECT_TRUE(near(pixelAt(*image, 45, 24), kGreen));  // inside inner, outside outer
    EXPECT_TRUE(near(pixelAt(*image, 10, 24), kBlack));  // inside outer, outside inner
    EXPECT_TRUE(near(pixelAt(*image, 54, 5), kBlue));    // outside outer, drawn after inner
    EXPECT_FALSE(eng::GLStateCache::isScissorEnabled());
}

class GuiCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance()->reset();
        eng::Director::getInstance()->setWinSize(Size(320, 480));
    }
    void TearDown() override { eng::Director::getInstance()->reset(); }
};

TEST_F(GuiCursorTest, BoundedCursorStaysInsideTheWindowLessTheOffset) {
    auto parent = eng::Node::create();
    parent->setPosition(Point(-20, 50));
    auto cursor = QVGenGuiCursor::create();
    ASSERT_TRUE(cursor);
    EXPECT_TRUE(cursor->getIsBounded());
    EXPECT_EQ(cursor->getBoundingOffset(), 0);
    // Without a parent nothing is corrected.
    cursor->setPosition(Point(-500, -500));
    EXPECT_EQ(cursor->getPosition(), Point(-500, -500));
    parent->addChild(cursor.get());
    cursor->setBoundingOffset(10);
    // The parent point (15, 50) is the world point (-5, 100): corrected to (10, 100).
    EXPECT_FALSE(cursor->testPosition(Point(15, 50)));
    cursor->setPosition(Point(15, 50));
    EXPECT_EQ(cursor->getPosition(), Point(30, 50));
    EXPECT_TRUE(cursor->testCurrentPosition());
    // With offset 0 a point on the right edge needs no correction.
    cursor->setBoundingOffset(0);
    EXPECT_TRUE(cursor->testPosition(Point(340, 50)));
    EXPECT_FALSE(cursor->testPosition(Point(341, 50)));
    cursor->setIsBounded(false);
    EXPECT_TRUE(cursor->testPosition(Point(1000, 1000)));
}

class BoardMenuTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (HasFatalFailure()) return;
        item_ = eng::MenuItem::create([this](eng::MenuItem*) { ++activations_; });
        item_->setContentSize(Size(20, 10));
        menu_ = QVGenGuiBoardMenu::createWithItems({item_.get()});
        ASSERT_TRUE(menu_);
        scene_->addChild(menu_.get());
        target_ = eng::makeRef<Receiver>();
    }

    struct Receiver : eng::Ref {
        void onLongPress(eng::Ref* item) { selected.push_back(item); }
        std::vector<eng::Ref*> selected;
    };

    // The item sits in the window's centre (32, 24).
    void press(float seconds, bool cancel = false) {
        director()->getTouchInput()->touchesBegin(1, 32, 24);
        for (float t = 0; t < seconds; t += 0.05f) director()->tick(0.05f);
        if (cancel) {
            const int id = 1;
            const float x = 32, y = 24;
            director()->getTouchInput()->touchesCancel(&id, &x, &y, 1);
        } else {
            director()->getTouchInput()->touchesEnd(1, 32, 24);
        }
    }

    eng::RefPtr<eng::MenuItem> item_;
    eng::RefPtr<QVGenGuiBoardMenu> menu_;
    eng::RefPtr<Receiver> target_;
    int activations_ = 0;
};

TEST_F(BoardMenuTest, WithoutACallbackItBehavesAsAMenu) {
    EXPECT_FLOAT_EQ(menu_->getLongPressTimeout(), 0.35f);
    press(1.0f);
    EXPECT_EQ(activations_, 1);
    EXPECT_FALSE(menu_->getIsMenuLongPressPending());
}

TEST_F(BoardMenuTest, LongPressCallsBackOnceAndSkipsTheActivation) {
    menu_->setLongPressTimeout(0.35f, target_.get(), &Receiver::onLongPress);
    press(1.0f);
    ASSERT_EQ(target_->selected.size(), 1u);
    EXPECT_EQ(target_->selected[0], item_.get());
    EXPECT_EQ(activations_, 0);
    // Released earlier: activated, no callback.
    press(0.2f);
    EXPECT_EQ(target_->selected.size(), 1u);
    EXPECT_EQ(activations_, 1);
    EXPECT_FALSE(menu_->getIsMenuLongPressPending());
}

TEST_F(BoardMenuTest, ActivateAfterLongPressActivatesToo) {
    menu_->setLongPressTimeout(0.35f, target_.get(), &Receiver::onLongPress);
    menu_->setActivateAfterLongPress(true);
    press(0.5f);
    EXPECT_EQ(target_->selected.size(), 1u);
    EXPECT_EQ(activations_, 1);
}

TEST_F(BoardMenuTest, CancelledTouchStopsThePendingLongPress) {
    menu_->setLongPressTimeout(0.35f, target_.get(), &Receiver::onLongPress);
    press(0.2f, /*cancel=*/true);
    EXPECT_FALSE(menu_->getIsMenuLongPressPending());
    for (int i = 0; i < 10; ++i) director()->tick(0.1f);
    EXPECT_TRUE(target_->selected.empty());
    EXPECT_EQ(activations_, 0);
}

}  // namespace
