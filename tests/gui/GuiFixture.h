#pragma once
// The board view under test: a real headless GL view of a 320 x 480 phone window, a director
// with a running scene, a manual clock, an in-process host (family "Navora", density 1, a
// phone unless a test says otherwise), a fresh writable directory, and a main puzzle opened
// the way the application opens it, whose model board is a plain rows x cols board of a
// test factory.
//
// TestGameView is the smallest game view: cells of 32, a cursor, and gesture handlers that
// record each call with its point, so a touch script can be checked against the calls it
// must produce.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/base/Dictionary.h"
#include "engine/event/NotificationCenter.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/MatrixStack.h"
#include "engine/render/TextureCache.h"
#include "engine/render/headless/HeadlessGLView.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Clock.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/app/QVGenPuzzleFactory.h"
#include "generic/format/QVGenFormatPuzzle.h"
#include "generic/format/QVGenFormatSave.h"
#include "generic/gui/QVGenGuiBoard.h"
#include "generic/gui/QVGenGuiCursor.h"
#include "generic/gui/QVGenGuiUtils.h"
#include "generic/model/QVGenModelBoard.h"
#include "tests/support/TestSupport.h"

namespace gui_test {

inline std::string assetDir() { return std::string(NAVORA_BINARY_DIR) + "/assets"; }

// A rows x cols board whose solution is water (1) everywhere and whose cells start empty.
class PlainBoard : public QVGenModelBoard {
public:
    PlainBoard(int rows, int cols) : rows_(rows), cols_(cols) {}
    bool init(QVGenFormatData* data, QVGenFormatSave* save) override {
        if (!QVGenModelBoard::init(data, save)) return false;
        for (int i = 0; i < rows_ * cols_; ++i) {
            solutionValues_->addObject(eng::Integer::create(1).get());
            auto start = eng::Integer::create(-1);
            initialValues_->addObject(start.get());
            currentValues_->addObject(start.get());
        }
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) setCellIndex(r * cols_ + c, r, c);
        calculateSolvedCellsCount();
        return true;
    }

private:
    int rows_;
    int cols_;
};

class PlainFactory : public QVGenPuzzleFactory {
public:
    PlainFactory(int rows, int cols) : rows_(rows), cols_(cols) {}
    eng::RefPtr<QVGenModelBoard> createModelBoard() override {
        return eng::makeRef<PlainBoard>(rows_, cols_);
    }
    eng::RefPtr<QVGenFormatPuzzle> createFormatPuzzle() override {
        return eng::makeRef<QVGenFormatPuzzle>();
    }
    eng::RefPtr<QVGenFormatSave> createFormatSave() override { return eng::makeRef<QVGenFormatSave>(); }

private:
    int rows_;
    int cols_;
};

// The configuration a game view may set after the board's initialisation.
struct ViewConfig {
    bool cellTapMode = false;
    bool zoomEnabled = true;
    float longPressDelay = -1;  // < 0: keep the board's default
    bool panWithZoom = true;
};

// The ship view's configuration: taps and presses on the touched cell, no zooming, 0.54 s.
inline ViewConfig shipConfig() {
    ViewConfig c;
    c.cellTapMode = true;
    c.zoomEnabled = false;
    c.longPressDelay = 0.54f;
    return c;
}

inline std::string pointText(const eng::Point& p) {
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", std::round(p.x * 10) / 10 + 0.0, std::round(p.y * 10) / 10 + 0.0);
    return text;
}

class TestGameView : public QVGenGuiBoard {
public:
    explicit TestGameView(ViewConfig config) : config_(config) {}

    bool init() override {
        if (!QVGenGuiBoard::init()) return false;
        cursor = QVGenGuiCursor::create();
        addChild(cursor.get());
        isCellTapMode = config_.cellTapMode;
        isZoomEnabled = config_.zoomEnabled;
        isPanWithZoomEnabled = config_.panWithZoom;
        if (config_.longPressDelay >= 0) longPressDelay = config_.longPressDelay;
        return true;
    }
    int getCellSize() const override { return 32; }

