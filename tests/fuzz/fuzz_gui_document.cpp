// Loads an arbitrary "gui.xml" into a board view of a 10 x 10 puzzle on a 320 x 480 window,
// the way the view restores it at its first frame, and checks that whatever the document
// says, the view ends inside its limits with finite numbers, and writes a document that
// holds no infinite or undefined number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "FuzzChecks.h"
#include "engine/Director.h"
#include "engine/base/Dictionary.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/app/QVGenPuzzleFactory.h"
#include "generic/gui/QVGenGuiBoard.h"
#include "generic/gui/QVGenGuiCursor.h"

namespace {

// A fixed board built in code rather than from a document, so gui.xml is what varies from run to
// run. The 100 cells have solution 1 and start at -1, so none begins solved.
class PlainBoard : public QVGenModelBoard {
public:
    bool init(QVGenFormatData* data, QVGenFormatSave* save) override {
        if (!QVGenModelBoard::init(data, save)) return false;
        for (int i = 0; i < 100; ++i) {
            solutionValues_->addObject(eng::Integer::create(1).get());
            // One Integer object goes into both the initial and the current list, so a cell starts
            // with the two values equal.
            auto start = eng::Integer::create(-1);
            initialValues_->addObject(start.get());
            currentValues_->addObject(start.get());
        }
        // Cells are numbered row by row: row 3, column 4 becomes index 34, and the last cell, row
        // 9, column 9, becomes 99.
        for (int r = 0; r < 10; ++r)
            for (int c = 0; c < 10; ++c) setCellIndex(r * 10 + c, r, c);
        calculateSolvedCellsCount();
        return true;
    }
};

class PlainFactory : public QVGenPuzzleFactory {
public:
    eng::RefPtr<QVGenModelBoard> createModelBoard() override { return eng::makeRef<PlainBoard>(); }
    eng::RefPtr<QVGenFormatPuzzle> createFormatPuzzle() override { return eng::makeRef<QVGenFormatPuzzle>(); }
    eng::RefPtr<QVGenFormatSave> createFormatSave() override { return eng::makeRef<QVGenFormatSave>(); }
};

// A concrete board view with just enough behaviour to be loaded and saved. The gesture handlers
// accept everything and do nothing, as the checks call the view directly and send no touches.
class FuzzView : public QVGenGuiBoard {
public:
    explicit FuzzView(bool zoomEnabled) : zoomEnabled_(zoomEnabled) {}
    bool init() override {
        if (!QVGenGuiBoard::init()) return false;
        // The cursor is made here because the checks later read its position through getCursor()
        // with no null test.
        cursor = QVGenGuiCursor::create();
        addChild(cursor.get());
        isZoomEnabled = zoomEnabled_;
        return true;
    }
    // Ten cells of 32 make 320, the width of the window set in World.
    int getCellSize() const override { return 32; }
    bool handleBeginGesture(const eng::Point&) override { return true; }
    bool handleDragGesture(const eng::Point&) override { return true; }
    bool handlePressGesture(const eng::Point&) override { return true; }
    bool handleTapGesture(const eng::Point&) override { return true; }
    bool handleEndGesture(const eng::Point&) override { return true; }

private:
    bool zoomEnabled_;
};

// Process-wide setup shared by all inputs: the scratch directory, the host, the loaded puzzle and
// the running scene. Only gui.xml and the view are renewed for each input.
struct World {
    std::string root;
    std::string guiPath;
    eng::InProcessHost host;
    eng::RefPtr<eng::Scene> scene;

