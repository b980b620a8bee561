#pragma once
// The game-independent board view: a layer that shows one puzzle board, zoomed (its scale)
// and moved (its position, the window point of the board's lower-left corner, anchor (0, 0))
// inside the window, with a cursor on a cell; the touch recogniser that turns touches into
// taps, presses, drags, two-finger pans and pinches; and the view-state document "gui.xml"
// next to the puzzle.
//
// A game's view derives from it, supplies the cell size and the five pure gesture handlers,
// draws the content, creates the cursor and may change the configuration fields after this
// class's init(). Board-local coordinates: origin at the lower-left corner of the cells, one
// cell = getCellSize() units, row 0 at the top.
//
// The overloads of zoom() and pan() are virtual each; a view that replaces one of them should
// add `using QVGenGuiBoard::zoom;` (or pan) so the other forms stay visible.
//
// A board made while there is no main puzzle, or for a board of 0 rows or columns, shows
// nothing and refuses touches; its zoom and pan stay finite.
//
// Depends on: engine (layer, touches, scheduler, actions, user defaults, files, host bridge),
// generic/model (the board, positions, notification names), generic/app (the main puzzle,
// its data directory, device facts), QVGenGuiCursor, QVGenGuiUtils.
#include <pugixml.hpp>

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "generic/gui/QVGenGuiCursor.h"
#include "generic/gui/QVGenGuiTouchMotion.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelPosition.h"

class QVGenGuiBoard : public eng::Layer {
public:
    QVGenGuiBoard();
    ~QVGenGuiBoard() override;

    // The board's initialisation (replaces the layer's); false only when the layer's fails.
    bool init() override;

    // --- own virtual operations, in the order game views rely on ----------------------
    virtual QVGenModelBoard* getModelBoard() const { return modelBoard.get(); }
    virtual eng::Point getCellsOrigin() const { return cellsOrigin; }
    virtual int getBottomInset() const { return bottomInset; }
    virtual void setBottomInset(int inset) { bottomInset = inset; }
    // Re-fits scale and position to the current window size.
    virtual void rotateBoardToOrientation();
    virtual void removeAllObservers();
    virtual bool getIsAutoPencilmarksModeOn() const { return false; }
    virtual bool getIsAssistantHintDisplayed() const { return false; }
    virtual eng::Size getWinSize() const;
    // (x, y, floor(board width) * scale x - 1, floor(board height) * scale y - 1).
    virtual eng::Rect getBoardFrame() const;
    // (columns * cell size, rows * cell size); (0, 0) without a model.
    virtual eng::Size getBoardSize() const;
    // The game's cell size in board units.
    virtual int getCellSize() const = 0;
    virtual float getMinZoom() const;
    virtual float getInitialZoom() const;
    virtual float getMaxZoom() const;
    // win.width / base (320 phone; tablet 1024 landscape, 768 portrait), not cached.
    virtual float getZoomFactorForWinSize(const eng::Size& win) const;
    // Zoom out until cells are the minimum cell size at zoom factor 1 or the whole board
    // fits, whichever is smaller (a solved board goes further).
    virtual float getMinZoomForWinSize(const eng::Size& win) const;
    // The zoom at which the board fits the window with boardMargin around it.
    virtual float getInitialZoomForWinSize(const eng::Size& win) const;
    virtual float getMaxZoomForWinSize(const eng::Size& win) const;
    virtual void updatePreferences() {}
    // Restores "gui.xml", shows the layer, enables touches, posts NOTIFY_SYSTEM_PUZZLE_LOADED.
    virtual void initializeGui();
    virtual void clear();
    virtual void solve();
    // The view state under the document's root element.
    virtual void loadGuiData(pugi::xml_node node);
    virtual void saveGuiData(pugi::xml_node node);
    virtual void resetGuiData();
    // Zooms to `scale` (clamped into the zoom limits) keeping the board-local `pivot` in
    // place; with `actions` the scale and move are added to it as 0.2 s (solved: 0.5 s)
    // actions instead of being applied. Returns the scale reached.
    virtual float zoom(float scale, const eng::Point& pivot);
    virtual float zoom(float scale, const eng::Point& pivot, eng::Array* actions);
    virtual float zoom(float scale, const eng::Point& pivot, eng::Array* actions,
                       const eng::Size& win);
    // Moves to `position` clamped so the board keeps boardMargin to the window edges (a board
    // smaller than the window is centred across and hangs below the top).
    virtual void pan(const eng::Point& position, eng::Array* actions);
    virtual void pan(const eng::Point& position, eng::Array* actions, float scale);
    virtual void pan(const eng::Point& position, eng::Array* actions, float scale,
                     const eng::Size& win);
    // Shows the cursor (unless solved), moves it by `delta` within cursorBounds, and selects
    // the cell under it in the model.
    virtual void refreshCursorLocation(const eng::Point& delta);
    virtual void snapCursor() {}

