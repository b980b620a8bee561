// The ship board view's layers and layout: the child layers, the grid and its frame, the row
// and column hints, the ships panel, and the zoom and pan rules that make room for the panel.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/render/DrawPrimitives.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/sched/MoveTo.h"
#include "generic/app/QVAppUtils.h"
#include "generic/gui/QVGenGuiDrawing.h"
#include "generic/gui/QVGenGuiUtils.h"
#include "navora/view/QVNavGuiBoard.h"
#include "navora/view/QVNavBoardLayout.h"

using qvnav::idx;

namespace {

// Builds the board's child layers once, then answers the geometry questions that zooming and
// panning ask. initializeGui creates the tagged layers first, because the ships panel, the hints
// and the cells are then filled into layers looked up by tag. Building the panel also records its
// width, its number of rows and each sprite's home position; layoutMeasures passes the first two
// to QVNavBoardLayout, whose scale, position and panel offset drive the zoom, pan and panel
// placement. Solved boards and views without cells leave zoom and pan to the base class. Panel
// colours and the placing highlight are recomputed from the model at each updateShipsPanel.
const char* const kSymbolsImage = "sym32.png";
const char* const kHintFont = "fonts/Arial.ttf";
// The texel of "sym32.png" that backgrounds and veils are tinted from.
const eng::Rect kSolidTexel(2, 2, 1, 1);

// Gives null when the view has no model or a model of another type, so callers test the result
// before use.
QVNavModelBoard* shipBoardOf(const QVGenGuiBoard* view) {
    return dynamic_cast<QVNavModelBoard*>(view->getModelBoard());
}

}  // namespace

int QVNavGuiBoard::getCellSize() const { return QVAppUtils::isDeviceTablet() ? 64 : 32; }

// An unsolved board is one cell wider and taller than its grid. With 32-point cells, a 10 x 10
// board measures 352 x 352 while played and 320 x 320 once solved.
eng::Size QVNavGuiBoard::getBoardSize() const {
    const QVGenModelBoard* model = getModelBoard();
    if (!model) return QVGenGuiBoard::getBoardSize();
    const float s = static_cast<float>(getCellSize());
    const float w = model->getColsCount() * s, h = model->getRowsCount() * s;
    // The hints right of the rows and below the columns count while they are shown.
    if (model->getIsSolved()) return eng::Size(w, h);
    return eng::Size(w + s, h + s);
}

// Gathers what QVNavBoardLayout needs. Without a ship board the defaults come back, which is why
// the zoom and pan methods ask usesShipLayout first. The panel's width and row count are those
// left by the last initializeShipsPanelNodes.
QVNavBoardMeasures QVNavGuiBoard::layoutMeasures(const eng::Size& win) const {
    QVNavBoardMeasures m;
    QVNavModelBoard* model = shipBoardOf(this);
    if (!model) return m;
    m.rows = model->getRowsCount();
    m.cols = model->getColsCount();
    m.cell = static_cast<float>(getCellSize());
    m.gap = shipsPanelGap;
    m.panelWidth = shipsPanelWidth;
    // One panel row per distinct ship length, since shipsPanel is keyed by length.
    m.panelRows = static_cast<int>(shipsPanel->count());
    m.maxShip = model->getMaxShip();
    m.margin = boardMargin;
    m.maxScale = getMaxZoomForWinSize(win);
    m.tablet = QVAppUtils::isDeviceTablet();
    m.leftHanded = isLeftHanded;
    return m;
}

// Decides between the ship layout and the base class's rules. It turns false as soon as the model
// is solved, so the next zoom or pan no longer reserves room for hints and panel.
bool QVNavGuiBoard::usesShipLayout() const {
    QVNavModelBoard* model = shipBoardOf(this);
    return model && getHasCells() && !model->getIsSolved();
}

float QVNavGuiBoard::getInitialZoomForWinSize(const eng::Size& win) const {
    if (!usesShipLayout()) return QVGenGuiBoard::getInitialZoomForWinSize(win);
    return QVNavBoardLayout::forSurface(layoutMeasures(win), win).scale;
}

