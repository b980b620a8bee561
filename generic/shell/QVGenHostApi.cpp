/*
 * Host calls take one of three routes. Frames, touches and the clock go straight to the engine's
 * renderer, while a new or resized surface must first be accepted there before the game hears of
 * it. Commands such as undo are posted as notifications with no check here on which puzzle is
 * open. Solve, restart and the questions about the puzzle first check that the open puzzle is the
 * host's, mostly through the small helpers that return null otherwise. No state is kept here: the
 * host's identifier and the largest bottom inset live in the shell state.
 */
#include "generic/shell/QVGenHostApi.h"

#include <algorithm>

#include "engine/EngineRenderer.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/gui/QVGenGuiBoard.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/shell/GenericAppDelegate.h"
#include "generic/shell/RendererLifecycle.h"
#include "generic/shell/ShellState.h"

namespace {

const char* const kTag = "engine";

void post(const char* name, eng::Ref* object = nullptr) {
    eng::NotificationCenter::getInstance()->postNotification(name, object);
}

// The open puzzle's board while the open puzzle is the host's; null otherwise.
QVGenModelBoard* hostBoard() {
    // isHostPuzzleOpen is true only when a main puzzle exists, so the dereference needs no test of
    // its own. Callers still test the board for null.
    return isHostPuzzleOpen() ? QVGenPuzzle::mainPuzzle()->getBoard() : nullptr;
}

// The board view on screen while the open puzzle is the host's; null otherwise.
QVGenGuiBoard* hostGuiBoard() { return isHostPuzzleOpen() ? runningGuiBoard() : nullptr; }

// The board view of the scene the delegate showed for its puzzle, or null.
QVGenGuiBoard* boardSceneGuiBoard() {
    // Looks in the delegate's own board scene, whereas runningGuiBoard looks in the running scene,
    // so the view is found even while another scene runs.
    GenericAppDelegate* delegate = GenericAppDelegate::getInstance();
    return delegate ? findGuiBoard(delegate->getGuiBoardScene()) : nullptr;
}

}  // namespace

void QVGenHostApi::setPaths(const std::string& writablePath, const std::string& assetsPath) {
    eng::EngineRenderer::setPaths(writablePath, assetsPath);
}

void QVGenHostApi::init(int width, int height) {
    // A refused surface stops here, so neither the application start nor the rebuild of GL
    // resources runs for it.
    if (!eng::EngineRenderer::prepareSurface(width, height)) return;
    onRendererInit(width, height);
}

void QVGenHostApi::surfaceChanged(int width, int height) {
    if (!eng::EngineRenderer::acceptsSurfaceSize(width, height)) return;
    onRendererResize(width, height);
}

void QVGenHostApi::surfaceDestroyed() { eng::EngineRenderer::surfaceDestroyed(); }

void QVGenHostApi::render() { eng::EngineRenderer::renderFrame(); }

void QVGenHostApi::pause() { eng::EngineRenderer::pause(); }

void QVGenHostApi::resume() { eng::EngineRenderer::resume(); }

void QVGenHostApi::touchesBegin(int id, float x, float y) {
    eng::EngineRenderer::touchesBegin(id, x, y);
}

void QVGenHostApi::touchesEnd(int id, float x, float y) {
    eng::EngineRenderer::touchesEnd(id, x, y);
}

void QVGenHostApi::touchesMove(const int32_t* ids, const float* xs, const float* ys,
                               size_t count) {
    eng::EngineRenderer::touchesMove(ids, xs, ys, count);
}

void QVGenHostApi::touchesCancel(const int32_t* ids, const float* xs, const float* ys,
                                 size_t count) {
    eng::EngineRenderer::touchesCancel(ids, xs, ys, count);
}

void QVGenHostApi::setBoolForKey(const std::string& key, bool value) {
    eng::UserDefault* defaults = eng::UserDefault::getInstance();
    // Storing a value notifies nobody; settingsChanged is the separate call that tells listeners.
    defaults->setBoolForKey(key, value);
    defaults->flush();
}

void QVGenHostApi::useManualClock(double startSeconds) {
    eng::EngineRenderer::useManualClock(startSeconds);
}

void QVGenHostApi::advanceClock(double seconds) { eng::EngineRenderer::advanceClock(seconds); }

bool QVGenHostApi::saveFrame(const std::string& pngPath) {
    return eng::EngineRenderer::saveFrame(pngPath);
}