    // --- gesture handlers (called by the recogniser) ----------------------------------
    virtual bool handleBeginGesture(const eng::Point& point) = 0;
    virtual bool handleDragGesture(const eng::Point& cursorPosition) = 0;
    virtual bool handlePressGesture(const eng::Point& gesturePoint) = 0;
    virtual bool handleTapGesture(const eng::Point& gesturePoint) = 0;
    virtual bool handleEndGesture(const eng::Point& cursorPosition) = 0;
    // Whether to accept a second finger (true).
    virtual bool handleMultiBeginGesture(const eng::Point& cursorPosition);
    // Each pinch step: zooms by `factor` about zoomPivot (true).
    virtual bool handleZoomGesture(const eng::Point& cursorPosition, float factor);
    // Each pan step: moves by `delta` (GL direction, y up) (true).
    virtual bool handlePanGesture(const eng::Point& cursorPosition, const eng::Point& delta);
    // A double tap: animates the zoom to `target` about zoomPivot (true).
    virtual bool handleTapZoomGesture(const eng::Point& point, float target);
    virtual bool handleMultiEndGesture(const eng::Point& cursorPosition);
    // Notification hooks: a tap ended, the press timer fired, the cursor is about to move.
    virtual void detectedTapGesture(const eng::Point& /*point*/) {}
    virtual void detectedPressGesture(const eng::Point& /*point*/) {}
    virtual void detectedDragGesture(const eng::Point& /*point*/) {}

    // --- cell geometry (board-local points) -------------------------------------------
    // (rows - floor(y / cs) - 1, floor(x / cs)); not checked against the board.
    virtual eng::RefPtr<QVGenModelPosition> getCellPositionAt(const eng::Point& point) const;
    virtual eng::RefPtr<QVGenModelPosition> getCursorPositionAt(const eng::Point& point) const;
    // Negative when the row or column lies outside the board.
    virtual int getCellIndexAt(const eng::Point& point) const;
    // Lower-left corner of the cell under the point.
    virtual eng::Point getCellAnchorAt(const eng::Point& point) const;
    virtual eng::Point getCellCenterAt(const eng::Point& point) const;
    virtual eng::Point getCellAnchorByPosition(const QVGenModelPosition* position) const;
    virtual eng::Point getCellAnchorByIndex(int index) const;
    virtual eng::Point getCellCenterByPosition(const QVGenModelPosition* position) const;
    virtual eng::Point getCellCenterByIndex(int index) const;
    virtual bool getIsPointOnBoard(const eng::Point& point) const;
    // NOTIFY_SYSTEM_PUZZLE_RELOADING: updatePreferences(), then NOTIFY_SYSTEM_PUZZLE_LOADED.
    virtual void onPuzzleReloading(eng::Ref* object);

    // --- touches (one by one, from the engine's dispatcher) ---------------------------
    bool touchBegan(eng::Touch* touch) override;
    void touchMoved(eng::Touch* touch) override;
    void touchEnded(eng::Touch* touch) override;
    void touchCancelled(eng::Touch* touch) override;

    // --- other operations -------------------------------------------------------------
    // Asks the host to show the one-time cursor tip.
    void alertCursorTip();
    // "gui.xml" read and applied; a missing or unreadable file resets and writes it anew,
    // an unreadable one first kept aside as "gui.xml.unreadable".
    void loadGuiDataFromXML();
    // The view state written (atomically) to "gui.xml"; a failed write is ignored.
    void saveGuiDataToXML();
    void resetGuiDataAndSaveToXML();
    // Path of "gui.xml" in the main puzzle's directory; empty when the puzzle has no
    // directory (nothing is then read or written).
    std::string getGuiDataPath() const;
    // Notification handlers.
    void onClosing(eng::Ref* object);
    // Ends the gesture of the tracked touches as the system's cancel would. A host action
    // that changes the board (undo, restart, ...) ends it first, so that it acts on whole
    // gestures.
    void endTrackedTouches();
    void onPreferencesChanged(eng::Ref* object);
    void onPuzzleChanged(eng::Ref* object);
    // One-shot scheduled call that runs initializeGui() at the next frame.
    void scheduleInitializeGui(float dt);
    // Timer target of the press.
    void longPressEnded(float dt);
    // Sets touchMotion from the two tracked touches' last movements.
    void analyzeTouches();
    void onTapZoomAnimationStarted();
    void onTapZoomAnimationEnded();

