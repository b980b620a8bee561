#pragma once
// The ship board view under test: a real headless GL view (a 320 x 480 phone unless a test
// asks for another window or a tablet), a director with a running scene, a manual clock, an
// in-process host (family "Navora", density 1) that also draws the host's bitmaps (the panel
// highlight), a fresh writable directory, and a main ship puzzle opened the way the
// application opens it, from a puzzle document and a save written from pictures.
//
// Touches go through the engine's touch input and dispatcher at view points computed from
// board points, so the whole way from a finger to the model is the real one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/base/Dictionary.h"
#include "engine/event/NotificationCenter.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/render/headless/HeadlessGLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/sched/Clock.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/gui/QVGenGuiUtils.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/view/QVNavErrorNode.h"
#include "navora/view/QVNavGuiBoard.h"
#include "navora/model/QVNavModelBoard.h"
#include "navora/app/QVNavPuzzleFactory.h"
#include "tests/navora/ShipGrid.h"
#include "tests/support/BitmapHost.h"
#include "tests/support/TestSupport.h"

namespace navgui_test {

using ship_test::Picture;

inline std::string assetDir() { return std::string(NAVORA_BINARY_DIR) + "/assets"; }

// The ship view with its protected state readable by the tests.
class ProbeView : public QVNavGuiBoard {
public:
    bool pressActive() const { return isPressActive; }
    bool tapThenDrag() const { return isTapThenDrag; }
    const QVGenModelIntSet* lineCells() const { return dragLineCells.get(); }
    float tapLimitDistance() const { return tapMaxDistance; }
    float margin() const { return boardMargin; }
    bool zoomEnabled() const { return isZoomEnabled; }
};

class NavGuiTest : public ::testing::Test {
protected:
    static constexpr const char* kPuzzleId = "NAVT1";

    void SetUp() override {
        eng::Director::getInstance()->reset();
        eng::FileUtils::getInstance()->setWritablePath(dir_.path());
        eng::FileUtils::getInstance()->setSearchPaths({assetDir()});
        eng::UserDefault::destroyInstance();
        QVAppUtils::resetHostAnswers();
        QVGenGuiUtils::resetZoomFactorForTests();
        registerHost();
        QVNavPuzzleFactory::initSharedFactory();
    }

