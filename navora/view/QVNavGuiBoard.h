#pragma once
// The ship game's board view: the grid with its frame, the row and column hints, the ships
// panel (the fleet below or beside the board, one row per ship length), the cells (water,
// ship segments shaped by the ship they belong to, pencil marks, conflicts in red, the crosses
// of a check), and everything touches do to the board: tap cycles, hint taps, long presses,
// drags that paint runs of cells, placing ships from the panel. It changes the model only
// through the model's operations, one history group per gesture, so each gesture is one undo
// step.
//
// The class spreads over files named after their concern:
//   QVNavGuiBoard.cpp          construction, notifications, refresh of the whole board
//   QVNavGuiBoardLayout.cpp    child layers, grid and frame, hints, ships panel, zoom and pan
//   QVNavGuiBoardCells.cpp     cell, ship, water, pencil-mark and error nodes; solved animation
//   QVNavGuiBoardGestures.cpp  taps, presses, drags
//   QVNavGuiBoardPlacing.cpp   the panel's choice of a ship length and where it can go
//   QVNavGuiBoardCheck.cpp     checking, hint colours, auto-fill, preferences, host actions
//
// Child layers (tag = z-order, except the background at z -1): 1 background, 2 ships panel,
// 4 cells, 6 hints, 8 error crosses, 9 placing veil, 10 pencil marks, 12 cursor, 13 red
// flashes of tapped given cells. Cell and cross nodes are tagged with their cell index; cell
// sprites carry their image file name as a string user object.
//
// A view made while there is no ship board, or for a board without rows or columns, builds
// no layers, shows nothing and takes no touches.
//
// Depends on: generic/gui (QVGenGuiBoard, cursor, utilities, textures), generic/app (main
// puzzle, host services, delayed calls), generic/model, navora/QVNavModelBoard,
// navora/QVNavErrorNode, engine (scene graph, user defaults, actions).
#include <map>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Color.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "generic/gui/QVGenGuiBoard.h"
#include "generic/model/QVGenModelIntSet.h"
#include "generic/model/QVGenModelPosition.h"
#include "navora/model/QVNavModelBoard.h"
#include "navora/view/QVNavBoardLayout.h"

class QVNavGuiBoard : public QVGenGuiBoard {
public:
    // Child-layer tags (equal to their z-orders, the background aside).
    static constexpr int kTagBackground = 1;
    static constexpr int kTagShipsPanel = 2;
    static constexpr int kTagCells = 4;
    static constexpr int kTagHints = 6;
    static constexpr int kTagErrors = 8;
    static constexpr int kTagPlacing = 9;
    static constexpr int kTagPencilmarks = 10;
    static constexpr int kTagCursor = 12;
    static constexpr int kTagGivenTaps = 13;
    // Tags of the delayed refreshes after a gesture.
    static constexpr int kDelayedPanelTag = 1001;
    static constexpr int kDelayedHintsTag = 1002;
    // Delays after the end of a gesture: conflicts, panel and hints; given-cell flashes.
    static constexpr float kRefreshDelay = 0.6f;
    static constexpr float kGivenTapFlashDelay = 0.1f;
    static constexpr float kLongPressDelay = 0.54f;
    // The widest hint texture built: what every phone GPU takes.
    static constexpr int kMaxHintTextureSide = 4096;
    // The narrowest cell a finger hits reliably, in points at density 1: below it (at the
    // fitting zoom) the board can be pinched and panned with two fingers.
    static constexpr float kFingerWidth = 28.0f;

    // User-defaults keys of the host's settings.
    static const char* const SETTINGS_LEFT_HANDED;
    static const char* const SETTINGS_AUTOFILL;
    static const char* const SETTINGS_COMPLETED_LINES;
    // Conflicting ship parts carry a white diamond as well as the red tint, and given cells a
    // corner pin, so neither relies on colour alone. Off unless the host sets it.
    static const char* const SETTINGS_CONFLICT_MARKS;
    // Tags of the marks on a cell's sprite: the conflict diamond and the given cell's pin.
    static constexpr int kTagConflictMark = 1;
    static constexpr int kTagGivenMark = 2;

