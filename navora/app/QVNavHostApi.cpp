/*
 * Answers a host's questions about the ship board and forwards its input. Keys, button and cursor
 * go through shipViewOnScreen(), which gives null unless the host's puzzle is open and a ship
 * board is running. The pencil-mark question searches the scene itself, and the toggle goes out as
 * a notification, without needing the view.
 */
#include "navora/app/QVNavHostApi.h"

#include "engine/Director.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/shell/ShellState.h"
#include "navora/view/QVNavGuiBoard.h"

bool QVNavHostApi::isPencilMarks() {
    if (!isHostPuzzleOpen()) return false;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    // Only direct children of the scene are looked at; a colour layer fails the cast and is passed
    // over.
    for (const eng::RefPtr<eng::Node>& child : scene->getChildren()) {
        if (auto* view = dynamic_cast<QVNavGuiBoard*>(child.get()))
            return view->getIsPencilmarksMode();
    }
    return false;
}

void QVNavHostApi::pencilMarksToggle() {
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_ACTION_PENCILMARKS_TOGGLE);
}

namespace {

QVNavGuiBoard* shipViewOnScreen() {
    if (!isHostPuzzleOpen()) return nullptr;
    return dynamic_cast<QVNavGuiBoard*>(runningGuiBoard());
}

}  // namespace

bool QVNavHostApi::key(int code, bool shift) {
    QVNavGuiBoard* view = shipViewOnScreen();
    if (!view || code < static_cast<int>(QVNavGuiBoard::Key::Left) || code > static_cast<int>(QVNavGuiBoard::Key::Empty))
        return false;
    return view->handleKey(static_cast<QVNavGuiBoard::Key>(code), shift);
}

void QVNavHostApi::secondaryButton(bool down) {
    if (QVNavGuiBoard* view = shipViewOnScreen()) view->setSecondaryButton(down);
}

bool QVNavHostApi::keyCursor(int* row, int* col) {
    QVNavGuiBoard* view = shipViewOnScreen();
    if (!view || !view->getIsKeyCursorShown() || !view->getNavBoard()) return false;
    const int cell = view->getKeyCursorCell();
    if (cell < 0) return false;
    eng::RefPtr<QVGenModelPosition> p = view->getNavBoard()->getCellPosition(cell);
    // Either pointer may be null; on a false answer neither is written.
    if (row) *row = p->getRow();
    if (col) *col = p->getCol();
    return true;
}
