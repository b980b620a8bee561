// The board layer: initialisation, geometry, zoom and pan, the cursor and the notification
// handlers. The touch recogniser is in QVGenGuiBoardTouches.cpp, "gui.xml" in
// QVGenGuiBoardGuiData.cpp.
#include "generic/gui/QVGenGuiBoard.h"

#include <climits>
#include <cmath>
#include <string>

#include "engine/Director.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/UserDefault.h"
#include "engine/sched/MoveTo.h"
#include "engine/sched/ScaleTo.h"
#include "generic/app/QVAppUtils.h"
#include "generic/app/QVGenPuzzle.h"
#include "generic/gui/QVGenGuiUtils.h"
#include "generic/model/QVGenModelNotifications.h"
#include "generic/model/QVGenModelUpdateNotification.h"

// Fits one puzzle board into the window, keeps its scale and position within limits, and converts
// between board points and model cells. init() sets the defaults, registers the observers and
// takes the main puzzle's board; initializeGui() then runs a frame later to restore the view
// state, show the layer and turn touches on. The zoom() and pan() forms funnel into their widest
// overloads, and zoom() ends in pan(), so a new scale also gets its position clamped. The limits
// are worked out anew on each call from window, board size and solved state, while cursorBounds
// and cellsOrigin are computed once, in init().
const char* const QVGenGuiBoard::CURSOR_TIP_WAS_SHOWN_KEY = "CursorTipWasShown";
const char* const QVGenGuiBoard::GUI_DATA_FILE_NAME = "gui.xml";

namespace {

const char* const kActivityClass = "com/quovelle/generic/GenPuzzleActivity";

// A float row or column (floor already taken) as an int, held inside the int range: points
// far off the board name cells far off the board, never undefined conversions.
int saturatedInt(double v) {
    // NaN is the one value unequal to itself. It has to be caught first: both range tests below
    // are false for it, and it would reach the cast, which is undefined for NaN.
    if (!(v == v)) return INT_MIN;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// The test v > 0 is already false for NaN, so isfinite() is left to reject positive infinity.
bool isFinitePositive(float v) { return v > 0 && std::isfinite(v); }

}  // namespace

QVGenGuiBoard::QVGenGuiBoard() = default;

QVGenGuiBoard::~QVGenGuiBoard() {
    // Inside a destructor a virtual call runs this class's version, not a derived view's override.
    // The reloading lambda holds a bare this, so its registration must not outlive the object.
    removeAllObservers();
    modelBoard = nullptr;
    boardMenu = nullptr;
    boardMenuTouch = nullptr;
    cursor = nullptr;
    firstTouch = nullptr;
    secondTouch = nullptr;
    removeAllObservers();
}

// --- initialisation ------------------------------------------------------------------------

bool QVGenGuiBoard::init() {
    if (!eng::Layer::init()) return false;
    // Overwrites the configuration fields, so values a derived view sets before this call are
    // lost.
    setConfigurationDefaults();
    observeLifecycle();
    takeMainPuzzleBoard();
    // Needs modelBoard from the step before and calls the pure virtual getCellSize(), so init()
    // cannot be run from a constructor.
    computeCellBounds();
    // The stored flag says "shown" and the field says "still to show". A key not yet stored reads
    // as false, which leaves the tip pending.
    isCursorTipPending = !eng::UserDefault::getInstance()->getBoolForKey(CURSOR_TIP_WAS_SHOWN_KEY, false);
    setGestureDefaults();
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, &QVGenGuiBoard::onPuzzleChanged, NOTIFY_CELL_CHANGED);
    center->addObserver(this, &QVGenGuiBoard::onPuzzleChanged, NOTIFY_HINT_CHANGED);
    center->addObserver(this, &QVGenGuiBoard::onPuzzleChanged, NOTIFY_CLEARED);
    // The game view finishes its own initialisation first; the view state is restored at
    // the next frame, once the view is complete.
    scheduleOnce(&QVGenGuiBoard::scheduleInitializeGui, 0.0f);
    // Hidden until initializeGui() has restored the zoom and position, so the board is not drawn
    // at a provisional place. A board without cells stays hidden.
    setVisible(false);
    return true;
}

void QVGenGuiBoard::setConfigurationDefaults() {
    boardMargin = 20;
    maxZoomFactorPhone = 2.4f;
    maxZoomFactorTablet = 3.0f;
    minCellSizePhone = 17;
    minCellSizeTablet = 23;
    minCellSizeSolved = 12;
    isAtDefaultZoom = true;
    lastZoomScale = 1;
    bottomInset = 0;
}

