// The GL view's design resolution: scale, viewport and point conversion for both fitting
// policies the application uses (1 no border, 2 show all), and the headless context.
#include "engine/render/GLView.h"

#include "RenderFixture.h"
#include "engine/render/DrawPrimitives.h"

namespace {

using eng::Point;
using eng::Rect;
using eng::Size;
using render_test::GLTest;
using render_test::near;
using render_test::pixelAt;

// One row of the fitting table. Each row is checked in both directions, so view and design must be
// exact images of each other under that row's scale and viewport.
struct PolicyCase {
    const char* name;
    eng::ResolutionPolicy policy;
    float scale;
    // In frame pixels. The origin goes negative when the scaled design area is larger than the
    // frame.
    Rect viewport;
    Size visibleSize;
    Point visibleOrigin;
    Point view;    // a view point in pixels, y down
    Point design;  // the same point in design points, y down
};

TEST(GLViewResolution, PoliciesFitTheDesignAreaIntoTheFrame) {
    // Frame 480 x 320 pixels, design area 240 x 240 points.
    const PolicyCase cases[] = {
        {"no border", eng::kResolutionNoBorder, 2.0f, Rect(0, -80, 480, 480), Size(240, 160),
         Point(0, 40), Point(0, 0), Point(0, 40)},
        {"no border centre", eng::kResolutionNoBorder, 2.0f, Rect(0, -80, 480, 480),
         Size(240, 160), Point(0, 40), Point(240, 160), Point(120, 120)},
        {"show all", eng::kResolutionShowAll, 4.0f / 3.0f, Rect(80, 0, 320, 320), Size(240, 240),
         Point(0, 0), Point(80, 0), Point(0, 0)},
        {"show all far corner", eng::kResolutionShowAll, 4.0f / 3.0f, Rect(80, 0, 320, 320),
         Size(240, 240), Point(0, 0), Point(400, 320), Point(240, 240)},
    };
    // No border takes the larger ratio, max(480/240, 320/240) = 2, so the area becomes 480 x 480
    // and y starts at (320 - 480) / 2 = -80; view y 0 is then design y (0 + 80) / 2 = 40. Show all
    // takes the smaller, 4/3, giving 320 x 320 with x starting at (480 - 320) / 2 = 80; view x 400
    // is then design x (400 - 80) / (4/3) = 240.
    for (const PolicyCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = eng::makeRef<eng::GLView>();
        view->setFrameSize(480, 320);
        view->setDesignResolutionSize(240, 240, c.policy);
        EXPECT_EQ(view->getResolutionPolicy(), c.policy);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
        EXPECT_EQ(view->getViewPortRect(), c.viewport);
        EXPECT_EQ(view->getDesignResolutionSize(), Size(240, 240));
        EXPECT_EQ(view->getVisibleSize(), c.visibleSize);
        EXPECT_EQ(view->getVisibleOrigin(), c.visibleOrigin);
        const Point d = view->convertViewToDesign(c.view);
        EXPECT_FLOAT_EQ(d.x, c.design.x);
        EXPECT_FLOAT_EQ(d.y, c.design.y);
        const Point back = view->convertDesignToView(c.design);
        EXPECT_FLOAT_EQ(back.x, c.view.x);
        EXPECT_FLOAT_EQ(back.y, c.view.y);
    }
}

TEST(GLViewResolution, FrameSizeChangeRefitsTheDesignArea) {
    auto view = eng::makeRef<eng::GLView>();
    view->setFrameSize(320, 480);
    // The frame size as design size with "no border": one point per pixel.
    view->setDesignResolutionSize(320, 480, eng::kResolutionNoBorder);
    EXPECT_FLOAT_EQ(view->getScaleX(), 1.0f);
    EXPECT_EQ(view->getViewPortRect(), Rect(0, 0, 320, 480));
    // Rotated: the same design area shown whole.
    view->setFrameSize(480, 320);
    view->setDesignResolutionSize(480, 320, eng::kResolutionShowAll);
    EXPECT_EQ(view->getViewPortRect(), Rect(0, 0, 480, 320));
    // Only the frame changes here. The design size and policy set above must be kept and fitted
    // again: 960/480 and 640/320 both give 2.
    view->setFrameSize(960, 640);
    EXPECT_FLOAT_EQ(view->getScaleX(), 2.0f);
    EXPECT_EQ(view->getViewPortRect(), Rect(0, 0, 960, 640));
}

TEST(GLViewResolution, WithoutDesignResolutionTheFrameIsTheDesignArea) {
    auto view = eng::makeRef<eng::GLView>();
    view->setFrameSize(200, 100);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(200, 100));
    EXPECT_EQ(view->getViewPortRect(), Rect(0, 0, 200, 100));
    EXPECT_EQ(view->convertViewToDesign(Point(30, 40)), Point(30, 40));
}