    // --- read access (views, tests) ---------------------------------------------------
    QVGenGuiCursor* getCursor() const { return cursor.get(); }
    eng::Rect getCursorBounds() const { return cursorBounds; }
    // True when there is a model with at least one row and one column and a positive cell
    // size: only such a board is shown and takes touches.
    bool getHasCells() const;

    // The user-defaults key of the one-time cursor tip.
    static const char* const CURSOR_TIP_WAS_SHOWN_KEY;
    // The name of the view-state document.
    static const char* const GUI_DATA_FILE_NAME;

protected:
    // --- board layer fields -----------------------------------------------------------
    eng::RefPtr<QVGenModelBoard> modelBoard;
    eng::Point cellsOrigin;
    int bottomInset = 0;
    eng::RefPtr<QVGenGuiCursor> cursor;
    eng::Rect cursorBounds;
    float boardMargin = 20;
    float maxZoomFactorPhone = 2.4f;
    float maxZoomFactorTablet = 3.0f;
    float minCellSizePhone = 17;
    float minCellSizeTablet = 23;
    float minCellSizeSolved = 12;
    bool isAtDefaultZoom = true;
    float lastZoomScale = 1;
    bool isZoomEnabled = true;
    bool isCursorTipPending = false;

    // --- gesture configuration --------------------------------------------------------
    float longPressDelay = 0.35f;
    float tapMaxDuration = 0.3f;
    float tapMaxDistance = 0;
    float panStartDistance = 0;
    bool isCellTapMode = false;
    bool isOneFingerPanEnabled = false;
    bool isPanWithZoomEnabled = true;
    bool isTapZoomEnabled = false;
    // An overlay menu offered each new touch first (a layer with one-by-one touches).
    eng::RefPtr<eng::Layer> boardMenu;

    // --- touch tracking ---------------------------------------------------------------
    eng::RefPtr<eng::Touch> firstTouch;
    eng::RefPtr<eng::Touch> secondTouch;
    double firstTouchTime = 0;
    double secondTouchTime = 0;
    eng::Point firstTouchStart;
    eng::Point secondTouchStart;
    eng::Point firstTouchLast;
    eng::Point secondTouchLast;
    float firstTouchDrift = 0;
    float secondTouchDrift = 0;
    eng::RefPtr<eng::Touch> boardMenuTouch;
    eng::Point gesturePoint;
    bool isTouchStill = false;
    bool isGestureActive = false;
    bool isLongPressPending = false;
    bool isPanning = false;
    bool isZooming = false;
    int touchMotion = 0;
    // The smoothed translation, radial and tangential motion of analyzeTouches.
    QVGenGuiTouchMotion motion;
    float pinchBaseDistance = 0;
    float pinchStartScale = 1;
    float pinchScale = 1;
    eng::Point zoomPivot;
    bool isTapZoomArmed = false;

    // A location in view (y down) in board-local space.
    eng::Point boardPointFromView(const eng::Point& locationInView) const;
    // The model is solved (false without a model).
    bool getIsModelSolved() const;
    // The cursor's position, (0, 0) without a cursor.
    eng::Point getCursorPosition() const;

private:
    // Steps of the initialisation and of the touch handling, in their order.
    void setConfigurationDefaults();
    void observeLifecycle();
    void takeMainPuzzleBoard();
    void computeCellBounds();
    void setGestureDefaults();
    bool beginFirstTouch(eng::Touch* touch, double now, bool menuClaimed);
    bool beginSecondTouch(eng::Touch* touch, double now);
    void moveOneFinger(eng::Touch* touch, const eng::Point& loc, const eng::Point& prev);
    void releaseMenuTouchUnlessTap(eng::Touch* touch, double time);
    void moveTwoFingers(const eng::Point& loc, const eng::Point& prev);
    void startTwoFingerPan(const eng::Point& loc, const eng::Point& loc2);
    void startPinch(const eng::Point& loc, const eng::Point& loc2);
    void pinchStep(const eng::Point& loc, const eng::Point& loc2);
    void endTouch(eng::Touch* touch, bool cancelled);
    void endTapZoom(eng::Touch* touch, const eng::Point& loc);
    void endFirstTouch(eng::Touch* touch, const eng::Point& loc, double now, bool cancelled);
    void endSecondTouch();
    // The tap limit of a touch with that drift.
    float tapLimit(float drift) const;
    float stillnessLimit() const;
    void stopPressTimer();
    void moveCursorTo(const eng::Point& boardPoint);
    float actionDuration() const;
};
