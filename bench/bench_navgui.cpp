// The ship board view on the headless GL view, for 10 x 10, 20 x 20 and 30 x 30 boards.
//
// Draw calls per frame of a full board in each state (every cell filled; pencil marks on a
// third of the empty cells; the placing veil shown; error crosses on 100 cells after a check;
// solved), against one draw call per sprite and primitive (the renderer's merging off) in the
// same run; and the frame time of each against that baseline.
//
// The core work of one gesture on 30 x 30 as a fraction of a 25 ms frame: a tap with
// auto-fill on that completes a row (the whole cascade), a 30-cell drag, a long press on the
// panel (placing the longest ship), and the undo of a drag. Touches go through the engine's
// touch input, so the figure is everything the core does for them; drawing is not included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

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
#include "engine/sched/Clock.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/gui/QVGenGuiUtils.h"
#include "generic/model/QVGenModelNotifications.h"
#include "navora/view/QVNavGuiBoard.h"
#include "navora/model/QVNavModelBoard.h"
#include "navora/app/QVNavPuzzleFactory.h"
#include "tests/navora/ShipGrid.h"
#include "tests/support/BitmapHost.h"

namespace {

using ship_test::Picture;

constexpr double kFrameSeconds = 0.025;
constexpr const char* kPuzzleId = "NAVT1";

// A fleet in proportion to the board: the classic ten ships per 10 x 10.
std::vector<int> fleetFor(int side) {
    std::vector<int> fleet;
    const int sets = (side / 10) * (side / 10);
    for (int k = 0; k < sets; ++k) {
        for (int length : {4, 3, 3, 2, 2, 2, 1, 1, 1, 1}) fleet.push_back(length);
    }
    return fleet;
}

// One process-wide stage: a headless GL view of a phone window, a director, a manual clock,
// an in-process host that also draws the host's bitmaps, and a writable directory.
class Stage {
public:
    static Stage& get() {
        static Stage* stage = new Stage();
        return *stage;
    }

    // Opens the puzzle with the player's grid and marks and makes a view of it in a fresh
    // scene, built at its first frame.
    QVNavGuiBoard* open(const Picture& solution, const Picture& current, const std::vector<int>& marks,
                        bool autofill) {
        close();
        eng::UserDefault::getInstance()->setBoolForKey(QVNavGuiBoard::SETTINGS_AUTOFILL, autofill);
        const std::string dir = QVAppUtils::getDataDir(kPuzzleId)->getString();
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->createDirectory(dir);
        ship_test::SaveState state;
        state.current = current;
        state.marks = marks;
        files->writeFileAtomically(dir + "/caf.xml", ship_test::puzzleXml(solution));
        files->writeFileAtomically(dir + "/save.xml", ship_test::saveXml(solution, state));
        std::remove((dir + "/queue.xml").c_str());
        std::remove((dir + "/gui.xml").c_str());
        auto parameters = eng::makeRef<eng::Dictionary>();
        parameters->setObject(eng::String::create(kPuzzleId).get(), PUZZLE_PARAM_CAF_ID);
        parameters->setObject(eng::String::create(dir + "/caf.xml").get(), PUZZLE_PARAM_CAF_XML);
        parameters->setObject(eng::String::create(dir + "/save.xml").get(), PUZZLE_PARAM_SAVE_XML);
        if (!QVGenPuzzle::loadPuzzle(parameters.get())) return nullptr;
        scene_ = eng::Scene::create();
        scene_->addChild(eng::LayerColor::create(eng::Color4B(176, 218, 242, 255), 320, 480).get());
        eng::Director::getInstance()->runWithScene(scene_.get());
        view_ = QVNavGuiBoard::create();
        if (!view_) return nullptr;
        scene_->addChild(view_.get());
        tick(0);
        return view_.get();
    }

    void close() {
        if (view_) view_->removeFromParent();
        view_ = nullptr;
        eng::Director::getInstance()->reset();
        eng::Director::getInstance()->setOpenGLView(glView_.get());
        scene_ = nullptr;
        QVGenPuzzle::closeMainPuzzle();
    }