void QVGenGuiBoard::observeLifecycle() {
    eng::NotificationCenter* center = eng::NotificationCenter::getInstance();
    center->addObserver(this, &QVGenGuiBoard::onClosing, NOTIFY_SYSTEM_APP_CLOSING);
    center->addObserver(this, &QVGenGuiBoard::onClosing, NOTIFY_SYSTEM_PUZZLE_CLOSING);
    center->addObserver(this, &QVGenGuiBoard::onPreferencesChanged, NOTIFY_ACTION_PREFERENCES_CHANGED);
    // Through a lambda so that a game view's replacement is the one called.
    center->addObserver(static_cast<const void*>(this), NOTIFY_SYSTEM_PUZZLE_RELOADING,
                        [this](eng::Ref* object) { onPuzzleReloading(object); });
}

void QVGenGuiBoard::takeMainPuzzleBoard() {
    QVGenPuzzle* puzzle = QVGenPuzzle::mainPuzzle();
    // The reference held here keeps the model alive for as long as the view uses it. It is null
    // without a main puzzle, which is why the methods below test it.
    modelBoard = puzzle ? puzzle->getBoard() : nullptr;
}

void QVGenGuiBoard::computeCellBounds() {
    const float cs = static_cast<float>(getCellSize());
    const eng::Size board = getBoardSize();
    // Inset by half a cell, so the cursor's limits are the centres of the outermost cells. With 9
    // x 9 cells of 30 units this is (15, 15) with size 240 x 240, reaching 255 on a side of 270.
    cursorBounds = eng::Rect(cs / 2, cs / 2, board.width - cs, board.height - cs);
    const int rows = modelBoard ? modelBoard->getRowsCount() : 0;
    // The top left corner of the cells: y grows upwards, so 9 rows of 30 units put it at (0, 270).
    cellsOrigin = eng::Point(0, static_cast<float>(rows) * cs);
}

void QVGenGuiBoard::setGestureDefaults() {
    // Touches stay off until initializeGui(), so no gesture can start on a view whose state is not
    // yet restored.
    setTouchEnabled(false);
    setTouchMode(eng::TouchMode::OneByOne);
    isGestureActive = false;
    isZooming = false;
    isPanning = false;
    isOneFingerPanEnabled = false;
    isPanWithZoomEnabled = true;
    isZoomEnabled = true;
    // With this anchor the position is the board's lower-left corner at every scale. The pivot
    // arithmetic in zoom() and the limits in pan() depend on it.
    setAnchorPoint(eng::Point(0, 0));
    const float density = QVAppUtils::getDeviceDensity();
    // Distances grow with the screen density, times do not: at density 2 a pan starts after 20
    // units and a tap may stray 40.
    panStartDistance = 10 * density;
    tapMaxDuration = 0.3f;
    tapMaxDistance = 20 * density;
    longPressDelay = 0.35f;
}

void QVGenGuiBoard::scheduleInitializeGui(float /*dt*/) { initializeGui(); }

void QVGenGuiBoard::initializeGui() {
    // A board without cells has no view state to restore and nothing to show.
    if (getHasCells()) {
        // Restored while the layer is still hidden, so the first visible frame already has the
        // saved view.
        loadGuiDataFromXML();
        setVisible(true);
    }
    // Reached without cells too, so listeners for the loaded notification are told in either case.
    setTouchEnabled(true);
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_PUZZLE_LOADED, this);
}

bool QVGenGuiBoard::getHasCells() const {
    return modelBoard && modelBoard->getRowsCount() > 0 && modelBoard->getColsCount() > 0 &&
           getCellSize() > 0;
}

bool QVGenGuiBoard::getIsModelSolved() const { return modelBoard && modelBoard->getIsSolved(); }

eng::Point QVGenGuiBoard::getCursorPosition() const {
    return cursor ? cursor->getPosition() : eng::Point();
}

// --- handlers --------------------------------------------------------------------------------

void QVGenGuiBoard::removeAllObservers() {
    eng::NotificationCenter::getInstance()->removeAllObservers(this);
}

void QVGenGuiBoard::endTrackedTouches() {
    // Held here: the touch handlers let go of the tracked touches.
    eng::RefPtr<eng::Touch> second = secondTouch;
    eng::RefPtr<eng::Touch> first = firstTouch;
    if (second) touchCancelled(second.get());
    if (first) touchCancelled(first.get());
}

