// Start-up, surface loss, resize, background and foreground, as the host's renderer drives
// them through the exported entry points.
#include <gtest/gtest.h>

#include "ShellTestSupport.h"
#include "engine/Director.h"
#include "engine/input/TouchInput.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/gui/QVGenGuiBoard.h"
#include "generic/shell/ShellState.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/render/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/model/QVGenModelUpdateNotification.h"
#include "generic/shell/GenericAppDelegate.h"
#include "navora/app/NavoraAppDelegate.h"
#include "navora/records/QVNavShipGrid.h"
#include "navora/view/QVNavGuiBoard.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"
#include "generic/app/CursorTip.h"
#include "generic/gui/QVGenGuiUtils.h"
#include "tests/support/BitmapHost.h"

namespace shell_test {
namespace {

using LifecycleTest = ShellTest;

// Asked for at each use, so that no test holds a pointer across the reset() calls below.
eng::Director* director() { return eng::Director::getInstance(); }

TEST_F(LifecycleTest, FirstInitOpensTheNamedPuzzleAndShowsItsBoardScene) {
    installBundledPuzzle();
    setHostPuzzleId(kPuzzleId);
    init();

    QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(puzzle->getPuzzleId()->getString(), kPuzzleId);
    // The cast checks that start-up made this family's own delegate and not just some generic one.
    auto* delegate = dynamic_cast<NavoraAppDelegate*>(GenericAppDelegate::getInstance());
    ASSERT_NE(delegate, nullptr);
    EXPECT_EQ(delegate->getFamilyColorMid(), 0xB0DAF2FFu);

    // The colour scene stays at the root; the board scene is pushed above it.
    EXPECT_EQ(director()->getSceneCount(), 2u);
    eng::Scene* scene = director()->getRunningScene();
    EXPECT_EQ(delegate->getGuiBoardScene(), scene);
    // The tags are how the shell finds its parts again: -1 is the colour layer and 0 the board
    // view. The layer's z-order of -1 draws it beneath the board.
    auto* layer = dynamic_cast<eng::LayerColor*>(scene->getChildByTag(-1));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getZOrder(), -1);
    // This blend yields source × (1 − destination). Over a black frame the layer's colour comes
    // through unchanged, 0xB0 staying 0xB0; over white it would turn black.
    EXPECT_EQ(layer->getBlendFunc(), eng::BlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ZERO));
    EXPECT_EQ(layer->getColor(), eng::Color3B(0xB0, 0xDA, 0xF2));
    auto* view = dynamic_cast<QVNavGuiBoard*>(scene->getChildByTag(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getModelBoard(), puzzle->getBoard());

    // Launch settings: 40 frames per second, the frame size as the design size (no border).
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 0.025);
    EXPECT_EQ(director()->getOpenGLView()->getResolutionPolicy(), eng::kResolutionNoBorder);
    EXPECT_EQ(director()->getWinSize(), eng::Size(kWidth, kHeight));
    ASSERT_FALSE(codes().empty());
    // Start-up may send other codes first, so only the last one is fixed: 0 closes the launch.
    EXPECT_EQ(codes().back(), 0);
}

// At namespace scope because the maker is passed as a plain function pointer, which cannot
// capture. Each use sets it back to 0 first.
int offscreenViewsMade = 0;
eng::RefPtr<eng::GLView> countingHeadlessView(int width, int height) {
    ++offscreenViewsMade;
    return eng::HeadlessGLView::create(width, height);
}

