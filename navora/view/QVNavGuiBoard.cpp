// The ship board view: construction, the notifications it follows, and the refresh of the
// whole board after data updates.
#include "navora/view/QVNavGuiBoard.h"

#include "engine/event/NotificationCenter.h"
#include "generic/app/QVAppUtils.h"
#include "generic/gui/QVGenGuiUtils.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/model/QVGenModelUpdateNotification.h"

using qvnav::idx;

const char* const QVNavGuiBoard::SETTINGS_LEFT_HANDED = "Settings-LeftHanded";
const char* const QVNavGuiBoard::SETTINGS_AUTOFILL = "Settings-Autofill";
const char* const QVNavGuiBoard::SETTINGS_COMPLETED_LINES = "Settings-CompletedLines";
const char* const QVNavGuiBoard::SETTINGS_CONFLICT_MARKS = "Settings-ConflictMarks";

const eng::Color3B QVNavGuiBoard::kShipColor(4, 64, 96);
const eng::Color3B QVNavGuiBoard::kWhite(255, 255, 255);
const eng::Color3B QVNavGuiBoard::kConflictColor(197, 16, 21);
const eng::Color3B QVNavGuiBoard::kBlack(0, 0, 0);
const eng::Color3B QVNavGuiBoard::kUndeterminedColor(178, 178, 178);
const eng::Color3B QVNavGuiBoard::kPlacedPanelColor(129, 159, 175);
const eng::Color3B QVNavGuiBoard::kCompletedLineColor(170, 170, 170);
const eng::Color3B QVNavGuiBoard::kVeilColor(200, 200, 200);
const eng::Color3B QVNavGuiBoard::kGivenPinColor(150, 150, 150);

QVNavGuiBoard::QVNavGuiBoard()
    : shipsPanel(eng::IntDictionary::create()),
      errorCells(QVGenModelIntSet::create()),
      pendingConflictCells(QVGenModelIntSet::create()),
      deferredAutoFillCells(QVGenModelIntSet::create()),
      placingCells(QVGenModelIntSet::create()),
      hintTextures(eng::Dictionary::create()) {}

QVNavGuiBoard::~QVNavGuiBoard() {
    // Nothing may reach a view that is going away.
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
}

eng::RefPtr<QVNavGuiBoard> QVNavGuiBoard::create() {
    eng::RefPtr<QVNavGuiBoard> view = eng::makeRef<QVNavGuiBoard>();
    if (!view->init()) return nullptr;
    return view;
}

bool QVNavGuiBoard::init() {
    if (!QVGenGuiBoard::init()) return false;
    navBoard = dynamic_cast<QVNavModelBoard*>(getModelBoard());
    setDeviceConstants();
    setGestureFlags();
    resetFieldsForInit();
    updatePreferences();
    registerNotifications();
    return true;
}

void QVNavGuiBoard::setDeviceConstants() {
    const float zoomFactor = QVGenGuiUtils::getZoomFactor();
    if (QVAppUtils::isDeviceTablet()) {
        boardMargin = 10 * zoomFactor;
        minCellSizeTablet = 64 / 2;
        maxZoomFactorTablet = 1.0f;
        shipsPanelGap = 14;
    } else {
        boardMargin = 4 * zoomFactor;
        minCellSizePhone = 32 / 2;
        maxZoomFactorPhone = 1.5f;
        shipsPanelGap = 8;
    }
    minCellSizeSolved = 48;
}

void QVNavGuiBoard::setGestureFlags() {
    // Taps and presses land on the touched cell; no cursor tip; the board is never zoomed or
    // panned by hand, so the stored scale and position are not restored either.
    isCellTapMode = true;
    isCursorTipPending = false;
    isZoomEnabled = false;
    longPressDelay = kLongPressDelay;
}

void QVNavGuiBoard::resetFieldsForInit() {
    isTapCycleActive = false;
    tapCount = 0;
    hintScale = 0;
    borderPoints.clear();
    gridPoints.clear();
    hasGridPoints = false;
    placingShipLength = 0;
    dragCells = nullptr;
    lastDraggedCell = -1;
    const int null = navBoard ? navBoard->nullValue() : QVGenModelBoard::kNullValue;
    dragSourceValue = null;
    dragTargetValue = null;
    borderLineWidth = 5;
}

