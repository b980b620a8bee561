// The ship board view's cell nodes: water, ship segments shaped by their ship, conflicting
// ships in red, pencil marks, error crosses, the panel highlight, and the solved animation.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "engine/sched/CallFunc.h"
#include "engine/sched/Sequence.h"
#include "engine/sched/Spawn.h"
#include "generic/gui/QVGenGuiUtils.h"
#include "generic/model/QVGenModelUpdateNotification.h"
#include "navora/view/QVNavErrorNode.h"
#include "navora/view/QVNavGuiBoard.h"

using qvnav::idx;

namespace {

const char* const kWaterImage = "cell_water128.png";
const char* const kShipMarkImage = "cell_ship64.png";
const char* const kWaterMarkImage = "cell_water64.png";
const char* const kSymbolsImage = "sym32.png";
// The texel of "sym32.png" that solid marks are tinted from.
const eng::Rect kSolidTexel(2, 2, 1, 1);

bool sameColour(const eng::Color3B& a, const eng::Color3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::string imageNameOf(const eng::Node* node) {
    auto* name = node ? dynamic_cast<eng::String*>(node->getUserObject()) : nullptr;
    return name ? name->getString() : std::string();
}

}  // namespace

const char* QVNavGuiBoard::imageForShape(int shape) {
    switch (shape) {
        case ShipSegmentSingle: return "cell_ship_ball128.png";
        case ShipSegmentMiddle: return "cell_ship128.png";
        case ShipSegmentUp: return "cell_ship_up128.png";
        case ShipSegmentDown: return "cell_ship_down128.png";
        case ShipSegmentLeft: return "cell_ship_left128.png";
        case ShipSegmentRight: return "cell_ship_right128.png";
        default: return "cell_ship128.png";
    }
}

void QVNavGuiBoard::updateCell(int i) {
    eng::Node* cells = childLayer(kTagCells);
    if (i < 0 || !cells || !navBoard || i >= navBoard->getCellsCount()) return;
    auto* old = dynamic_cast<eng::Sprite*>(cells->getChildByTag(i));
    const int v = navBoard->getCellCurrent(i);
    eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(i);

    if (qvnav::isWater(v)) {
        eng::RefPtr<eng::Sprite> fresh = createWaterNode(kWhite, p.get());
        if (fresh) addShapeMarks(fresh.get(), false, v == qvnav::toInt(QVNavCellValue::GivenWater));
        if (old) cells->removeChild(old, true);
        if (fresh) cells->addChild(fresh.get(), 0, i);
    } else if (qvnav::isShip(v)) {
        updateShipCell(cells, old, i, p.get());
    } else {
        // An emptied cell loses its node; its error cross, if any, stays until the reset.
        if (old) cells->removeChild(old, true);
        return;
    }
    updateErrorCross(i, p.get());
}

void QVNavGuiBoard::updateShipCell(eng::Node* cells, eng::Sprite* old, int i, const QVGenModelPosition* p) {
    const ShipLook look = shipLookOf(kShipColor, p->getRow(), p->getCol());
    const char* image = imageForShape(look.shape);
    const bool known = qvnav::isPartShape(look.shape);
    const eng::Color3B tint = known || sameColour(look.colour, kConflictColor) ? look.colour : kUndeterminedColor;
    const bool sameImage = old && imageNameOf(old) == image;
    const float scale = old && old->getContentSize().width > 0
                            ? static_cast<float>(getCellSize()) / old->getContentSize().width *
                                  (look.smaller ? 0.75f : 1.0f)
                            : 0;
    const bool sameScale = old && old->getScale() == scale;
    // A node that already shows exactly this stays (after every change the ship cells around
    // it are asked again, and most look as before); and a segment already shown red stays red
    // while its conflict is only pending.
    const bool given = navBoard->getCellCurrent(i) == qvnav::toInt(QVNavCellValue::GivenShip);
    const bool unchanged = sameImage && sameScale && sameColour(old->getColor(), tint) &&
                           old->getPosition() == look.corner &&
                           hasShapeMarks(old, sameColour(tint, kConflictColor), given);
    const bool keepRed = sameImage && sameScale && sameColour(old->getColor(), kConflictColor) &&
                         (sameColour(tint, kConflictColor) || pendingConflictCells->containsValue(i)) &&
                         hasShapeMarks(old, true, given);
    if (unchanged || keepRed) return;
    eng::RefPtr<eng::Sprite> fresh = shipNodeOf(look);
    if (fresh) addShapeMarks(fresh.get(), sameColour(look.colour, kConflictColor), given);
    if (old) cells->removeChild(old, true);
    if (fresh) cells->addChild(fresh.get(), 0, i);
}

bool QVNavGuiBoard::hasShapeMarks(const eng::Sprite* sprite, bool conflict, bool given) const {
    const bool diamond = sprite->getChildByTag(kTagConflictMark) != nullptr;
    const bool pin = sprite->getChildByTag(kTagGivenMark) != nullptr;
    return diamond == (isConflictMarksOn && conflict) && pin == (isConflictMarksOn && given);
}

void QVNavGuiBoard::addShapeMarks(eng::Sprite* sprite, bool conflict, bool given) {
    if (!isConflictMarksOn || !sprite) return;
    // In the sprite's own space: its image's size, whatever the cell size.
    const eng::Size side = sprite->getContentSize();
    if (!(side.width > 0) || !(side.height > 0)) return;
    if (conflict) {
        // A white diamond, two fifths of the part, on its middle: a conflicting part is no
        // longer a plain part in grey or to a colour-blind eye.
        eng::RefPtr<eng::Sprite> diamond = eng::Sprite::create(kSymbolsImage, kSolidTexel);
        if (diamond) {
            diamond->setColor(kWhite);
            diamond->setScale(side.width * 0.4f / std::sqrt(2.0f));
            diamond->setRotation(45);
            diamond->setPosition(eng::Point(side.width / 2, side.height / 2));
            sprite->addChild(diamond.get(), 1, kTagConflictMark);
        }
    }
    if (given) {
        // A pin in the upper-left corner: given cells are told from the player's own.
        eng::RefPtr<eng::Sprite> pin = eng::Sprite::create(kSymbolsImage, kSolidTexel);
        if (pin) {
            // Mid grey on a ship part: it shows on the part's dark (or red) body and on the
            // white where a rounded end leaves the corner open.
            const bool onShip = imageNameOf(sprite) != kWaterImage;
            pin->setColor(onShip ? kGivenPinColor : kShipColor);
            pin->setScale(side.width * 0.16f);
            pin->setAnchorPoint(eng::Point(0, 1));
            pin->setPosition(eng::Point(side.width * 0.1f, side.height * 0.9f));
            sprite->addChild(pin.get(), 1, kTagGivenMark);
        }
    }
}

void QVNavGuiBoard::updateErrorCross(int i, const QVGenModelPosition* p) {
    eng::Node* errors = childLayer(kTagErrors);
    if (!errors) return;
    errors->removeChildByTag(i);
    if (!errorCells->containsValue(i)) return;
    // Black where the wrong cell is also in a conflict, red otherwise.
    const float s = static_cast<float>(getCellSize());
    const bool inConflict = navBoard->getConflicts() && navBoard->getConflicts()->containsValue(i);
    eng::RefPtr<QVNavErrorNode> cross =
        QVNavErrorNode::create(eng::Rect(0, 0, s, s), inConflict ? kBlack : kConflictColor);
    if (!cross) return;
    cross->setAnchorPoint(eng::Point(0, 0));
    cross->setPosition(cellCorner(p->getRow(), p->getCol()));
    errors->addChild(cross.get(), 0, i);
}

eng::RefPtr<eng::Sprite> QVNavGuiBoard::createShipNode(const eng::Color3B& colour,
                                                       const QVGenModelPosition* p) {
    if (!navBoard || !p) return nullptr;
    return shipNodeOf(shipLookOf(colour, p->getRow(), p->getCol()));
}

QVNavGuiBoard::ShipLook QVNavGuiBoard::shipLookOf(const eng::Color3B& colour, int row, int col) {
    ShipLook look;
    const int i = navBoard->cellIndexAt(row, col);
    look.corner = cellCorner(row, col);
    const float s = static_cast<float>(getCellSize());

    // Conflicts turn red at once only where the view paints them now; otherwise they wait
    // for the end of the gesture.
    look.colour = colour;
    QVGenModelIntSet* conflicts = navBoard->getConflicts();
    if (!conflicts || !conflicts->containsValue(i)) {
        pendingConflictCells->removeValue(i);
    } else if (paintConflictsNow) {
        look.colour = kConflictColor;
    } else {
        pendingConflictCells->addValue(i);
    }

    bool fromNeighbours = false;
    if (navBoard->getCellCurrent(i) == QVNavCellValue::GivenShip) {
        auto* part = dynamic_cast<eng::Integer*>(
            navBoard->getGivenShipsParts() ? navBoard->getGivenShipsParts()->objectForKey(i) : nullptr);
        look.shape = part ? part->getValue() : ShipSegmentNone;
    } else {
        eng::RefPtr<QVGenModelIntSet> ship = navBoard->getCompletedShipWithCell(i, false);
        if (!ship) {
            fromNeighbours = true;
            look.shape = navBoard->getIsCellWithCrossConflict(i) ? ShipSegmentNone
                                                                 : navBoard->getIncompleteShipSegment(i);
        } else if (ship->count() == 1) {
            look.shape = ShipSegmentSingle;
        } else {
            const int first = ship->valueAtIndex(0);
            const int last = ship->valueAtIndex(ship->count() - 1);
            eng::RefPtr<QVGenModelPosition> firstPos = navBoard->getCellPosition(first);
            eng::RefPtr<QVGenModelPosition> lastPos = navBoard->getCellPosition(last);
            const bool horizontal = lastPos->getCol() - firstPos->getCol() > 0;
            if (i == first) {
                look.shape = horizontal ? ShipSegmentLeft : ShipSegmentUp;
            } else if (i == last) {
                look.shape = horizontal ? ShipSegmentRight : ShipSegmentDown;
            } else {
                look.shape = ShipSegmentMiddle;
            }
        }
    }
    if (fromNeighbours && look.shape == ShipSegmentNone) {
        // An undetermined ship cell: a smaller square in the middle of the cell.
        look.smaller = true;
        look.corner.x += s * 0.25f / 2;
        look.corner.y += s * 0.25f / 2;
    }
    return look;
}

eng::RefPtr<eng::Sprite> QVNavGuiBoard::shipNodeOf(const ShipLook& look) {
    eng::RefPtr<eng::Sprite> node = createShipNodeSegment(look.colour, look.shape);
    if (!node) return nullptr;
    if (look.smaller) node->setScale(node->getScale() * 0.75f);
    node->setAnchorPoint(eng::Point(0, 0));
    node->setPosition(look.corner);
    return node;
}

eng::RefPtr<eng::Sprite> QVNavGuiBoard::createShipNodeSegment(const eng::Color3B& colour, int shape) {
    const char* image = imageForShape(shape);
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(image);
    if (!sprite) return nullptr;
    const float width = sprite->getContentSize().width;
    if (width > 0) sprite->setScale(static_cast<float>(getCellSize()) / width);
    const bool known = qvnav::isPartShape(shape);
    sprite->setColor(known || sameColour(colour, kConflictColor) ? colour : kUndeterminedColor);
    sprite->setUserObject(eng::String::create(image).get());
    return sprite;
}

eng::RefPtr<eng::Sprite> QVNavGuiBoard::createWaterNode(const eng::Color3B& colour,
                                                        const QVGenModelPosition* p) {
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(kWaterImage);
    if (!sprite) return nullptr;
    const float width = sprite->getContentSize().width;
    if (width > 0) sprite->setScale(static_cast<float>(getCellSize()) / width);
    sprite->setColor(colour);
    if (p) {
        sprite->setAnchorPoint(eng::Point(0, 0));
        sprite->setPosition(cellCorner(p->getRow(), p->getCol()));
    }
    sprite->setUserObject(eng::String::create(kWaterImage).get());
    return sprite;
}

eng::RefPtr<eng::Sprite> QVNavGuiBoard::getBackgroundNode(const eng::Color3B& colour, float width,
                                                          float height) {
    // The host draws each size once: a panel row's highlight has the same size every time
    // its row is chosen.
    char key[64];
    std::snprintf(key, sizeof key, "%.2fx%.2f", width, height);
    auto* texture = dynamic_cast<eng::Texture2D*>(backgroundTextures->objectForKey(key));
    if (!texture) {
        const eng::Color4F white(1, 1, 1, 1);
        eng::RefPtr<eng::Texture2D> drawn =
            QVGenGuiUtils::textureRoundedRect(width, height, height / 2, height / 2, white, white, 1.0f);
        if (!drawn) return nullptr;
        backgroundTextures->setObject(drawn.get(), key);
        texture = drawn.get();
    }
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::createWithTexture(texture);
    if (!sprite) return nullptr;
    sprite->setColor(colour);
    return sprite;
}

void QVNavGuiBoard::addPencilmarkNode(int cell, int mark) {
    if (!pencilmarksLayer || !navBoard) return;
    pencilmarksLayer->removeChildByTag(cell);
    const char* image = mark == QVNavCellValue::Ship ? kShipMarkImage : (mark == QVNavCellValue::Water ? kWaterMarkImage : nullptr);
    if (!image) return;
    eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(cell);
    if (!p || p->getRow() < 0 || p->getCol() < 0) return;
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(image);
    if (!sprite) return;
    // The upper-left quarter of the cell, one point in from its left and top edges.
    const int half = getCellSize() / 2;
    const eng::Point corner = cellCorner(p->getRow(), p->getCol());
    sprite->setAnchorPoint(eng::Point(0, 0));
    sprite->setPosition(eng::Point(corner.x + 1, corner.y + half - 1));
    const float width = sprite->getContentSize().width;
    if (width > 0) sprite->setScale(half / width);
    sprite->setTag(cell);
    pencilmarksLayer->addChild(sprite.get(), 0, cell);
}

void QVNavGuiBoard::onPencilmarkChanged(eng::Ref* payload) {
    auto* update = dynamic_cast<QVGenModelUpdateNotification*>(payload);
    if (!update || !navBoard || update->getSender() != navBoard) return;
    resetErrors();
    auto* mark = dynamic_cast<eng::Integer*>(update->getNewValue());
    addPencilmarkNode(update->getCellIndex(), mark ? mark->getValue() : 0);
}

void QVNavGuiBoard::updateShipsCells() {
    if (!navBoard) return;
    // One change can alter the shape of every segment of a ship. This runs after every cell
    // change, so the ship cells are found by the model's shared value objects (every cell
    // holds one of them) instead of reading each cell's value.
    eng::Array* values = navBoard->getCurrentValues();
    if (!values) return;
    const eng::Ref* ship = QVNavModelBoard::shipObject();
    const eng::Ref* givenShip = QVNavModelBoard::givenShipObject();
    auto notShared = [](const eng::Ref* v) {
        return v != QVNavModelBoard::emptyObject() && v != QVNavModelBoard::waterObject() &&
               v != QVNavModelBoard::givenWaterObject();
    };
    conflictsAtLastPass.clear();
    if (QVGenModelIntSet* conflicts = navBoard->getConflicts())
        conflictsAtLastPass.assign(conflicts->begin(), conflicts->end());
    const int cells = std::min(navBoard->getCellsCount(), static_cast<int>(values->count()));
    const auto& objects = values->objects();
    for (int i = 0; i < cells; ++i) {
        const eng::Ref* value = objects[idx(i)].get();
        const bool isShip = value == ship || value == givenShip ||
                            (notShared(value) && qvnav::isShip(navBoard->getCellCurrent(i)));
        if (isShip) updateCell(i);
    }
}

bool QVNavGuiBoard::completedShipTouchesBoxAround(int cell) const {
    QVGenModelIntSet* completed = navBoard ? navBoard->getCompletedShipsCellsIndexes() : nullptr;
    if (!completed || completed->count() == 0) return false;
    eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(cell);
    if (!p) return false;
    for (int r = p->getRow() - 1; r <= p->getRow() + 1; ++r) {
        for (int c = p->getCol() - 1; c <= p->getCol() + 1; ++c) {
            const int i = navBoard->cellIndexAt(r, c);
            if (i >= 0 && completed->containsValue(i)) return true;
        }
    }
    return false;
}

void QVNavGuiBoard::updateShipsCellsAround(int cell, bool completedShipNearBefore) {
    if (!navBoard) return;
    eng::RefPtr<QVGenModelPosition> p = navBoard->getCellPosition(cell);
    if (!p) return;
    const int r0 = p->getRow(), c0 = p->getCol();
    const int rows = navBoard->getRowsCount(), cols = navBoard->getColsCount();
    std::vector<int> redraw;
    // Adds the cell at (r, c) when it is a ship cell; false when it is none.
    auto addShipAt = [&](int r, int c) {
        const int i = navBoard->cellIndexAt(r, c);
        if (i < 0 || !qvnav::isShip(navBoard->getCellCurrent(i))) return false;
        redraw.push_back(i);
        return true;
    };
    // The shape a ship cell takes from its neighbours, and its contact with them, change only
    // near the changed cell: the ship cells of the 3 x 3 box (and two steps away, below).
    // Whether a ship is complete depends on its own cells and their four neighbours alone, so
    // only ships holding a cell of the box can start or stop being complete; and only then do
    // their cells further away change (a ship's inner cells look the same in any complete
    // ship of its line, and an incomplete cell's look comes from its own neighbours). Those
    // ships are the straight runs of ship cells through the box, walked to their ends.
    const bool walkRuns = completedShipNearBefore || completedShipTouchesBoxAround(cell);
    for (int r = std::max(0, r0 - 1); r <= std::min(rows - 1, r0 + 1); ++r) {
        for (int c = std::max(0, c0 - 1); c <= std::min(cols - 1, c0 + 1); ++c) {
            if (!addShipAt(r, c) || !walkRuns) continue;
            for (int k = c - 1; k >= 0 && addShipAt(r, k); --k) {}
            for (int k = c + 1; k < cols && addShipAt(r, k); ++k) {}
            for (int k = r - 1; k >= 0 && addShipAt(k, c); --k) {}
            for (int k = r + 1; k < rows && addShipAt(k, c); ++k) {}
        }
    }
    // A cell side by side with a given part conflicts with it when anything around that part
    // breaks its shape: past a given part next to the changed cell, the cell two steps away
    // in that line sees the change too.
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : steps) {
        const int between = navBoard->cellIndexAt(r0 + d[0], c0 + d[1]);
        if (between >= 0 && navBoard->getCellCurrent(between) == QVNavCellValue::GivenShip) addShipAt(r0 + 2 * d[0], c0 + 2 * d[1]);
    }
    // A cell that entered or left a conflict changes colour, wherever the conflict rules
    // reached: every cell whose conflict state differs from the last pass.
    std::vector<int> conflicts;
    if (QVGenModelIntSet* now = navBoard->getConflicts()) conflicts.assign(now->begin(), now->end());
    std::set_symmetric_difference(conflicts.begin(), conflicts.end(), conflictsAtLastPass.begin(),
                                  conflictsAtLastPass.end(), std::back_inserter(redraw));
    conflictsAtLastPass.swap(conflicts);
    std::sort(redraw.begin(), redraw.end());
    redraw.erase(std::unique(redraw.begin(), redraw.end()), redraw.end());
    for (int i : redraw) {
        if (qvnav::isShip(navBoard->getCellCurrent(i))) updateCell(i);
    }
}