    // Colours.
    static const eng::Color3B kShipColor;          // (4, 64, 96)
    static const eng::Color3B kWhite;              // (255, 255, 255)
    static const eng::Color3B kConflictColor;      // (197, 16, 21)
    static const eng::Color3B kBlack;              // (0, 0, 0)
    static const eng::Color3B kUndeterminedColor;  // (178, 178, 178)
    static const eng::Color3B kPlacedPanelColor;   // (129, 159, 175)
    static const eng::Color3B kCompletedLineColor; // (170, 170, 170)
    static const eng::Color3B kVeilColor;          // (200, 200, 200)
    static const eng::Color3B kGivenPinColor;      // (150, 150, 150)

    QVNavGuiBoard();
    ~QVNavGuiBoard() override;

    // A new, initialised view; null when the initialisation fails.
    static eng::RefPtr<QVNavGuiBoard> create();

    bool init() override;
    void draw() override;

    // --- layout (QVNavGuiBoardLayout.cpp) ---------------------------------------------
    eng::Size getBoardSize() const override;
    int getCellSize() const override;
    float getInitialZoomForWinSize(const eng::Size& win) const override;
    using QVGenGuiBoard::pan;
    void pan(const eng::Point& position, eng::Array* actions, float scale,
             const eng::Size& win) override;
    void refreshCursorLocation(const eng::Point& delta) override;
    void initializeGui() override;
    void initializeGridAndBorder();
    void buildHintsWithScale(float scale);
    // Steps of buildHintsWithScale: the slot of each hint value, the strip of one scale
    // (made once), the hint sprites.
    void assignHintSlots();
    eng::Texture2D* hintTextureForScale(float scale);
    void addHintSprites(eng::SpriteBatchNode* batch, float scale);
    void initializeShipsPanelNodes();
    void calcSolvedShips();
    void updateShipsPanel();
    void endPlacingShips();
    void repositionShipPanelForBoardPosition(const eng::Point& point);
    // The measures the layout works from, for a surface (QVNavBoardLayout.h).
    QVNavBoardMeasures layoutMeasures(const eng::Size& win) const;
    // In board points: the grid with its clues, and the shown panel ships' bounds (empty
    // when the panel is hidden or has no ship).
    eng::Rect getClueBoardRect() const;
    eng::Rect getShipsPanelRect() const;
    void updateCursor();

    // --- view state -------------------------------------------------------------------
    void loadGuiData(pugi::xml_node node) override;
    void saveGuiData(pugi::xml_node node) override;
    void resetGuiData() override;
    void onPuzzleReloading(eng::Ref* object) override;

    // --- refresh (QVNavGuiBoard.cpp) --------------------------------------------------
    void updateAll();
    void updateLayersDisplay();
    void onCellChanged(eng::Ref* payload);
    void onDataUpdated(eng::Ref* payload);
    // Called after every cell-change notification and at the end of onDataUpdated; does
    // nothing here.
    virtual void onPuzzleChanged(eng::Ref* object);

    // --- cells (QVNavGuiBoardCells.cpp) -----------------------------------------------
    void updateCell(int index);
    // Steps of updateCell: the node of a ship cell, and the cell's error cross.
    void updateShipCell(eng::Node* cells, eng::Sprite* old, int index, const QVGenModelPosition* position);
    void updateErrorCross(int index, const QVGenModelPosition* position);
    eng::RefPtr<eng::Sprite> createShipNode(const eng::Color3B& colour, const QVGenModelPosition* position);
    eng::RefPtr<eng::Sprite> createShipNodeSegment(const eng::Color3B& colour, int shape);
    eng::RefPtr<eng::Sprite> createWaterNode(const eng::Color3B& colour, const QVGenModelPosition* position);
    eng::RefPtr<eng::Sprite> getBackgroundNode(const eng::Color3B& colour, float width, float height);
    void addPencilmarkNode(int cell, int mark);
    void onPencilmarkChanged(eng::Ref* payload);
    void updateShipsCells();
    // updateCell for the ship cells whose look a change of `cell` can alter: those next to
    // it, the ships through them when one of those is or was complete
    // (`completedShipNearBefore`: the model's ship lists before the change had a completed
    // ship next to the cell), and the cells whose conflict state changed.
    void updateShipsCellsAround(int cell, bool completedShipNearBefore);
    // Whether a cell of the model's completed ships lies in the 3 x 3 box around `cell`.
    bool completedShipTouchesBoxAround(int cell) const;
    void resetErrors();
    void showInvalidShips(QVGenModelIntSet* cells);
    void startSolvedAnimation();
    void onSolvedAnimationEnded();
    // The image of a segment shape ("cell_ship128.png" for anything outside 1..6).
    static const char* imageForShape(int shape);