    QVNavModelBoard* board() const {
        return QVGenPuzzle::mainPuzzle() ? dynamic_cast<QVNavModelBoard*>(QVGenPuzzle::mainPuzzle()->getBoard())
                                         : nullptr;
    }
    QVNavGuiBoard* view() const { return view_.get(); }

    void tick(float seconds) {
        clock_.advance(seconds);
        eng::Director::getInstance()->tick(seconds);
    }
    void frame() { eng::Director::getInstance()->mainLoop(0); }
    unsigned drawCalls() const { return eng::Director::getInstance()->getDrawCallsLastFrame(); }

    eng::Point viewOf(const eng::Point& boardPoint) const {
        return eng::Director::getInstance()->convertToUI(view_->convertToWorldSpace(boardPoint));
    }
    eng::Point centreOf(int row, int col) const {
        return view_->getCellCenterByIndex(board()->getCellIndex(row, col));
    }
    void down(const eng::Point& boardPoint) {
        const eng::Point v = viewOf(boardPoint);
        input()->touchesBegin(1, v.x, v.y);
    }
    void moveTo(const eng::Point& boardPoint) {
        const eng::Point v = viewOf(boardPoint);
        int id = 1;
        input()->touchesMove(&id, &v.x, &v.y, 1);
    }
    void up(const eng::Point& boardPoint) {
        const eng::Point v = viewOf(boardPoint);
        input()->touchesEnd(1, v.x, v.y);
    }
    void post(const char* name) { eng::NotificationCenter::getInstance()->postNotification(name); }

private:
    Stage() : bitmaps_(&host_) {
        char pattern[] = "/tmp/navora-bench-XXXXXX";
        const char* dir = mkdtemp(pattern);
        eng::FileUtils::getInstance()->setWritablePath(std::string(dir ? dir : "/tmp") + "/");
        eng::FileUtils::getInstance()->setSearchPaths({std::string(NAVORA_BINARY_DIR) + "/assets"});
        host_.registerMethod("com/quovelle/generic/GenAppUtils", "getFamilyName", "()Ljava/lang/String;",
                             [](const eng::HostArgs&) { return eng::HostValue::ofText("Navora"); });
        host_.registerMethod("com/quovelle/generic/GenAppUtils", "getDeviceDensity", "()F",
                             [](const eng::HostArgs&) { return eng::HostValue::ofFloat(1.0f); });
        host_.registerMethod("com/quovelle/generic/GenAppUtils", "isDeviceTablet", "()Z",
                             [](const eng::HostArgs&) { return eng::HostValue::ofBool(false); });
        glView_ = eng::makeRef<eng::HeadlessGLView>();
        glView_->setFrameSize(320, 480);
        if (!glView_->createContext()) {
            std::fprintf(stderr, "bench_navgui: no headless GL context: %s\n", glView_->getLastError().c_str());
            std::exit(1);
        }
        eng::Director::getInstance()->setOpenGLView(glView_.get());
        QVNavPuzzleFactory::initSharedFactory();
    }
    eng::TouchInput* input() { return eng::Director::getInstance()->getTouchInput(); }