TEST_F(LifecycleTest, InitAdoptsTheHostsContextAndMakesItsOwnOnlyWithoutOne) {
    // Installed before init(), so that even an unwanted call of the maker would be counted.
    eng::EngineRenderer::setOffscreenViewMaker(&countingHeadlessView);
    offscreenViewsMade = 0;
    {
        // A host that brings its surface: its context is current when it calls in.
        eng::RefPtr<eng::HeadlessGLView> hostSurface = eng::HeadlessGLView::create(kWidth, kHeight);
        ASSERT_NE(hostSurface, nullptr);
        init();
        EXPECT_EQ(offscreenViewsMade, 0);
        eng::GLView* view = director()->getOpenGLView();
        ASSERT_NE(view, nullptr);
        // The maker produces a HeadlessGLView, so a view of another class, together with the count
        // of 0, shows that the engine wrapped the current context and made none.
        EXPECT_EQ(dynamic_cast<eng::HeadlessGLView*>(view), nullptr) << "the engine adopted it";
        EXPECT_TRUE(view->hasContext());
        // The application, the director and the renderer are taken down while the host's context
        // still exists. The surface is released at the closing brace, which is what leaves no
        // context current for the second half.
        shutdownApplication();
        director()->reset();
        eng::EngineRenderer::reset();
    }
    // A host without a surface: no context is current, the engine makes one of that size.
    eng::EngineRenderer::setOffscreenViewMaker(&countingHeadlessView);
    // The second half means something only if the first context is really gone; otherwise init()
    // would adopt it again and the count would stay 0.
    ASSERT_FALSE(eng::HeadlessGLView::isAnyContextCurrent());
    init(200, 300);
    EXPECT_EQ(offscreenViewsMade, 1);
    ASSERT_NE(dynamic_cast<eng::HeadlessGLView*>(director()->getOpenGLView()), nullptr);
    EXPECT_EQ(director()->getOpenGLView()->getFrameSize(), eng::Size(200, 300));
    // Lost and regained: the same view makes a new context; no second view.
    eng::GLView* own = director()->getOpenGLView();
    surfaceLost();
    init(200, 300);
    EXPECT_EQ(offscreenViewsMade, 1);
    EXPECT_EQ(director()->getOpenGLView(), own);
    EXPECT_TRUE(own->hasContext());
}

TEST_F(LifecycleTest, WithoutAContextOrAWayToMakeOneInitDoesNothing) {
    // With no maker and no current context, init() has to give up before it creates a view or a
    // delegate. For that reason no puzzle is installed here and no code reaches the host.
    eng::EngineRenderer::setOffscreenViewMaker(nullptr);
    eng::LogCapture log;
    init();
    EXPECT_EQ(director()->getOpenGLView(), nullptr);
    EXPECT_EQ(GenericAppDelegate::getInstance(), nullptr);
    EXPECT_FALSE(log.matching("no GL context is current").empty());
    EXPECT_TRUE(codes().empty());
}

TEST_F(LifecycleTest, ResizeWithTheCurrentSizeDoesNothing) {
    installBundledPuzzle();
    setHostPuzzleId(kPuzzleId);
    init();
    frames(2);
    eng::GLView* view = director()->getOpenGLView();
    eng::Node* board = director()->getRunningScene()->getChildByTag(0);
    // A copy, so that it keeps the old position when the board moves later.
    const eng::Point position = board->getPosition();

    // A real resize switches the policy to show-all, as the second call below shows. No-border
    // still being set therefore proves that this call returned early and did not just compute the
    // same layout again.
    onRendererResize(kWidth, kHeight);
    EXPECT_EQ(view->getResolutionPolicy(), eng::kResolutionNoBorder) << "design size untouched";
    EXPECT_EQ(board->getPosition(), position);

    // A real change: the window, the colour layer and the board follow.
    onRendererResize(kHeight, kWidth);
    EXPECT_EQ(view->getResolutionPolicy(), eng::kResolutionShowAll);
    EXPECT_EQ(director()->getWinSize(), eng::Size(kHeight, kWidth));
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(-1)->getContentSize(),
              eng::Size(kHeight, kWidth));
    EXPECT_NE(board->getPosition(), position);
}

TEST_F(LifecycleTest, SurfaceSizesNoRendererCanHoldAreRefusedAndTheFramesGoOn) {
    struct Case {
        int width, height;
    };
    const Case refused[] = {{0, kHeight}, {kWidth, -1}, {100000, 100000}, {kWidth, 16385}, {16385, 16385}};
    // Before the first init: no view is made for a size no renderer can hold.
    for (const Case& size : refused) {
        eng::LogCapture log;
        init(size.width, size.height);
        EXPECT_EQ(director()->getOpenGLView(), nullptr) << size.width << " x " << size.height;
        EXPECT_EQ(log.matching("surface of " + std::to_string(size.width) + " x " +
                               std::to_string(size.height) + " refused").size(), 1u);
    }
    installBundledPuzzle();
    setHostPuzzleId(kPuzzleId);
    init();
    frames(2);
    // A running surface keeps its size, and the next frames draw the board as before.
    for (const Case& size : refused) {
        eng::LogCapture log;
        Java_com_quovelle_engine_EngineRenderer_nativeOnSurfaceChanged(nullptr, nullptr, size.width, size.height);
        frames(1);
        EXPECT_EQ(director()->getOpenGLView()->getFrameSize(), eng::Size(kWidth, kHeight))
            << size.width << " x " << size.height;
        EXPECT_EQ(log.matching("refused").size(), 1u);
    }
    EXPECT_EQ(eng::EngineRenderer::frameWidth(), kWidth);
    // The largest side the GL can draw is still a surface.
    Java_com_quovelle_engine_EngineRenderer_nativeOnSurfaceChanged(nullptr, nullptr, 16384, kHeight);
    frames(1);
    EXPECT_EQ(director()->getWinSize(), eng::Size(16384, kHeight));
}

