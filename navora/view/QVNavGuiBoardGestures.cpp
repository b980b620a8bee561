// How touches change the ship board: the tap cycle, hint taps, long presses and drags that
// paint runs of cells (locked to one line for ships, skipping no cell however fast the
// finger). Every gesture is one history group, so one undo step. Placing ships from the panel
// is in QVNavGuiBoardPlacing.cpp.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/sched/Clock.h"
#include "generic/app/QVAppUtils.h"
#include "navora/view/QVNavGuiBoard.h"

namespace {

float distanceBetween(const eng::Point& a, const eng::Point& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

int QVNavGuiBoard::getCellNextValue(int value) {
    switch (value) {
        case qvnav::toInt(QVNavCellValue::Empty): return qvnav::toInt(QVNavCellValue::Water);
        case qvnav::toInt(QVNavCellValue::Water): return qvnav::toInt(QVNavCellValue::Ship);
        default: return qvnav::toInt(QVNavCellValue::Empty);
    }
}

int QVNavGuiBoard::getCellPrevValue(int value) {
    switch (value) {
        case qvnav::toInt(QVNavCellValue::Empty): return qvnav::toInt(QVNavCellValue::Ship);
        case qvnav::toInt(QVNavCellValue::Ship): return qvnav::toInt(QVNavCellValue::Water);
        default: return qvnav::toInt(QVNavCellValue::Empty);
    }
}

bool QVNavGuiBoard::getIsPointOnBoard(const eng::Point&) const {
    // Every touch on the view starts a board gesture (hints and panel included); a view
    // without cells takes none.
    return hasBoard();
}

void QVNavGuiBoard::resetTapCycle() {
    tapCount = 0;
    isTapCycleActive = false;
}

void QVNavGuiBoard::clearPencilmark(int cell) { navBoard->setCellPencilmark(cell, qvnav::toInt(QVNavCellValue::Empty), true); }

void QVNavGuiBoard::paintCell(int cell) {
    dragCells->addValue(cell);
    navBoard->setCellCurrent(cell, dragTargetValue, true, nullptr);
    clearPencilmark(cell);
}

// --- begin ----------------------------------------------------------------------------

bool QVNavGuiBoard::handleBeginGesture(const eng::Point& point) {
    if (!hasBoard()) return false;
    gestureStartPoint = point;
    // The secondary button held as the touch began makes the whole gesture lay water, and a
    // touch hides the keyboard's cursor.
    gestureLaysWater = isSecondaryButtonDown;
    isKeyCursorShown = false;
    isPressActive = false;
    isTapThenDrag = false;
    dragTargetValue = dragSourceValue = navBoard->nullValue();
    pendingConflictCells->removeAllValues();
    deferredAutoFillCells->removeAllValues();
    // Where the straight way of the first drag step starts (a hint or the panel too).
    eng::RefPtr<QVGenModelPosition> startPosition = getCellPositionAt(point);
    lastDragRow = startPosition->getRow();
    lastDragCol = startPosition->getCol();

    // Touching another cell ends the tap cycle (through the selection notification).
    navBoard->setSelectedCell(getCellPositionAt(point).get());
    // A new touch removes the crosses of the last check.
    resetErrors();
    if (placingShipLength > 0 && !getShipLengthAtPoint(point)) endPlacingShips();

    // The hidden cursor follows the finger from here.
    if (cursor) cursor->setPosition(point);
    updateCursor();

    const int cell = getCellIndexAt(point);
    // A ship of the panel can be dragged off it at once.
    if (cell < 0) return !isPencilmarksMode && !gestureLaysWater && getShipLengthAtPoint(point) != nullptr;
    const int value = navBoard->getCellCurrent(cell);
    return !qvnav::isGiven(value);
}

// --- tap ---------------------------------------------------------------------------------

bool QVNavGuiBoard::handleTapGesture(const eng::Point& point) {
    if (!hasBoard() || dragCells) return false;
    const int rows = navBoard->getRowsCount(), cols = navBoard->getColsCount();
    const int i = getCellIndexAt(point);
    if (i < 0) {
        // A tap on a hint fills the empty cells of its line with water, as one step.
        eng::RefPtr<QVGenModelPosition> p = getCellPositionAt(point);
        const int row = p->getRow(), col = p->getCol();
        const bool columnHint = row == rows && col >= 0 && col < cols;
        const bool rowHint = col == cols && row >= 0 && row < rows;
        if (columnHint || rowHint) {
            navBoard->startHistoryGroup();
            const QVNavGridSize grid{rows, cols};
            for (int position : grid.line(columnHint, columnHint ? col : row)) {
                const int cell = navBoard->getCellIndex(grid.rowOf(position), grid.colOf(position));
                if (cell < 0 || navBoard->getCellCurrent(cell) != QVNavCellValue::Empty) continue;
                navBoard->setCellCurrent(cell, qvnav::toInt(QVNavCellValue::Water), true, nullptr);
                clearPencilmark(cell);
            }
            navBoard->endHistoryGroup();
        }
        return true;
    }

    int v = navBoard->getCellCurrent(i);
    if (qvnav::isGiven(v)) {
        tapOnGivenElement(i, v);
        return false;
    }
    if (gestureLaysWater) {
        // The secondary button: water, or empty again on water; never a cycle.
        resetTapCycle();
        const int current = isPencilmarksMode ? navBoard->getCellPencilmark(i) : v;
        if (isPencilmarksMode && v != qvnav::toInt(QVNavCellValue::Empty)) return false;
        setCellByKey(i, current == qvnav::toInt(QVNavCellValue::Water) ? qvnav::toInt(QVNavCellValue::Empty)
                                                                : qvnav::toInt(QVNavCellValue::Water));
        return true;
    }
    if (isPencilmarksMode) {
        if (v != QVNavCellValue::Empty) return false;
        v = navBoard->getCellPencilmark(i);
    }

    // The tap cycle: each tap replaces the previous tap's step, so one or two taps leave one
    // step and the third, back at the start value, leaves none.
    navBoard->setSelectedCell(navBoard->getCellPosition(i).get());
    const int next = getCellNextValue(v);
    if (tapCount > 0) navBoard->undo(true);
    navBoard->startHistoryGroup();
    if (isPencilmarksMode) {
        navBoard->setCellPencilmark(i, next, true);
    } else {
        navBoard->setCellCurrent(i, next, true, nullptr);
        clearPencilmark(i);
    }
    navBoard->endHistoryGroup();
    tapCount = (tapCount + 1) % 3;
    isTapCycleActive = tapCount != 0;
    if (tapCount == 0) {
        lastTappedCell = -1;
        valueBeforeTap = navBoard->nullValue();
    } else {
        lastTappedCell = i;
        valueBeforeTap = v;
    }
    return true;
}

void QVNavGuiBoard::tapOnGivenElement(int cell, int value) {
    eng::Node* flashes = childLayer(kTagGivenTaps);
    if (!flashes || !navBoard) return;
    eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(cell);
    eng::RefPtr<eng::Sprite> copy;
    if (value == QVNavCellValue::GivenWater) copy = createWaterNode(kConflictColor, p.get());
    else if (value == QVNavCellValue::GivenShip) copy = createShipNode(kConflictColor, p.get());
    if (copy) flashes->addChild(copy.get());
}

void QVNavGuiBoard::removeTapsOnGivenElement() {
    if (eng::Node* flashes = childLayer(kTagGivenTaps)) flashes->removeAllChildren();
}

// --- press -------------------------------------------------------------------------------

bool QVNavGuiBoard::handlePressGesture(const eng::Point& point) {
    isPressActive = true;
    if (!hasBoard()) return true;
    const int i = getCellIndexAt(point);
    // A press on a ship of the panel that chose its length picks that ship up: the drag
    // carries it onto the board.
    if (i < 0 && placingShipLength > 0 && getShipLengthAtPoint(point)) {
        isCarryingShip = true;
        carryPath.clear();
        carriedCells.clear();
    }
    if (i < 0) return true;
    const int v = navBoard->getCellCurrent(i);
    resetTapCycle();

    if (isPencilmarksMode) {
        if (v != QVNavCellValue::Empty) return false;
        navBoard->setCellPencilmark(i, getCellNextValue(getCellNextValue(navBoard->getCellPencilmark(i))), true);
        return true;
    }
    if (qvnav::isGiven(v)) {
        tapOnGivenElement(i, v);
        return true;
    }
    if (dragCells) return true;
    // The press opens the gesture's history group; the end of the gesture closes it.
    navBoard->startHistoryGroup();
    dragCells = QVGenModelIntSet::create();
    // Two steps ahead: empty becomes ship, water empty, ship water; the drag goes on so.
    dragSourceValue = v;
    dragTargetValue = gestureLaysWater ? waterStrokeValue(v) : getCellNextValue(getCellNextValue(v));
    if (canDragToCell(i)) {
        lastDraggedCell = i;
        paintCell(i);
    }
    return true;
}

// --- drag --------------------------------------------------------------------------------

namespace {

// The steps k (of `steps`) at which `from + d * k / steps` lies within [lo, hi], narrowed
// into [*first, *last]; false when none does.
bool narrowStepsToRange(double from, double d, int64_t steps, double lo, double hi, int64_t* first,
                        int64_t* last) {
    if (d == 0) return from >= lo && from <= hi;
    double a = (lo - from) * static_cast<double>(steps) / d;
    double b = (hi - from) * static_cast<double>(steps) / d;
    if (a > b) std::swap(a, b);
    *first = std::max(*first, static_cast<int64_t>(std::max(std::floor(a), -1.0)));
    *last = std::min(*last, static_cast<int64_t>(std::min(std::ceil(b), static_cast<double>(steps) + 1)));
    return *first <= *last;
}

}  // namespace

std::vector<int> QVNavGuiBoard::cellsOnTheWay(int fromRow, int fromCol, int toRow, int toCol) const {
    std::vector<int> way;
    if (!navBoard) return way;
    const int64_t dr = static_cast<int64_t>(toRow) - fromRow, dc = static_cast<int64_t>(toCol) - fromCol;
    const int64_t steps = std::max(std::llabs(dr), std::llabs(dc));
    // Only the steps near the grid can give a cell: a report far off the board (a host's
    // absurd or not-a-number coordinates among them) costs no more than crossing the grid.
    int64_t first = 1, last = steps;
    const double rows = navBoard->getRowsCount(), cols = navBoard->getColsCount();
    if (!narrowStepsToRange(fromRow, static_cast<double>(dr), steps, -1, rows, &first, &last) ||
        !narrowStepsToRange(fromCol, static_cast<double>(dc), steps, -1, cols, &first, &last))
        return way;
    first = std::max<int64_t>(first, 1);
    last = std::min(last, steps);
    // The cells a straight stroke from centre to centre passes, one per step along the
    // longer axis (a line on the grid without gaps); positions off the grid (the hints, the
    // panel, beyond the window) are passed over but give no cell.
    int previous = -1;
    for (int64_t k = first; k <= last; ++k) {
        const int64_t row = fromRow + std::llround(static_cast<double>(dr) * static_cast<double>(k) / static_cast<double>(steps));
        const int64_t col = fromCol + std::llround(static_cast<double>(dc) * static_cast<double>(k) / static_cast<double>(steps));
        if (row < 0 || col < 0 || row >= rows || col >= cols) continue;
        const int cell = navBoard->getCellIndex(static_cast<int>(row), static_cast<int>(col));
        if (cell >= 0 && cell != previous) {
            way.push_back(cell);
            previous = cell;
        }
    }
    return way;
}

bool QVNavGuiBoard::handleDragGesture(const eng::Point& cursorPoint) {
    if (!hasBoard()) return true;
    // The drag paints under the finger. The hidden cursor that brings `cursorPoint` only
    // follows it by the finger's moves: it stops at the window's edge (a mouse leaves the
    // window, a finger does not come back by the same amount) and is put back in the middle
    // when the board is reset, and from then on it would paint cells away from the finger.
    const eng::Point point = firstTouch ? boardPointFromView(firstTouch->getLocationInView()) : cursorPoint;
    eng::RefPtr<QVGenModelPosition> position = getCellPositionAt(point);
    const int row = position->getRow(), col = position->getCol();
    const int i = navBoard->getCellIndex(row, col);
    // A fast finger crosses several cells between two reports: every cell on the straight
    // way from the last position goes through the same rules, in order, up to the cell under
    // the finger. A finger off the grid paints nothing yet, but the way to it (and back in
    // from it) is painted, so that a fast flick to the edge paints up to the edge.
    const std::vector<int> way = cellsOnTheWay(lastDragRow, lastDragCol, row, col);
    if (i < 0 && way.empty()) {
        lastDragRow = row;
        lastDragCol = col;
        return true;
    }
    const int startCell = getCellIndexAt(gestureStartPoint);

    // A drag that starts on the cell just tapped continues the tap's cycle.
    if (isTapCycleActive && tapCount > 0) {
        if (lastTappedCell >= 0 && lastTappedCell == startCell) isTapThenDrag = true;
        resetTapCycle();
    }

    // A finger that has hardly moved, early in the touch, is still a tap or a press to be.
    if (!isPressActive && firstTouch) {
        const double elapsed = eng::Clock::current().nowSeconds() - firstTouchTime;
        const float moved = distanceBetween(firstTouch->getLocationInView(), firstTouchStart);
        if (elapsed < longPressDelay && moved < tapMaxDistance - firstTouchDrift) return true;
    }

    lastDragRow = row;
    lastDragCol = col;
    for (int cell : way) dragToCell(cell);
    return true;
}

void QVNavGuiBoard::dragToCell(int i) {
    // A drag straight off a ship of the panel (a mouse does not wait for the press) picks that
    // ship up as a press on it would.
    if (!isCarryingShip && !dragCells && !isPencilmarksMode && !gestureLaysWater &&
        getCellIndexAt(gestureStartPoint) < 0) {
        if (eng::RefPtr<eng::Integer> length = getShipLengthAtPoint(gestureStartPoint)) {
            if (placingShipLength != length->getValue()) handleTapOnShipPanel(gestureStartPoint);
            if (placingShipLength == length->getValue()) {
                isCarryingShip = true;
                carryPath.clear();
                carriedCells.clear();
            }
        }
    }
    if (isCarryingShip) {
        carryShipTo(i);
        return;
    }
    const int startCell = getCellIndexAt(gestureStartPoint);
    const int null = navBoard->nullValue();

    // Dragging in pencil-mark mode erases marks, the start cell's included.
    if (isPencilmarksMode) {
        if (!dragCells) {
            dragCells = QVGenModelIntSet::create();
            navBoard->startHistoryGroup();
        }
        if (i != startCell && startCell >= 0 && navBoard->getCellPencilmark(startCell) != QVNavCellValue::Empty) {
            clearPencilmark(startCell);
        }
        if (navBoard->getCellPencilmark(i) != QVNavCellValue::Empty) clearPencilmark(i);
        return;
    }

    const int v = navBoard->getCellCurrent(i);
    if (qvnav::isGiven(v) || i == lastDraggedCell) return;

    if (!dragCells) {
        // The first painting step of the gesture.
        if (isTapThenDrag) {
            // The tap's change is taken back: the drag paints from the value before it.
            navBoard->openHistoryGroup();
            navBoard->undo(true);
            navBoard->endHistoryGroup();
        }
        navBoard->startHistoryGroup();
        dragCells = QVGenModelIntSet::create();
        if (i != startCell) {
            if (gestureLaysWater) {
                // The secondary button's drag lays water from the cell it began on (or the
                // first it reaches), and takes water away when that cell held water.
                dragSourceValue = startCell >= 0 ? navBoard->getCellCurrent(startCell) : null;
                dragTargetValue = dragSourceValue == null ? null : waterStrokeValue(dragSourceValue);
            } else if (placingShipLength > 0) {
                dragSourceValue = qvnav::toInt(QVNavCellValue::Empty);
                dragTargetValue = qvnav::toInt(QVNavCellValue::Ship);
            } else if (isTapThenDrag) {
                dragSourceValue = valueBeforeTap;
                dragTargetValue = getCellNextValue(getCellNextValue(valueBeforeTap));
            } else {
                dragSourceValue = startCell >= 0 ? navBoard->getCellCurrent(startCell) : null;
                dragTargetValue = getCellNextValue(dragSourceValue);
            }
            if (startCell >= 0 && canDragToCell(startCell)) paintCell(startCell);
        }
        if (dragSourceValue == null && !gestureLaysWater) {
            if (isTapThenDrag) {
                dragSourceValue = valueBeforeTap;
                dragTargetValue = getCellNextValue(getCellNextValue(valueBeforeTap));
            } else {
                dragSourceValue = v;
                dragTargetValue = getCellNextValue(v);
            }
        }
        if (gestureLaysWater && dragSourceValue == null) {
            dragSourceValue = v;
            dragTargetValue = waterStrokeValue(v);
        }
    }

    if ((placingShipLength == 0 || placingCells->containsValue(i)) && canDragToCell(i)) {
        if (dragLineCells) fillShipLineUpTo(i);
        lastDraggedCell = i;
        paintCell(i);
    }
}

void QVNavGuiBoard::fillShipLineUpTo(int i) {
    // A ship drag that strayed off its line and comes back to it further along paints the
    // line from the last cell it painted there: one drag makes no ship with gaps.
    if (lastDraggedCell < 0 || !dragLineCells->containsValue(lastDraggedCell)) return;
    eng::RefPtr<QVGenModelPosition> from = navBoard->getCellPosition(lastDraggedCell);
    eng::RefPtr<QVGenModelPosition> to = navBoard->getCellPosition(i);
    const bool sameRow = from->getRow() == to->getRow(), sameCol = from->getCol() == to->getCol();
    if (sameRow == sameCol) return;
    const int along = sameRow ? to->getCol() - from->getCol() : to->getRow() - from->getRow();
    const int step = along > 0 ? 1 : -1;
    for (int k = step; k != along; k += step) {
        const int cell = sameRow ? navBoard->getCellIndex(from->getRow(), from->getCol() + k)
                                 : navBoard->getCellIndex(from->getRow() + k, from->getCol());
        if (cell < 0 || !dragLineCells->containsValue(cell)) continue;
        if ((placingShipLength == 0 || placingCells->containsValue(cell)) && canDragToCell(cell)) paintCell(cell);
    }
}

bool QVNavGuiBoard::canDragToCell(int i) {
    const int v = navBoard->getCellCurrent(i);
    if (qvnav::isGiven(v)) return false;
    // Erasing reaches every changeable cell; the secondary button erases water only.
    if (dragTargetValue == QVNavCellValue::Empty) return !gestureLaysWater || v == QVNavCellValue::Water;
    // A drag that started on an empty cell paints only empty cells.
    const bool fromFilledOrOntoEmpty = dragSourceValue != QVNavCellValue::Empty || v == QVNavCellValue::Empty;
    if (dragTargetValue == QVNavCellValue::Water) return fromFilledOrOntoEmpty && v != QVNavCellValue::Water;
    if (dragTargetValue == QVNavCellValue::Ship) {
        if (!fromFilledOrOntoEmpty || (v != QVNavCellValue::Empty && v != QVNavCellValue::Water)) return false;
        // Ships are straight: from the second cell on the drag keeps to one line.
        if (dragLineCells) return dragLineCells->containsValue(i);
        return !dragCells || dragCells->count() == 0 || dragCells->containsValue(i) ||
               createListOfPossibleShipCellsWithNewCell(i);
    }
    return false;
}

bool QVNavGuiBoard::createListOfPossibleShipCellsWithNewCell(int i) {
    if (!dragCells || dragCells->count() == 0) return false;
    const int first = *dragCells->begin();
    eng::RefPtr<QVGenModelPosition> f = navBoard->getCellPosition(first);
    eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(i);
    bool vertical = false;
    if (f->getCol() == p->getCol()) {
        vertical = true;
    } else if (f->getRow() != p->getRow()) {
        // Diagonal from the first cell: no line yet.
        return false;
    }
    dragLineCells = QVGenModelIntSet::create();
    dragLineCells->addValue(first);
    // The line through the first cell, along the drag.
    const QVNavGridSize grid{navBoard->getRowsCount(), navBoard->getColsCount()};
    const int start = grid.index(f->getRow(), f->getCol());
    const QVNavGridLine way = grid.line(vertical, grid.lineOf(vertical, start));
    const int from = grid.placeInLine(vertical, start);
    auto consider = [&](int k) {
        const int position = way.cell(k);
        const int cell = navBoard->getCellIndex(grid.rowOf(position), grid.colOf(position));
        if (cell < 0) return;
        const int v = navBoard->getCellCurrent(cell);
        if (v == QVNavCellValue::Empty || qvnav::isShip(v) || (v == QVNavCellValue::Water && dragSourceValue != QVNavCellValue::Empty)) dragLineCells->addValue(cell);
    };
    // Outwards from the first cell to both edges; cells that do not qualify do not stop it.
    for (int k = from - 1; k >= 0; --k) consider(k);
    for (int k = from + 1; k < way.length; ++k) consider(k);
    return true;
}

// --- carrying a ship from the panel -------------------------------------------------------

bool QVNavGuiBoard::canCarriedShipCover(int cell) const {
    // The cells the carried ship covers now count as empty: it may be moved over them.
    if (!placingCells->containsValue(cell)) return false;
    return navBoard->getCellCurrent(cell) == qvnav::toInt(QVNavCellValue::Empty) ||
           std::find(carriedCells.begin(), carriedCells.end(), cell) != carriedCells.end();
}

std::vector<int> QVNavGuiBoard::carriedShipRun() const {
    // The last straight stretch of the way: back from the cell under the finger while the
    // way keeps to that cell's row or column, one cell at a time.
    std::vector<int> line;
    if (carryPath.empty()) return line;
    const int n = static_cast<int>(carryPath.size());
    line.push_back(carryPath.back());
    int rowStep = 0, colStep = 0;
    for (int k = n - 2; k >= 0; --k) {
        eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(carryPath[qvnav::idx(k)]);
        eng::RefPtr<QVGenModelPosition> q = navBoard->getCellPosition(line.back());
        const int dr = p->getRow() - q->getRow(), dc = p->getCol() - q->getCol();
        if (std::abs(dr) + std::abs(dc) != 1) break;
        if (rowStep == 0 && colStep == 0) {
            rowStep = dr;
            colStep = dc;
        } else if (dr != rowStep || dc != colStep) {
            break;
        }
        line.push_back(carryPath[qvnav::idx(k)]);
    }
    std::reverse(line.begin(), line.end());
    // The longest stretch of it the ship can cover (the later of equal ones), at most as long
    // as the ship and nearest the finger.
    std::vector<int> best, current;
    for (int cell : line) {
        if (canCarriedShipCover(cell)) {
            current.push_back(cell);
        } else {
            current.clear();
        }
        if (!current.empty() && current.size() >= best.size()) best = current;
    }
    const size_t length = static_cast<size_t>(std::max(placingShipLength, 0));
    if (best.size() > length) best.erase(best.begin(), best.end() - static_cast<long>(length));
    return best;
}

void QVNavGuiBoard::carryShipTo(int cell) {
    if (carryPath.empty() || carryPath.back() != cell) carryPath.push_back(cell);
    // The ship lies where the way last ran straight, and goes with the finger; once it is
    // laid whole, only another whole place moves it (a hand that wavers as it lets go does
    // not).
    std::vector<int> run = carriedShipRun();
    const size_t whole = static_cast<size_t>(std::max(placingShipLength, 0));
    if (run == carriedCells || (carriedCells.size() == whole && run.size() != whole)) return;
    if (!dragCells) {
        navBoard->startHistoryGroup();
        dragCells = QVGenModelIntSet::create();
        dragSourceValue = qvnav::toInt(QVNavCellValue::Empty);
        dragTargetValue = qvnav::toInt(QVNavCellValue::Ship);
    }
    for (int laid : carriedCells) {
        if (std::find(run.begin(), run.end(), laid) != run.end()) continue;
        navBoard->setCellCurrent(laid, qvnav::toInt(QVNavCellValue::Empty), true, nullptr);
        dragCells->removeValue(laid);
    }
    for (int target : run) {
        if (navBoard->getCellCurrent(target) == qvnav::toInt(QVNavCellValue::Empty)) paintCell(target);
    }
    carriedCells = run;
    lastDraggedCell = cell;
}

// --- end ---------------------------------------------------------------------------------

bool QVNavGuiBoard::handleEndGesture(const eng::Point&) {
    if (!hasBoard()) return true;
    // From here no drag counts as painting, so what follows is auto-filled at once.
    if (dragCells) dragCells->removeAllValues();

    if (deferredAutoFillCells->count() > 0) {
        eng::RefPtr<QVGenModelIntSet> deferred = deferredAutoFillCells->copy();
        if (isAutofillOn) {
            for (int cell : *deferred) {
                const int value = navBoard->getCellCurrent(cell);
                if (value == QVNavCellValue::Ship) addWaterCellToShip(cell);
                if (navBoard->getCellCurrent(cell) != QVNavCellValue::Empty) checkRowColumnForCell(cell);
            }
        }
        for (int cell : *deferred) updateCell(cell);
    }
    deferredAutoFillCells->removeAllValues();

    // Conflicts the gesture made turn red a moment after the finger lifts.
    if (pendingConflictCells->count() > 0) {
        eng::RefPtr<QVGenModelIntSet> pending = pendingConflictCells->copy();
        QVAppUtils::performSelector(this, &QVNavGuiBoard::showInvalidShips, kRefreshDelay,
                                    pending.get(), 0);
    }
    pendingConflictCells->removeAllValues();

    isGestureActive = false;
    lastDraggedCell = -1;
    dragSourceValue = dragTargetValue = navBoard->nullValue();
    if (dragCells) {
        navBoard->endHistoryGroup();
        dragCells = nullptr;
        // A ship carried over the board and let go where none can lie leaves no step.
        if (isCarryingShip && carriedCells.empty()) {
            while (navBoard->getIsInGroupUpdate()) navBoard->endHistoryGroup();
            navBoard->undo(true);
        }
    }
    isPressActive = false;
    isCarryingShip = false;
    gestureLaysWater = false;
    carryPath.clear();
    carriedCells.clear();
    dragLineCells = nullptr;
    // Whatever the gesture opened is closed: one gesture, one step.
    while (navBoard->getIsInGroupUpdate()) navBoard->endHistoryGroup();

    // A quick series of gestures refreshes the panel and the hints once, after the last.
    QVAppUtils::cancelPerformSelector(kDelayedPanelTag);
    QVAppUtils::performSelector(this, &QVNavGuiBoard::updateShipsPanel, kRefreshDelay, kDelayedPanelTag);
    QVAppUtils::cancelPerformSelector(kDelayedHintsTag);
    QVAppUtils::performSelector(this, &QVNavGuiBoard::updateHints, kRefreshDelay, kDelayedHintsTag);

    updateCursor();
    QVAppUtils::performSelector(this, &QVNavGuiBoard::removeTapsOnGivenElement, kGivenTapFlashDelay, 0);
    return true;
}

// --- two fingers ---------------------------------------------------------------------------

bool QVNavGuiBoard::handleMultiBeginGesture(const eng::Point& cursorPosition) {
    // On a board that zooms, a second finger makes a pinch or a pan of what the first one
    // began: whatever that first finger painted is taken back, so the two write nothing.
    if (isZoomEnabled && hasBoard() && dragCells && dragCells->count() > 0) {
        while (navBoard->getIsInGroupUpdate()) navBoard->endHistoryGroup();
        dragCells = nullptr;
        navBoard->undo(true);
    }
    return QVGenGuiBoard::handleMultiBeginGesture(cursorPosition);
}

bool QVNavGuiBoard::handleZoomGesture(const eng::Point& cursorPosition, float factor) {
    if (!isZoomEnabled) return true;
    return QVGenGuiBoard::handleZoomGesture(cursorPosition, factor);
}

bool QVNavGuiBoard::handlePanGesture(const eng::Point& cursorPosition, const eng::Point& delta) {
    if (!isZoomEnabled) return true;
    return QVGenGuiBoard::handlePanGesture(cursorPosition, delta);
}

void QVNavGuiBoard::onSelectedCellChanged(eng::Ref*) { resetTapCycle(); }

void QVNavGuiBoard::onActionPencilmarksToggle(eng::Ref*) {
    isPencilmarksMode = !isPencilmarksMode;
    resetTapCycle();
}
