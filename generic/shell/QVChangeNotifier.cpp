/*
 * Turns notifications into integer codes and passes them to a static method of the host class. The
 * handlers read the undo, redo and solved states from the main puzzle's board, not from the
 * notification. The last states are remembered, so an ordinary change is reported only when undo
 * or redo availability differs or the puzzle has just become solved.
 */
#include "generic/shell/QVChangeNotifier.h"

#include "engine/event/NotificationCenter.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/gui/QVGenGuiBoard.h"
#include "generic/model/QVGenModelNotifications.h"

const char* const QVChangeNotifier::HOST_CLASS = "com/quovelle/generic/GenPuzzleActivity";

namespace {

// Unlike the entry points' guard, this does not ask whether the host named this puzzle.
QVGenModelBoard* mainBoard() {
    QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
    return puzzle ? puzzle->getBoard() : nullptr;
}

}  // namespace

QVChangeNotifier::QVChangeNotifier() {
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, &QVChangeNotifier::onPuzzleChanged, NOTIFY_SYSTEM_PUZZLE_LOADED);
    center->addObserver(this, &QVChangeNotifier::onPuzzleChanged, NOTIFY_GROUP_END);
    center->addObserver(this, &QVChangeNotifier::onPuzzleChanged, NOTIFY_CELL_CHANGED);
    center->addObserver(this, &QVChangeNotifier::onPuzzleChanged, NOTIFY_HINT_CHANGED);
    center->addObserver(this, &QVChangeNotifier::onPuzzleSolve, NOTIFY_SOLVED);
    center->addObserver(this, &QVChangeNotifier::onPuzzleClear, NOTIFY_CLEARED);
    center->addObserver(this, &QVChangeNotifier::onAssistantDisplayedOrHided,
                        NOTIFY_ASSISTANT_HINT_DISPLAYED_OR_HIDED);
}

QVChangeNotifier::~QVChangeNotifier() {
    // Also drops the observers added later through registerOnUserPuzzleChange, so the center does
    // not call a destroyed notifier.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
}

void QVChangeNotifier::onPuzzleChanged(eng::Ref* object) {
    QVGenModelBoard* board = mainBoard();
    if (!board) return;
    const bool hasUndo = board->hasUndo();
    const bool hasRedo = board->hasRedo();
    const bool isSolved = board->getIsSolved();
    // The order of the tests matters. A null object or a board view is reported even when no state
    // differs, and a board already solved at that point is only recorded, so it is not announced
    // as a new win.
    if (!object) {
        onPuzzleChangedJNI(PUZZLE_CHANGE_REFRESH);
    } else if (dynamic_cast<QVGenGuiBoard*>(object)) {
        onPuzzleChangedJNI(PUZZLE_CHANGE_VIEW_READY);
    } else if (isSolved && !lastIsSolved) {
        // The player's last move solved the puzzle. The board posts its solved notification
        // only when the solution is revealed, yet the host must hear of a win as well.
        onPuzzleSolve(object);
        // Returning here keeps the history flags that onPuzzleSolve has just reset. If undo is
        // still available at the next change, true differs from the stored false and is reported;
        // storing the current values here would silence it.
        return;
    } else if (hasUndo != lastHasUndo || hasRedo != lastHasRedo) {
        onPuzzleChangedJNI(PUZZLE_CHANGE_UNDO_REDO);
    }
    lastHasUndo = hasUndo;
    lastHasRedo = hasRedo;
    lastIsSolved = isSolved;
}

void QVChangeNotifier::onPuzzleSolve(eng::Ref* /*object*/) {
    onPuzzleChangedJNI(PUZZLE_CHANGE_SOLVED);
    forgetHistoryReport();
    // Marks the win as reported, so a later change on the still solved board does not announce it
    // again.
    lastIsSolved = true;
}

void QVChangeNotifier::onPuzzleClear(eng::Ref* /*object*/) {
    onPuzzleChangedJNI(PUZZLE_CHANGE_CLEARED);
    forgetHistoryReport();
    QVGenModelBoard* board = mainBoard();
    // Read from the board again, so that a later win counts as new. Without a board it becomes
    // false.
    lastIsSolved = board && board->getIsSolved();
}

void QVChangeNotifier::forgetHistoryReport() {
    lastHasUndo = false;
    lastHasRedo = false;
}

void QVChangeNotifier::onAssistantDisplayedOrHided(eng::Ref* /*object*/) {
    onPuzzleChangedJNI(PUZZLE_CHANGE_ASSISTANT_OR_USER);
}

void QVChangeNotifier::onUserPuzzleChanged(eng::Ref* /*object*/) {
    QVGenModelBoard* board = mainBoard();
    // The extra change is checked before reporting and updated only afterwards, so notifications
    // that bring no such change stay silent.
    if (!board || !board->hasExtraUserChange()) return;
    onPuzzleChangedJNI(PUZZLE_CHANGE_ASSISTANT_OR_USER);
    board->updateExtraUserChange();
}

void QVChangeNotifier::registerOnUserPuzzleChange(const std::string& name) {
    eng::NotificationCenter::getInstance()->addObserver(
        this, &QVChangeNotifier::onUserPuzzleChanged, name);
}

void QVChangeNotifier::onPuzzleChangedJNI(int code) {
    // "(I)V" means one int argument and no result. A failed call is only logged; the handlers
    // still store their new states, so the report is not repeated.
    if (!eng::JavaBridge::callStatic(HOST_CLASS, "onNativePuzzleChanged", "(I)V",
                                     {eng::HostValue::ofInt(code)}, nullptr)) {
        eng::log(eng::LOG_ERROR, QVAppUtils::getLogTag().c_str(),
                 "%s/onNativePuzzleChanged() not found", HOST_CLASS);
    }
}
