// Play without touches: keys that move a cursor frame over the grid and set its cell, and the
// secondary (right) button whose touches lay water. Hosts call these through their entry
// points; each key that changes the board is one undo step, as a gesture is.
#include <algorithm>

#include "engine/scene/Sprite.h"
#include "navora/view/QVNavGuiBoard.h"

namespace {

const char* const kSymbolsImage = "sym32.png";
const eng::Rect kSolidTexel(2, 2, 1, 1);

}  // namespace

const eng::Color3B QVNavGuiBoard::kKeyCursorColor(255, 140, 0);

int QVNavGuiBoard::waterStrokeValue(int from) {
    return from == qvnav::toInt(QVNavCellValue::Water) ? qvnav::toInt(QVNavCellValue::Empty) : qvnav::toInt(QVNavCellValue::Water);
}

void QVNavGuiBoard::setSecondaryButton(bool down) { isSecondaryButtonDown = down; }

void QVNavGuiBoard::setCellByKey(int cell, int value) {
    if (!hasBoard() || cell < 0 || cell >= navBoard->getCellsCount()) return;
    const int current = navBoard->getCellCurrent(cell);
    if (qvnav::isGiven(current)) {
        tapOnGivenElement(cell, current);
        return;
    }
    if (isPencilmarksMode) {
        // Pencil marks go on empty cells only, as taps put them.
        if (current != qvnav::toInt(QVNavCellValue::Empty) || navBoard->getCellPencilmark(cell) == value) return;
        navBoard->startHistoryGroup();
        navBoard->setCellPencilmark(cell, value, true);
        navBoard->endHistoryGroup();
        return;
    }
    if (current == value) return;
    navBoard->startHistoryGroup();
    navBoard->setCellCurrent(cell, value, true, nullptr);
    clearPencilmark(cell);
    navBoard->endHistoryGroup();
}

int QVNavGuiBoard::getKeyCursorCell() const {
    if (!hasBoard()) return -1;
    return navBoard->getCellIndex(keyCursorRow, keyCursorCol);
}

void QVNavGuiBoard::showKeyCursorFrame() {
    if (!cursor) return;
    if (!cursor->getChildByTag(kTagCursor)) {
        // A frame round the cell: four bars of a tenth of the cell, in the cursor's own
        // space (the cursor sits at the cell's centre).
        const float s = static_cast<float>(getCellSize());
        const float bar = std::max(2.0f, s / 10);
        eng::RefPtr<eng::Node> frame = eng::Node::create();
        const eng::Rect bars[] = {{-s / 2, -s / 2, s, bar},
                                  {-s / 2, s / 2 - bar, s, bar},
                                  {-s / 2, -s / 2, bar, s},
                                  {s / 2 - bar, -s / 2, bar, s}};
        for (const eng::Rect& r : bars) {
            eng::RefPtr<eng::Sprite> side = eng::Sprite::create(kSymbolsImage, kSolidTexel);
            if (!side) continue;
            side->setColor(kKeyCursorColor);
            side->setAnchorPoint(eng::Point(0, 0));
            side->setPosition(r.origin);
            side->setScaleX(r.size.width);
            side->setScaleY(r.size.height);
            frame->addChild(side.get());
        }
        cursor->addChild(frame.get(), 0, kTagCursor);
    }
    eng::RefPtr<QVGenModelPosition> position = QVGenModelPosition::create(keyCursorRow, keyCursorCol);
    // Placed directly: the frame stays on its cell even where the cell is off the window.
    cursor->eng::Node::setPosition(getCellCenterByPosition(position.get()));
    cursor->setVisible(isKeyCursorShown && !getIsModelSolved());
}

bool QVNavGuiBoard::handleKey(Key key, bool shift) {
    if (!hasBoard() || getIsModelSolved()) return false;
    const int rows = navBoard->getRowsCount(), cols = navBoard->getColsCount();
    if (!isKeyCursorShown) {
        // The cursor comes up on the cell touched last, or the first cell; the first arrow
        // only shows it there.
        const int selected = navBoard->getSelectedCellIndex();
        if (selected >= 0 && selected < navBoard->getCellsCount()) {
            eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(selected);
            keyCursorRow = p->getRow();
            keyCursorCol = p->getCol();
        }
        keyCursorRow = std::min(std::max(keyCursorRow, 0), rows - 1);
        keyCursorCol = std::min(std::max(keyCursorCol, 0), cols - 1);
        isKeyCursorShown = true;
        if (key == Key::Left || key == Key::Right || key == Key::Up || key == Key::Down) {
            if (!shift) {
                showKeyCursorFrame();
                return true;
            }
        }
    }
    if (placingShipLength > 0) endPlacingShips();
    resetErrors();
    const int cell = navBoard->getCellIndex(keyCursorRow, keyCursorCol);
    switch (key) {
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down: {
            const int row = std::min(std::max(keyCursorRow + (key == Key::Up ? -1 : key == Key::Down ? 1 : 0), 0),
                                     rows - 1);
            const int col = std::min(
                std::max(keyCursorCol + (key == Key::Left ? -1 : key == Key::Right ? 1 : 0), 0), cols - 1);
            if (row == keyCursorRow && col == keyCursorCol) {
                showKeyCursorFrame();
                return true;
            }
            const int value = cell >= 0 ? navBoard->getCellCurrent(cell) : qvnav::toInt(QVNavCellValue::Empty);
            keyCursorRow = row;
            keyCursorCol = col;
            navBoard->setSelectedCell(row, col);
            // Shift paints a run: the cell entered takes the value of the one left (a given
            // part counts as the player's own).
            if (shift) {
                const int painted = qvnav::isGiven(value) ? qvnav::toInt(qvnav::decided(value)) : value;
                setCellByKey(navBoard->getCellIndex(row, col), painted);
            }
            break;
        }
        case Key::Cycle:
            // As a tap on the cell: the tap cycle runs while the cursor stays.
            if (cell >= 0) handleTapGesture(getCellCenterByIndex(cell));
            break;
        case Key::Water: setCellByKey(cell, qvnav::toInt(QVNavCellValue::Water)); break;
        case Key::Ship: setCellByKey(cell, qvnav::toInt(QVNavCellValue::Ship)); break;
        case Key::Empty: setCellByKey(cell, qvnav::toInt(QVNavCellValue::Empty)); break;
    }
    // The step ends as a gesture's does: conflicts shown, panel and clues refreshed.
    handleEndGesture(getCellCenterByIndex(navBoard->getCellIndex(keyCursorRow, keyCursorCol)));
    showKeyCursorFrame();
    return true;
}