void QVGenGuiBoard::onClosing(eng::Ref* /*object*/) {
    // Gestures end before anything is saved, so the state written below is the one they leave
    // behind.
    endTrackedTouches();
    // An animation cut short leaves the board at a definite zoom.
    if (numberOfRunningActions() > 0) zoom(getMinZoom(), eng::Point(0, 0));
    // Comes after the zoom above, which needs the running actions to know that an animation was
    // cut short. Actions left running would move the board away from the scale and position just
    // set.
    stopAllActions();
    if (modelBoard && !modelBoard->getIsCleared()) saveGuiDataToXML();
}

void QVGenGuiBoard::onPreferencesChanged(eng::Ref* /*object*/) { updatePreferences(); }

void QVGenGuiBoard::onPuzzleChanged(eng::Ref* object) {
    // The cast gives null for a null object as well as for another type, so one test covers both.
    // Cell and hint changes pass through here without effect; a clear resets the view state.
    auto* update = dynamic_cast<QVGenModelUpdateNotification*>(object);
    if (!update || !update->getName()) return;
    if (update->getName()->getString() == NOTIFY_CLEARED) resetGuiDataAndSaveToXML();
}

void QVGenGuiBoard::onPuzzleReloading(eng::Ref* /*object*/) {
    // Preferences are updated first, so listeners to the notification find the new ones in force.
    // "gui.xml" is not read again here.
    updatePreferences();
    eng::NotificationCenter::getInstance()->postNotification(NOTIFY_SYSTEM_PUZZLE_LOADED, this);
}

void QVGenGuiBoard::clear() {
    // Changes the model alone; the view state is reset by onPuzzleChanged() when a NOTIFY_CLEARED
    // update arrives.
    if (modelBoard) modelBoard->clear();
}

void QVGenGuiBoard::solve() {
    if (modelBoard) modelBoard->solve();
}

void QVGenGuiBoard::alertCursorTip() {
    if (!eng::JavaBridge::callStatic(kActivityClass, "onNativeAlertCursorTip", "()V")) {
        eng::log(eng::LOG_ERROR, QVAppUtils::getLogTag().c_str(), "%s/onNativeAlertCursorTip() not found",
                 kActivityClass);
    }
}

// --- window and board geometry -------------------------------------------------------------

eng::Size QVGenGuiBoard::getWinSize() const { return eng::Director::getInstance()->getWinSize(); }

eng::Size QVGenGuiBoard::getBoardSize() const {
    if (!modelBoard) return eng::Size();
    const float cs = static_cast<float>(getCellSize());
    return eng::Size(static_cast<float>(modelBoard->getColsCount()) * cs,
                     static_cast<float>(modelBoard->getRowsCount()) * cs);
}

eng::Rect QVGenGuiBoard::getBoardFrame() const {
    const eng::Size board = getBoardSize();
    // The size is floored before scaling, not after: a 270 x 270 board at scale 1.5 gives 404 x
    // 404.
    return eng::Rect(getPosition().x, getPosition().y, std::floor(board.width) * getScaleX() - 1,
                     std::floor(board.height) * getScaleY() - 1);
}

float QVGenGuiBoard::getZoomFactorForWinSize(const eng::Size& win) const {
    float base = 320;
    // A square tablet window counts as portrait. A phone window 360 wide gives a factor of 1.125,
    // a tablet window of 2048 x 1536 gives 2.
    if (QVAppUtils::isDeviceTablet()) base = win.width > win.height ? 1024 : 768;
    return win.width / base;
}

float QVGenGuiBoard::getInitialZoomForWinSize(const eng::Size& win) const {
    const eng::Size board = getBoardSize();
    // A board without cells has nothing to fit: it keeps the neutral scale.
    if (!(board.width > 0) || !(board.height > 0)) return 1;
    // The tighter direction decides. For a 270 x 270 board in a 360 x 640 window with margin 20,
    // the width allows 320 / 270 = 1.19 and the height 600 / 270 = 2.22, so the result is 1.19.
    return std::min((win.width - 2 * boardMargin) / board.width,
                    (win.height - 2 * boardMargin) / board.height);
}

float QVGenGuiBoard::getMinZoomForWinSize(const eng::Size& win) const {
    const float initial = getInitialZoomForWinSize(win);
    const float zf = getZoomFactorForWinSize(win);
    const float cs = static_cast<float>(getCellSize());
    if (!(cs > 0)) return initial;
    // With cells of 30 units on a phone 360 wide, a solved board may shrink to min(1.19 * 0.75,
    // 1.125 * 12 / 30) = 0.45, an unsolved one to 1.125 * 17 / 30 = 0.64.
    if (getIsModelSolved()) return std::min(initial * 0.75f, zf * minCellSizeSolved / cs);
    const float m = QVAppUtils::isDeviceTablet() ? minCellSizeTablet : minCellSizePhone;
    return std::min(initial, zf * m / cs);
}

