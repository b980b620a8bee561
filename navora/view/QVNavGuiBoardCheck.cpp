// What the ship board view does for the player beyond drawing and touches: checking the board
// on request, colouring the hints of full lines, filling water automatically, reading the
// host's settings, and the host's actions (undo, redo, restart, show solution, check).
#include "engine/platform/UserDefault.h"
#include "generic/app/QVGenPuzzle.h"
#include "navora/view/QVNavGuiBoard.h"

namespace {

// The file name that createShipNodeSegment and createWaterNode store as a sprite's user object. A
// null node, or one without such a string, gives an empty string, which matches no cell image.
std::string imageNameOf(const eng::Node* node) {
    auto* name = node ? dynamic_cast<eng::String*>(node->getUserObject()) : nullptr;
    return name ? name->getString() : std::string();
}

// The image the solution's part of a ship cell is shown with; null for parts that have none
// to compare (ShipSegmentNone).
const char* imageOfSolutionPart(int part) {
    // The known parts are listed because imageForShape falls back to the middle part's image, so
    // passing ShipSegmentNone on would judge a cell as if a middle part were expected there.
    switch (part) {
        case ShipSegmentSingle:
        case ShipSegmentUp:
        case ShipSegmentDown:
        case ShipSegmentLeft:
        case ShipSegmentRight:
        case ShipSegmentMiddle:
            return QVNavGuiBoard::imageForShape(part);
        default:
            return nullptr;
    }
}

}  // namespace

// Compares what is drawn, not the model: the image name kept on the sprite against the image of
// the solution's part. A cell for which the solution holds no part contradicts it whatever is
// shown; a part without an image of its own never does. An undetermined square carries the same
// image name as a middle part, so the two count as equal here.
bool QVNavGuiBoard::shapeContradictsSolution(int cell, eng::Sprite* sprite) const {
    eng::IntDictionary* parts = navBoard->getSolutionShipsParts();
    auto* part = parts ? dynamic_cast<eng::Integer*>(parts->objectForKey(cell)) : nullptr;
    if (!part) return true;
    const char* image = imageOfSolutionPart(part->getValue());
    return image && imageNameOf(sprite) != image;
}

// --- checking ----------------------------------------------------------------------------

void QVNavGuiBoard::checkPuzzle() {
    QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
    if (puzzle) puzzle->setPlayTimePaused(true);

    // Marks of an earlier check go first. Only the cells found wrong now are redrawn below, so an
    // old cross on a cell since corrected would otherwise stay.
    errorCells->removeAllValues();
    eng::Node* errors = childLayer(kTagErrors);
    if (errors) errors->removeAllChildren();
    eng::Node* cells = childLayer(kTagCells);
    if (navBoard && cells && errors) {
        for (int i = 0; i < navBoard->getCellsCount(); ++i) {
            const int v = navBoard->getCellCurrent(i), w = navBoard->getCellSolution(i);
            bool wrong = false;
            if (v == QVNavCellValue::Ship && w == QVNavCellValue::Ship) {
                // A right ship cell is wrong only when its shown shape contradicts the
                // solution (shown at full size: the small undetermined square is not judged).
                auto* sprite = dynamic_cast<eng::Sprite*>(cells->getChildByTag(i));
                if (sprite && sprite->getScale() >= 1) wrong = shapeContradictsSolution(i, sprite);
            } else if (v != w && v != QVNavCellValue::Empty) {
                wrong = true;
            }
            if (wrong) errorCells->addValue(i);
        }
        // The crosses are drawn by updateCell, which looks each cell up in errorCells, so the set
        // must be complete before this loop. The loop runs over a copy and does not depend on the
        // live set staying unchanged.
        eng::RefPtr<QVGenModelIntSet> wrongCells = errorCells->copy();
        for (int cell : *wrongCells) updateCell(cell);
    }

    // The clock runs again unless the board is solved, in which case it stays paused.
    if (puzzle && puzzle->getBoard()) puzzle->setPlayTimePaused(puzzle->getBoard()->getIsSolved());
}