TEST_F(LifecycleTest, SurfaceLossWithTheSameIdentityKeepsThePuzzleAndReportsFiveThenZero) {
    installBundledPuzzle();
    setHostPuzzleId(kPuzzleId);
    init();
    frames(3);
    QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
    eng::Scene* scene = director()->getRunningScene();
    // Drops the launch codes, so that the final comparison covers only the loss and the return.
    events.clear();

    surfaceLost();
    EXPECT_FALSE(director()->getOpenGLView()->hasContext());
    init();

    EXPECT_TRUE(director()->getOpenGLView()->hasContext());
    // Pointers are compared, not identifiers: a reopened puzzle would carry the same identifier in
    // a new object, and unsaved progress would be lost with the old one.
    EXPECT_EQ(QVGenPuzzle::mainPuzzle(), puzzle) << "not reopened";
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_FALSE(eng_test::fileExists(puzzleFile("save.xml"))) << "nothing saved";
    EXPECT_EQ(codes(), (std::vector<int>{5, 0}));
}

TEST_F(LifecycleTest, SurfaceLossRebuildsHostDrawnAndRenderedTexturesToTheSamePicture) {
    // Lets the test host answer the engine's bitmap requests, so it has to exist before the
    // rounded rectangle is asked for. The fixed pixel colour makes that texture easy to tell from
    // the rest of the frame.
    eng_test::BitmapHost bitmaps(&host);
    bitmaps.setPixel(200, 30, 40, 255);
    installBundledPuzzle();
    setHostPuzzleId(kPuzzleId);
    init();
    frames(3);
    // Beside the view's own textures (files, hint strips): one drawn by the host and one
    // rendered in the engine, each kept only by its sprite.
    eng::Scene* scene = director()->getRunningScene();
    auto hostDrawn = QVGenGuiUtils::textureRoundedRect(60, 30, 8, 8, eng::Color4F(1, 0, 0, 1),
                                                       eng::Color4F(1, 1, 1, 1), 1);
    ASSERT_NE(hostDrawn, nullptr);
    auto numbers = eng::Array::create();
    for (int v : {7, 8, 9}) numbers->addObject(eng::Integer::create(v).get());
    auto rendered = QVGenGuiUtils::textureForValues(numbers.get(), eng::Size(20, 30),
                                                    eng::String::create("fonts/Arial.ttf").get(),
                                                    24, false, nullptr);
    ASSERT_NE(rendered, nullptr);
    // Both sprites are anchored at their lower left corner. The first is 30 high and covers y 40
    // to 70, the second starts at 80, so neither hides the other, and z-order 10 puts them above
    // the board view.
    for (auto [texture, y] : {std::pair{hostDrawn.get(), 40.0f}, std::pair{rendered.get(), 80.0f}}) {
        auto sprite = eng::Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(eng::Point(0, 0));
        sprite->setPosition(eng::Point(250, y));
        scene->addChild(sprite.get(), 10);
    }
    frames(1);
    eng::RefPtr<eng::Image> before = director()->readFrame();
    // Marks the end of the host's call list, so that the loop below looks only at calls made after
    // the loss.
    const size_t hostCalls = host.calls().size();

    surfaceLost();
    init();
    frames(1);
    eng::RefPtr<eng::Image> after = director()->readFrame();
    ASSERT_TRUE(before && after);
    // The full frame is compared, so this also covers the textures the board view loaded for
    // itself, not just the two added above.
    EXPECT_EQ(after->getPixels(), before->getPixels()) << "the same picture in the new context";
    for (size_t i = hostCalls; i < host.calls().size(); ++i)
        EXPECT_NE(host.calls()[i].method, "createRoundedRectBitmapFillStroke")
            << "rebuilt from the kept image, not drawn again";
}