    bool handleBeginGesture(const eng::Point& p) override { return note("begin", p, beginResult); }
    bool handleDragGesture(const eng::Point& p) override { return note("drag", p, dragResult); }
    bool handlePressGesture(const eng::Point& p) override { return note("press", p, pressResult); }
    bool handleTapGesture(const eng::Point& p) override { return note("tap", p, true); }
    bool handleEndGesture(const eng::Point& p) override { return note("end", p, endResult); }
    bool handleMultiBeginGesture(const eng::Point& p) override {
        note("multiBegin", p, true);
        return QVGenGuiBoard::handleMultiBeginGesture(p);
    }
    bool handleMultiEndGesture(const eng::Point& p) override {
        note("multiEnd", p, true);
        return QVGenGuiBoard::handleMultiEndGesture(p);
    }
    bool handlePanGesture(const eng::Point& p, const eng::Point& delta) override {
        calls.push_back("pan " + pointText(delta));
        return QVGenGuiBoard::handlePanGesture(p, delta);
    }
    bool handleZoomGesture(const eng::Point& p, float factor) override {
        zoomFactors.push_back(factor);
        pivots.push_back(zoomPivot);
        if (calls.empty() || calls.back() != "zoom") calls.push_back("zoom");
        return QVGenGuiBoard::handleZoomGesture(p, factor);
    }
    void detectedTapGesture(const eng::Point& p) override { note("detectedTap", p, true); }
    void detectedPressGesture(const eng::Point& p) override { note("detectedPress", p, true); }
    void detectedDragGesture(const eng::Point& p) override { note("detectedDrag", p, true); }

    // Read access to the recogniser's state for the tests.
    bool gestureActive() const { return isGestureActive; }
    bool panning() const { return isPanning; }
    bool zooming() const { return isZooming; }
    bool pressPending() const { return isLongPressPending; }
    eng::Touch* first() const { return firstTouch.get(); }
    eng::Touch* second() const { return secondTouch.get(); }
    float lastZoom() const { return lastZoomScale; }
    void setLastZoom(float scale) { lastZoomScale = scale; }
    bool atDefaultZoom() const { return isAtDefaultZoom; }
    bool cursorTipPending() const { return isCursorTipPending; }
    void setCursorTipPending(bool pending) { isCursorTipPending = pending; }
    void setPanWithZoom(bool on) { isPanWithZoomEnabled = on; }
    void setTapZoom(bool on) { isTapZoomEnabled = on; }
    void setOneFingerPan(bool on) { isOneFingerPanEnabled = on; }
    void setZoomEnabled(bool on) { isZoomEnabled = on; }
    void setBoardMenu(eng::Layer* menu) { boardMenu = menu; }
    float tapLimitForTest() const { return std::min(tapMaxDistance, 32 * 0.5f * getScale()) - firstTouchDrift; }
    float stillnessLimitForTest() const {
        return std::min(panStartDistance, 32 * 0.7f * getScale()) - firstTouchDrift;
    }

    bool beginResult = true;
    bool dragResult = true;
    bool pressResult = true;
    bool endResult = true;
    std::vector<std::string> calls;
    std::vector<float> zoomFactors;
    std::vector<eng::Point> pivots;

private:
    bool note(const char* name, const eng::Point& p, bool result) {
        calls.push_back(std::string(name) + " " + pointText(p));
        return result;
    }
    ViewConfig config_;
};

class BoardFixture : public ::testing::Test {
protected:
    static constexpr const char* kPuzzleId = "NAVT4000042";

    void SetUp() override {
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance()->setWritablePath(dir_.path());
        eng::FileUtils::getInstance()->setSearchPaths({assetDir()});
        eng::UserDefault::destroyInstance();
        QVAppUtils::resetHostAnswers();
        QVGenGuiUtils::resetZoomFactorForTests();
        registerHost();
        makeGLView(320, 480);
    }

    void TearDown() override {
        view_ = nullptr;
        eng::Director::getInstance()->reset();
        scene_ = nullptr;
        QVGenPuzzle::closeMainPuzzle();
        QVGenPuzzleFactory::setSharedFactory(nullptr);
        eng::TextureCache::getInstance()->removeAllTextures();
        if (glView_) glView_->destroyContext();
        glView_ = nullptr;
        eng::UserDefault::destroyInstance();
        QVAppUtils::resetHostAnswers();
        QVGenGuiUtils::resetZoomFactorForTests();
    }

    void registerHost() {
        host_.registerMethod("com/quovelle/generic/GenAppUtils", "getFamilyName", "()Ljava/lang/String;",
                             [](const eng::HostArgs&) { return eng::HostValue::ofText("Navora"); });
        host_.registerMethod("com/quovelle/generic/GenAppUtils", "getDeviceDensity", "()F",
                             [](const eng::HostArgs&) { return eng::HostValue::ofFloat(1.0f); });
        host_.registerMethod("com/quovelle/generic/GenAppUtils", "isDeviceTablet", "()Z",
                             [this](const eng::HostArgs&) { return eng::HostValue::ofBool(tablet_); });
        host_.registerMethod("com/quovelle/generic/GenPuzzleActivity", "onNativeAlertCursorTip", "()V",
                             [this](const eng::HostArgs&) {
                                 ++cursorTips_;
                                 return eng::HostValue::none();
                             });
    }