    void TearDown() override {
        view_ = nullptr;
        eng::Director::getInstance()->reset();
        scene_ = nullptr;
        QVGenPuzzle::closeMainPuzzle();
        QVGenPuzzleFactory::setSharedFactory(nullptr);
        eng::TextureCache::getInstance()->removeAllTextures();
        eng::Renderer::getInstance()->setMergingEnabled(true);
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
        // The highlight behind a panel row: a white pill of the asked size.
        bitmaps_.setPainter([](int width, int height) {
            std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
            const float r = height / 2.0f;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const float cx = std::min(std::max(x + 0.5f, r), width - r);
                    const float dx = x + 0.5f - cx, dy = y + 0.5f - r;
                    if (dx * dx + dy * dy <= r * r) {
                        uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                        p[0] = p[1] = p[2] = p[3] = 255;
                    }
                }
            }
            return pixels;
        });
    }

    // The window (phone 320 x 480 by default).
    void makeGLView(int width = 320, int height = 480) {
        glView_ = eng::makeRef<eng::HeadlessGLView>();
        glView_->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        ASSERT_TRUE(glView_->createContext()) << glView_->getLastError();
        eng::Director::getInstance()->setOpenGLView(glView_.get());
        scene_ = eng::Scene::create();
        // The application's scene: a colour layer under the board view.
        background_ = eng::LayerColor::create(eng::Color4B(176, 218, 242, 255), static_cast<float>(width),
                                              static_cast<float>(height));
        scene_->addChild(background_.get());
        eng::Director::getInstance()->runWithScene(scene_.get());
    }

    std::string puzzleDir() const { return QVAppUtils::getDataDir(kPuzzleId)->getString(); }

    // The 6 x 6 puzzle of the gesture tests. Ships: (0,0)-(1,0), (0,2)-(0,3), (3,2)-(3,4),
    // (5,0), (5,5). Given water at (4,4).
    static const Picture& gestureSolution() {
        static const Picture solution = {
            "#.##..", "#.....", "......", "..###.", "....W.", "#....#",
        };
        return solution;
    }
    // The gesture puzzle with nothing played but its given water.
    static const Picture& gestureEmpty() {
        static const Picture empty = {"......", "......", "......", "......", "....W.", "......"};
        return empty;
    }
    // Opens the gesture puzzle with nothing played, in a view.
    void openEmptyGesturePuzzle() {
        ship_test::SaveState state;
        state.current = gestureEmpty();
        state.marks.assign(36, 0);
        openPuzzle(gestureSolution(), state);
        makeView();
    }

    // Opens the main puzzle of a solution picture, with the player's grid and marks.
    void openPuzzle(const Picture& solution, const ship_test::SaveState& state = {}) {
        openPuzzleXml(ship_test::puzzleXml(solution),
                      state.current.empty() && state.marks.empty() ? std::string()
                                                                    : ship_test::saveXml(solution, state));
    }
    void openPuzzleXml(const std::string& caf, const std::string& save) {
        if (!glView_) makeGLView();
        eng::FileUtils::getInstance()->createDirectory(puzzleDir());
        ASSERT_TRUE(eng_test::writeFile(puzzleDir() + "/caf.xml", caf));
        if (!save.empty()) {
            ASSERT_TRUE(eng_test::writeFile(puzzleDir() + "/save.xml", save));
        }
        auto parameters = eng::makeRef<eng::Dictionary>();
        parameters->setObject(eng::String::create(kPuzzleId).get(), PUZZLE_PARAM_CAF_ID);
        parameters->setObject(eng::String::create(puzzleDir() + "/caf.xml").get(), PUZZLE_PARAM_CAF_XML);
        parameters->setObject(eng::String::create(puzzleDir() + "/save.xml").get(), PUZZLE_PARAM_SAVE_XML);
        QVGenPuzzle* puzzle = QVGenPuzzle::loadPuzzle(parameters.get());
        ASSERT_TRUE(puzzle && puzzle->getBoard());
    }

    QVNavModelBoard* board() const {
        QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
        return puzzle ? dynamic_cast<QVNavModelBoard*>(puzzle->getBoard()) : nullptr;
    }

    // The view in the running scene, built at its first frame.
    ProbeView* makeView() {
        if (!glView_) makeGLView();
        view_ = eng::makeRef<ProbeView>();
        EXPECT_TRUE(view_->init());
        scene_->addChild(view_.get());
        tick(0);
        return view_.get();
    }

    void setSetting(const char* key, bool on) {
        eng::UserDefault::getInstance()->setBoolForKey(key, on);
        eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_PREFERENCES_CHANGED);
    }

    // --- time and touches -------------------------------------------------------------
    void tick(float seconds) {
        clock_.advance(seconds);
        eng::Director::getInstance()->tick(seconds);
    }
    // Lets every delayed refresh of the last gesture run.
    void settle() { tick(0.7f); }

    eng::Point viewOf(const eng::Point& boardPoint) const {
        const eng::Point world = view_->convertToWorldSpace(boardPoint);
        return eng::Director::getInstance()->convertToUI(world);
    }
    eng::Point centreOf(int cell) const { return view_->getCellCenterByIndex(cell); }
    eng::Point centreOf(int row, int col) const { return centreOf(board()->getCellIndex(row, col)); }
    // The board point of a hint square: right of a row (row, cols) or below a column (rows, col).
    eng::Point hintPoint(int row, int col) const {
        const float s = static_cast<float>(view_->getCellSize());
        return eng::Point(s * col + s / 2, s * (board()->getRowsCount() - 1 - row) + s / 2);
    }
    // The middle of the first panel ship of `length`.
    eng::Point panelShipPoint(int length) const {
        auto* ships = dynamic_cast<eng::Array*>(view_->getShipsPanel()->objectForKey(length));
        auto* ship = ships ? dynamic_cast<eng::Array*>(ships->objectAtIndex(0)) : nullptr;
        auto* sprite = ship ? dynamic_cast<eng::Node*>(ship->objectAtIndex(0)) : nullptr;
        if (!sprite) return eng::Point(-1000, -1000);
        const eng::Rect box = sprite->getBoundingBox();
        return eng::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    }

    eng::TouchInput* input() { return eng::Director::getInstance()->getTouchInput(); }
    void down(const eng::Point& boardPoint, int id = 1) {
        const eng::Point v = viewOf(boardPoint);
        input()->touchesBegin(id, v.x, v.y);
    }
    void moveTo(const eng::Point& boardPoint, int id = 1) {
        const eng::Point v = viewOf(boardPoint);
        input()->touchesMove(&id, &v.x, &v.y, 1);
    }
    void up(const eng::Point& boardPoint, int id = 1) {
        const eng::Point v = viewOf(boardPoint);
        input()->touchesEnd(id, v.x, v.y);
    }
    void tap(const eng::Point& boardPoint) {
        down(boardPoint);
        tick(0.05f);
        up(boardPoint);
        tick(0.05f);
    }
    void tapCell(int row, int col) { tap(centreOf(row, col)); }
    // Held past the press delay, then lifted (or kept down when `lift` is false).
    void press(const eng::Point& boardPoint, bool lift = true) {
        down(boardPoint);
        tick(0.3f);
        tick(0.3f);
        if (lift) up(boardPoint);
    }
    // A drag through the board points, one move report each, after the finger left the
    // start quickly (no press); the touch ends at the last point.
    void drag(const std::vector<eng::Point>& points, bool pressFirst = false) {
        if (points.empty()) return;
        if (pressFirst) {
            press(points.front(), false);
        } else {
            down(points.front());
        }
        for (size_t k = 1; k < points.size(); ++k) {
            tick(0.016f);
            moveTo(points[k]);
        }
        tick(0.016f);
        up(points.back());
    }
    std::vector<eng::Point> cellPath(const std::vector<std::pair<int, int>>& cells) const {
        std::vector<eng::Point> points;
        for (const auto& rc : cells) points.push_back(centreOf(rc.first, rc.second));
        return points;
    }

    // --- reading the scene ------------------------------------------------------------
    eng::Node* layer(int tag) const { return view_->getChildByTag(tag); }
    eng::Sprite* cellSprite(int cell) const {
        eng::Node* cells = layer(QVNavGuiBoard::kTagCells);
        return cells ? dynamic_cast<eng::Sprite*>(cells->getChildByTag(cell)) : nullptr;
    }
    std::string imageAt(int cell) const {
        eng::Sprite* sprite = cellSprite(cell);
        auto* name = sprite ? dynamic_cast<eng::String*>(sprite->getUserObject()) : nullptr;
        return name ? name->getString() : std::string();
    }
    std::string imageAt(int row, int col) const { return imageAt(board()->getCellIndex(row, col)); }
    static bool same(const eng::Color3B& a, const eng::Color3B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }
    bool cellIsRed(int cell) const {
        eng::Sprite* sprite = cellSprite(cell);
        return sprite && same(sprite->getColor(), QVNavGuiBoard::kConflictColor);
    }
    QVNavErrorNode* crossAt(int cell) const {
        eng::Node* errors = layer(QVNavGuiBoard::kTagErrors);
        return errors ? dynamic_cast<QVNavErrorNode*>(errors->getChildByTag(cell)) : nullptr;
    }
    eng::Color3B hintColour(int index) const {
        eng::Sprite* hint = view_->getHintSprite(index);
        return hint ? hint->getColor() : eng::Color3B(1, 2, 3);
    }
    int cell(int row, int col) const { return board()->getCellIndex(row, col); }
    std::string grid() const { return ship_test::currentPicture(board()); }
    static std::string rows(const Picture& picture) {
        std::string text;
        for (size_t i = 0; i < picture.size(); ++i) text += (i ? "\n" : "") + picture[i];
        return text;
    }
    // Number of undo steps: undone one by one until none is left, then redone again.
    int historySteps() {
        int steps = 0;
        while (board()->hasUndo()) {
            board()->undo(false);
            ++steps;
        }
        for (int k = 0; k < steps; ++k) board()->redo();
        return steps;
    }

    eng::RefPtr<eng::Image> render() {
        eng::Director::getInstance()->mainLoop(0);
        return eng::Director::getInstance()->readFrame();
    }

    eng_test::TempDir dir_;
    eng::ScopedManualClock clock_{1000.0};
    eng::ScopedInProcessHost host_;
    eng_test::BitmapHost bitmaps_{&host_};
    bool tablet_ = false;
    eng::RefPtr<eng::HeadlessGLView> glView_;
    eng::RefPtr<eng::Scene> scene_;
    eng::RefPtr<eng::LayerColor> background_;
    eng::RefPtr<ProbeView> view_;
};

}  // namespace navgui_test