bool QVGenHostApi::readFrame(int32_t* argb, size_t count) {
    // Each side is widened before the product, so the multiplication is not done in int. A 1080 x
    // 2400 frame needs 2592000 words, one per pixel.
    const size_t needed = static_cast<size_t>(eng::EngineRenderer::frameWidth()) *
                          static_cast<size_t>(eng::EngineRenderer::frameHeight());
    if (!argb || count < needed) {
        // A null buffer is logged as 0 words, whatever count the caller gave.
        eng::log(eng::LOG_ERROR, kTag, "nativeReadFrame refused: %zu words cannot hold %zu pixels",
                 argb ? count : 0, needed);
        return false;
    }
    return eng::EngineRenderer::readFrame(argb, count);
}

// Only records the identifier; the puzzle itself is opened by the next onRendererInit. Until then
// a different open puzzle no longer matches, and the guarded calls treat it as closed.
void QVGenHostApi::setPuzzle(const std::string& id) { setHostPuzzleId(id); }

void QVGenHostApi::undo() { post(NOTIFY_ACTION_UNDO); }

void QVGenHostApi::redo() { post(NOTIFY_ACTION_REDO); }

bool QVGenHostApi::hasUndo() {
    QVGenModelBoard* board = hostBoard();
    return board && board->hasUndo();
}

bool QVGenHostApi::hasRedo() {
    QVGenModelBoard* board = hostBoard();
    return board && board->hasRedo();
}

bool QVGenHostApi::isSolved() {
    QVGenModelBoard* board = hostBoard();
    return board && board->getIsSolved();
}

bool QVGenHostApi::isCleared() {
    QVGenModelBoard* board = hostBoard();
    return board && board->getIsCleared();
}

void QVGenHostApi::solve() {
    if (QVGenModelBoard* board = hostBoard()) board->solve();
}

void QVGenHostApi::restart() {
    QVGenModelBoard* board = hostBoard();
    if (!board) return;
    // The board is cleared before the notification goes out, so its listeners find it already
    // empty of play.
    board->clear();
    post(NOTIFY_ACTION_RESTART);
}

int QVGenHostApi::errorsCount() {
    QVGenModelBoard* board = hostBoard();
    // -1 means there was no board to ask, which keeps it apart from 0, a board without errors.
    return board ? board->getErrorsInPuzzle() : -1;
}

void QVGenHostApi::showErrors() { post(NOTIFY_ACTION_CHECK_PUZZLE); }

int QVGenHostApi::nextMoveHintCategory() {
    QVGenModelBoard* board = hostBoard();
    return board ? board->getNextMoveHintCategory() : -1;
}

void QVGenHostApi::fixErrors() { post(NOTIFY_ACTION_FIX_PUZZLE); }

void QVGenHostApi::showAssistant(bool show) {
    // The temporary Bool lives until the end of this statement, so a listener that wants it for
    // longer must retain it.
    post(NOTIFY_ACTION_SHOW_ASSISTANT, eng::Bool::create(show).get());
}

void QVGenHostApi::actionsShowed() { post(NOTIFY_ACTIONS_SHOWED); }

void QVGenHostApi::settingsChanged() { post(NOTIFY_ACTION_PREFERENCES_CHANGED); }

long long QVGenHostApi::playTime() {
    return isHostPuzzleOpen() ? static_cast<long long>(QVGenPuzzle::mainPuzzle()->getPlayTime())
                              : 0;
}

void QVGenHostApi::setBottomInset(int inset) {
    // With the host's puzzle closed the value replaces the maximum, and with it open the maximum
    // can only grow. Reports of 120 then 80 leave 80 when closed; when open they leave 120, while
    // the view is given 80.
    if (!isHostPuzzleOpen()) {
        setMaxBottomInset(inset);
        return;
    }
    setMaxBottomInset(std::max(getMaxBottomInset(), inset));
    if (QVGenGuiBoard* view = boardSceneGuiBoard()) view->setBottomInset(inset);
}

int QVGenHostApi::bottomInset() {
    if (!isHostPuzzleOpen()) return 0;
    QVGenGuiBoard* view = boardSceneGuiBoard();
    return view ? view->getBottomInset() : 0;
}

bool QVGenHostApi::isAutoFillOn() {
    QVGenGuiBoard* view = hostGuiBoard();
    return view && view->getIsAutoPencilmarksModeOn();
}

bool QVGenHostApi::isAssistantHintDisplayed() {
    QVGenGuiBoard* view = hostGuiBoard();
    return view && view->getIsAssistantHintDisplayed();
}

// Tells the pointer size this library was built with, not what the processor could run: a 32-bit
// build answers false on a 64-bit device.
bool QVGenHostApi::isRuntimeArch64() { return sizeof(void*) == 8; }
