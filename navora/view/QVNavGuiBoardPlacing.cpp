// Placing ships from the panel: which panel ship a touch hits, choosing a length (and ending
// the choice), and the search for the cells where a ship of that length can still go, with
// the veil over all other cells.
#include <vector>

#include "navora/view/QVNavGuiBoard.h"

using qvnav::idx;

namespace {

const char* const kSymbolsImage = "sym32.png";
const eng::Rect kSolidTexel(2, 2, 1, 1);

}  // namespace

// --- the ships panel ---------------------------------------------------------------------

void QVNavGuiBoard::detectedTapGesture(const eng::Point& point) { handleTapOnShipPanel(point); }

void QVNavGuiBoard::detectedPressGesture(const eng::Point& point) { handleTapOnShipPanel(point); }

eng::RefPtr<eng::Integer> QVNavGuiBoard::getShipLengthAtPoint(const eng::Point& point) const {
    for (long length : shipsPanel->allKeys()) {
        auto* ships = dynamic_cast<eng::Array*>(shipsPanel->objectForKey(length));
        if (!ships) continue;
        for (const auto& shipObject : *ships) {
            auto* ship = dynamic_cast<eng::Array*>(shipObject.get());
            if (!ship) continue;
            for (const auto& spriteObject : *ship) {
                auto* sprite = dynamic_cast<eng::Node*>(spriteObject.get());
                if (sprite && sprite->getBoundingBox().containsPoint(point)) {
                    return eng::Integer::create(static_cast<int>(ship->count()));
                }
            }
        }
    }
    return nullptr;
}

void QVNavGuiBoard::handleTapOnShipPanel(const eng::Point& point) {
    if (!hasBoard()) return;
    eng::RefPtr<eng::Integer> hit = getShipLengthAtPoint(point);
    // Off the panel: any placing already ended when the touch began.
    if (!hit) return;
    const int length = hit->getValue();
    auto* ships = dynamic_cast<eng::Array*>(shipsPanel->objectForKey(length));
    const int panelShips = ships ? static_cast<int>(ships->count()) : 0;
    const auto placed = solvedShipsCount.find(length);
    const int onBoard = placed == solvedShipsCount.end() ? 0 : placed->second;
    if (length == placingShipLength) {
        // A second tap on the chosen row ends placing.
        endPlacingShips();
    } else if (onBoard == panelShips) {
        // Every ship of this length is on the board already.
        endPlacingShips();
    } else {
        if (placingShipLength > 0) endPlacingShips();
        beginPlacingShips(length);
    }
}

void QVNavGuiBoard::beginPlacingShips(int length) {
    if (!hasBoard()) return;
    placingShipLength = length;
    updateShipsPanel();
    placingCells->removeAllValues();
    if (placingLayer) placingLayer->removeAllChildren();
    // The refresh may find every ship of the length placed already: then there is nothing
    // to place.
    if (placingShipLength == 0) return;

    const std::vector<int> fromGivenEnds = assumeShipCellsNextToGivenEnds();
    const std::vector<int> fromMarks = assumePencilmarkedCells();
    std::vector<int> rowShips, colShips;
    countShipCellsPerLine(&rowShips, &colShips);
    for (int row = 0; row < navBoard->getRowsCount(); ++row) collectPlacingLine(row, false, length, rowShips, colShips);
    for (int col = 0; col < navBoard->getColsCount(); ++col) collectPlacingLine(col, true, length, rowShips, colShips);
    veilCellsWithoutPlace();
    // Back to the player's grid: the marks' cells first, then the given ends' neighbours.
    for (int cell : fromMarks) navBoard->changeCellToEmptyCell(cell);
    for (int cell : fromGivenEnds) navBoard->changeCellToEmptyCell(cell);
}

std::vector<int> QVNavGuiBoard::assumeShipCellsNextToGivenEnds() {
    // A given end implies the ship cell next to it: treat it as a ship cell for the search.
    std::vector<int> assumed;
    eng::IntDictionary* parts = navBoard->getGivenShipsParts();
    if (!parts) return assumed;
    const int rows = navBoard->getRowsCount(), cols = navBoard->getColsCount();
    for (long key : parts->allKeys()) {
        auto* part = dynamic_cast<eng::Integer*>(parts->objectForKey(key));
        if (!part) continue;
        eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(static_cast<int>(key));
        int row = p->getRow(), col = p->getCol();
        switch (part->getValue()) {
            case ShipSegmentUp: ++row; break;
            case ShipSegmentDown: --row; break;
            case ShipSegmentLeft: ++col; break;
            case ShipSegmentRight: --col; break;
            default: continue;
        }
        if (row < 0 || row >= rows || col < 0 || col >= cols) continue;
        const int neighbour = navBoard->getCellIndex(row, col);
        if (neighbour < 0 || navBoard->getCellCurrent(neighbour) != QVNavCellValue::Empty) continue;
        assumed.push_back(neighbour);
        navBoard->changeCellToShipCell(neighbour);
    }
    return assumed;
}

