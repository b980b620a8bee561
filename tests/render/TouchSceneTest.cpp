// Layers and menus taking touches through the director's dispatcher, and the conversion of
// host touches (view pixels, y down) into design points for both fitting policies.
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/sched/Clock.h"

namespace {

using eng::Point;
using eng::Rect;
using eng::Size;
using render_test::SceneTest;

// A layer that records what it hears and claims touches in its left half.
class RecordingLayer : public eng::Layer {
public:
    explicit RecordingLayer(std::string name, std::vector<std::string>* log)
        : name_(std::move(name)), log_(log) {}
    bool touchBegan(eng::Touch* touch) override {
        const bool claim = touch->getLocation().x < 32;
        log_->push_back(name_ + (claim ? " claims" : " declines"));
        return claim;
    }
    void touchMoved(eng::Touch* touch) override {
        log_->push_back(name_ + " moved " + std::to_string(int(touch->getLocation().x)));
    }
    void touchEnded(eng::Touch*) override { log_->push_back(name_ + " ended"); }
    void touchCancelled(eng::Touch*) override { log_->push_back(name_ + " cancelled"); }

private:
    std::string name_;
    std::vector<std::string>* log_;
};

class TouchSceneTest : public SceneTest {
protected:
    eng::TouchInput* input() { return director()->getTouchInput(); }
    eng::ScopedManualClock clock_{100.0};
};

TEST_F(TouchSceneTest, TouchEnabledLayersRegisterWhileRunningInPriorityOrder) {
    std::vector<std::string> log;
    auto late = eng::makeRef<RecordingLayer>("late", &log);
    auto early = eng::makeRef<RecordingLayer>("early", &log);
    late->init();
    early->init();
    late->setTouchEnabled(true);
    early->setTouchEnabled(true);
    early->setTouchPriority(-5);
    auto* dispatcher = director()->getTouchDispatcher();
    // Not in the running scene yet: not registered.
    EXPECT_FALSE(dispatcher->hasDelegate(late.get()));
    scene_->addChild(late.get());
    scene_->addChild(early.get());
    EXPECT_TRUE(dispatcher->hasDelegate(late.get()));
    EXPECT_TRUE(dispatcher->hasDelegate(early.get()));

    // A touch on the right half: both decline, the lower priority number first.
    input()->touchesBegin(1, 50, 10);
    input()->touchesEnd(1, 50, 10);
    // On the left half: the first claims and swallows, the second never hears it.
    input()->touchesBegin(2, 10, 10);
    const int ids[1] = {2};
    const float xs[1] = {20}, ys[1] = {10};
    input()->touchesMove(ids, xs, ys, 1);
    input()->touchesEnd(2, 20, 10);
    const std::vector<std::string> want = {"early declines", "late declines", "early claims",
                                           "early moved 20", "early ended"};
    EXPECT_EQ(log, want);

    // Leaving the scene unregisters; touches disabled stays unregistered after re-entry.
    early->removeFromParent();
    EXPECT_FALSE(dispatcher->hasDelegate(early.get()));
    late->setTouchEnabled(false);
    EXPECT_FALSE(dispatcher->hasDelegate(late.get()));
}

TEST_F(TouchSceneTest, MenuActivatesTheItemUnderTheTouchAtItsEnd) {
    std::vector<std::string> activated;
    auto a = eng::MenuItem::create([&](eng::MenuItem*) { activated.push_back("a"); });
    auto b = eng::MenuItem::create([&](eng::MenuItem*) { activated.push_back("b"); });
    a->setContentSize(Size(20, 10));
    b->setContentSize(Size(20, 10));
    auto menu = eng::Menu::createWithItems({a.get(), b.get()});
    ASSERT_TRUE(menu);
    // The menu's origin is the window centre (32, 24); items are centred on their positions.
    a->setPosition(Point(-15, 0));
    b->setPosition(Point(15, 0));
    EXPECT_EQ(a->rect(), Rect(-25, -5, 20, 10));
    scene_->addChild(menu.get());

    struct Step {
        const char* name;
        float beginX, moveX, endX;
        bool cancel;
        std::vector<std::string> want;
    };
    // View y 24 is the window's middle row; x 17 is on a, 47 on b, 32 between them.
    const Step steps[] = {
        {"tap on a", 17, 17, 17, false, {"a"}},
        {"tap on b", 47, 47, 47, false, {"b"}},
        {"slide from a to b", 17, 47, 47, false, {"b"}},
        {"slide off", 17, 32, 32, false, {}},
        {"cancelled", 17, 17, 17, true, {}},
        {"begins between items", 32, 17, 17, false, {}},
    };
    int id = 10;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        activated.clear();
        input()->touchesBegin(id, s.beginX, 24);
        const int ids[1] = {id};
        const float xs[1] = {s.moveX}, ys[1] = {24};
        input()->touchesMove(ids, xs, ys, 1);
        if (s.cancel) {
            const float ex[1] = {s.endX};
            input()->touchesCancel(ids, ex, ys, 1);
        } else {
            input()->touchesEnd(id, s.endX, 24);
        }
        EXPECT_EQ(activated, s.want);
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
        ++id;
    }
}