    // --- gestures (QVNavGuiBoardGestures.cpp) -----------------------------------------
    bool handleBeginGesture(const eng::Point& point) override;
    bool handleDragGesture(const eng::Point& point) override;
    bool handlePressGesture(const eng::Point& point) override;
    bool handleTapGesture(const eng::Point& point) override;
    bool handleEndGesture(const eng::Point& point) override;
    bool handleMultiBeginGesture(const eng::Point& point) override;
    bool handleZoomGesture(const eng::Point& point, float factor) override;
    bool handlePanGesture(const eng::Point& point, const eng::Point& delta) override;
    void detectedTapGesture(const eng::Point& point) override;
    void detectedPressGesture(const eng::Point& point) override;
    bool getIsPointOnBoard(const eng::Point& point) const override;
    void handleTapOnShipPanel(const eng::Point& point);
    eng::RefPtr<eng::Integer> getShipLengthAtPoint(const eng::Point& point) const;
    void beginPlacingShips(int length);
    bool canDragToCell(int cell);
    bool createListOfPossibleShipCellsWithNewCell(int cell);
    void tapOnGivenElement(int cell, int value);
    void removeTapsOnGivenElement();
    void onSelectedCellChanged(eng::Ref* object);
    void onActionPencilmarksToggle(eng::Ref* object);
    // The tap cycle empty -> water -> ship -> empty, and its reverse.
    static int getCellNextValue(int value);
    static int getCellPrevValue(int value);

    // --- keys and the secondary button (QVNavGuiBoardKeys.cpp) --------------------------
    // What a host's key does; the numbers are the key entry point's codes.
    enum class Key {
        Left = 1,   // the cursor frame one cell left (Shift: and paints the cell it enters)
        Right = 2,
        Up = 3,
        Down = 4,
        Cycle = 5,  // the cell under the cursor cycles as a tap cycles it
        Water = 6,  // the cell becomes water (in pencil-mark mode: its mark)
        Ship = 7,   // a ship part
        Empty = 8,  // empty
    };
    // One key press; false when the view has no board to play or the board is solved. The
    // first key shows the cursor frame on the cell touched last (an arrow only shows it); a
    // touch hides it again. Shift with an arrow paints a run: the cell entered takes the value
    // of the cell left. Each change is one undo step.
    bool handleKey(Key key, bool shift);
    // The host's secondary (right) button is down: the touches that begin while it is make
    // their gesture lay water. A tap sets water (empty again on water); a drag lays water on
    // the empty cells it crosses (on ship parts too when it began on one), or takes water
    // away when it began on water.
    void setSecondaryButton(bool down);
    bool getIsSecondaryButtonDown() const { return isSecondaryButtonDown; }
    // The cell under the cursor frame (-1 without a board) and whether the frame shows.
    int getKeyCursorCell() const;
    bool getIsKeyCursorShown() const { return isKeyCursorShown; }
    static const eng::Color3B kKeyCursorColor;  // (255, 140, 0)

    // --- checking, hints, auto-fill, preferences (QVNavGuiBoardCheck.cpp) -------------
    void checkPuzzle();
    void updateHints();
    void updateHintCell(int index);
    void checkRow(int row);
    void checkCol(int col);
    void checkRowColumnForCell(int cell);
    void addWaterCellToShip(int cell);
    void addWaterToEmptyCell(int row, int col);
    void autoFillCellsWithWater();
    void doAutoCompleteRowsColumns();
    void updatePreferences() override;
    void onActionUndo(eng::Ref* object);
    void onActionRedo(eng::Ref* object);
    void onActionRestart(eng::Ref* object);
    void onActionShowSolution(eng::Ref* object);
    void onActionCheckPuzzle(eng::Ref* object);