void QVNavGuiBoard::registerNotifications() {
    auto* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, &QVNavGuiBoard::onPuzzleChanged, NOTIFY_CELL_CHANGED);
    center->addObserver(this, &QVNavGuiBoard::onDataUpdated, NOTIFY_SOLVED);
    center->addObserver(this, &QVNavGuiBoard::onDataUpdated, NOTIFY_CLEARED);
    center->addObserver(this, &QVNavGuiBoard::onCellChanged, NOTIFY_CELL_CHANGED);
    center->addObserver(this, &QVNavGuiBoard::onPencilmarkChanged, NOTIFY_PENCILMARKS);
    center->addObserver(this, &QVNavGuiBoard::onSelectedCellChanged, NOTIFY_SELECTED_CHANGED);
    center->addObserver(this, &QVNavGuiBoard::onActionUndo, NOTIFY_ACTION_UNDO);
    center->addObserver(this, &QVNavGuiBoard::onActionRedo, NOTIFY_ACTION_REDO);
    center->addObserver(this, &QVNavGuiBoard::onActionRestart, NOTIFY_ACTION_RESTART);
    center->addObserver(this, &QVNavGuiBoard::onActionShowSolution, NOTIFY_ACTION_SHOW_SOLUTION);
    center->addObserver(this, &QVNavGuiBoard::onActionCheckPuzzle, NOTIFY_ACTION_CHECK_PUZZLE);
    center->addObserver(this, &QVNavGuiBoard::onActionPencilmarksToggle,
                        NOTIFY_ACTION_PENCILMARKS_TOGGLE);
}

void QVNavGuiBoard::onPuzzleChanged(eng::Ref*) {}

eng::Sprite* QVNavGuiBoard::getHintSprite(int index) const {
    if (index < 0 || idx(index) >= hintSprites.size()) return nullptr;
    return hintSprites[idx(index)].get();
}

eng::Point QVNavGuiBoard::getShipsPanelHomePosition(const eng::Node* sprite) const {
    for (const auto& entry : shipsPanelHomePositions) {
        if (entry.first.get() == sprite) return entry.second;
    }
    return eng::Point();
}

eng::Point QVNavGuiBoard::cellCorner(int row, int col) const {
    const float s = static_cast<float>(getCellSize());
    const eng::Point origin = getCellsOrigin();
    return eng::Point(origin.x + col * s, origin.y - (s + row * s));
}

int QVNavGuiBoard::cellValue(int cell) const {
    return navBoard ? navBoard->getCellCurrent(cell) : QVGenModelBoard::kNullValue;
}

// --- view state ---------------------------------------------------------------------

void QVNavGuiBoard::loadGuiData(pugi::xml_node node) { QVGenGuiBoard::loadGuiData(node); }

void QVNavGuiBoard::saveGuiData(pugi::xml_node node) {
    QVGenGuiBoard::saveGuiData(node);
    if (placingShipLength > 0) endPlacingShips();
}

void QVNavGuiBoard::resetGuiData() {
    QVGenGuiBoard::resetGuiData();
    if (placingShipLength > 0) endPlacingShips();
}

void QVNavGuiBoard::onPuzzleReloading(eng::Ref* object) {
    isPencilmarksMode = false;
    QVGenGuiBoard::onPuzzleReloading(object);
}

// --- refresh ------------------------------------------------------------------------

void QVNavGuiBoard::updateAll() {
    if (!childLayer(kTagCells) || !navBoard) return;
    if (navBoard->getIsSolved() || navBoard->getIsCleared()) {
        errorCells->removeAllValues();
        if (eng::Node* errors = childLayer(kTagErrors)) errors->removeAllChildren();
    }
    for (int i = 0; i < navBoard->getCellsCount(); ++i) updateCell(i);
    // Every cell now shows the present conflicts, so the next narrow redraw compares with them
    // (a cell in conflict at opening whose conflict the first change removes is redrawn too).
    conflictsAtLastPass.clear();
    if (QVGenModelIntSet* conflicts = navBoard->getConflicts())
        conflictsAtLastPass.assign(conflicts->begin(), conflicts->end());
    if (hasHintSprites) {
        for (size_t i = 0; i < hintSprites.size(); ++i) updateHintCell(static_cast<int>(i));
    }
    updateCursor();
    updateLayersDisplay();
}