    eng::ScopedManualClock clock_{1000.0};
    eng::ScopedInProcessHost host_;
    eng_test::BitmapHost bitmaps_;
    eng::RefPtr<eng::HeadlessGLView> glView_;
    eng::RefPtr<eng::Scene> scene_;
    eng::RefPtr<QVNavGuiBoard> view_;
};

// --- draw calls and frame time per state -----------------------------------------------

enum class BoardState { Filled, PencilMarks, Placing, ErrorCrosses, Solved };

const char* nameOf(BoardState s) {
    switch (s) {
        case BoardState::Filled: return "filled";
        case BoardState::PencilMarks: return "pencil marks";
        case BoardState::Placing: return "placing";
        case BoardState::ErrorCrosses: return "error crosses";
        case BoardState::Solved: return "solved";
    }
    return "";
}

// Sets the board up in the state; false when that failed.
bool prepare(BoardState state, int side) {
    Stage& stage = Stage::get();
    const Picture solution = ship_test::randomSolution(side, side, fleetFor(side), 7u + side, 12);
    Picture current;
    std::vector<int> marks(static_cast<size_t>(side * side), 0);
    switch (state) {
        case BoardState::Filled:
        case BoardState::Solved:
            current = ship_test::randomPlay(solution, 3, 100);
            break;
        case BoardState::PencilMarks:
        case BoardState::Placing:
            current = ship_test::randomPlay(solution, 3, 50);
            break;
        case BoardState::ErrorCrosses: {
            // 100 cells (all of a 10 x 10) hold the opposite of their solution.
            current = solution;
            int flipped = 0;
            for (int k = 0; k < side * side && flipped < 100; ++k) {
                const int cell = (k * 37) % (side * side);
                char& c = current[static_cast<size_t>(cell / side)][static_cast<size_t>(cell % side)];
                if (c == '.') c = '#', ++flipped;
                else if (c == '#') c = '~', ++flipped;
            }
            for (auto& row : current) {
                for (char& c : row) {
                    if (c == '.') c = '~';
                }
            }
            break;
        }
    }
    if (state == BoardState::PencilMarks) {
        int empty = 0;
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c) {
                if (current[static_cast<size_t>(r)][static_cast<size_t>(c)] == '.' && empty++ % 3 == 0) {
                    marks[static_cast<size_t>(r * side + c)] = 1 + (empty % 2);
                }
            }
        }
    }
    QVNavGuiBoard* view = stage.open(solution, current, marks, false);
    if (!view) return false;
    if (state == BoardState::Placing) view->beginPlacingShips(stage.board()->getMaxShip());
    if (state == BoardState::ErrorCrosses) stage.post(NOTIFY_ACTION_CHECK_PUZZLE);
    if (state == BoardState::Solved) {
        stage.board()->solve();
        for (int k = 0; k < 10; ++k) stage.tick(0.1f);
    }
    stage.frame();
    return true;
}

// CPU seconds of the whole process (the rasterizer's threads included): on a shared machine
// a steadier measure of the work a frame costs than the wall clock.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9;
}

struct FrameCost {
    double wall = 0;
    double cpu = 0;
};

FrameCost costPerFrame(int frames) {
    const double cpuStart = processCpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) Stage::get().frame();
    FrameCost cost;
    cost.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
    cost.cpu = (processCpuSeconds() - cpuStart) / frames;
    return cost;
}

void BM_BoardFrame(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto boardState = static_cast<BoardState>(state.range(1));
    state.SetLabel(std::string(nameOf(boardState)) + " " + std::to_string(side) + "x" + std::to_string(side));
    if (!prepare(boardState, side)) {
        state.SkipWithError("the board could not be opened");
        return;
    }
    Stage& stage = Stage::get();
    eng::Renderer* renderer = eng::Renderer::getInstance();
    // The baseline of the same run: every sprite and primitive its own draw call.
    renderer->setMergingEnabled(false);
    stage.frame();
    const unsigned unmergedCalls = stage.drawCalls();
    const FrameCost unmergedCost = costPerFrame(20);
    const double unmerged = unmergedCost.wall;
    renderer->setMergingEnabled(true);
    stage.frame();
    double total = 0;
    const double cpuStart = processCpuSeconds();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        stage.frame();  // draws and finishes the frame
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double frames = static_cast<double>(state.iterations());
    const double perFrame = state.iterations() ? total / frames : 0;
    const double cpuPerFrame = state.iterations() ? (processCpuSeconds() - cpuStart) / frames : 0;
    state.counters["frame_cpu_ms"] = cpuPerFrame * 1000;
    state.counters["one_call_each_cpu_ms"] = unmergedCost.cpu * 1000;
    state.counters["cpu_vs_one_call_each"] = unmergedCost.cpu > 0 ? cpuPerFrame / unmergedCost.cpu : 0;
    state.counters["draw_calls"] = stage.drawCalls();
    state.counters["one_call_each_calls"] = unmergedCalls;
    state.counters["frame_ms"] = perFrame * 1000;
    state.counters["one_call_each_ms"] = unmerged * 1000;
    state.counters["time_vs_one_call_each"] = unmerged > 0 ? perFrame / unmerged : 0;
    state.counters["crosses"] = stage.view()->getErrorCells()->count();
    state.counters["veiled"] = static_cast<double>(stage.view()->getChildByTag(QVNavGuiBoard::kTagPlacing)->getChildrenCount());
    state.counters["marks"] = static_cast<double>(stage.view()->getChildByTag(QVNavGuiBoard::kTagPencilmarks)->getChildrenCount());
}