std::vector<int> QVNavGuiBoard::assumePencilmarkedCells() {
    // Pencil marks on empty cells count as what they mark; cells with a value keep it.
    std::vector<int> assumed;
    for (int cell = 0; cell < navBoard->getCellsCount(); ++cell) {
        if (navBoard->getCellCurrent(cell) != QVNavCellValue::Empty) continue;
        const int mark = navBoard->getCellPencilmark(cell);
        if (mark == QVNavCellValue::Water) {
            assumed.push_back(cell);
            navBoard->changeCellToWaterCell(cell);
        } else if (mark == QVNavCellValue::Ship) {
            assumed.push_back(cell);
            navBoard->changeCellToShipCell(cell);
        }
    }
    return assumed;
}

void QVNavGuiBoard::countShipCellsPerLine(std::vector<int>* rowShips, std::vector<int>* colShips) const {
    const int rows = navBoard->getRowsCount(), cols = navBoard->getColsCount();
    rowShips->assign(idx(rows), 0);
    colShips->assign(idx(cols), 0);
    for (int cell = 0; cell < navBoard->getCellsCount(); ++cell) {
        if (!qvnav::isShip(navBoard->getCellCurrent(cell))) continue;
        eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(cell);
        if (p->getRow() < 0 || p->getRow() >= rows || p->getCol() < 0 || p->getCol() >= cols) continue;
        ++(*rowShips)[idx(p->getRow())];
        ++(*colShips)[idx(p->getCol())];
    }
}

void QVNavGuiBoard::veilCellsWithoutPlace() {
    // A half-transparent grey square over every cell where the ship cannot go.
    if (!placingLayer) return;
    const int rows = navBoard->getRowsCount();
    const float s = static_cast<float>(getCellSize());
    for (int cell = 0; cell < navBoard->getCellsCount(); ++cell) {
        if (placingCells->containsValue(cell)) continue;
        eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(cell);
        eng::RefPtr<eng::Sprite> veil = eng::Sprite::create(kSymbolsImage, kSolidTexel);
        if (!veil) continue;
        veil->setColor(kVeilColor);
        veil->setOpacity(128);
        veil->setScale(s);
        veil->setAnchorPoint(eng::Point(0, 0));
        veil->setPosition(eng::Point(p->getCol() * s, (rows - 1 - p->getRow()) * s));
        placingLayer->addChild(veil.get());
    }
}

void QVNavGuiBoard::collectPlacingLine(int line, bool isColumn, int length,
                                       const std::vector<int>& rowShips,
                                       const std::vector<int>& colShips) {
    const QVNavGridSize grid{navBoard->getRowsCount(), navBoard->getColsCount()};
    const std::vector<int>& shipsOfLines = isColumn ? colShips : rowShips;
    const std::vector<int>& shipsOfCrossingLines = isColumn ? rowShips : colShips;
    const int hint = navBoard->getHintValueForLine(isColumn, line);
    const int ships = shipsOfLines[idx(line)];
    if (hint < length || hint - ships < 0) return;
    QVGenModelIntSet* completed = navBoard->getCompletedShipsCellsIndexes();

    eng::RefPtr<QVGenModelIntSet> run = QVGenModelIntSet::create();
    int runShips = 0;
    auto closeRun = [&]() {
        if (run->count() >= length && (ships == 0 || hint + runShips - ships >= length)) {
            eng::RefPtr<QVGenModelIntSet> places =
                navBoard->checkPlacement(run.get(), length, isColumn, line, hint);
            if (places) placingCells->addValues(places.get());
        }
        run = QVGenModelIntSet::create();
        runShips = 0;
    };
    for (int position : grid.line(isColumn, line)) {
        const int cell = navBoard->getCellIndex(grid.rowOf(position), grid.colOf(position));
        const int value = cell >= 0 ? navBoard->getCellCurrent(cell) : navBoard->nullValue();
        const bool ship = qvnav::isShip(value);
        // The crossing line must still have room for this cell.
        const int crossing = grid.lineOf(!isColumn, position);
        const int crossHint = navBoard->getHintValueForLine(!isColumn, crossing);
        const int crossShips = shipsOfCrossingLines[idx(crossing)];
        const bool candidate = cell >= 0 && crossHint + (ship ? 1 : 0) - crossShips >= 1 &&
                               (value == QVNavCellValue::Empty || ship) && !(completed && completed->containsValue(cell));
        if (candidate) {
            run->addValue(cell);
            if (ship) ++runShips;
        } else {
            closeRun();
        }
    }
    closeRun();
}