// Moves the board to where the layout wants it for zoom z, and decides on the way whether the
// player may zoom at all. That decision rests on the scale at which everything fits, not on z, so
// zooming in does not switch zooming off.
void QVNavGuiBoard::pan(const eng::Point& point, eng::Array* actions, float z,
                        const eng::Size& win) {
    if (!usesShipLayout()) {
        isZoomEnabled = false;
        QVGenGuiBoard::pan(point, actions, z, win);
        return;
    }
    const QVNavBoardMeasures measures = layoutMeasures(win);
    const QVNavBoardLayout layout = QVNavBoardLayout::forSurface(measures, win);
    // Pinch and two-finger pan only where the fitting cells are smaller than a finger.
    const float fitting = measures.maxScale > 0 ? std::min(layout.scale, measures.maxScale) : layout.scale;
    isZoomEnabled = measures.cell * fitting < kFingerWidth * QVAppUtils::getDeviceDensity();
    const eng::Point position = layout.positionAt(measures, win, z, point);
    // With an action list the move is only queued, as a half-second animation for the caller to
    // run; without one the board jumps there now.
    if (actions) {
        actions->addObject(eng::MoveTo::create(0.5f, position).get());
    } else {
        setPosition(position);
    }
    // The panel offset does not depend on the point passed, so the panel takes its place at once
    // even when the board's own move is animated.
    repositionShipPanelForBoardPosition(point);
}

void QVNavGuiBoard::repositionShipPanelForBoardPosition(const eng::Point&) {
    if (!usesShipLayout() || shipsPanel->count() == 0) return;
    const eng::Size win = getWinSize();
    const eng::Point offset = QVNavBoardLayout::forSurface(layoutMeasures(win), win).panelOffset;
    // Each position is computed from the recorded home position, not from the current one, so
    // repeated calls do not add up offsets.
    for (const auto& entry : shipsPanelHomePositions) {
        entry.first->setPosition(eng::Point(entry.second.x + offset.x, entry.second.y + offset.y));
    }
}

eng::Rect QVNavGuiBoard::getClueBoardRect() const {
    if (!navBoard) return eng::Rect();
    // A solved board shows the grid alone.
    if (navBoard->getIsSolved()) {
        const eng::Size grid = getBoardSize();
        return eng::Rect(0, 0, grid.width, grid.height);
    }
    return QVNavBoardLayout::boardRect(layoutMeasures(getWinSize()));
}

// The box round the panel's visible sprites, in the panel layer's own space. It stays a default
// rectangle when the layer is absent or shows nothing.
eng::Rect QVNavGuiBoard::getShipsPanelRect() const {
    eng::Node* panel = childLayer(kTagShipsPanel);
    eng::Rect bounds;
    bool any = false;
    if (!panel) return bounds;
    for (const auto& sprite : panel->getChildren()) {
        if (!sprite->isVisible()) continue;
        const eng::Rect box = sprite->getBoundingBox();
        // The first box replaces the default rectangle; uniting with that one could stretch the
        // result to the origin.
        bounds = any ? bounds.unionWithRect(box) : box;
        any = true;
    }
    return bounds;
}

void QVNavGuiBoard::refreshCursorLocation(const eng::Point& delta) {
    // The hidden cursor follows the finger; it never selects a cell by itself.
    if (!cursor) return;
    const eng::Point p = cursor->getPosition();
    cursor->setPosition(eng::Point(p.x + delta.x, p.y + delta.y));
}

void QVNavGuiBoard::updateCursor() {
    // Hidden, unless keys play: then it is the frame on the keyboard's cell.
    if (isKeyCursorShown && !getIsModelSolved()) {
        showKeyCursorFrame();
        return;
    }
    if (cursor) cursor->setVisible(false);
    // A zero delta sends the unchanged position through the cursor's setPosition again, whereas
    // showKeyCursorFrame calls the eng::Node version directly.
    refreshCursorLocation(eng::Point(0, 0));
}