float QVGenGuiBoard::getMaxZoomForWinSize(const eng::Size& win) const {
    const float factor = QVAppUtils::isDeviceTablet() ? maxZoomFactorTablet : maxZoomFactorPhone;
    // Independent of the board, so a small board can have an initial zoom above this maximum;
    // zoom() then stops at the maximum.
    return factor * getZoomFactorForWinSize(win);
}

float QVGenGuiBoard::getMinZoom() const { return getMinZoomForWinSize(getWinSize()); }
float QVGenGuiBoard::getInitialZoom() const { return getInitialZoomForWinSize(getWinSize()); }
float QVGenGuiBoard::getMaxZoom() const { return getMaxZoomForWinSize(getWinSize()); }

// --- zoom and pan ----------------------------------------------------------------------------

float QVGenGuiBoard::actionDuration() const { return getIsModelSolved() ? 0.5f : 0.2f; }

float QVGenGuiBoard::zoom(float scale, const eng::Point& pivot) {
    return zoom(scale, pivot, nullptr, getWinSize());
}

float QVGenGuiBoard::zoom(float scale, const eng::Point& pivot, eng::Array* actions) {
    return zoom(scale, pivot, actions, getWinSize());
}

float QVGenGuiBoard::zoom(float scale, const eng::Point& pivot, eng::Array* actions,
                          const eng::Size& win) {
    const float cur = getScale();
    const float lo = getMinZoomForWinSize(win);
    const float hi = getMaxZoomForWinSize(win);
    const float def = getIsModelSolved() ? lo : getInitialZoomForWinSize(win);
    // A board at its default zoom follows the default of a new window size.
    const float requested = (scale == cur && isAtDefaultZoom) ? def : scale;
    // The upper limit is applied last and wins if the two limits cross.
    float target = std::min(hi, std::max(lo, requested));
    // A window too small for any zoom (or no window yet) leaves the scale as it is: a scale
    // of zero or worse would make every board point infinite.
    if (!isFinitePositive(target)) target = isFinitePositive(cur) ? cur : 1;
    if (actions) {
        // Nothing is applied in this branch: getScale() keeps its old value until the caller runs
        // the collected actions.
        actions->addObject(eng::ScaleTo::create(actionDuration(), target).get());
    } else {
        setScale(target);
    }
    // A board point p appears in the window at position + p * scale, so the position must give
    // back what the pivot gains. With pivot (100, 50), position (20, 30) and scale 1 to 1.5, the
    // new position is (-30, 5) and the pivot stays at (120, 80), unless pan() clamps it.
    const eng::Point position(getPosition().x - pivot.x * (target - cur),
                              getPosition().y - pivot.y * (target - cur));
    // The target is passed explicitly because, with actions, the layer still has the old scale.
    pan(position, actions, target);
    // A default beyond the limits cannot be reached, so the board then counts as being at its
    // default wherever it stands, and the next call with an unchanged scale fits it again.
    isAtDefaultZoom = target == def || def > hi || def < lo;
    return target;
}

void QVGenGuiBoard::pan(const eng::Point& position, eng::Array* actions) {
    pan(position, actions, getScale(), getWinSize());
}

void QVGenGuiBoard::pan(const eng::Point& position, eng::Array* actions, float scale) {
    pan(position, actions, scale, getWinSize());
}

void QVGenGuiBoard::pan(const eng::Point& position, eng::Array* actions, float scale,
                        const eng::Size& win) {
    const eng::Size board = getBoardSize();
    // For a 270 x 270 board at scale 1 in a 360 x 640 window, both gaps come to 45. Both limits
    // across are 45, and the lower limit upwards is 640 - 270 - 45 = 325, so the board is pinned
    // at (45, 325). At scale 2 the gap is 20 and x may run from -200 to 20.
    const float w = board.width * scale;
    const float h = board.height * scale;
    const float m = boardMargin;
    // The gaps are whole points; the vertical one never exceeds the horizontal one.
    const float X = static_cast<float>(saturatedInt(std::max(m, (win.width - w) / 2)));
    const float Y = static_cast<float>(saturatedInt(std::min(X, std::max(m, (win.height - h) / 2))));
    // When the lower limit lies above the upper one, the lower one wins.
    const eng::Point clamped(std::max(win.width - w - X, std::min(X, position.x)),
                             std::max(win.height - h - Y, std::min(Y, position.y)));
    if (actions) {
        // Uses the same duration as the scale action in zoom(), so the two finish together when
        // started together.
        actions->addObject(eng::MoveTo::create(actionDuration(), clamped).get());
    } else {
        setPosition(clamped);
    }
}