// --- gestures ---------------------------------------------------------------------------

// Times `gesture` per iteration (manual time), with `reset` run untimed after each.
template <class Gesture, class Reset>
void timeGesture(benchmark::State& state, Gesture gesture, Reset reset) {
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        gesture();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        reset();
    }
    const double mean = state.iterations() ? total / static_cast<double>(state.iterations()) : 0;
    state.counters["ms"] = mean * 1000;
    state.counters["fraction_of_25ms_frame"] = mean / kFrameSeconds;
}

constexpr int kSide = 30;

void BM_TapCompletingARowWithAutofill(benchmark::State& state) {
    Stage& stage = Stage::get();
    const Picture solution = ship_test::randomSolution(kSide, kSide, fleetFor(kSide), 37, 100000);
    // The ship cells of the row with the most of them placed, but its last one; every other
    // cell empty. The second tap of the cycle puts the last ship cell: its row is complete and
    // fills with water, and each new water cell has its column and row checked in turn.
    int targetRow = 0, best = -1;
    for (int r = 0; r < kSide; ++r) {
        const int ships = static_cast<int>(std::count(solution[static_cast<size_t>(r)].begin(),
                                                      solution[static_cast<size_t>(r)].end(), '#'));
        if (ships > best) best = ships, targetRow = r;
    }
    Picture current(kSide, std::string(kSide, '.'));
    int targetCol = -1;
    for (int c = 0; c < kSide; ++c) {
        if (solution[static_cast<size_t>(targetRow)][static_cast<size_t>(c)] != '#') continue;
        current[static_cast<size_t>(targetRow)][static_cast<size_t>(c)] = '#';
        targetCol = c;
    }
    current[static_cast<size_t>(targetRow)][static_cast<size_t>(targetCol)] = '.';
    if (!stage.open(solution, current, std::vector<int>(kSide * kSide, 0), true)) {
        state.SkipWithError("the board could not be opened");
        return;
    }
    const eng::Point p = stage.centreOf(targetRow, targetCol);
    auto tap = [&]() {
        stage.down(p);
        stage.up(p);
    };
    // How many cells the cascade fills, once, before the timing.
    auto waterCells = [&]() {
        int n = 0;
        for (int i = 0; i < stage.board()->getCellsCount(); ++i) n += stage.board()->getCellCurrent(i) == QVNavCellValue::Water;
        return n;
    };
    tap();
    stage.tick(0.05f);
    const int before = waterCells();
    tap();
    const int filled = waterCells() - before;
    stage.post(NOTIFY_ACTION_UNDO);
    stage.tick(0.7f);
    // The first tap (water) outside the timing; the timed one makes the ship.
    tap();
    stage.tick(0.05f);
    timeGesture(
        state,
        [&]() { tap(); },
        [&]() {
            stage.post(NOTIFY_ACTION_UNDO);
            stage.tick(0.7f);
            tap();
            stage.tick(0.05f);
        });
    state.counters["cells_filled"] = filled;
}

void BM_Drag30Cells(benchmark::State& state) {
    Stage& stage = Stage::get();
    const Picture solution = ship_test::randomSolution(kSide, kSide, fleetFor(kSide), 41, 100000);
    if (!stage.open(solution, {}, {}, false)) {
        state.SkipWithError("the board could not be opened");
        return;
    }
    std::vector<eng::Point> path;
    for (int c = 0; c < kSide; ++c) path.push_back(stage.centreOf(5, c));
    timeGesture(
        state,
        [&]() {
            stage.down(path.front());
            for (size_t k = 1; k < path.size(); ++k) stage.moveTo(path[k]);
            stage.up(path.back());
        },
        [&]() {
            stage.post(NOTIFY_ACTION_UNDO);
            stage.tick(0.7f);
        });
}