// --- the layers ---------------------------------------------------------------------

void QVNavGuiBoard::initializeGui() {
    if (!hasBoard()) {
        // Nothing to show: the base keeps the layer hidden and announces the view.
        QVGenGuiBoard::initializeGui();
        return;
    }
    const int cells = navBoard->getCellsCount();

    // The child layers, each found again by its tag.
    addChild(eng::Node::create().get(), kTagCells, kTagCells);
    // Holds the hint layer's tag and depth until buildHintsWithScale swaps in a batch with the
    // digit texture. If that build fails, this one stays.
    eng::RefPtr<eng::SpriteBatchNode> placeholder =
        eng::SpriteBatchNode::create(kSymbolsImage, static_cast<unsigned>(cells));
    // The tag doubles as the z order, so the tag values also fix which layer lies over which. A
    // plain node stands in when the batch cannot be made.
    addChild(placeholder ? static_cast<eng::Node*>(placeholder.get()) : eng::Node::create().get(),
             kTagHints, kTagHints);
    addChild(eng::Node::create().get(), kTagErrors, kTagErrors);
    addChild(eng::Node::create().get(), kTagGivenTaps, kTagGivenTaps);
    addChild(eng::Node::create().get(), kTagShipsPanel, kTagShipsPanel);
    placingLayer = eng::Node::create();
    addChild(placingLayer.get(), kTagPlacing, kTagPlacing);
    pencilmarksLayer = eng::Node::create();
    addChild(pencilmarksLayer.get(), kTagPencilmarks, kTagPencilmarks);

    // One entry per hint: rows take 0 to rows - 1, columns follow from rows on. On a board of 10
    // rows, column 3 is entry 13.
    hintSprites.assign(idx(navBoard->getRowsCount() + navBoard->getColsCount()),
                       nullptr);
    // Must be set before buildHintsWithScale, which returns at once without it.
    hasHintSprites = true;

    cursor = QVGenGuiCursor::create();

    // Needs the ships panel layer added above, as it finds it by tag and builds nothing if it is
    // absent.
    initializeShipsPanelNodes();
    initializeGridAndBorder();
    // Digits are drawn at twice the cell size and shown at half scale, which keeps them sharper
    // when the board is zoomed in.
    buildHintsWithScale(2.0f);

    // Conflicts already on the board are shown red from the start.
    paintConflictsNow = true;
    for (int i = 0; i < cells; ++i) updateCell(i);
    paintConflictsNow = false;

    // The array's index is the cell index, and a value of 0 means the cell has no mark.
    if (eng::Array* marks = navBoard->getPencilmarks()) {
        for (size_t i = 0; i < marks->count(); ++i) {
            auto* mark = dynamic_cast<eng::Integer*>(marks->objectAtIndex(i));
            if (mark && mark->getValue() != 0) addPencilmarkNode(static_cast<int>(i), mark->getValue());
        }
    }
    updateHints();

    if (cursor) addChild(cursor.get(), kTagCursor, kTagCursor);
    updateCursor();

    // The base announces the view, so with a board it runs only after the layers are filled.
    QVGenGuiBoard::initializeGui();
    updateLayersDisplay();
}