void QVGenGuiBoard::rotateBoardToOrientation() {
    const eng::Size win = getWinSize();
    // Passing the current scale unchanged is what lets zoom() switch a board at its default to the
    // new window's default. The zero pivot adds no shift of its own.
    zoom(getScale(), eng::Point(0, 0), nullptr, win);
    pan(getPosition(), nullptr, getScale(), win);
}

// --- cursor ----------------------------------------------------------------------------------

void QVGenGuiBoard::refreshCursorLocation(const eng::Point& delta) {
    if (!cursor) return;
    cursor->setVisible(!getIsModelSolved());
    // A zero delta leaves the cursor where it is, even outside the bounds, and just refreshes its
    // visibility and the selected cell.
    if (delta != eng::Point(0, 0))
        cursor->setPosition(QVGenGuiUtils::boundPoint(cursor->getPosition() + delta, cursorBounds));
    if (modelBoard) modelBoard->setSelectedCell(getCellPositionAt(cursor->getPosition()).get());
}

// --- cell geometry ---------------------------------------------------------------------------

eng::RefPtr<QVGenModelPosition> QVGenGuiBoard::getCellPositionAt(const eng::Point& p) const {
    const double cs = getCellSize();
    const double rows = modelBoard ? modelBoard->getRowsCount() : 0;
    if (!(cs > 0)) return QVGenModelPosition::create(INT_MIN, INT_MIN);
    // Rows count down from the top while y grows upwards. With 9 rows of 30 units, the point (65,
    // 250) gives row 9 - 8 - 1 = 0 and column 2. floor() rather than truncation puts x = -5 in
    // column -1, not in column 0.
    const int row = saturatedInt(rows - std::floor(p.y / cs) - 1);
    const int col = saturatedInt(std::floor(p.x / cs));
    return QVGenModelPosition::create(row, col);
}

eng::RefPtr<QVGenModelPosition> QVGenGuiBoard::getCursorPositionAt(const eng::Point& p) const {
    return getCellPositionAt(p);
}

int QVGenGuiBoard::getCellIndexAt(const eng::Point& p) const {
    if (!modelBoard) return QVGenModelBoard::kNullIndex;
    const eng::RefPtr<QVGenModelPosition> position = getCellPositionAt(p);
    return modelBoard->getCellIndex(position->getRow(), position->getCol());
}

bool QVGenGuiBoard::getIsPointOnBoard(const eng::Point& p) const { return getCellIndexAt(p) >= 0; }

eng::Point QVGenGuiBoard::getCellAnchorAt(const eng::Point& p) const {
    const double cs = getCellSize();
    if (!(cs > 0)) return eng::Point();
    // Snaps down to the cell grid, also off the board: with cells of 30 units, (65, 250) becomes
    // (60, 240).
    return eng::Point(static_cast<float>(std::floor(p.x / cs) * cs),
                      static_cast<float>(std::floor(p.y / cs) * cs));
}

eng::Point QVGenGuiBoard::getCellCenterAt(const eng::Point& p) const {
    const float half = static_cast<float>(getCellSize()) / 2;
    return getCellAnchorAt(p) + eng::Point(half, half);
}

// The inverse of getCellPositionAt(): with 9 rows of 30 units, row 0 and column 2 give (60, 240).
eng::Point QVGenGuiBoard::getCellAnchorByPosition(const QVGenModelPosition* position) const {
    if (!position) return eng::Point();
    const double cs = getCellSize();
    const double rows = modelBoard ? modelBoard->getRowsCount() : 0;
    // In doubles: a row read from "gui.xml" may be anything an int holds.
    return eng::Point(static_cast<float>(position->getCol() * cs),
                      static_cast<float>((rows - position->getRow() - 1) * cs));
}

eng::Point QVGenGuiBoard::getCellAnchorByIndex(int index) const {
    if (!modelBoard) return eng::Point();
    // The temporary reference lives until the call returns, so the bare pointer stays valid
    // throughout. A null position would give (0, 0).
    return getCellAnchorByPosition(modelBoard->getCellPosition(index).get());
}

eng::Point QVGenGuiBoard::getCellCenterByPosition(const QVGenModelPosition* position) const {
    const float half = static_cast<float>(getCellSize()) / 2;
    return getCellAnchorByPosition(position) + eng::Point(half, half);
}

eng::Point QVGenGuiBoard::getCellCenterByIndex(int index) const {
    const float half = static_cast<float>(getCellSize()) / 2;
    return getCellAnchorByIndex(index) + eng::Point(half, half);
}
