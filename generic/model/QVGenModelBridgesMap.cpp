/*
 * Answers lookups about bridges from containers that the constructor creates empty. Bridges are
 * plain indexes: two arrays give the end islands of a bridge, a dictionary turns a pair of ends
 * back into an index, and sets hold the bridges at a position, at an island or crossing another
 * bridge. The set queries go through setOrEmpty and so give a set even when nothing is stored,
 * while the integer queries answer -1.
 */
#include "generic/model/QVGenModelBridgesMap.h"

#include "engine/base/Value.h"
#include "generic/model/QVGenModelUtils.h"

QVGenModelBridgesMap::QVGenModelBridgesMap()
    : islandBridges_(eng::Array::create()),
      bridgeByEnds_(eng::Dictionary::create()),
      bridgesAtPosition_(eng::Dictionary::create()),
      bridgeStarts_(eng::Array::create()),
      bridgeEnds_(eng::Array::create()),
      crossings_(eng::Array::create()) {}

eng::RefPtr<QVGenModelBridgesMap> QVGenModelBridgesMap::create() {
    return eng::makeRef<QVGenModelBridgesMap>();
}

eng::RefPtr<QVGenModelIntSet> QVGenModelBridgesMap::setOrEmpty(eng::Ref* object) {
    // A stored set is handed out itself, so changing it changes the map. The empty one is new on
    // each call, and additions to it are not kept.
    if (auto* set = eng::refCast<QVGenModelIntSet>(object)) return set;
    return QVGenModelIntSet::create();
}

int QVGenModelBridgesMap::getBridgeIndex(int islandA, int islandB) const {
    // Keys are built with the smaller island first, so (7, 3) and (3, 7) both look up the key of
    // (3, 7). An entry stored the other way round would not be found.
    const int lo = islandA < islandB ? islandA : islandB;
    const int hi = islandA < islandB ? islandB : islandA;
    auto* index = eng::refCast<eng::Integer>(
        bridgeByEnds_->objectForKey(QVGenModelUtils::generateMapKey(lo, hi)->getString()));
    return index ? index->getValue() : -1;
}

int QVGenModelBridgesMap::getBridgeIndex(int island, const QVGenModelPosition* position) const {
    if (!position) return -1;
    auto bridges = getBridgesAt(position);
    for (int bridge : *bridges)
        if (getBridgeStart(bridge) == island || getBridgeEnd(bridge) == island) return bridge;
    return -1;
}

eng::RefPtr<QVGenModelIntSet> QVGenModelBridgesMap::getBridgesAt(int row, int col) const {
    return setOrEmpty(bridgesAtPosition_->objectForKey(QVGenModelUtils::generateMapKey(row, col)->getString()));
}

eng::RefPtr<QVGenModelIntSet> QVGenModelBridgesMap::getBridgesAt(const QVGenModelPosition* position) const {
    if (!position) return QVGenModelIntSet::create();
    return getBridgesAt(position->getRow(), position->getCol());
}

int QVGenModelBridgesMap::getBridgeStart(int index) const {
    // The limit is bridgesCount_, not the array's length, so the count has to be kept in step with
    // both end arrays.
    if (index < 0 || index >= bridgesCount_) return -1;
    auto* island = eng::refCast<eng::Integer>(QVGenModelUtils::safeArrayObjectAtIndex(bridgeStarts_.get(), index));
    return island ? island->getValue() : -1;
}

int QVGenModelBridgesMap::getBridgeEnd(int index) const {
    if (index < 0 || index >= bridgesCount_) return -1;
    auto* island = eng::refCast<eng::Integer>(QVGenModelUtils::safeArrayObjectAtIndex(bridgeEnds_.get(), index));
    return island ? island->getValue() : -1;
}

eng::RefPtr<QVGenModelIntSet> QVGenModelBridgesMap::getIslandBridges(int island) const {
    return setOrEmpty(QVGenModelUtils::safeArrayObjectAtIndex(islandBridges_.get(), island));
}

eng::RefPtr<QVGenModelIntSet> QVGenModelBridgesMap::getBridgeCrossings(int index) const {
    return setOrEmpty(QVGenModelUtils::safeArrayObjectAtIndex(crossings_.get(), index));
}