class HeadlessViewTest : public GLTest {};

TEST_F(HeadlessViewTest, ShowAllLeavesBarsOutsideTheDesignArea) {
    // SetUp has already made the context with a 64 x 48 frame, so this also checks that the image
    // read back follows a later frame size.
    view_->setFrameSize(80, 40);
    // The scale is min(80/20, 40/20) = 2, so the area is 40 pixels wide and leaves a bar of (80 -
    // 40) / 2 = 20 on each side.
    view_->setDesignResolutionSize(20, 20, eng::kResolutionShowAll);
    EXPECT_EQ(view_->getViewPortRect(), Rect(20, 0, 40, 40));
    // glClear is not limited by the viewport, so the bars turn black as well.
    clear(0, 0, 0, 1);
    view_->setViewPortInPoints(0, 0, 20, 20);
    // Replaces the fixture's pixel-sized projection with one in design points, so the 20 x 20
    // rectangle fills the viewport exactly.
    resetMatrices(20, 20);
    eng::drawSolidRect(Point(0, 0), Point(20, 20), eng::Color4F(1, 1, 1, 1));
    auto image = frame();
    // Fatal, because pixelAt derives its row from the image height and the samples below assume
    // this size.
    ASSERT_EQ(image->getWidth(), 80);
    ASSERT_EQ(image->getHeight(), 40);
    const eng::Color4B white(255, 255, 255, 255), black(0, 0, 0, 255);
    // White covers columns 20 to 59: 10 and 70 fall in the bars, 21 and 58 just inside the edges.
    EXPECT_TRUE(near(pixelAt(*image, 10, 20), black));
    EXPECT_TRUE(near(pixelAt(*image, 21, 20), white));
    EXPECT_TRUE(near(pixelAt(*image, 58, 39), white));
    EXPECT_TRUE(near(pixelAt(*image, 70, 20), black));
}

TEST_F(HeadlessViewTest, ReadBackRowsStartAtTheTop) {
    // Paint the top quarter red: the image's first row is the top of the frame.
    eng::drawSolidRect(Point(0, 36), Point(64, 48), eng::Color4F(1, 0, 0, 1));
    auto image = frame();
    // Uses getPixel directly, since pixelAt would flip y and hide the row order under test. The
    // rectangle from y 36 to 48 fills rows 0 to 11.
    EXPECT_TRUE(near(image->getPixel(5, 0), eng::Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(image->getPixel(5, 47), eng::Color4B(0, 0, 0, 255)));
}

TEST_F(HeadlessViewTest, ContextCanBeDestroyedAndMadeAgain) {
    EXPECT_TRUE(view_->hasContext());
    const unsigned generation = eng::GLStateCache::getContextGeneration();
    view_->destroyContext();
    EXPECT_FALSE(view_->hasContext());
    // Called directly rather than through frame(), which would flush the renderer while there is
    // no context.
    EXPECT_EQ(view_->readPixels(), nullptr);
    EXPECT_GT(eng::GLStateCache::getContextGeneration(), generation);
    // Fatal, because clear() and frame() below issue GL work that needs a current context.
    ASSERT_TRUE(view_->createContext()) << view_->getLastError();
    EXPECT_TRUE(view_->hasContext());
    EXPECT_TRUE(eng::HeadlessGLView::isAnyContextCurrent());
    clear(0, 1, 0, 1);
    auto image = frame();
    EXPECT_TRUE(near(image->getPixel(3, 3), eng::Color4B(0, 255, 0, 255)));
}

}  // namespace

namespace {

// Works on state shared by the whole process: the cast below gives null only if no headless view
// is installed when the test starts.
TEST(GLViewShared, ProcessViewAdoptsUntilABackEndIsInstalled) {
    eng::GLView* adopting = eng::GLView::getSharedOpenGLView();
    ASSERT_NE(adopting, nullptr);
    EXPECT_EQ(eng::GLView::getSharedOpenGLView(), adopting);
    EXPECT_EQ(dynamic_cast<eng::HeadlessGLView*>(adopting), nullptr);
    // A platform that made its context current: the plain view only takes it over.
    EXPECT_TRUE(adopting->createContext());
    EXPECT_TRUE(adopting->hasContext());
    adopting->destroyContext();
    EXPECT_FALSE(adopting->hasContext());

    auto headless = eng::makeRef<eng::HeadlessGLView>();
    eng::GLView::setSharedOpenGLView(headless.get());
    EXPECT_EQ(eng::GLView::getSharedOpenGLView(), headless.get());
    // Uninstalls the local view before it goes out of scope, so later tests do not find it as the
    // shared one.
    eng::GLView::setSharedOpenGLView(nullptr);
    EXPECT_NE(eng::GLView::getSharedOpenGLView(), headless.get());
}

}  // namespace