TEST_F(LifecycleTest, ANewIdentityIsOpenedAtTheNextInitOnly) {
    installBundledPuzzle();
    // Both puzzles are installed up front, so whether the second one opens depends on the order of
    // naming and init() alone.
    installBundledPuzzle("fleet-08x08", "NAV08000002");
    setHostPuzzleId(kPuzzleId);
    init();
    QVGenPuzzle* first = QVGenPuzzle::mainPuzzle();

    setHostPuzzleId("NAV08000002");
    EXPECT_EQ(QVGenPuzzle::mainPuzzle(), first) << "naming a puzzle does not open it";
    // The change of identity is noticed on the way back from a lost surface, when init() compares
    // the open puzzle with the one the host names.
    surfaceLost();
    init();
    ASSERT_NE(QVGenPuzzle::mainPuzzle(), nullptr);
    EXPECT_EQ(QVGenPuzzle::mainPuzzle()->getPuzzleId()->getString(), "NAV08000002");
    // The root colour scene plus one board scene. Pushing the new board without popping the old
    // one would give 3.
    EXPECT_EQ(director()->getSceneCount(), 2u) << "the old board scene was popped";
}

TEST_F(LifecycleTest, NamingAnotherPuzzleWithoutABackgroundKeepsWhatWasPlayed) {
    installBundledPuzzle();
    installBundledPuzzle("fleet-08x08", "NAV08000002");
    setHostPuzzleId(kPuzzleId);
    init();
    frames(2);
    QVGenModelBoard* board = QVGenPuzzle::mainPuzzle()->getBoard();
    board->startHistoryGroup();
    board->setCellCurrent(0, 1, true, nullptr);
    board->endHistoryGroup();
    eng::EngineRenderer::advanceClock(40);
    const int64_t played = QVGenPuzzle::mainPuzzle()->getPlayTime();

    // The host shows another puzzle without sending the application to the background.
    setHostPuzzleId("NAV08000002");
    surfaceLost();
    init();
    ASSERT_EQ(QVGenPuzzle::mainPuzzle()->getPuzzleId()->getString(), "NAV08000002");
    for (const char* name : {"save.xml", "queue.xml", "gui.xml"})
        EXPECT_TRUE(eng_test::fileExists(puzzleFile(name))) << name;
    EXPECT_FALSE(eng_test::fileExists(puzzleFile("save.xml", "NAV08000002")))
        << "the puzzle just opened has nothing to write yet";

    // Back to the first: the move, its undo and the time played are there.
    setHostPuzzleId(kPuzzleId);
    surfaceLost();
    init();
    QVGenPuzzle* reopened = QVGenPuzzle::mainPuzzle();
    ASSERT_EQ(reopened->getPuzzleId()->getString(), kPuzzleId);
    EXPECT_EQ(reopened->getBoard()->getCellCurrent(0), QVNavCellValue::Water);
    EXPECT_TRUE(reopened->getBoard()->hasUndo());
    EXPECT_EQ(reopened->getPlayTime(), played);
}

