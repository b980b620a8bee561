#pragma once
// The bridges between islands of a bridge-building puzzle: which bridges touch an island,
// which grid positions each bridge covers, and which bridges cross.
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "generic/model/QVGenModelIntSet.h"
#include "generic/model/QVGenModelPosition.h"

class QVGenModelBridgesMap : public eng::Ref {
public:
    QVGenModelBridgesMap();
    ~QVGenModelBridgesMap() override = default;

    static eng::RefPtr<QVGenModelBridgesMap> create();

    virtual int getBridgesCount() const { return bridgesCount_; }

    // The bridge between the two islands, in either order, or -1.
    int getBridgeIndex(int islandA, int islandB) const;
    // The first bridge (ascending) at `position` that starts or ends at `island`, or -1.
    int getBridgeIndex(int island, const QVGenModelPosition* position) const;
    // The bridges covering that position, ends included; a new empty set when none.
    eng::RefPtr<QVGenModelIntSet> getBridgesAt(int row, int col) const;
    eng::RefPtr<QVGenModelIntSet> getBridgesAt(const QVGenModelPosition* position) const;
    // The smaller / larger island cell index, or -1 outside 0..count-1.
    int getBridgeStart(int index) const;
    int getBridgeEnd(int index) const;
    eng::RefPtr<QVGenModelIntSet> getIslandBridges(int island) const;
    eng::RefPtr<QVGenModelIntSet> getBridgeCrossings(int index) const;

protected:
    static eng::RefPtr<QVGenModelIntSet> setOrEmpty(eng::Ref* object);

    // Fields, in order.
    int bridgesCount_ = 0;
    eng::RefPtr<eng::Array> islandBridges_;
    eng::RefPtr<eng::Dictionary> bridgeByEnds_;
    eng::RefPtr<eng::Dictionary> bridgesAtPosition_;
    eng::RefPtr<eng::Array> bridgeStarts_;
    eng::RefPtr<eng::Array> bridgeEnds_;
    eng::RefPtr<eng::Array> crossings_;
};