    void makeGLView(int width, int height) {
        glView_ = eng::makeRef<eng::HeadlessGLView>();
        glView_->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        ASSERT_TRUE(glView_->createContext()) << glView_->getLastError();
        eng::Director::getInstance()->setOpenGLView(glView_.get());
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_.get());
    }

    // The puzzle's directory, made on disk.
    std::string puzzleDir() const {
        return dir_.path() + "Navora/puzzles/NAVT40000/" + kPuzzleId;
    }
    std::string guiPath() const { return puzzleDir() + "/gui.xml"; }

    // Opens a rows x cols main puzzle through the test factory. A played board has one cell
    // set (a fresh board counts as cleared, and a cleared board keeps no view state).
    void openPuzzle(int rows, int cols, bool played = true) {
        QVGenPuzzleFactory::setSharedFactory(eng::makeRef<PlainFactory>(rows, cols).get());
        eng::FileUtils::getInstance()->createDirectory(puzzleDir());
        const std::string caf =
            "<?xml version=\"1.0\"?>\n<puzzle><header><serialNumber>000042</serialNumber>"
            "<formatVersion major=\"1\" minor=\"0\"/><code family=\"NAV\" variant=\"T4\" model=\"fleet\"/>"
            "</header></puzzle>\n";
        ASSERT_TRUE(eng_test::writeFile(puzzleDir() + "/caf.xml", caf));
        auto parameters = eng::makeRef<eng::Dictionary>();
        parameters->setObject(eng::String::create(kPuzzleId).get(), PUZZLE_PARAM_CAF_ID);
        parameters->setObject(eng::String::create(puzzleDir() + "/caf.xml").get(), PUZZLE_PARAM_CAF_XML);
        parameters->setObject(eng::String::create(puzzleDir() + "/save.xml").get(), PUZZLE_PARAM_SAVE_XML);
        QVGenPuzzle* puzzle = QVGenPuzzle::loadPuzzle(parameters.get());
        ASSERT_TRUE(puzzle && puzzle->getBoard());
        if (played && rows > 0 && cols > 0) puzzle->getBoard()->setCellCurrent(0, 1, true, nullptr);
    }
    QVGenModelBoard* model() const {
        return QVGenPuzzle::mainPuzzle() ? QVGenPuzzle::mainPuzzle()->getBoard() : nullptr;
    }

    // A view of the main puzzle in the running scene, initialised up to its first frame
    // (which restores "gui.xml" and enables its touches).
    TestGameView* makeView(ViewConfig config = ViewConfig()) {
        view_ = eng::makeRef<TestGameView>(config);
        EXPECT_TRUE(view_->init());
        scene_->addChild(view_.get());
        tick(0);
        return view_.get();
    }

    // The common start of the gesture tests: a 10 x 10 board at scale 1, which puts it at
    // (20, 140) in the window: board point (x, y) is view point (x + 20, 340 - y).
    TestGameView* makeGestureView(ViewConfig config) {
        eng::UserDefault::getInstance()->setBoolForKey(QVGenGuiBoard::CURSOR_TIP_WAS_SHOWN_KEY, true);
        openPuzzle(10, 10);
        TestGameView* view = makeView(config);
        view->zoom(1.0f, eng::Point(0, 0));
        view->calls.clear();
        return view;
    }

    // Board point to the host's view pixels (y down).
    eng::Point viewOf(const eng::Point& boardPoint) const {
        const eng::Point world = view_->convertToWorldSpace(boardPoint);
        return eng::Director::getInstance()->convertToUI(world);
    }
    static eng::Point cellCentre(int row, int col) {
        return eng::Point(32.0f * col + 16, 32.0f * (9 - row) + 16);
    }

    void tick(float seconds) {
        clock_.advance(seconds);
        eng::Director::getInstance()->tick(seconds);
    }
    eng::TouchInput* input() { return eng::Director::getInstance()->getTouchInput(); }
    void down(int id, const eng::Point& view) { input()->touchesBegin(id, view.x, view.y); }
    void move(int id, const eng::Point& view) { input()->touchesMove(&id, &view.x, &view.y, 1); }
    void moveBoth(const eng::Point& a, const eng::Point& b) {
        const int ids[2] = {1, 2};
        const float xs[2] = {a.x, b.x};
        const float ys[2] = {a.y, b.y};
        input()->touchesMove(ids, xs, ys, 2);
    }
    void up(int id, const eng::Point& view) { input()->touchesEnd(id, view.x, view.y); }
    void cancel(int id, const eng::Point& view) { input()->touchesCancel(&id, &view.x, &view.y, 1); }

    eng_test::TempDir dir_;
    eng::ScopedManualClock clock_{1000.0};
    eng::ScopedInProcessHost host_;
    bool tablet_ = false;
    int cursorTips_ = 0;
    eng::RefPtr<eng::HeadlessGLView> glView_;
    eng::RefPtr<eng::Scene> scene_;
    eng::RefPtr<TestGameView> view_;
};

}  // namespace gui_test