// The same drag from a long press: 30 ship cells in a row, each one next to the last, so every
// change goes through the ship passes (the dearest kind of drag).
void BM_ShipDrag30Cells(benchmark::State& state) {
    Stage& stage = Stage::get();
    const Picture solution = ship_test::randomSolution(kSide, kSide, fleetFor(kSide), 41, 100000);
    if (!stage.open(solution, ship_test::randomPlay(solution, 9, 40), {}, false)) {
        state.SkipWithError("the board could not be opened");
        return;
    }
    // The row with the most empty cells.
    int row = 0, best = -1;
    for (int r = 0; r < kSide; ++r) {
        int empty = 0;
        for (int c = 0; c < kSide; ++c) empty += stage.board()->getCellCurrent(stage.board()->getCellIndex(r, c)) == QVNavCellValue::Empty;
        if (empty > best) best = empty, row = r;
    }
    std::vector<eng::Point> path;
    for (int c = 0; c < kSide; ++c) path.push_back(stage.centreOf(row, c));
    timeGesture(
        state,
        [&]() {
            stage.down(path.front());
            stage.tick(0.55f);  // a long press: the drag paints ship cells
            for (size_t k = 1; k < path.size(); ++k) stage.moveTo(path[k]);
            stage.up(path.back());
        },
        [&]() {
            stage.post(NOTIFY_ACTION_UNDO);
            stage.tick(0.7f);
        });
    state.counters["empty_cells_in_the_row"] = best;
}

void BM_PressOnThePanelPlacingTheLongestShip(benchmark::State& state) {
    Stage& stage = Stage::get();
    const Picture solution = ship_test::randomSolution(kSide, kSide, fleetFor(kSide), 43, 12);
    if (!stage.open(solution, ship_test::randomPlay(solution, 5, 30), {}, false)) {
        state.SkipWithError("the board could not be opened");
        return;
    }
    QVNavGuiBoard* view = stage.view();
    const int longest = stage.board()->getMaxShip();
    auto* ships = dynamic_cast<eng::Array*>(view->getShipsPanel()->objectForKey(longest));
    auto* sprite = dynamic_cast<eng::Node*>(dynamic_cast<eng::Array*>(ships->objectAtIndex(0))->objectAtIndex(0));
    const eng::Rect box = sprite->getBoundingBox();
    const eng::Point p(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    timeGesture(
        state,
        [&]() {
            stage.down(p);
            stage.tick(0.55f);  // the press timer fires: placing begins
        },
        [&]() {
            stage.up(p);
            view->endPlacingShips();
            stage.tick(0.7f);
        });
    state.counters["placing_cells"] = view->getPlacingCells()->count();
}

void BM_UndoOfADrag(benchmark::State& state) {
    Stage& stage = Stage::get();
    const Picture solution = ship_test::randomSolution(kSide, kSide, fleetFor(kSide), 47, 100000);
    if (!stage.open(solution, {}, {}, false)) {
        state.SkipWithError("the board could not be opened");
        return;
    }
    std::vector<eng::Point> path;
    for (int c = 0; c < kSide; ++c) path.push_back(stage.centreOf(7, c));
    stage.down(path.front());
    for (size_t k = 1; k < path.size(); ++k) stage.moveTo(path[k]);
    stage.up(path.back());
    stage.tick(0.7f);
    timeGesture(
        state, [&]() { stage.post(NOTIFY_ACTION_UNDO); },
        [&]() {
            stage.post(NOTIFY_ACTION_REDO);
            stage.tick(0.7f);
        });
}

void frameArguments(benchmark::internal::Benchmark* b) {
    for (int side : {10, 20, 30}) {
        for (int s = 0; s <= static_cast<int>(BoardState::Solved); ++s) b->Args({side, s});
    }
}

}  // namespace

BENCHMARK(BM_BoardFrame)->Apply(frameArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TapCompletingARowWithAutofill)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Drag30Cells)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShipDrag30Cells)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressOnThePanelPlacingTheLongestShip)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoOfADrag)->UseManualTime()->Unit(benchmark::kMicrosecond);