TEST_F(TouchSceneTest, MenuSelectsWhileTheTouchIsDownAndSkipsDisabledItems) {
    int runs = 0;
    auto item = eng::MenuItem::create([&](eng::MenuItem*) { ++runs; });
    item->setContentSize(Size(64, 48));
    auto menu = eng::Menu::createWithItems({item.get()});
    item->setPosition(Point(0, 0));
    scene_->addChild(menu.get());
    input()->touchesBegin(1, 30, 20);
    EXPECT_EQ(menu->getSelectedItem(), item.get());
    EXPECT_TRUE(item->isSelected());
    input()->touchesEnd(1, 30, 20);
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(runs, 1);

    item->setEnabled(false);
    input()->touchesBegin(2, 30, 20);
    input()->touchesEnd(2, 30, 20);
    EXPECT_EQ(runs, 1);
    item->setEnabled(true);
    menu->setVisible(false);
    input()->touchesBegin(3, 30, 20);
    input()->touchesEnd(3, 30, 20);
    EXPECT_EQ(runs, 1);
}

TEST_F(TouchSceneTest, MenuIsAskedBeforeOrdinaryLayers) {
    std::vector<std::string> log;
    auto layer = eng::makeRef<RecordingLayer>("layer", &log);
    layer->init();
    layer->setTouchEnabled(true);
    scene_->addChild(layer.get());
    int runs = 0;
    auto item = eng::MenuItem::create([&](eng::MenuItem*) { ++runs; });
    item->setContentSize(Size(10, 10));
    auto menu = eng::Menu::createWithItems({item.get()});
    item->setPosition(Point(-22, 0));  // window x 5 .. 15
    scene_->addChild(menu.get());
    input()->touchesBegin(1, 10, 24);
    input()->touchesEnd(1, 10, 24);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.empty());
    // Beside the item the menu declines and the layer gets the touch.
    input()->touchesBegin(2, 20, 24);
    input()->touchesEnd(2, 20, 24);
    const std::vector<std::string> want = {"layer claims", "layer ended"};
    EXPECT_EQ(log, want);
}

struct ConversionCase {
    const char* name;
    int policy;
    Point pixels;  // host touch in view pixels, y down
    Point gl;      // the touch's location in design points, y up
};

TEST_F(TouchSceneTest, HostTouchesLandInDesignPointsForBothPolicies) {
    // Frame 480 x 320 pixels, design area 240 x 240.
    const ConversionCase cases[] = {
        {"show all: left bar edge", 2, Point(80, 0), Point(0, 240)},
        {"show all: far corner", 2, Point(400, 320), Point(240, 0)},
        {"show all: centre", 2, Point(240, 160), Point(120, 120)},
        {"no border: top-left", 1, Point(0, 0), Point(0, 200)},
        {"no border: centre", 1, Point(240, 160), Point(120, 120)},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        view_->setFrameSize(480, 320);
        director()->setDesignResolutionSize(240, 240, c.policy);
        EXPECT_EQ(director()->getWinSize(), Size(240, 240));
        input()->touchesBegin(1, c.pixels.x, c.pixels.y);
        eng::Touch* touch = input()->getTouch(1);
        ASSERT_NE(touch, nullptr);
        EXPECT_FLOAT_EQ(touch->getLocation().x, c.gl.x);
        EXPECT_FLOAT_EQ(touch->getLocation().y, c.gl.y);
        input()->touchesEnd(1, c.pixels.x, c.pixels.y);
    }
}

TEST_F(TouchSceneTest, WindowSizeFollowsTheViewAtOnce) {
    EXPECT_EQ(director()->getWinSize(), Size(64, 48));
    // A rotation sets the view's sizes directly; the director knows before the next frame.
    view_->setFrameSize(48, 64);
    view_->setDesignResolutionSize(48, 64, eng::kResolutionShowAll);
    EXPECT_EQ(director()->getWinSize(), Size(48, 64));
    EXPECT_EQ(director()->convertToGL(Point(0, 0)), Point(0, 64));
    EXPECT_EQ(director()->getWinSizeInPixels(), Size(48, 64));
}

TEST_F(TouchSceneTest, ShowAllDrawsTheDesignAreaCentredInTheFrame) {
    view_->setFrameSize(80, 40);
    director()->setDesignResolutionSize(20, 20, 2);
    auto layer = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255));
    EXPECT_EQ(layer->getContentSize(), Size(20, 20));
    scene_->addChild(layer.get());
    auto frame = render();
    ASSERT_EQ(frame->getWidth(), 80);
    const eng::Color4B white(255, 255, 255, 255), black(0, 0, 0, 255);
    EXPECT_TRUE(render_test::near(frame->getPixel(19, 20), black));
    EXPECT_TRUE(render_test::near(frame->getPixel(20, 20), white));
    EXPECT_TRUE(render_test::near(frame->getPixel(59, 0), white));
    EXPECT_TRUE(render_test::near(frame->getPixel(60, 20), black));
    // No border on a wide frame: the design area is cut at the top and bottom.
    director()->setDesignResolutionSize(20, 20, 1);
    frame = render();
    EXPECT_TRUE(render_test::near(frame->getPixel(0, 0), white));
    EXPECT_TRUE(render_test::near(frame->getPixel(79, 39), white));
}

}  // namespace