void QVNavGuiBoard::initializeGridAndBorder() {
    if (!hasBoard()) return;
    const int rows = navBoard->getRowsCount(), cols = navBoard->getColsCount();
    const float s = static_cast<float>(getCellSize());
    const eng::Point origin = getCellsOrigin();
    const float w = cols * s, h = rows * s;

    // Inner lines, two end points each: the verticals, then the horizontals.
    gridPoints.clear();
    // Each inner line has two points: a 10 x 10 grid has 9 + 9 lines, hence 36 points.
    gridPoints.reserve(idx(2 * (cols + rows - 2)));
    for (int j = 1; j < cols; ++j) {
        // Truncated to whole coordinates, so a fractional origin does not put lines between pixels
        // at scale 1.
        const float x = std::trunc(j * s + origin.x);
        gridPoints.emplace_back(x, 0.0f);
        gridPoints.emplace_back(x, h);
    }
    for (int j = 1; j < rows; ++j) {
        // Rows count downwards from the origin while y grows upwards, hence the subtraction.
        const float y = std::trunc(origin.y - j * s);
        gridPoints.emplace_back(0.0f, y);
        gridPoints.emplace_back(w, y);
    }
    // draw() paints nothing until this is set.
    hasGridPoints = true;

    // The corners lie one unit outside the grid, in the order bottom left, top left, top right,
    // bottom right. draw() joins them by index, so the order matters.
    borderPoints = {eng::Point(-1, -1), eng::Point(-1, h + 1), eng::Point(w + 1, h + 1),
                    eng::Point(w + 1, -1)};

    // A single texel stretched to w x h makes the white background; z order -1 keeps it under the
    // other layers.
    eng::RefPtr<eng::Sprite> background = eng::Sprite::create(kSymbolsImage, kSolidTexel);
    if (background) {
        background->setColor(kWhite);
        background->setScaleX(w);
        background->setScaleY(h);
        background->setAnchorPoint(eng::Point(0, 0));
        background->setPosition(eng::Point(0, 0));
        addChild(background.get(), -1, kTagBackground);
    }
}

void QVNavGuiBoard::draw() {
    if (!hasGridPoints) return;
    const eng::Color4F lineColour(4 / 255.0f, 64 / 255.0f, 96 / 255.0f, 1);
    // The border's drawLine calls take no colour and use this state, while the grid lines get
    // theirs as an argument.
    eng::setDrawColor4F(lineColour.r, lineColour.g, lineColour.b, lineColour.a);
    eng::setLineWidth(1);
    if (!gridPoints.empty()) {
        drawLines(gridPoints.data(), static_cast<unsigned>(gridPoints.size()), lineColour);
    }
    eng::setLineWidth(borderLineWidth);
    eng::drawLine(borderPoints[0], borderPoints[1]);
    eng::drawLine(borderPoints[2], borderPoints[3]);
    eng::drawLine(borderPoints[0], borderPoints[3]);
    eng::drawLine(borderPoints[1], borderPoints[2]);
    // Later drawing of other nodes expects the usual width.
    eng::setLineWidth(1);
}

// Replaces the hint layer with one drawn at the given scale. The old batch is removed only when
// the new one is filled, so an early return leaves the hints and hintScale as they were.
void QVNavGuiBoard::buildHintsWithScale(float scale) {
    if (!hasHintSprites || !navBoard) return;
    const float s = static_cast<float>(getCellSize());
    assignHintSlots();
    const int slots = static_cast<int>(hintTextureIndexes.size());
    // The strip holds one hint cell per slot side by side; when that is wider than a texture
    // can be, the digits are drawn smaller (and scaled up less) instead of failing.
    if (slots > 0 && slots * std::ceil(s * scale) > kMaxHintTextureSide) {
        // Rounding down to whole pixels per slot makes the strip fit. If the limit were 1000, ten
        // slots of 64-point cells at scale 2 would need 1280, so each slot gets 100 pixels and the
        // scale becomes 100 / 64 = 1.5625.
        scale = std::floor(static_cast<float>(kMaxHintTextureSide) / slots) / s;
    }
    // Less than a pixel per digit cannot be drawn. This also catches a scale floored to 0 above,
    // which addHintSprites would divide by.
    if (s * scale < 1) return;
    eng::Texture2D* texture = hintTextureForScale(scale);
    if (!texture) return;

    // Fetched before the new batch is added under the same tag; afterwards a lookup by tag could
    // not tell the two apart.
    eng::Node* old = childLayer(kTagHints);
    eng::RefPtr<eng::SpriteBatchNode> batch =
        eng::SpriteBatchNode::createWithTexture(texture, static_cast<unsigned>(navBoard->getCellsCount()));
    if (!batch) return;
    addChild(batch.get(), old ? old->getZOrder() : kTagHints, kTagHints);
    addHintSprites(batch.get(), scale);
    if (old) removeChild(old, true);
    hintScale = scale;
}

