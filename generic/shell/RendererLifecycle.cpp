#include "generic/shell/RendererLifecycle.h"

#include "engine/Director.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/TextureReloader.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/gui/QVGenGuiBoard.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/shell/GenericAppDelegate.h"
#include "generic/shell/QVChangeNotifier.h"
#include "generic/shell/ShellState.h"

namespace {

const char* const kComeToForeground = "event_come_to_foreground";

// The application object lives as long as the process.
eng::RefPtr<GenericAppDelegate>& appDelegateSlot() {
    static eng::RefPtr<GenericAppDelegate> delegate;
    return delegate;
}

void startApplication(int width, int height) {
    // Set before the delegate runs, so launch code that asks for the frame size finds that of the
    // real surface.
    eng::GLView::getSharedOpenGLView()->setFrameSize(static_cast<float>(width),
                                                     static_cast<float>(height));
    appDelegateSlot() = createAppDelegate();
    appDelegateSlot()->run();
    // The slot has to take its own reference here, because the temporary one ends with this
    // statement. The notifier exists before a puzzle is loaded and so can hear the first one's
    // notifications.
    setChangeNotifier(eng::makeRef<QVChangeNotifier>().get());
    // The bottom of the scene stack, to which popToRootScene returns when another puzzle is
    // opened.
    auto scene = eng::Scene::create();
    scene->addChild(appDelegateSlot()->createFamilyColorLayer().get());
    eng::Director::getInstance()->runWithScene(scene.get());
}

void rebuildAfterNewSurface(int width, int height) {
    // The old context took every GL name with it: caches, programs, primitives and textures
    // are made again in the new one.
    eng::TextureReloader::reloadAll();
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    center->postNotification(kComeToForeground);
    eng::Director::getInstance()->setGLDefaultValues();
    // Does nothing when the new surface has the old size, so the reload notice below is posted in
    // either case, after GL state and size are settled.
    onRendererResize(width, height);
    center->postNotification(NOTIFY_SYSTEM_PUZZLE_RELOADING);
}

void openHostPuzzleUnlessOpen() {
    QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
    if (puzzle && puzzle->getPuzzleId()->getString() == hostPuzzleId()) return;
    GenericAppDelegate* delegate = appDelegateSlot().get();
    // A host may name another puzzle without sending the application to the background
    // first: what was played on the one let go is written while its view still hears it.
    if (delegate) delegate->closeOpenPuzzle();
    // The popped scene lives on until the end of the next frame; its view must not follow the
    // new puzzle's notifications meanwhile (a cell index of the new board may not exist on the
    // old one).
    if (QVGenGuiBoard* view = runningGuiBoard()) view->removeAllObservers();
    eng::Director::getInstance()->popToRootScene();
    if (delegate) delegate->loadPuzzle(hostPuzzleId());
}

}  // namespace

void onRendererInit(int width, int height) {
    if (!eng::Director::getInstance()->getOpenGLView()) startApplication(width, height);
    else rebuildAfterNewSurface(width, height);
    openHostPuzzleUnlessOpen();
    if (QVChangeNotifier* notifier = changeNotifier()) notifier->onPuzzleChanged(nullptr);
}

void onRendererResize(int width, int height) {
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    if (!view) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    if (view->getFrameSize().width == w && view->getFrameSize().height == h) return;
    view->setFrameSize(w, h);
    director->setDesignResolutionSize(w, h, eng::kResolutionShowAll);
    eng::Scene* scene = director->getRunningScene();
    if (!scene) return;
    eng::LayerColor* colorLayer = nullptr;
    for (const eng::RefPtr<eng::Node>& child : scene->getChildren()) {
        // A failed cast sets the pointer back to null, so a scene without a colour layer leaves
        // null here, not its last child.
        colorLayer = dynamic_cast<eng::LayerColor*>(child.get());
        if (colorLayer) break;
    }
    if (colorLayer) colorLayer->changeWidthAndHeight(w, h);
    if (QVGenGuiBoard* board = findGuiBoard(scene)) board->rotateBoardToOrientation();
}

int getDeviceOrientation() {
    eng::HostValue answer = eng::HostValue::ofInt(-1);
    if (!eng::JavaBridge::callStatic(QVChangeNotifier::HOST_CLASS, "getNativeDeviceOrientation",
                                     "()I", {}, &answer)) {
        eng::log(eng::LOG_ERROR, QVAppUtils::getLogTag().c_str(),
                 "%s/getNativeDeviceOrientation() not found", QVChangeNotifier::HOST_CLASS);
        // Set again so that a failed call gives -1 whatever it left in the answer; -1 matches
        // neither test below and is returned as it is.
        answer = eng::HostValue::ofInt(-1);
    }
    int rotation = answer.i;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // A 1920 x 1080 window with code 0 gives 1; a 1080 x 1920 window with code 3 gives (3 + 1) % 4
    // = 0. A square window keeps the host's code.
    const bool turnedForLandscape = window.width > window.height && (rotation == 0 || rotation == 2);
    const bool turnedForPortrait = window.width < window.height && (rotation == 1 || rotation == 3);
    if (turnedForLandscape || turnedForPortrait) rotation = (rotation + 1) % 4;
    return rotation;
}

void shutdownApplication() {
    QVGenPuzzle::closeMainPuzzle();
    setChangeNotifier(nullptr);
    appDelegateSlot() = nullptr;
    setHostPuzzleId("");
    setMaxBottomInset(0);
}
