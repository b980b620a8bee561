/*
 * Registers bridges between two board cells and finds out, while adding one, which earlier bridge
 * it meets. addBridge files the bridge by its ends and under both islands, then walks the straight
 * line between them. coverPosition lists it at each grid position and passes a meeting pair to
 * addCrossingBridge. Arguments are checked before anything is stored, so a call that returns -1
 * leaves the map unchanged.
 */
#include "generic/model/QVGenModelMutableBridgesMap.h"

#include "engine/base/Value.h"
#include "generic/model/QVGenModelBoard.h"
#include "generic/model/QVGenModelUtils.h"

eng::RefPtr<QVGenModelMutableBridgesMap> QVGenModelMutableBridgesMap::create() {
    return eng::makeRef<QVGenModelMutableBridgesMap>();
}

int QVGenModelMutableBridgesMap::addBridge(int islandA, int islandB, const QVGenModelBoard* board) {
    // The island indexes size arrays, so they must be cells of the board.
    if (!board) return -1;
    const int cells = board->getCellsCount();
    if (islandA < 0 || islandA >= cells || islandB < 0 || islandB >= cells) return -1;
    // The bridge's ends in ascending order, looked up by "lo,hi".
    const int index = bridgesCount_;
    // Ordering the ends makes the direction irrelevant: (7, 3) and (3, 7) both become lo 3, hi 7
    // and share one key.
    const int lo = islandA < islandB ? islandA : islandB;
    const int hi = islandA < islandB ? islandB : islandA;
    bridgeByEnds_->setObject(eng::Integer::create(index).get(), QVGenModelUtils::generateMapKey(lo, hi)->getString());
    // Starts and ends are parallel arrays: the same bridge index must reach both, or a bridge
    // would pair with another's end.
    QVGenModelUtils::safeArrayInsertObject(bridgeStarts_.get(), eng::Integer::create(lo).get(), index);
    QVGenModelUtils::safeArrayInsertObject(bridgeEnds_.get(), eng::Integer::create(hi).get(), index);
    // Each end island lists the bridge.
    for (int island : {lo, hi}) {
        auto* set = eng::refCast<QVGenModelIntSet>(QVGenModelUtils::safeArrayObjectAtIndex(islandBridges_.get(), island));
        if (!set) {
            auto created = QVGenModelIntSet::create();
            QVGenModelUtils::safeArrayInsertObject(islandBridges_.get(), created.get(), island);
            set = created.get();
        }
        set->addValue(index);
    }
    // The grid positions the bridge covers, ends included.
    auto from = board->getCellPosition(lo);
    auto to = board->getCellPosition(hi);
    // A bridge whose ends share neither row nor column matches no branch: it is still registered,
    // but covers no positions and so records no crossings.
    if (from->getRow() == to->getRow()) {
        const int row = from->getRow();
        const int first = from->getCol() < to->getCol() ? from->getCol() : to->getCol();
        const int last = from->getCol() < to->getCol() ? to->getCol() : from->getCol();
        for (long col = first; col <= last; ++col)
            coverPosition(index, row, static_cast<int>(col), col != first && col != last);
    } else if (from->getCol() == to->getCol()) {
        const int col = from->getCol();
        const int first = from->getRow() < to->getRow() ? from->getRow() : to->getRow();
        const int last = from->getRow() < to->getRow() ? to->getRow() : from->getRow();
        for (long row = first; row <= last; ++row)
            coverPosition(index, static_cast<int>(row), col, row != first && row != last);
    }
    // Raised only after the walk: until then the new bridge's index equals bridgesCount_, the
    // highest value addCrossingBridge accepts.
    ++bridgesCount_;
    return index;
}

void QVGenModelMutableBridgesMap::coverPosition(int bridge, int row, int col, bool betweenEnds) {
    const std::string key = QVGenModelUtils::generateMapKey(row, col)->getString();
    auto* set = eng::refCast<QVGenModelIntSet>(bridgesAtPosition_->objectForKey(key));
    if (!set) {
        auto created = QVGenModelIntSet::create();
        bridgesAtPosition_->setObject(created.get(), key);
        set = created.get();
    }
    set->addValue(bridge);
    // Bridges may share an island without crossing, so a position that is an end of the bridge
    // being added does not count. With bridge 0 along row 2 from column 1 to 5, and bridge 1 down
    // column 3 from row 0 to 4, the set at row 2, column 3 becomes {0, 1} and the pair is
    // recorded.
    if (set->count() == 2 && betweenEnds) addCrossingBridge(set->valueAtIndex(0), set->valueAtIndex(1));
}

void QVGenModelMutableBridgesMap::addCrossingBridge(int bridgeA, int bridgeB) {
    // Only bridges that exist, or the one being added, index the crossings.
    if (bridgeA < 0 || bridgeB < 0 || bridgeA > bridgesCount_ || bridgeB > bridgesCount_) return;
    // The pair is stored both ways, so the crossings can be looked up from either bridge. Since
    // the sets ignore duplicates, two bridges that meet at several positions are still listed once
    // for each other.
    const int pair[2][2] = {{bridgeA, bridgeB}, {bridgeB, bridgeA}};
    for (const auto& p : pair) {
        auto* set = eng::refCast<QVGenModelIntSet>(QVGenModelUtils::safeArrayObjectAtIndex(crossings_.get(), p[0]));
        if (!set) {
            auto created = QVGenModelIntSet::create();
            QVGenModelUtils::safeArrayInsertObject(crossings_.get(), created.get(), p[0]);
            set = created.get();
        }
        set->addValue(p[1]);
    }
}