// The view hears the closing after the puzzle and its history: a finger still down when the
// host lets the puzzle go must end its gesture before they write, so that the drag is one
// step after a reopen, not one step per cell (and the last cells not lost to an open group).
TEST_F(LifecycleTest, APuzzleLetGoDuringADragKeepsTheDragAsOneStep) {
    installBundledPuzzle();
    installBundledPuzzle("fleet-08x08", "NAV08000002");
    setHostPuzzleId(kPuzzleId);
    init();
    frames(2);
    const QVGenGuiBoard* view = runningGuiBoard();
    QVGenModelBoard* board = QVGenPuzzle::mainPuzzle()->getBoard();
    ASSERT_TRUE(view && board);
    // A finger drags water along the bottom row (all open), in view pixels as a host sends.
    auto pixelsOf = [&](int col) {
        const eng::Point world = view->convertToWorldSpace(view->getCellCenterByIndex(board->getCellIndex(5, col)));
        return eng::Director::getInstance()->getOpenGLView()->convertDesignToView(
            eng::Director::getInstance()->convertToUI(world));
    };
    eng::TouchInput* touches = eng::Director::getInstance()->getTouchInput();
    const eng::Point start = pixelsOf(0);
    touches->touchesBegin(1, start.x, start.y);
    for (int col = 1; col <= 3; ++col) {
        frames(1);
        const int id = 1;
        const eng::Point p = pixelsOf(col);
        touches->touchesMove(&id, &p.x, &p.y, 1);
    }
    for (int col = 0; col <= 3; ++col) ASSERT_EQ(board->getCellCurrent(board->getCellIndex(5, col)), QVNavCellValue::Water) << col;

    // The host shows another puzzle with the finger still down, then comes back.
    setHostPuzzleId("NAV08000002");
    surfaceLost();
    init();
    frames(2);  // the scene let go lives until the end of the next frame
    // What was written when the puzzle was let go holds the whole drag, its group closed, and
    // no touch keeps the old view (and its history) alive.
    const std::string queue = eng_test::readFile(puzzleFile("queue.xml"));
    const auto occurrences = [&](const std::string& what) {
        size_t count = 0;
        for (size_t at = queue.find(what); at != std::string::npos; at = queue.find(what, at + 1)) ++count;
        return count;
    };
    EXPECT_EQ(occurrences("\"group_start\""), 1u) << queue;
    EXPECT_EQ(occurrences("\"group_end\""), 1u) << queue;
    EXPECT_EQ(touches->liveTouchCount(), 0u);
    setHostPuzzleId(kPuzzleId);
    surfaceLost();
    init();
    QVGenModelBoard* reopened = QVGenPuzzle::mainPuzzle()->getBoard();
    const auto bottomRow = [&] {
        std::vector<int> values;
        for (int col = 0; col <= 3; ++col) values.push_back(reopened->getCellCurrent(reopened->getCellIndex(5, col)));
        return values;
    };
    EXPECT_EQ(bottomRow(), (std::vector<int>{1, 1, 1, 1}));
    // The next move is a step of its own, and the drag one more.
    reopened->startHistoryGroup();
    reopened->setCellCurrent(reopened->getCellIndex(4, 0), 1, true, nullptr);
    reopened->endHistoryGroup();
    reopened->undo(false);
    EXPECT_EQ(reopened->getCellCurrent(reopened->getCellIndex(4, 0)), QVNavCellValue::Empty);
    EXPECT_EQ(bottomRow(), (std::vector<int>{1, 1, 1, 1})) << "the next move was taken into the drag's open step";
    reopened->undo(false);
    EXPECT_EQ(bottomRow(), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_FALSE(reopened->hasUndo()) << "the drag was one step";
}

TEST_F(LifecycleTest, BackgroundWithoutAPuzzleStillPostsTheClosingNotification) {
    init();
    ASSERT_EQ(QVGenPuzzle::mainPuzzle(), nullptr);
    int closings = 0;
    eng::Ref* sender = nullptr;
    eng::NotificationCenter::getInstance()->addObserver(
        this, NOTIFY_SYSTEM_APP_CLOSING, [&](eng::Ref* object) {
            ++closings;
            // If the posted object were of another type, sender would stay null and the last
            // comparison would fail.
            if (auto* update = dynamic_cast<QVGenModelUpdateNotification*>(object))
                sender = update->getSender();
        });
    Java_com_quovelle_engine_EngineRenderer_nativeOnPause(nullptr, nullptr);
    // The callback refers to closings and sender, which end with this test body, so it is removed
    // here and not left for the teardown.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(sender, GenericAppDelegate::getInstance());
}

TEST_F(LifecycleTest, PauseWritesTheThreeDocumentsAndResumeRestartsTheClock) {
    installBundledPuzzle();
    setHostPuzzleId(kPuzzleId);
    init();
    frames(2);
    QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
    // A played board: an untouched one writes no view state.
    QVGenModelBoard* board = puzzle->getBoard();
    // Made as one history group, like a player's move, so that the board counts as played and all
    // three documents have something to hold.
    board->startHistoryGroup();
    board->setCellCurrent(0, 1, true, nullptr);
    board->endHistoryGroup();
    eng::EngineRenderer::advanceClock(30);

    Java_com_quovelle_engine_EngineRenderer_nativeOnPause(nullptr, nullptr);
    EXPECT_TRUE(puzzle->getPlayTimePaused());
    for (const char* name : {"save.xml", "queue.xml", "gui.xml"})
        EXPECT_TRUE(eng_test::fileExists(puzzleFile(name))) << name;
    // Read after the pause, so it already contains the 30 units from before.
    const int64_t played = puzzle->getPlayTime();
    eng::EngineRenderer::advanceClock(600);
    EXPECT_EQ(puzzle->getPlayTime(), played) << "the clock stands while in the background";

    Java_com_quovelle_engine_EngineRenderer_nativeOnResume(nullptr, nullptr);
    EXPECT_FALSE(puzzle->getPlayTimePaused());
    // The result must be exactly 5 more than before the pause. A clock that caught up on resuming
    // would show 605 more.
    eng::EngineRenderer::advanceClock(5);
    EXPECT_EQ(puzzle->getPlayTime(), played + 5);
}

TEST_F(LifecycleTest, AnIdentifierThatNamesNoDirectoryShowsAnEmptyBoardView) {
    eng::LogCapture log;
    // The identifier is refused before it is used as a path, so no puzzle is opened. The scene is
    // still built, with its colour layer and a board view that has no model.
    setHostPuzzleId("../NAV06000001");
    init();
    EXPECT_EQ(QVGenPuzzle::mainPuzzle(), nullptr);
    EXPECT_FALSE(log.matching("names no directory").empty());
    eng::Scene* scene = director()->getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<eng::LayerColor*>(scene->getChildByTag(-1)), nullptr);
    auto* view = dynamic_cast<QVNavGuiBoard*>(scene->getChildByTag(0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getModelBoard(), nullptr);
    frames(3);  // an empty view draws and ticks without a model
    // With no open puzzle the entry points give the same defaults as with a mismatched one: false,
    // and -1 for the count.
    EXPECT_FALSE(Java_com_quovelle_generic_GenPuzzleActivity_nativeHasUndo(nullptr, nullptr));
    EXPECT_EQ(Java_com_quovelle_generic_GenPuzzleActivity_nativeGetErrorsCount(nullptr, nullptr), -1);
}

// One row: the window size, the code the host reports and the code the shell should make of it.
struct OrientationCase {
    float width, height;
    int hostCode;
    int expected;
};

TEST_F(LifecycleTest, DeviceOrientationFollowsTheWindowShape) {
    // A wide window needs an odd code and a tall one an even code. A code that fits is kept; one
    // that does not moves up by one, modulo 4. So wide turns 0 into 1 and 2 into 3, while tall
    // turns 1 into 2 and 3 into 0, since 3 + 1 wraps. The square row keeps its 1.
    const OrientationCase cases[] = {
        {480, 320, 0, 1}, {480, 320, 3, 3}, {480, 320, 2, 3}, {480, 320, 1, 1},
        {320, 480, 3, 0}, {320, 480, 1, 2}, {320, 480, 0, 0}, {320, 480, 2, 2},
        {400, 400, 1, 1},
    };
    for (const OrientationCase& c : cases) {
        // The size is set on the director directly, without a resize, because only the shape of
        // the window counts here.
        director()->setWinSize(eng::Size(c.width, c.height));
        hostOrientation = c.hostCode;
        EXPECT_EQ(getDeviceOrientation(), c.expected)
            << c.width << " x " << c.height << " code " << c.hostCode;
    }
    host.unregisterMethod("com/quovelle/generic/GenPuzzleActivity", "getNativeDeviceOrientation",
                          "()I");
    eng::LogCapture log;
    director()->setWinSize(eng::Size(320, 480));
    // -1 lies outside the codes 0 to 3, so a failed question to the host cannot be taken for an
    // orientation.
    EXPECT_EQ(getDeviceOrientation(), -1);
    EXPECT_TRUE(log.contains(eng::LOG_ERROR, kFamily,
                             "com/quovelle/generic/GenPuzzleActivity/getNativeDeviceOrientation() not found"));
}

TEST_F(LifecycleTest, TheCursorTipAsksTheHostOrLogsWhenItCannot) {
    // No puzzle or engine start is needed: the call goes straight to the host, which records it as
    // its latest.
    alertCursorTipJNI();
    ASSERT_FALSE(host.calls().empty());
    EXPECT_EQ(host.calls().back().method, "onNativeAlertCursorTip");
    // Once the method is gone, the same call must return normally and leave only the log entry.
    host.unregisterMethod("com/quovelle/generic/GenPuzzleActivity", "onNativeAlertCursorTip", "()V");
    eng::LogCapture log;
    alertCursorTipJNI();
    EXPECT_TRUE(log.contains(eng::LOG_ERROR, kFamily,
                             "com/quovelle/generic/GenPuzzleActivity/onNativeAlertCursorTip() not found"));
}

}  // namespace
}  // namespace shell_test