// --- hints -------------------------------------------------------------------------------

void QVNavGuiBoard::updateHints() {
    if (!hasHintSprites) return;
    for (size_t i = 0; i < hintSprites.size(); ++i) updateHintCell(static_cast<int>(i));
}

// Colours one line's clue from the cells as they are shown now, so the cell sprites must be up to
// date before this is called. A line with an empty cell keeps the plain colour.
void QVNavGuiBoard::updateHintCell(int index) {
    eng::Sprite* sprite = getHintSprite(index);
    if (!sprite || !navBoard) return;
    // The rows' clues come first, then the columns'.
    const QVNavGridSize grid{navBoard->getRowsCount(), navBoard->getColsCount()};
    // With 10 rows, index 3 is row 3 and index 12 is column 2.
    const bool isColumn = index >= grid.rows;
    const int line = isColumn ? index - grid.rows : index;
    eng::Node* cells = childLayer(kTagCells);

    bool full = true;
    int ships = 0, wrong = 0;
    for (int position : grid.line(isColumn, line)) {
        const int cell = navBoard->getCellIndex(grid.rowOf(position), grid.colOf(position));
        if (cell < 0) continue;
        const int v = navBoard->getCellCurrent(cell);
        if (v == QVNavCellValue::Empty) {
            // The counts are incomplete after this break, but they are only read when the line is
            // full.
            full = false;
            break;
        }
        // With the setting off only fullness matters, so the counting and the comparison with the
        // solution are skipped.
        if (!isCompletedLinesOn) continue;
        if (qvnav::isShip(v)) ++ships;
        // Only the player's own ship cells are compared with the solution; given ones count
        // towards ships but are not judged.
        auto* shown = v == QVNavCellValue::Ship && cells ? dynamic_cast<eng::Sprite*>(cells->getChildByTag(cell)) : nullptr;
        if (!shown) continue;
        // A cell whose neighbours give it a shape is judged by that shape, which also catches a
        // ship cell where the solution has no part. Without a shape, only the solution's value can
        // be compared.
        if (navBoard->getIncompleteShipSegment(cell) != ShipSegmentNone) {
            if (shapeContradictsSolution(cell, shown)) ++wrong;
        } else if (navBoard->getCellSolution(cell) != QVNavCellValue::Ship) {
            ++wrong;
        }
    }
    const int hint = navBoard->getHintValueForLine(isColumn, line);
    eng::Color3B colour = kShipColor;
    if (full) {
        // For a clue of 4, a full line with 3 ship cells turns to the conflict colour, and so does
        // one with 4 of which one is wrong. With the setting off, both get the completed colour.
        colour = isCompletedLinesOn && (ships != hint || wrong > 0) ? kConflictColor : kCompletedLineColor;
    }
    sprite->setColor(colour);
    sprite->setVisible(true);
}

// --- auto-fill ---------------------------------------------------------------------------

void QVNavGuiBoard::addWaterToEmptyCell(int row, int col) {
    if (!navBoard || row < 0 || col < 0 || row >= navBoard->getRowsCount() ||
        col >= navBoard->getColsCount()) {
        return;
    }
    const int cell = navBoard->getCellIndex(row, col);
    if (cell < 0 || navBoard->getCellCurrent(cell) != QVNavCellValue::Empty) return;
    navBoard->setCellCurrent(cell, qvnav::toInt(QVNavCellValue::Water), true, nullptr);
    // The cell now has a value, so its pencil mark is cleared.
    navBoard->setCellPencilmark(cell, qvnav::toInt(QVNavCellValue::Empty), true);
}