    // --- read access (host bridge, tests) ---------------------------------------------
    bool getIsPencilmarksMode() const { return isPencilmarksMode; }
    QVNavModelBoard* getNavBoard() const { return navBoard; }
    int getPlacingShipLength() const { return placingShipLength; }
    const QVGenModelIntSet* getPlacingCells() const { return placingCells.get(); }
    const QVGenModelIntSet* getErrorCells() const { return errorCells.get(); }
    const QVGenModelIntSet* getPendingConflictCells() const { return pendingConflictCells.get(); }
    eng::IntDictionary* getShipsPanel() const { return shipsPanel.get(); }
    float getShipsPanelWidth() const { return shipsPanelWidth; }
    float getShipsPanelGap() const { return shipsPanelGap; }
    const std::map<int, int>& getSolvedShipsCount() const { return solvedShipsCount; }
    const std::map<int, int>& getHintTextureIndexes() const { return hintTextureIndexes; }
    eng::Sprite* getHintSprite(int index) const;
    const std::vector<eng::Point>& getGridPoints() const { return gridPoints; }
    const std::vector<eng::Point>& getBorderPoints() const { return borderPoints; }
    float getHintScale() const { return hintScale; }
    int getTapCount() const { return tapCount; }
    bool getIsLeftHanded() const { return isLeftHanded; }
    bool getIsAutofillOn() const { return isAutofillOn; }
    bool getIsCompletedLinesOn() const { return isCompletedLinesOn; }
    bool getIsConflictMarksOn() const { return isConflictMarksOn; }
    eng::Point getShipsPanelHomePosition(const eng::Node* sprite) const;

protected:
    // Whether the ship layout places the board (it has cells and is not solved).
    bool usesShipLayout() const;
    // Whether the view has a ship board with cells to show.
    bool hasBoard() const { return navBoard != nullptr && getHasCells(); }
    // The lower-left corner of a cell in board coordinates.
    eng::Point cellCorner(int row, int col) const;
    eng::Node* childLayer(int tag) const { return getChildByTag(tag); }

    // Steps of the initialisation.
    void setDeviceConstants();
    void setGestureFlags();
    void resetFieldsForInit();
    void registerNotifications();

    // Gesture helpers.
    void paintCell(int cell);
    void clearPencilmark(int cell);
    void resetTapCycle();
    // One drag position through the drag rules (the cell under the finger, or one on the
    // straight way to it).
    void dragToCell(int cell);
    // A key's or the secondary button's change of one cell, as one step (pencil marks in
    // pencil-mark mode; a given cell flashes instead).
    void setCellByKey(int cell, int value);
    void showKeyCursorFrame();
    // What a secondary-button stroke from a cell of `from` lays: water, or empty on water.
    static int waterStrokeValue(int from);
    // Carrying a ship picked up in the panel: the drag's way over the board, and the ship
    // laid along its last straight stretch (at most the ship's length of cells where such a
    // ship can go), moved as the way goes on.
    void carryShipTo(int cell);
    std::vector<int> carriedShipRun() const;
    bool canCarriedShipCover(int cell) const;
    // Paints the cells of a ship drag's line between the last cell it painted and `cell`.
    void fillShipLineUpTo(int cell);
    // The cells on the straight way from one position to another (row and column, either of
    // them possibly off the grid), the start excluded, the end included, in order.
    std::vector<int> cellsOnTheWay(int fromRow, int fromCol, int toRow, int toCol) const;
    // Whether a cell change can alter any ship: either value is a ship part, or a ship part
    // lies next to the cell (diagonals included).
    bool changeMayAlterShips(int cell, eng::Ref* oldValue) const;
    int cellValue(int cell) const;
    // Steps of beginPlacingShips: trial ship cells next to given ends and trial values of
    // pencil-marked cells (each returns the cells it changed), the ship cells per row and
    // column, and the veil.
    std::vector<int> assumeShipCellsNextToGivenEnds();
    std::vector<int> assumePencilmarkedCells();
    void countShipCellsPerLine(std::vector<int>* rowShips, std::vector<int>* colShips) const;
    void veilCellsWithoutPlace();
    // The placing candidate walk of one line (a row when !isColumn).
    void collectPlacingLine(int line, bool isColumn, int length, const std::vector<int>& rowShips,
                            const std::vector<int>& colShips);
    // How a ship cell is shown: its image, tint, scale and lower-left corner. Working it
    // out notes the cell's conflict as pending or shown, as making its node does.
    struct ShipLook {
        int shape = ShipSegmentNone;
        eng::Color3B colour;
        bool smaller = false;
        eng::Point corner;
    };
    ShipLook shipLookOf(const eng::Color3B& colour, int row, int col);
    // The shape marks of a cell's sprite, as the setting asks: the diamond on a conflicting
    // ship part, the pin on a given cell. Whether the sprite shows them already.
    void addShapeMarks(eng::Sprite* sprite, bool conflict, bool given);
    bool hasShapeMarks(const eng::Sprite* sprite, bool conflict, bool given) const;
    eng::RefPtr<eng::Sprite> shipNodeOf(const ShipLook& look);
    // Whether the ship sprite of a cell contradicts the solution's part.
    bool shapeContradictsSolution(int cell, eng::Sprite* sprite) const;

