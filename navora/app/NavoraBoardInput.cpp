/*
 * Passes key presses and the secondary button to the ship board view on screen, and reads back
 * where its cursor frame stands. Each call looks the view up afresh, so no pointer outlives a
 * change of scene.
 */
#include "navora/app/NavoraBoardInput.h"

#include "generic/shell/ShellState.h"
#include "navora/view/QVNavGuiBoard.h"

namespace {

QVNavGuiBoard* shipViewOnScreen() {
    if (!isHostPuzzleOpen()) return nullptr;
    return dynamic_cast<QVNavGuiBoard*>(runningGuiBoard());
}

}  // namespace

bool navoraBoardKey(int key, bool shift) {
    QVNavGuiBoard* view = shipViewOnScreen();
    // The range is tested before the cast to Key, so 0 or 9 is refused here.
    if (!view || key < static_cast<int>(QVNavGuiBoard::Key::Left) || key > static_cast<int>(QVNavGuiBoard::Key::Empty))
        return false;
    return view->handleKey(static_cast<QVNavGuiBoard::Key>(key), shift);
}

void navoraBoardSecondaryButton(bool down) {
    if (QVNavGuiBoard* view = shipViewOnScreen()) view->setSecondaryButton(down);
}

bool navoraBoardKeyCursor(int* row, int* col) {
    QVNavGuiBoard* view = shipViewOnScreen();
    if (!view || !view->getIsKeyCursorShown() || !view->getNavBoard()) return false;
    const int cell = view->getKeyCursorCell();
    if (cell < 0) return false;
    eng::RefPtr<QVGenModelPosition> p = view->getNavBoard()->getCellPosition(cell);
    if (row) *row = p->getRow();
    if (col) *col = p->getCol();
    return true;
}