// Expects a ship cell and does not test for it; autoFillCellsWithWater filters before calling.
void QVNavGuiBoard::addWaterCellToShip(int cell) {
    // Replaying history brings its own water back; it must not make new.
    if (!navBoard || navBoard->getIsInUndoUpdate() || navBoard->getIsInRedoUpdate()) return;
    eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(cell);
    const int r = p->getRow(), c = p->getCol();
    // Ships never touch diagonally.
    addWaterToEmptyCell(r - 1, c - 1);
    addWaterToEmptyCell(r + 1, c - 1);
    addWaterToEmptyCell(r + 1, c + 1);
    addWaterToEmptyCell(r - 1, c + 1);
    // A given part also names its water sides; a middle part names none for sure.
    if (navBoard->getCellSolution(cell) != QVNavCellValue::GivenShip) return;
    eng::IntDictionary* parts = navBoard->getGivenShipsParts();
    auto* part = parts ? dynamic_cast<eng::Integer*>(parts->objectForKey(cell)) : nullptr;
    if (!part || part->getValue() == ShipSegmentMiddle) return;
    const int sides[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
    for (const auto& side : sides) {
        if (navBoard->getIsWaterCell(side[0], side[1], true)) addWaterToEmptyCell(side[0], side[1]);
    }
}

// Fills a row's empty cells once its ship cells, given ones included, equal the clue. A clue of 2
// with two ship cells turns the rest to water, and a clue of 0 fills a row without ships at once.
// Too few or too many ship cells change nothing.
void QVNavGuiBoard::checkRow(int row) {
    if (!navBoard || row < 0 || row >= navBoard->getRowsCount()) return;
    const int cols = navBoard->getColsCount();
    int ships = 0;
    for (int c = 0; c < cols; ++c) {
        const int cell = navBoard->getCellIndex(row, c);
        if (cell >= 0 && qvnav::isShip(navBoard->getCellCurrent(cell))) ++ships;
    }
    if (ships != navBoard->getHintValueForRow(row)) return;
    for (int c = 0; c < cols; ++c) addWaterToEmptyCell(row, c);
}

// The same rule as checkRow, applied to a column.
void QVNavGuiBoard::checkCol(int col) {
    if (!navBoard || col < 0 || col >= navBoard->getColsCount()) return;
    const int rows = navBoard->getRowsCount();
    int ships = 0;
    for (int r = 0; r < rows; ++r) {
        const int cell = navBoard->getCellIndex(r, col);
        if (cell >= 0 && qvnav::isShip(navBoard->getCellCurrent(cell))) ++ships;
    }
    if (ships != navBoard->getHintValueForCol(col)) return;
    for (int r = 0; r < rows; ++r) addWaterToEmptyCell(r, col);
}

void QVNavGuiBoard::checkRowColumnForCell(int cell) {
    // As in addWaterCellToShip, a replayed step must not create water of its own.
    if (!navBoard || navBoard->getIsInUndoUpdate() || navBoard->getIsInRedoUpdate()) return;
    eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(cell);
    checkCol(p->getCol());
    checkRow(p->getRow());
}

void QVNavGuiBoard::autoFillCellsWithWater() {
    if (!navBoard) return;
    for (int i = 0; i < navBoard->getCellsCount(); ++i) {
        if (qvnav::isShip(navBoard->getCellCurrent(i))) addWaterCellToShip(i);
    }
}

// One pass is enough: filling adds only water, so it cannot change the ship count of a line
// checked earlier or later.
void QVNavGuiBoard::doAutoCompleteRowsColumns() {
    if (!navBoard) return;
    for (int r = 0; r < navBoard->getRowsCount(); ++r) checkRow(r);
    for (int c = 0; c < navBoard->getColsCount(); ++c) checkCol(c);
}

// --- preferences -------------------------------------------------------------------------

void QVNavGuiBoard::updatePreferences() {
    isZoomEnabled = false;
    eng::UserDefault* defaults = eng::UserDefault::getInstance();

    const bool leftHanded = defaults->getBoolForKey(SETTINGS_LEFT_HANDED, false);
    const bool handednessChanged = leftHanded != isLeftHanded;
    isLeftHanded = leftHanded;

    // Switching auto-fill on fills the whole board at once, as one undo step.
    const bool autofill = defaults->getBoolForKey(SETTINGS_AUTOFILL, false);
    // Compares with the previous setting, so isAutofillOn may only be assigned after this block.
    // Switching auto-fill off removes no water, and a solved board is left alone.
    if (autofill && autofill != isAutofillOn && navBoard && !navBoard->getIsSolved()) {
        navBoard->startHistoryGroup();
        autoFillCellsWithWater();
        doAutoCompleteRowsColumns();
        navBoard->endHistoryGroup();
    }
    isAutofillOn = autofill;

    isCompletedLinesOn = defaults->getBoolForKey(SETTINGS_COMPLETED_LINES, false);
    // Read before updateAll, because the redrawing of ship cells compares and adds their marks
    // according to this flag.
    isConflictMarksOn = defaults->getBoolForKey(SETTINGS_CONFLICT_MARKS, false);

    QVGenGuiBoard::updatePreferences();

    // No gesture is under way whose end would paint pending conflicts, so they are painted red
    // during this redraw. The flag is dropped right after, so that later moves wait again.
    paintConflictsNow = true;
    updateAll();
    paintConflictsNow = false;

    if (handednessChanged && hasBoard()) pan(getPosition(), nullptr, getScale(), getWinSize());
    if (placingShipLength > 0) endPlacingShips();
}

// --- the host's actions ------------------------------------------------------------------

void QVNavGuiBoard::onActionUndo(eng::Ref*) {
    if (!navBoard) return;
    // A finger still on the board: its gesture ends first, so this acts on whole steps.
    endTrackedTouches();
    paintConflictsNow = true;
    resetTapCycle();
    navBoard->undo(false);
    paintConflictsNow = false;
    updateShipsPanel();
    updateHints();
    if (placingShipLength > 0) endPlacingShips();
}

// Mirrors onActionUndo, with the same order of steps.
void QVNavGuiBoard::onActionRedo(eng::Ref*) {
    if (!navBoard) return;
    endTrackedTouches();
    paintConflictsNow = true;
    resetTapCycle();
    navBoard->redo();
    paintConflictsNow = false;
    updateShipsPanel();
    updateHints();
    if (placingShipLength > 0) endPlacingShips();
}

void QVNavGuiBoard::onActionRestart(eng::Ref*) {
    if (!navBoard) return;
    endTrackedTouches();
    resetTapCycle();
    isPencilmarksMode = false;
    navBoard->clear();
    // Pencil marks are emptied separately, in the model and in their layer, so that neither keeps
    // marks the other has lost.
    if (eng::Array* marks = navBoard->getPencilmarks()) marks->removeAllObjects();
    if (pencilmarksLayer) pencilmarksLayer->removeAllChildren();
    // With auto-fill on, the cleared board gets its automatic water again, grouped as one history
    // step. This precedes updateHints because the clue colours depend on which lines are full.
    if (isAutofillOn) {
        navBoard->startHistoryGroup();
        autoFillCellsWithWater();
        doAutoCompleteRowsColumns();
        navBoard->endHistoryGroup();
    }
    updateHints();
    updateShipsPanel();
    if (placingShipLength > 0) endPlacingShips();
}

void QVNavGuiBoard::onActionShowSolution(eng::Ref*) {
    if (!navBoard) return;
    endTrackedTouches();
    resetTapCycle();
    // Ship placing and pencil mode end before solve changes the board, so neither mode is still
    // active when the solution appears.
    if (placingShipLength > 0) endPlacingShips();
    isPencilmarksMode = false;
    navBoard->solve();
}

void QVNavGuiBoard::onActionCheckPuzzle(eng::Ref*) { checkPuzzle(); }