// Runs once: later calls keep the slots, so textures cached in hintTextures still match them.
void QVNavGuiBoard::assignHintSlots() {
    // Equal hint values share a slot of the strip; slots follow first appearance, rows first.
    if (!hintTextureIndexes.empty()) return;
    for (int r = 0; r < navBoard->getRowsCount(); ++r) {
        // emplace ignores a value already present, and the map's size is the next free slot. Row
        // hints 3, 1, 3 and column hints 2, 1, 4 give 3 slot 0, 1 slot 1, 2 slot 2 and 4 slot 3.
        hintTextureIndexes.emplace(navBoard->getHintValueForRow(r), static_cast<int>(hintTextureIndexes.size()));
    }
    for (int c = 0; c < navBoard->getColsCount(); ++c) {
        hintTextureIndexes.emplace(navBoard->getHintValueForCol(c), static_cast<int>(hintTextureIndexes.size()));
    }
}

eng::Texture2D* QVNavGuiBoard::hintTextureForScale(float scale) {
    char key[32];
    // Scales equal to three decimals share one cached texture.
    std::snprintf(key, sizeof key, "%.3f", scale);
    if (auto* cached = dynamic_cast<eng::Texture2D*>(hintTextures->objectForKey(key))) return cached;
    const float side = getCellSize() * scale;
    std::vector<int> bySlot(hintTextureIndexes.size(), 0);
    // Turns the map from value to slot into a list by slot, the order in which the strip is drawn.
    for (const auto& entry : hintTextureIndexes) bySlot[idx(entry.second)] = entry.first;
    eng::RefPtr<eng::Array> values = eng::Array::create();
    for (int value : bySlot) values->addObject(eng::Integer::create(value).get());
    eng::RefPtr<eng::String> font = eng::String::create(kHintFont);
    eng::RefPtr<eng::Texture2D> made = QVGenGuiUtils::textureForValues(
        values.get(), eng::Size(side, side), font.get(), side * 0.75f, false, nullptr);
    // A failure is not cached, so the next call for this scale tries again.
    if (!made) return nullptr;
    // The cache has to keep the texture alive, because the caller receives a plain pointer.
    hintTextures->setObject(made.get(), key);
    return made.get();
}

void QVNavGuiBoard::addHintSprites(eng::SpriteBatchNode* batch, float scale) {
    const int rows = navBoard->getRowsCount(), cols = navBoard->getColsCount();
    const float s = static_cast<float>(getCellSize());
    const float side = s * scale;
    const float slotWidth = std::ceil(side);
    const eng::Point origin = getCellsOrigin();
    auto addHint = [&](int index, int value, const eng::Point& at) {
        // assignHintSlots must have run: operator[] would quietly give an unknown value slot 0.
        const int slot = hintTextureIndexes[value];
        const eng::Rect rect(std::trunc(slotWidth * slot), 0, side, side);
        eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithTexture(batch->getTexture(), rect);
        if (!sprite) return;
        sprite->setColor(kBlack);
        sprite->setAnchorPoint(eng::Point(0, 0));
        sprite->setPosition(at);
        // Undoes the texture's scale, so the sprite covers exactly one cell: 64 pixels at scale 2
        // show as 32 points.
        sprite->setScale(1 / scale);
        batch->addChild(sprite.get(), 1, index);
        // Stored before updateHintCell, which is given only the index.
        hintSprites[idx(index)] = sprite;
        updateHintCell(index);
    };
    // Right of each row, then below each column.
    for (int r = 0; r < rows; ++r) {
        addHint(r, navBoard->getHintValueForRow(r), eng::Point(cols * s, origin.y - (s + r * s)));
    }
    for (int c = 0; c < cols; ++c) {
        // Puts the sprite's lower edge one cell below the last row: with 10 rows of 32 points, at
        // origin.y - 352.
        addHint(rows + c, navBoard->getHintValueForCol(c), eng::Point(c * s, origin.y - (s + rows * s)));
    }
}