void QVNavGuiBoard::resetErrors() {
    eng::RefPtr<QVGenModelIntSet> marked = errorCells->copy();
    errorCells->removeAllValues();
    for (int cell : *marked) updateCell(cell);
    if (eng::Node* errors = childLayer(kTagErrors)) errors->removeAllChildren();
}

void QVNavGuiBoard::showInvalidShips(QVGenModelIntSet* cells) {
    if (!cells || cells->count() == 0 || !navBoard) return;
    paintConflictsNow = true;
    for (int cell : *cells) {
        QVGenModelIntSet* conflicts = navBoard->getConflicts();
        if (conflicts && conflicts->containsValue(cell)) updateCell(cell);
    }
    paintConflictsNow = false;
}

void QVNavGuiBoard::startSolvedAnimation() {
    // Once: a further solved notification while the animation runs starts nothing.
    if (numberOfRunningActions() > 0) return;
    eng::RefPtr<eng::Array> actions = eng::Array::create();
    zoom(getMinZoom(), eng::Point(0, 0), actions.get());
    std::vector<eng::RefPtr<eng::FiniteTimeAction>> together;
    for (const auto& object : *actions) {
        if (auto* action = dynamic_cast<eng::FiniteTimeAction*>(object.get())) together.emplace_back(action);
    }
    if (together.empty()) return;
    eng::RefPtr<eng::Spawn> spawn = eng::Spawn::create(together);
    eng::RefPtr<eng::CallFunc> ended = eng::CallFunc::create(this, &QVNavGuiBoard::onSolvedAnimationEnded);
    runAction(eng::Sequence::createWithTwoActions(spawn.get(), ended.get()));
}

void QVNavGuiBoard::onSolvedAnimationEnded() { stopAllActions(); }