    World() {
        // mkdtemp overwrites the X characters in place, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/fuzz_gui_document.XXXXXX";
        const char* made = mkdtemp(pattern);
        if (!made) abort();
        root = made;
        eng::setLogSink([](const eng::LogLine&) {});
        eng::JavaBridge::setBackend(&host);
        host.registerMethod("com/quovelle/generic/GenAppUtils", "getFamilyName", "()Ljava/lang/String;",
                            [](const eng::HostArgs&) { return eng::HostValue::ofText("Navora"); });
        host.registerMethod("com/quovelle/generic/GenAppUtils", "getDeviceDensity", "()F",
                            [](const eng::HostArgs&) { return eng::HostValue::ofFloat(1.0f); });
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setWritablePath(root);
        // The last folder name matches the header written below: family NAV, variant T4 and serial
        // 000042 give NAVT4000042. The view must read and write gui.xml in this folder, or the
        // input would never reach it.
        const std::string dir = root + "/Navora/puzzles/NAVT40000/NAVT4000042";
        files->createDirectory(dir);
        guiPath = dir + "/gui.xml";
        files->writeFileAtomically(dir + "/caf.xml",
                                   "<puzzle><header><serialNumber>000042</serialNumber>"
                                   "<formatVersion major=\"1\" minor=\"0\"/>"
                                   "<code family=\"NAV\" variant=\"T4\" model=\"fleet\"/></header></puzzle>");
        // The factory has to be in place before loadPuzzle, which needs it to get a PlainBoard.
        QVGenPuzzleFactory::setSharedFactory(eng::makeRef<PlainFactory>().get());
        auto parameters = eng::makeRef<eng::Dictionary>();
        parameters->setObject(eng::String::create("NAVT4000042").get(), PUZZLE_PARAM_CAF_ID);
        parameters->setObject(eng::String::create(dir + "/caf.xml").get(), PUZZLE_PARAM_CAF_XML);
        parameters->setObject(eng::String::create(dir + "/save.xml").get(), PUZZLE_PARAM_SAVE_XML);
        QVGenPuzzle* puzzle = QVGenPuzzle::loadPuzzle(parameters.get());
        fuzz::check(puzzle && puzzle->getBoard());
        // A played board restores its stored state.
        puzzle->getBoard()->setCellCurrent(0, 1, false, nullptr);
        eng::Director::getInstance()->setWinSize(eng::Size(320, 480));
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene.get());
    }
    // The scene and the puzzle go while the factory and the host are still set. The backend
    // pointer is cleared here because host, a member, is destroyed right after this body.
    ~World() {
        eng::Director::getInstance()->reset();
        scene = nullptr;
        QVGenPuzzle::closeMainPuzzle();
        QVGenPuzzleFactory::setSharedFactory(nullptr);
        eng::JavaBridge::setBackend(nullptr);
        const std::string command = "rm -rf '" + root + "'";
        const int ignored = std::system(command.c_str());
        (void)ignored;
    }
};

// Built on the first input and kept until the process exits, so the cost of loading the puzzle is
// paid once.
World& world() {
    static World w;
    return w;
}

bool finite(const eng::Point& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    // The low bit of the first byte picks the zoom mode, and that byte stays part of the document.
    // Text starting with '<' (0x3C, even) enables zoom; a UTF-8 byte order mark (0xEF, odd)
    // disables it. Empty input enables it without reading data[0].
    const bool zoomEnabled = size == 0 || (data[0] & 1) == 0;
    // A plain write: the input needs no crash safety, and fsync would slow every run.
    if (FILE* file = std::fopen(w.guiPath.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    // Counted before the view exists, so the comparison at the end shows only what this view left
    // behind.
    const size_t observers = eng::NotificationCenter::getInstance()->observerCount();

    eng::RefPtr<FuzzView> view = eng::makeRef<FuzzView>(zoomEnabled);
    fuzz::check(view->init());
    w.scene->addChild(view.get());
    eng::Director::getInstance()->tick(0);  // the first frame restores the view state

    // Inside the zoom limits and where the pan clamp keeps it.
    const float scale = view->getScale();
    fuzz::check(std::isfinite(scale) && scale > 0);
    fuzz::check(scale >= view->getMinZoom() - 1e-5f && scale <= view->getMaxZoom() + 1e-5f);
    const eng::Point position = view->getPosition();
    fuzz::check(finite(position));
    // Panning to the place where the view already is must change nothing. A restored position
    // outside the clamp would be moved by this call, and the exact comparison would fail.
    view->pan(position, nullptr);
    fuzz::check(view->getPosition() == position);
    fuzz::check(finite(view->getCursor()->getPosition()));

    // What it writes holds only finite numbers.
    view->saveGuiDataToXML();
    std::string written;
    fuzz::check(eng::FileUtils::getInstance()->getContents(w.guiPath, &written));
    // This searches the whole text, not just the numbers, so an element or attribute name such as
    // "info" would also abort the run.
    fuzz::check(written.find("nan") == std::string::npos && written.find("inf") == std::string::npos);

    // The view leaves the scene first and the local reference is dropped last; the observers are
    // counted only after both.
    view->removeFromParent();
    eng::Director::getInstance()->tick(0);
    view = nullptr;
    // The view took all its observations with it.
    fuzz::check(eng::NotificationCenter::getInstance()->observerCount() == observers);
    return 0;
}