// --- the ships panel ----------------------------------------------------------------

void QVNavGuiBoard::initializeShipsPanelNodes() {
    // Starts from nothing, so a rebuild leaves no old sprites or home positions behind.
    shipsPanel->removeAllObjects();
    shipsPanelHomePositions.clear();
    eng::Node* panel = childLayer(kTagShipsPanel);
    if (panel) panel->removeAllChildren();
    if (!navBoard || !panel) return;

    const float s = static_cast<float>(getCellSize());
    const float gap = shipsPanelGap;
    const eng::Point origin = getCellsOrigin();
    eng::Point p(origin.x + gap / 2, -s);

    // getShipLengthAtPoint reads a touched ship's length from the count of this array, so it may
    // hold nothing but the ship's segments.
    auto addSegment = [&](eng::Array* ship, int shape) {
        eng::RefPtr<eng::Sprite> sprite = createShipNodeSegment(kShipColor, shape);
        if (!sprite) return;
        sprite->setAnchorPoint(eng::Point(0, 0));
        sprite->setPosition(p);
        panel->addChild(sprite.get());
        ship->addObject(sprite.get());
    };

    if (eng::Array* ships = navBoard->getShipsSolution()) {
        // Rows rely on equal lengths coming one after another: only a length's first ship moves p
        // to a new row, and p does not return to an earlier one.
        for (const auto& object : *ships) {
            auto* cellsOfShip = dynamic_cast<QVGenModelIntSet*>(object.get());
            if (!cellsOfShip || cellsOfShip->count() == 0) continue;
            const int length = cellsOfShip->count();
            const size_t lengthsBefore = shipsPanel->count();
            if (!shipsPanel->objectForKey(length)) shipsPanel->setObject(eng::Array::create().get(), length);
            // A new length starts a new panel row.
            if (shipsPanel->count() > lengthsBefore) {
                p.y = p.y - (s + gap);
                p.x = origin.x + gap / 2;
            }
            eng::RefPtr<eng::Array> ship = eng::Array::create();
            if (length == 1) {
                addSegment(ship.get(), ShipSegmentSingle);
            } else {
                // Length 2 is a left and a right end with no middle; length 4 has two middles.
                // With 32-point cells and a gap of 8, a ship of 3 moves p.x on by 3 * 32 + 8 =
                // 104.
                addSegment(ship.get(), ShipSegmentLeft);
                p.x += s;
                for (int k = 0; k < length - 2; ++k) {
                    addSegment(ship.get(), ShipSegmentMiddle);
                    p.x += s;
                }
                addSegment(ship.get(), ShipSegmentRight);
            }
            p.x += s;
            static_cast<eng::Array*>(shipsPanel->objectForKey(length))->addObject(ship.get());
            p.x += gap;
        }
    }

    float smallest = origin.x + gap / 2, largest = origin.x + gap / 2;
    for (const auto& sprite : panel->getChildren()) {
        // Taken before any layout offset is applied; repositionShipPanelForBoardPosition builds on
        // these.
        shipsPanelHomePositions.emplace_back(sprite, sprite->getPosition());
        smallest = std::min(smallest, sprite->getPosition().x);
        largest = std::max(largest, sprite->getPosition().x);
    }
    // Positions are left edges, so one more cell covers the last sprite. An empty panel counts as
    // one cell wide.
    shipsPanelWidth = largest - smallest + s;
    updateShipsPanel();
}

void QVNavGuiBoard::calcSolvedShips() {
    solvedShipsCount.clear();
    if (!navBoard) return;
    for (int length = 1; length <= navBoard->getMaxShip() - 1; ++length) solvedShipsCount[length] = 0;
    if (eng::Array* ships = navBoard->getShipsCurrent()) {
        for (const auto& object : *ships) {
            // Lengths not seeded above get an entry here, starting from 0. Readers treat an absent
            // length as 0.
            if (auto* ship = dynamic_cast<QVGenModelIntSet*>(object.get())) ++solvedShipsCount[ship->count()];
        }
    }
}