void QVNavGuiBoard::updateLayersDisplay() {
    if (!navBoard) return;
    const bool solved = navBoard->getIsSolved();
    if (eng::Node* errors = childLayer(kTagErrors)) errors->setVisible(!solved);
    if (eng::Node* panel = childLayer(kTagShipsPanel)) {
        for (const auto& sprite : panel->getChildren()) sprite->setVisible(!solved);
    }
    if (solved) {
        if (placingLayer) placingLayer->removeAllChildren();
        if (pencilmarksLayer) pencilmarksLayer->removeAllChildren();
    }
    if (cursor) cursor->setVisible(isKeyCursorShown && !solved);
}

void QVNavGuiBoard::onCellChanged(eng::Ref* payload) {
    auto* update = dynamic_cast<QVGenModelUpdateNotification*>(payload);
    // Only the board this view shows (a board being replaced may still post).
    if (!update || !navBoard || update->getSender() != navBoard) return;
    const int i = update->getCellIndex();
    // Auto-fill changes more cells from inside this handler; their own calls come back here
    // nested. The model's ship lists and the ship cells are brought up to date by the
    // outermost call, before and again after the whole cascade: the cascade reads cell values
    // only, no frame is drawn in between, and the last pass sees the final board.
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } nesting(cellChangeDepth);
    const bool outermost = cellChangeDepth == 1;
    // A change between values that are no ship part, with no ship part around it, can alter
    // no ship: not its cells, its shape, its completion or its conflicts. Then the ship lists
    // and the ship cells are left as they are (most cells a drag paints are such changes).
    // Otherwise only the ship cells next to it, the ships through those and the cells whose
    // conflict state changed can look different: they are drawn again.
    const bool nearShips = changeMayAlterShips(i, update->getOldValue());
    if (outermost) {
        nestedCellChanges = 0;
        nestedChangesNearShips = false;
    } else {
        ++nestedCellChanges;
        nestedChangesNearShips = nestedChangesNearShips || nearShips;
    }
    resetErrors();
    // The model's ship lists follow the change at the cost of what it can affect.
    const bool completedShipNearBefore = outermost && nearShips && completedShipTouchesBoxAround(i);
    if (outermost) navBoard->updateShipListsAfterChange();
    updateCell(i);
    // Auto-fill follows each change at once, unless a drag is painting: then the painted
    // cells wait for the gesture end, so the water does not block the run being drawn.
    if (!dragCells || dragCells->count() == 0) {
        if (isAutofillOn) {
            const int value = navBoard->getCellCurrent(i);
            if (value == QVNavCellValue::Ship) addWaterCellToShip(i);
            if (value != QVNavCellValue::Empty) checkRowColumnForCell(i);
        }
    } else {
        deferredAutoFillCells->addValue(i);
    }
    if (outermost) {
        if (nestedCellChanges > 0) navBoard->updateShipListsAfterChange();
        if (nestedChangesNearShips) {
            updateShipsCells();
        } else if (nearShips) {
            updateShipsCellsAround(i, completedShipNearBefore);
        }
    }
    if (navBoard->getIsSolved()) onDataUpdated(payload);
}

bool QVNavGuiBoard::changeMayAlterShips(int cell, eng::Ref* oldValue) const {
    auto* old = dynamic_cast<eng::Integer*>(oldValue);
    if (!old || qvnav::isShip(old->getValue()) || qvnav::isShip(navBoard->getCellCurrent(cell))) return true;
    eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(cell);
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            const int r = p->getRow() + dr, c = p->getCol() + dc;
            if ((dr == 0 && dc == 0) || r < 0 || c < 0 || r >= navBoard->getRowsCount() ||
                c >= navBoard->getColsCount()) {
                continue;
            }
            const int neighbour = navBoard->getCellIndex(r, c);
            if (neighbour >= 0 && qvnav::isShip(navBoard->getCellCurrent(neighbour))) return true;
        }
    }
    return false;
}

void QVNavGuiBoard::onDataUpdated(eng::Ref* payload) {
    if (!navBoard) return;
    if (auto* update = dynamic_cast<QVGenModelUpdateNotification*>(payload)) {
        if (update->getSender() && update->getSender() != navBoard) return;
    }
    updateAll();
    if (placingShipLength > 0) endPlacingShips();
    if (navBoard->getIsSolved()) {
        startSolvedAnimation();
    } else {
        if (getScale() < getInitialZoom()) zoom(getInitialZoom(), eng::Point(0, 0));
        updatePreferences();
    }
    tapCount = 0;
    isTapCycleActive = false;
    onPuzzleChanged(payload);
}
