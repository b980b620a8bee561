#include "generic/shell/GenericAppDelegate.h"

#include "engine/Director.h"
#include "engine/base/Dictionary.h"
#include "engine/event/NotificationCenter.h"
#include "engine/input/TouchInput.h"
#include "engine/render/GLView.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVDirector.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/gui/QVGenGuiBoard.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/model/QVGenModelUpdateNotification.h"
#include "generic/shell/ShellState.h"

namespace {

// Drawn over the cleared (black) frame, the colour shows as it is.
constexpr eng::BlendFunc kFamilyColorBlend{GL_ONE_MINUS_DST_COLOR, GL_ZERO};

constexpr double kAnimationInterval = 0.025;  // 40 frames per second

// The narrowing casts keep the low byte of each shifted value, so 0x11223344 becomes red 0x11,
// green 0x22, blue 0x33 and alpha 0x44.
eng::Color4B colorFromRGBA(uint32_t rgba) {
    return eng::Color4B(static_cast<uint8_t>(rgba >> 24), static_cast<uint8_t>(rgba >> 16),
                        static_cast<uint8_t>(rgba >> 8), static_cast<uint8_t>(rgba));
}

// Builds paths only and does not check that the files exist. The directory comes without a
// trailing slash: "d" gives "d/caf.xml" and "d/save.xml".
eng::RefPtr<eng::Dictionary> loadParameters(const std::string& id, const std::string& directory) {
    auto parameters = eng::Dictionary::create();
    parameters->setObject(eng::String::create(id).get(), PUZZLE_PARAM_CAF_ID);
    parameters->setObject(eng::String::createWithFormat("%s/caf.xml", directory.c_str()).get(),
                          PUZZLE_PARAM_CAF_XML);
    parameters->setObject(eng::String::createWithFormat("%s/save.xml", directory.c_str()).get(),
                          PUZZLE_PARAM_SAVE_XML);
    return parameters;
}

}  // namespace

GenericAppDelegate::GenericAppDelegate() = default;

GenericAppDelegate::~GenericAppDelegate() = default;

GenericAppDelegate* GenericAppDelegate::getInstance() {
    // The cast gives null both when there is no application object and when it is of another type,
    // so callers must test the result.
    return dynamic_cast<GenericAppDelegate*>(eng::Application::getInstance());
}

bool GenericAppDelegate::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = eng::GLView::getSharedOpenGLView();
    director->setOpenGLView(view);
    const eng::Size frame = view->getFrameSize();
    // Because the design size equals the frame size, one design unit is one pixel and the
    // no-border policy has nothing to crop.
    director->setDesignResolutionSize(frame.width, frame.height, eng::kResolutionNoBorder);
    director->setContentScaleFactor(1.0f);
    director->setDisplayStats(false);
    setAnimationInterval(kAnimationInterval);
    return true;
}

void GenericAppDelegate::postClosing(const char* name) {
    // A finger still down ends its gesture first: the puzzle and its history hear the closing
    // before the board view does, and must not write a gesture's history group without its end
    // (after a reopen, one drag would undo cell by cell).
    eng::Director::getInstance()->getTouchInput()->cancelAllTouches();
    auto closing = QVGenModelUpdateNotification::create(name, this);
    eng::NotificationCenter::getInstance()->postNotification(name, closing.get());
}

void GenericAppDelegate::applicationDidEnterBackground() {
    if (QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle()) puzzle->setPlayTimePaused(true);
    postClosing(NOTIFY_SYSTEM_APP_CLOSING);
}

void GenericAppDelegate::applicationWillEnterForeground() {
    QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
    if (!puzzle) return;
    QVGenModelBoard* board = puzzle->getBoard();
    // A solved puzzle stays paused, so its time does not grow after the win. A puzzle without a
    // board gives false here, and its clock runs.
    puzzle->setPlayTimePaused(board && board->getIsSolved());
}

void GenericAppDelegate::closeOpenPuzzle() {
    if (QVGenPuzzle::mainPuzzle()) postClosing(NOTIFY_SYSTEM_PUZZLE_CLOSING);
}

void GenericAppDelegate::loadPuzzle(const std::string& id) {
    // The view on screen observes the puzzle about to be let go.
    if (QVGenGuiBoard* view = runningGuiBoard()) view->removeAllObservers();
    eng::RefPtr<eng::String> directory;
    // Before the host names a puzzle there is nothing to open, and nothing wrong.
    if (!id.empty()) directory = QVAppUtils::getDataDir(id);
    // An empty identifier leaves the directory null, so it ends here together with identifiers
    // that have no directory. Either way the previously open puzzle is closed and does not linger
    // under the new name.
    if (!directory || directory->getString().empty()) {
        QVGenPuzzle::closeMainPuzzle();
        return;
    }
    QVGenPuzzle::loadPuzzle(loadParameters(id, directory->getString()).get());
}

eng::RefPtr<eng::LayerColor> GenericAppDelegate::createFamilyColorLayer() const {
    // The colour is 0 until a derived class sets it, which gives black with zero alpha.
    auto layer = eng::LayerColor::create(colorFromRGBA(familyColorMid));
    layer->setBlendFunc(kFamilyColorBlend);
    return layer;
}

void GenericAppDelegate::pauseDirector() { QVDirector::sharedDirector()->pauseDirector(); }

void GenericAppDelegate::playDirector() { QVDirector::sharedDirector()->playDirector(); }