// Recolours the panel by the ships on the board and, while a length is being placed, highlights
// its row. It may end the placing itself, so callers must read placingShipLength again afterwards,
// as beginPlacingShips does.
void QVNavGuiBoard::updateShipsPanel() {
    calcSolvedShips();
    const float s = static_cast<float>(getCellSize());
    const float gap = shipsPanelGap;
    float minX = 0, maxX = 0;
    eng::Node* leftmost = nullptr;
    for (long length : shipsPanel->allKeys()) {
        auto* ships = dynamic_cast<eng::Array*>(shipsPanel->objectForKey(length));
        if (!ships) continue;
        const auto found = solvedShipsCount.find(static_cast<int>(length));
        const int placed = found == solvedShipsCount.end() ? 0 : found->second;
        const bool chosen = placingShipLength > 0 && length == placingShipLength;
        bool first = true;
        for (size_t k = 0; k < ships->count(); ++k) {
            auto* ship = dynamic_cast<eng::Array*>(ships->objectAtIndex(k));
            if (!ship) continue;
            for (const auto& object : *ship) {
                auto* sprite = dynamic_cast<eng::Sprite*>(object.get());
                if (!sprite) continue;
                // Goes by count, not by which ship was placed: with two of three ships on the
                // board, the first two in the row change colour.
                sprite->setColor(static_cast<int>(k) < placed ? kPlacedPanelColor : kShipColor);
                if (placingShipLength == 0) sprite->removeAllChildren();
                if (chosen) {
                    const float x = sprite->getPosition().x;
                    if (first || x < minX) minX = x;
                    if (first || x > maxX) maxX = x;
                    // minX has just been updated, so this holds for a sprite at the new minimum
                    // and leftmost follows it.
                    if (first || x <= minX) leftmost = sprite;
                    first = false;
                }
            }
        }
    }
    if (placingShipLength == 0) return;
    const auto placed = solvedShipsCount.find(placingShipLength);
    // All ships of the chosen length are on the board, so there is nothing left to place.
    if ((placed == solvedShipsCount.end() ? 0 : placed->second) ==
        navBoard->getShipsCountWithLength(placingShipLength)) {
        endPlacingShips();
        return;
    }
    if (!leftmost) return;
    // The white rounded highlight behind the ships of the chosen length. A highlight left
    // from an earlier refresh of the same placing goes first, so they do not pile up.
    leftmost->removeAllChildren();
    const float z = leftmost->getScale();
    if (z <= 0) return;
    // The highlight is a child of the (scaled) leftmost sprite, so in its space it measures
    // (width / z) x (height / z). Its texture is drawn at the size it shows, (width x
    // height), and scaled by 1 / z: the same picture, without a bitmap 1 / z^2 times larger
    // (16 times for 128-pixel images in 32-point cells), which for a long fleet row would
    // also pass the 4096-pixel texture limit.
    const float width = maxX - minX + s + gap, height = s + gap;
    // Half a gap shows on every side. Three ships of length 2 with 32-point cells and a gap of 8
    // span 176 between first and last left edges, so the width is 176 + 32 + 8 = 216.
    eng::RefPtr<eng::Sprite> highlight = getBackgroundNode(kWhite, width, height);
    if (!highlight) return;
    highlight->setScale(1 / z);
    highlight->setAnchorPoint(eng::Point(0, 0));
    // Divided by z because the offset is in the sprite's scaled space: with a gap of 8 and z =
    // 0.25, -16 there shows as -4.
    highlight->setPosition(eng::Point(-gap / (2 * z), -gap / (2 * z)));
    leftmost->addChild(highlight.get(), -1);
}

// The length is cleared first because updateShipsPanel can call this method: at 0 it removes the
// highlight and returns before reaching that call, which ends the recursion. Calling this when
// nothing is being placed only refreshes the panel.
void QVNavGuiBoard::endPlacingShips() {
    placingShipLength = 0;
    placingCells->removeAllValues();
    updateShipsPanel();
    if (placingLayer) placingLayer->removeAllChildren();
}