    // --- fields, in order -------------------------------------------------------------
    std::vector<eng::RefPtr<eng::Sprite>> hintSprites;
    bool hasHintSprites = false;
    eng::RefPtr<eng::IntDictionary> shipsPanel;
    std::vector<std::pair<eng::RefPtr<eng::Node>, eng::Point>> shipsPanelHomePositions;
    float shipsPanelWidth = 0;
    float shipsPanelGap = 0;
    std::vector<eng::Point> borderPoints;
    std::vector<eng::Point> gridPoints;
    bool hasGridPoints = false;
    float borderLineWidth = 0;
    int tapCount = 0;
    bool isTapCycleActive = false;
    eng::RefPtr<QVGenModelIntSet> errorCells;
    bool paintConflictsNow = false;
    eng::RefPtr<QVGenModelIntSet> pendingConflictCells;
    eng::RefPtr<QVGenModelIntSet> deferredAutoFillCells;
    bool isPencilmarksMode = false;
    eng::RefPtr<eng::Node> pencilmarksLayer;
    bool isCompletedLinesOn = false;
    bool isConflictMarksOn = false;
    bool isAutofillOn = false;
    bool isLeftHanded = false;
    std::map<int, int> solvedShipsCount;
    int placingShipLength = 0;
    eng::RefPtr<eng::Node> placingLayer;
    eng::RefPtr<QVGenModelIntSet> placingCells;
    eng::Point gestureStartPoint;
    int lastDraggedCell = -1;
    eng::RefPtr<QVGenModelIntSet> dragCells;
    bool isPressActive = false;
    int dragTargetValue = -1;
    int dragSourceValue = -1;
    eng::RefPtr<QVGenModelIntSet> dragLineCells;
    bool isTapThenDrag = false;
    // The secondary button, now and as the current gesture began.
    bool isSecondaryButtonDown = false;
    bool gestureLaysWater = false;
    // The keyboard's cursor frame: its cell and whether it shows.
    bool isKeyCursorShown = false;
    int keyCursorRow = 0;
    int keyCursorCol = 0;
    // A ship of the panel is being carried onto the board (a press on it chose its length).
    bool isCarryingShip = false;
    std::vector<int> carryPath;
    std::vector<int> carriedCells;
    int lastTappedCell = -1;
    int valueBeforeTap = 0;
    float hintScale = 0;
    eng::RefPtr<eng::Dictionary> hintTextures;
    std::map<int, int> hintTextureIndexes;

    // The position (row, column; off the grid too) under the finger at the last drag report:
    // where the straight way of a fast drag starts.
    int lastDragRow = 0;
    int lastDragCol = 0;

    // How deep cell-change notifications are nested (auto-fill changes cells from inside
    // the handler of a change).
    int cellChangeDepth = 0;
    // Changes made from inside the outermost one (its cascade).
    int nestedCellChanges = 0;
    bool nestedChangesNearShips = false;
    // The model's conflicts as the last redraw of ship cells saw them, ascending.
    std::vector<int> conflictsAtLastPass;

    // Rounded-rectangle textures the host drew, by size (the panel highlights).
    eng::RefPtr<eng::Dictionary> backgroundTextures = eng::Dictionary::create();

    // The model as the ship board (borrowed from the base's modelBoard).
    QVNavModelBoard* navBoard = nullptr;
};
